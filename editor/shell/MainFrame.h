// The editor's main window: menus, toolbars and status bar around the main
// view (project tree, canvas, property pages).
//
// The frame is the hub the rest of the shell plugs into:
// - view messages: it is a CMsgTarget, registered as the main frame
//   (ShellWindows.h) for WM_PROJECT_CREATED and WM_CURSOR_POS; the view
//   registers itself as the current view;
// - commands: it owns the router and builds the menus, both toolbars and the
//   keys from the command table (CommandActions.h). SetCommandRoute puts the
//   canvas and the view before the frame, so they get a command first;
//   SetCommandStateSource lets the canvas add its selection and the
//   clipboard to what the enable rules see.
#pragma once

#include "CmdTarget.h"
#include "CommandRouter.h"
#include "MsgTarget.h"

#include <QMainWindow>

#include <functional>

class CCommandActions;
class QLabel;

class CMainFrame : public QMainWindow, public CMsgTarget, public CCmdTarget {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

    CCommandRouter& Router() { return m_router; }
    CCommandActions& Actions() { return *m_pActions; }
    // The windows asked before the frame (either may be null).
    void SetCommandRoute(CCmdTarget* canvas, CCmdTarget* view);
    // What the enable rules see; the default looks at the active document
    // only (project, current screen and its elements).
    void SetCommandStateSource(std::function<CommandState()> source);

    // Status pane 1: the cursor position on the canvas.
    QLabel* CursorPane() const { return m_pCursorPane; }

private:
    CCommandRouter m_router;
    CCommandActions* m_pActions = nullptr;
    QLabel* m_pCursorPane = nullptr;
};

// The state of the enable rules that the active document gives.
CommandState DocumentCommandState();
