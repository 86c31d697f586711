// QWGui's window: the panel's picture (the skin) with the LCD drawn into
// it at twice its size. Clicks on the skin's key rectangles hold panel keys,
// a click elsewhere drags the window, the wheel turns the encoder of a model
// that has one, the right button offers "&Close". Two timers on the
// user-interface thread drive the runtime: the 95 ms tick and the idle
// pass, which never waits, so the window answers between passes.
#pragma once

#include "SimulatorArgs.h"
#include "SkinBitmap.h"

#include <QDialog>
#include <QPoint>
#include <QPolygon>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

class IBeeper;
class QMenu;

class CSimulatorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTickMs = 95;
    static constexpr int kIdleMs = 25;
    static constexpr int kLeft = 200;
    static constexpr int kTop = 200;
    enum MouseMode { kMouseNone = 0, kMouseKey = 1, kMouseDrag = 2 };

    // `args`: the command line without the program name.
    explicit CSimulatorDlg(std::vector<std::string> args, QWidget* parent = nullptr);
    ~CSimulatorDlg() override;

    // The start-up: arguments, LCD, image and its ports, display manager,
    // timers, skin, outline, place. False when the skin could not be used:
    // "No User Data" has been shown and the program ends.
    bool OnInitDialog();

    // One 95 ms tick of the runtime's time base.
    void OnTimer();
    // One idle pass of the runtime.
    void OnKickIdle();
    // Closing by any road: the exiting flag, the runtime stopped, the
    // dialog ended.
    void OnClose();
    bool IsExiting() const { return m_bExiting; }

    const SimulatorArgs& GetArgs() const { return m_args; }
    const CSkinBitmap& GetSkin() const { return m_skin; }
    int GetMouseMode() const { return m_nMouseMode; }
    QMenu* GetMenu() const { return m_pMenu; }
    // Test aid: the timers stay off, the test drives ticks and passes.
    void StopTimers();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // Sets the key-state word to the bit of the key at the client point;
    // false, changing nothing, when no key is there.
    bool HitTestKey(const QPoint& point);
    void ApplySkinRegion();
    void OnAbout();
    // Stops the timers and the port threads and lets go of the runtime's
    // repaint requests; once.
    void ShutDown();

    std::vector<std::string> m_argList;
    SimulatorArgs m_args;
    CSkinBitmap m_skin;
    QTimer m_tickTimer;
    QTimer m_idleTimer;
    QPoint m_dragPos{-1, -1}; // screen coordinates; (-1, -1): no drag
    int m_nMouseMode = kMouseNone;
    bool m_bExiting = false;
    bool m_bRunning = false;
    QMenu* m_pMenu = nullptr;
    std::shared_ptr<IBeeper> m_pBeeper; // the desktop beeper this window installed
};
