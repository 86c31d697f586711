#include "KQ820App.h"

#include "FileDialogs.h"
#include "KQ820Doc.h"
#include "MainFrame.h"
#include "Messages.h"
#include "OutputCheck.h"
#include "Paths.h"
#include "QtMessageSink.h"
#include "QtTranslation.h"
#include "QtText.h"
#include "ShellOpenServer.h"
#include "TerminateWatcher.h"

#include <QApplication>
#include <QBuffer>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// The translation set of the English interface, "<name>.qm" in the program
// folder.
constexpr char kEnglishSetName[] = "KQconfig_en";

// The path made absolute, its bytes kept.
CString AbsolutePath(const CString& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(NativePath(path), error);
    return error ? path : FromNativePath(absolute);
}

} // namespace

// Messages of a run without a user (--screenshot): written to stderr, the
// default answer taken.
class CKQ820App::CStderrMessageSink : public IMessageSink {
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

// Message boxes and file choosers reach the user only through these.
class CKQ820App::CSeams {
public:
    explicit CSeams(bool quiet)
    {
        m_messages.SetDefaultCaption(CString(u"KQconfig"));
        if (quiet)
            SetMessageSink(&m_quietMessages);
        else
            SetMessageSink(&m_messages);
        SetFileDialogs(&m_fileDialogs);
    }
    ~CSeams()
    {
        SetFileDialogs(nullptr);
        SetMessageSink(nullptr);
    }
    CSeams(const CSeams&) = delete;
    CSeams& operator=(const CSeams&) = delete;
    void SetParent(QWidget* window) { m_messages.SetParent(window); }

private:
    CQtMessageSink m_messages;
    CStderrMessageSink m_quietMessages;
    CQtFileDialogs m_fileDialogs;
};

CKQ820App::CKQ820App(int& argc, char** argv)
{
    // Qt takes its own options (-style, -session, ...) out of argc and argv
    // first.
    if (!QCoreApplication::instance())
        m_pOwnApp = std::make_unique<QApplication>(argc, argv);
    // The rest as the system gives them: a file name keeps its bytes, even
    // those that are not UTF-8 (Qt's own argument list would replace them).
    for (int i = 1; i < argc; ++i)
        m_arguments.emplace_back(argv[i]);
}

CKQ820App::~CKQ820App()
{
    if (m_pFrame || m_pSeams)
        ExitInstance();
}

CKQ820App::CommandLine CKQ820App::ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--shell-open") {
            line.shellOpen = true;
        } else if (argument == "--screenshot") {
            if (++i >= arguments.size()) {
                line.error = QStringLiteral("--screenshot needs a file name");
                return line;
            }
            // Resolved now: opening the project makes its folder the
            // current one, and a relative name must mean the caller's.
            line.screenshot = AbsolutePath(CString::FromFileName(arguments[i]));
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

bool CKQ820App::InitInstance()
{
    m_line = ParseCommandLine(m_arguments);
    if (!m_line.error.isEmpty()) {
        std::fprintf(stderr, "KQconfig: %s\nusage: KQconfig [--shell-open] [PROJECT.ZVX] [--screenshot FILE]\n",
                     qPrintable(m_line.error));
        m_exitCode = 2;
        return false;
    }
    if (!m_line.path.IsEmpty())
        m_line.path = AbsolutePath(m_line.path);
    const bool screenshot = !m_line.screenshot.IsEmpty();
    // The picture never replaces the project it shows, nor a file that is
    // no picture; refused before anything starts.
    if (screenshot) {
        std::vector<KeptFile> kept;
        if (!m_line.path.IsEmpty())
            kept.push_back({m_line.path, "project"});
        if (const auto problem = OutputProblem(m_line.screenshot, kPngOutput, kept)) {
            std::fprintf(stderr, "KQconfig: %s: %s\n", m_line.screenshot.ForDisplay().ToUtf8().c_str(), problem->c_str());
            m_exitCode = 1;
            return false;
        }
    }

    // Settings (and with them the recent-file list) live under the
    // program's name.
    QCoreApplication::setApplicationName(QStringLiteral("KQconfig"));
    m_steps.push_back("settings");

    // The English set beside the program replaces the Chinese texts; only
    // the program folder is looked in, never the current folder.
    m_languageSet = InstallInterfaceLanguage(*QCoreApplication::instance(), kEnglishSetName);
    m_steps.push_back("translation");

    // The desktop's open goes to the editor already running, when there is
    // one.
    if (m_line.shellOpen) {
        m_steps.push_back("hand-over");
        switch (CShellOpenServer::SendToRunningEditor(m_line.path)) {
        case CShellOpenServer::HandOver::Taken:
            m_exitCode = 0;
            return false;
        case CShellOpenServer::HandOver::Refused:
            // The running editor has told its user why.
            std::fprintf(stderr, "KQconfig: the running editor refused %s\n",
                         m_line.path.ForDisplay().ToUtf8().c_str());
            m_exitCode = 1;
            return false;
        case CShellOpenServer::HandOver::NoEditor:
            break;
        }
    }

    // The document with its frame and view. Asked to end while the window
    // is still being built, the program ends as soon as its event loop
    // runs.
    m_pSeams = std::make_unique<CSeams>(screenshot);
    m_pWatcher = std::make_unique<CTerminateWatcher>(nullptr);
    // A picture run leaves the user's recent files alone: the list is
    // neither read nor written.
    m_pFrame = screenshot ? std::make_unique<CMainFrame>(nullptr, std::nullopt) : std::make_unique<CMainFrame>();
    m_pSeams->SetParent(m_pFrame.get());
    m_pWatcher->SetWindow(m_pFrame.get());
    m_steps.push_back("template");

    // The first editor of the user takes the desktop's later opens.
    m_pServer = std::make_unique<CShellOpenServer>();
    if (!screenshot && m_pServer->Listen())
        m_pServer->SetOpenHandler([this](const CString& requested) { return OpenDocumentFile(requested) != nullptr; });
    m_steps.push_back("shell-open");

    // No file: the empty editor. A file: opened through the frame's road.
    if (!m_line.path.IsEmpty()) {
        m_pFrame->OpenProject(m_line.path);
        // A picture of an editor without the project asked for would pass
        // for one with it.
        if (screenshot && !m_pFrame->Document().GetProject()) {
            std::fprintf(stderr, "KQconfig: %s was not opened, no picture written\n",
                         m_line.path.ForDisplay().ToUtf8().c_str());
            m_exitCode = 1;
            return false;
        }
    }
    m_steps.push_back("command-line");

    // The frame accepts dropped files (its own rule); shown centred.
    m_pFrame->CenterOnScreen();
    m_pFrame->show();
    m_steps.push_back("show");
    if (screenshot) {
        QTimer::singleShot(300, m_pFrame.get(), [this] {
            // Written by the suite's one writing rule (a link in its place is
            // replaced, not written through).
            QByteArray png;
            QBuffer buffer(&png);
            CString error;
            const bool saved = buffer.open(QIODevice::WriteOnly) && m_pFrame->grab().save(&buffer, "PNG") &&
                               WriteFileAtomically(m_line.screenshot, CByteArray(png.begin(), png.end()), error);
            if (!saved && error.IsEmpty())
                std::fprintf(stderr, "KQconfig: cannot write %s\n", m_line.screenshot.ForDisplay().ToUtf8().c_str());
            else if (!saved)
                std::fprintf(stderr, "KQconfig: %s\n", error.ForDisplay().ToUtf8().c_str());
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return true;
}

CKQ820Doc* CKQ820App::OpenDocumentFile(const CString& path)
{
    if (!m_pFrame || !m_pFrame->ShellOpen(path))
        return nullptr;
    return &m_pFrame->Document();
}

int CKQ820App::ExitInstance()
{
    // The hand-over and the window go before the seams they use.
    m_pServer.reset();
    m_pFrame.reset();
    m_pWatcher.reset();
    m_pSeams.reset();
    m_languageSet.reset();
    return m_exitCode;
}

int CKQ820App::Run()
{
    if (InitInstance())
        m_exitCode = QApplication::exec();
    return ExitInstance();
}
