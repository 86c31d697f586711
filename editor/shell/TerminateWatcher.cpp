#include "TerminateWatcher.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_loopRunning = 0;

// How long a program that is still building its window may take to reach
// its event loop once asked to end.
constexpr unsigned kStartGraceSeconds = 10;

// How long the window waits for loops that giving up the dialogs did not
// end (a menu's, say) before it is closed all the same.
constexpr int kDialogLoopGraceMs = 500;

// Gives up every dialog shown: the modal ones from the top down (a message
// over a dialog first), then the modeless ones. done() is the dialog's end
// without its reject(), so no question is asked; the loop of each returns
// once control is back in it.
void GiveUpDialogs()
{
    while (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->done(QDialog::Rejected);
        // A dialog that stays up after its end would hold this loop forever.
        if (dialog == QApplication::activeModalWidget())
            break;
    }
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
}

void OnTerminateSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    // Before the event loop runs nothing reads the byte: should the
    // program be stuck on the way there, the alarm's default action ends
    // it, so that it always ends when asked.
    if (!g_loopRunning)
        ::alarm(kStartGraceSeconds);
}

void SetHandler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

void CTerminateWatcher::CatchEarly()
{
    if (g_signalPipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        g_signalPipe[0] = g_signalPipe[1] = -1;
        return;
    }
    SetHandler(OnTerminateSignal);
}

CTerminateWatcher::CTerminateWatcher(QWidget* window) : m_window(window)
{
    CatchEarly();
    if (g_signalPipe[0] < 0)
        return;
    m_notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CTerminateWatcher::OnSignal);
    // The first pass of the event loop: from now on the loop handles the
    // signal, and an alarm set before is not needed.
    QTimer::singleShot(0, this, [] {
        g_loopRunning = 1;
        ::alarm(0);
    });
}

CTerminateWatcher::~CTerminateWatcher()
{
    if (g_signalPipe[0] < 0)
        return;
    SetHandler(SIG_DFL);
    g_loopRunning = 0;
    delete m_notifier;
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
}

void CTerminateWatcher::OnSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[1], &byte, 1);
    GiveUpDialogs();
    // The loops of the dialogs given up return only after this handler: the
    // window closes from the program's own loop, so the commands that ran
    // them have finished before the project may close.
    QTimer::singleShot(0, this, [this] { CloseWindowAfterDialogs(0); });
}

void CTerminateWatcher::CloseWindowAfterDialogs(int waitedMs)
{
    constexpr int kRetryMs = 10;
    if (QThread::currentThread()->loopLevel() > 1 && waitedMs < kDialogLoopGraceMs) {
        QTimer::singleShot(kRetryMs, this, [this, waitedMs] { CloseWindowAfterDialogs(waitedMs + kRetryMs); });
        return;
    }
    if (m_window)
        m_window->close();
}
