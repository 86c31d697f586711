// The Qt side of the command table: one QAction per command for the menus
// and toolbars (text, status-bar prompt, tool tip, toolbar image), one per
// key of the accelerator table on the main window, all running their
// command through the router. Their enabled state follows the router: on
// opening a menu, after each command and on a short timer (the toolbars
// show it) and, for the keys, as a key is about to be matched, so that a
// key pressed right after the selection or the clipboard changed sees the
// new state; a key press runs nothing while its command is disabled, and
// the router checks again when the command is triggered.
//
// The main frame makes one CCommandActions with its router, then
// BuildMenuBar, BuildToolBar(kMainToolBar / kAlignToolBar) and
// InstallAccelerators.
#pragma once

#include "CommandTable.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <vector>

class CCommandRouter;
class QAction;
class QIcon;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QWidget;

class CCommandActions : public QObject {
    Q_OBJECT

public:
    // `window` owns the actions and receives the keys.
    // The router must outlive this object.
    CCommandActions(CCommandRouter& router, QWidget& window);
    ~CCommandActions() override;

    // The menu and toolbar action of `id` (made on first use).
    QAction* Action(unsigned id);
    // The key actions of `id` (empty when it has no keys or they are not
    // installed).
    std::vector<QAction*> KeyActions(unsigned id) const;

    void BuildMenuBar(QMenuBar& bar);
    // Fills the toolbar with the buttons of `toolbar` (kMainToolBar,
    // kAlignToolBar); 0 entries become separators.
    void BuildToolBar(QToolBar& bar, unsigned toolbar);
    // Every key of the table becomes an action of the window.
    void InstallAccelerators();

    // Sets every action's enabled state from the router.
    void UpdateCommandUI();

protected:
    // The window's keys: the enabled states refreshed before Qt matches a
    // key against them; Escape left to an open pop-up; a text field keeps
    // only the keys it uses (FieldKeys.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(unsigned id);

    CCommandRouter& m_router;
    QPointer<QWidget> m_window;
    std::map<unsigned, QAction*> m_actions;
    std::multimap<unsigned, QAction*> m_keyActions;
    QTimer* m_idleTimer = nullptr;
};

// Gives `action` what the command table says of `id`: menu text, picture,
// tool tip, status-bar prompt, and the id as its data. The shared actions
// and the toolbars that keep their own buttons both take it from here.
void DescribeCommandAction(QAction& action, unsigned id);
