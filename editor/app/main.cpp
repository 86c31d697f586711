// KQconfig: the editor of the panel's projects.
//
//   KQconfig                      an empty editor
//   KQconfig PROJECT.ZVX          the editor with that project open (locked)
//   KQconfig --shell-open PATH    the desktop's open: the running editor of
//                                 this user opens PATH and this process ends
//                                 (status 1 when it refuses it); without
//                                 one, as KQconfig PATH
//   KQconfig [PATH] --screenshot FILE
//                                 writes a picture of the editor (with PATH
//                                 open) to FILE as PNG and ends; messages go
//                                 to stderr instead of boxes; status 1 when
//                                 PATH cannot be opened
#include "FileDialogs.h"
#include "KQ820Doc.h"
#include "MainFrame.h"
#include "Paths.h"
#include "QtMessageSink.h"
#include "QtTranslation.h"
#include "QtText.h"
#include "ShellOpenServer.h"
#include "TerminateWatcher.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

struct CommandLine {
    CString path;
    bool shellOpen = false;
    QString screenshot;
    QString error;
};

// The arguments as the system gives them: a file name keeps its bytes, even
// those that are not UTF-8 (Qt's own argument list would replace them).
CommandLine ParseCommandLine(int argc, char** argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--shell-open") {
            line.shellOpen = true;
        } else if (argument == "--screenshot") {
            if (++i >= argc) {
                line.error = QStringLiteral("--screenshot needs a file name");
                return line;
            }
            // Resolved now: opening the project makes its folder the
            // current one, and a relative name must mean the caller's.
            line.screenshot = QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
        } else if (argument.substr(0, 2) == "--") {
            line.error = QStringLiteral("unknown option %1").arg(QString::fromUtf8(argument.data(), qsizetype(argument.size())));
            return line;
        } else if (line.path.IsEmpty()) {
            line.path = CString::FromFileName(argument);
        } else {
            line.error = QStringLiteral("only one project can be opened");
            return line;
        }
    }
    if (line.shellOpen && line.path.IsEmpty())
        line.error = QStringLiteral("--shell-open needs a project path");
    return line;
}

// The path made absolute, its bytes kept.
CString AbsolutePath(const CString& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
    return error ? path : FromNativePath(absolute);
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
    InstallQtTranslation(app);
    const CommandLine line = ParseCommandLine(argc, argv);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "KQconfig: %s\nusage: KQconfig [--shell-open] [PROJECT.ZVX] [--screenshot FILE]\n",
                     qPrintable(line.error));
        return 2;
    }
    const CString path = line.path.IsEmpty() ? CString() : AbsolutePath(line.path);
    if (line.shellOpen) {
        switch (CShellOpenServer::SendToRunningEditor(path)) {
        case CShellOpenServer::HandOver::Taken:
            return 0;
        case CShellOpenServer::HandOver::Refused:
            // The running editor has told its user why.
            std::fprintf(stderr, "KQconfig: the running editor refused %s\n", path.ForDisplay().ToUtf8().c_str());
            return 1;
        case CShellOpenServer::HandOver::NoEditor:
            break;
        }
    }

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
            server.SetOpenHandler([&frame](const CString& requested) { return frame.ShellOpen(requested); });
        if (!path.IsEmpty()) {
            frame.OpenProject(path);
            // A picture of an editor without the project asked for would
            // pass for one with it.
            if (screenshot && !frame.Document().GetProject()) {
                std::fprintf(stderr, "KQconfig: %s was not opened, no picture written\n",
                             path.ForDisplay().ToUtf8().c_str());
                result = 1;
            }
        }
        if (result == 0) {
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
    }
    SetFileDialogs(nullptr);
    SetMessageSink(nullptr);
    return result;
}
