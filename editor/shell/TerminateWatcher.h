// Closes a window when the process is asked to end (SIGTERM, SIGINT), as if
// the user closed it, so that the program leaves through its normal exit:
// a session logging out or a test ending the program gets a clean shutdown.
// Dialogs open at that moment (a settings dialog, a message over it) are
// given up first, as cancelled but without the question a user's cancel may
// ask: the request to end is nobody's answer to it. The window is closed
// once their loops have returned, so the window's own questions (save the
// changes?) come as with no dialog open.
// One per process; the signal handler only writes a byte into a pipe that
// the event loop reads.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QSocketNotifier;

class CTerminateWatcher : public QObject {
    Q_OBJECT

public:
    explicit CTerminateWatcher(QWidget* window);
    ~CTerminateWatcher() override;

    // Catches the signals from now on, before there is an application
    // object (making one takes seconds on a loaded machine): a signal that
    // comes before the watcher is made waits for it. The watcher calls
    // this itself when the program did not.
    static void CatchEarly();

    // The window to close; a program that takes long to build its window
    // makes the watcher first (window null) and names the window later: a
    // signal that came meanwhile is handled once the event loop runs, and
    // ends the program outright when the loop is not reached within
    // seconds.
    void SetWindow(QWidget* window) { m_window = window; }

private:
    void OnSignal();
    // Closes the window once no dialog's loop runs any more (or, should a
    // loop not end, once `waitedMs` has reached the grace).
    void CloseWindowAfterDialogs(int waitedMs);

    QPointer<QWidget> m_window;
    QSocketNotifier* m_notifier = nullptr;
};
