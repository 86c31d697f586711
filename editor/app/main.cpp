// KQconfig: the editor of the panel's projects.
//
//   KQconfig                      an empty editor
//   KQconfig PROJECT.ZVX          the editor with that project open (locked)
//   KQconfig --shell-open PATH    the desktop's open: the running editor of
//                                 this user opens PATH and this process ends;
//                                 without one, as KQconfig PATH
//   KQconfig [PATH] --screenshot FILE
//                                 writes a picture of the editor (with PATH
//                                 open) to FILE as PNG and ends; messages go
//                                 to stderr instead of boxes
#include "FileDialogs.h"
#include "MainFrame.h"
#include "QtMessageSink.h"
#include "QtText.h"
#include "ShellOpenServer.h"
#include "TerminateWatcher.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

struct CommandLine {
    QString path;
    bool shellOpen = false;
    QString screenshot;
    QString error;
};

CommandLine ParseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--shell-open")) {
            line.shellOpen = true;
        } else if (argument == QLatin1String("--screenshot")) {
            if (++i >= arguments.size()) {
                line.error = QStringLiteral("--screenshot needs a file name");
                return line;
            }
            // Resolved now: opening the project makes its folder the
            // current one, and a relative name must mean the caller's.
            line.screenshot = QFileInfo(arguments[i]).absoluteFilePath();
        } else if (argument.startsWith(QLatin1String("--"))) {
            line.error = QStringLiteral("unknown option %1").arg(argument);
            return line;
        } else if (line.path.isEmpty()) {
            line.path = argument;
        } else {
            line.error = QStringLiteral("only one project can be opened");
            return line;
        }
    }
    if (line.shellOpen && line.path.isEmpty())
        line.error = QStringLiteral("--shell-open needs a project path");
    return line;
}

// Messages of a run without a user (--screenshot): written to stderr, the
// default answer taken.
class StderrMessageSink : public IMessageSink {
public:
    MessageAnswer Show(const CString& text, MessageButtons buttons, MessageIcon, const CString&) override
    {
        std::fprintf(stderr, "KQconfig: %s\n", text.ToUtf8().c_str());
        switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::Ok:
            break;
        }
        return MessageAnswer::Ok;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // Asked to end at any time from here on, the program ends (through its
    // window once that is up).
    CTerminateWatcher::CatchEarly();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KQconfig"));
    const CommandLine line = ParseCommandLine(QApplication::arguments());
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "KQconfig: %s\nusage: KQconfig [--shell-open] [PROJECT.ZVX] [--screenshot FILE]\n",
                     qPrintable(line.error));
        return 2;
    }
    if (line.shellOpen && CShellOpenServer::SendToRunningEditor(line.path))
        return 0;

    const bool screenshot = !line.screenshot.isEmpty();
    // Message boxes and file choosers reach the user only through these.
    CQtMessageSink messages;
    messages.SetDefaultCaption(CString(u"KQconfig"));
    StderrMessageSink quietMessages;
    if (screenshot)
        SetMessageSink(&quietMessages);
    else
        SetMessageSink(&messages);
    CQtFileDialogs fileDialogs;
    SetFileDialogs(&fileDialogs);
    int result = 0;
    {
        // Asked to end while the window is still being built, the program
        // ends as soon as its event loop runs.
        CTerminateWatcher watcher(nullptr);
        CMainFrame frame;
        messages.SetParent(&frame);
        watcher.SetWindow(&frame);
        // The first editor of the user takes the desktop's later opens.
        CShellOpenServer server;
        if (!screenshot && server.Listen())
            QObject::connect(&server, &CShellOpenServer::openRequested, &frame, &CMainFrame::ShellOpen);
        if (!line.path.isEmpty())
            frame.OpenProject(FromQString(QFileInfo(line.path).absoluteFilePath()));
        frame.show();
        if (screenshot) {
            QTimer::singleShot(300, &frame, [&] {
                const bool saved = frame.grab().save(line.screenshot, "PNG");
                if (!saved)
                    std::fprintf(stderr, "KQconfig: cannot write %s\n", qPrintable(line.screenshot));
                QApplication::exit(saved ? 0 : 1);
            });
        }
        result = QApplication::exec();
    }
    SetFileDialogs(nullptr);
    SetMessageSink(nullptr);
    return result;
}
