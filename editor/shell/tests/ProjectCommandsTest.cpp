// The main frame's project commands on copies of the sample project: the
// open road's checks and its lock, save as, the labels switch, dropped
// files, closing, compile, simulate and download with stub programs
// (compared with kqtool's output), the recent-file list, the status pane,
// the about box's version text, the manual, and a screenshot of the whole
// editor with the sample open.
#include "AboutDlg.h"
#include "AsciiGE.h"
#include "CanvasModel.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "DrawWnd.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "FileErrors.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "MainFrame.h"
#include "NewProjectName.h"
#include "NewProjectWizard.h"
#include "PortPlcDlg.h"
#include "NewProjectPlc.h"
#include "StringTable.h"
#include "OpenLock.h"
#include "OutputCheck.h"
#include "PackageWriter.h"
#include "ProjectProcedures.h"
#include "ProjectTreeLabels.h"
#include "QtText.h"
#include "RecentFileList.h"
#include "SampleProjectDocument.h"
#include "ScopedEnv.h"
#include "ShellOpenServer.h"
#include "ShellWindows.h"
#include "StubProgramFolder.h"
#include "SubDialogs.h"
#include "TreeCtrlEx.h"
#include "UserManual.h"
#include "ViewMessages.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString Q(const CString& text)
{
    return ToQString(text);
}

CString C(const QString& text)
{
    return FromQString(text);
}

// The editor on a temporary program folder (stub programs under the names
// of the simulator, the transfer tool and the viewer, the catalogues of the
// source tree) and a work folder for project copies and the settings.
class FrameFixture {
public:
    // With `Lib::WithoutProtocols` the catalogues lack every protocol file
    // (the protocol folder is there, empty), with `Lib::WithoutModel` the
    // sample's panel model file, as on a machine where they were removed.
    enum class Lib { Whole, WithoutProtocols, WithoutModel };
    explicit FrameFixture(Lib lib = Lib::Whole)
    {
        for (const char* name : {"QWGui", "KQconfigLoader", "KQ820Spy"})
            programs.Install(QString::fromLatin1(name));
        const QString source = SourceDir() + QStringLiteral("/lib");
        const QString copy = programs.Path() + QStringLiteral("/lib");
        // Links to the source's entries of `folder` but `left`.
        const auto linkAllBut = [&](const QString& folder, const QString& left) {
            QDir().mkpath(copy + folder);
            for (const QString& entry : QDir(source + folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
                if (entry != left)
                    QFile::link(source + folder + QLatin1Char('/') + entry, copy + folder + QLatin1Char('/') + entry);
        };
        switch (lib) {
        case Lib::Whole:
            QFile::link(source, copy);
            break;
        case Lib::WithoutProtocols:
            linkAllBut(QString(), QStringLiteral("plc"));
            QDir().mkpath(copy + QStringLiteral("/plc/modbus"));
            QFile::link(source + QStringLiteral("/plc/index.CFG"), copy + QStringLiteral("/plc/index.CFG"));
            break;
        case Lib::WithoutModel:
            linkAllBut(QString(), QStringLiteral("hardware"));
            linkAllBut(QStringLiteral("/hardware"), QStringLiteral("jr5043.CFG"));
            break;
        }
        frame = std::make_unique<CMainFrame>(nullptr, SettingsFile());
        SetSubDialogRunner([this](QDialog& dialog) {
            dialogs.push_back(dialog.metaObject()->className());
            if (answers.empty())
                return int(QDialog::Rejected);
            auto answer = std::move(answers.front());
            answers.pop_front();
            return answer(dialog);
        });
    }
    ~FrameFixture()
    {
        SetSubDialogRunner({});
        frame.reset();
        QDir::setCurrent(m_startFolder);
    }
    FrameFixture(const FrameFixture&) = delete;
    FrameFixture& operator=(const FrameFixture&) = delete;

    QString SettingsFile() const { return work.path() + QStringLiteral("/config/KQconfig.conf"); }
    // A copy of the sample project as <work>/<name>/<name>.ZVX.
    QString CopySample(const QString& name, const QString& extension = QStringLiteral(".ZVX")) const
    {
        return CopySampleProject(work.path() + QLatin1Char('/') + name, name + extension);
    }
    CKQ820Doc& Doc() const { return frame->Document(); }
    QString OpenPath() const { return Q(Doc().GetPathName()); }
    bool Run(unsigned id) const { return frame->Router().Execute(id); }

    CEditorContext context; // first: alive for the whole case
    CStubProgramFolder programs;
    QTemporaryDir work;
    CShellTestSeams seams;
    std::deque<std::function<int(QDialog&)>> answers;
    QStringList dialogs;
    std::unique_ptr<CMainFrame> frame;

private:
    QString m_startFolder = QDir::currentPath();
};


// An older image or package, as the output check knows it: its kind's
// signature and bytes of its own.
QByteArray OlderOutput(const OutputKind& kind)
{
    return QByteArray(kind.signature.data(), qsizetype(kind.signature.size())) + "an older output, kept";
}

// A menu or tree text as the manual quotes it: without its accelerator,
// its keys and a tab's tail.
QString AsQuoted(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    text.remove(QRegularExpression(QStringLiteral("(\\t|\\s{2,}| ?ESC$| ?Ctrl\\+).*$")));
    return text.trimmed();
}

// The texts in double quotes in `markdown` that hold a Chinese character.
QStringList QuotedChineseTexts(const QString& markdown)
{
    QStringList quoted;
    const QRegularExpression quote(QStringLiteral("\"([^\"\\n]+)\""));
    for (auto it = quote.globalMatch(markdown); it.hasNext();) {
        const QString text = it.next().captured(1);
        if (text.contains(QRegularExpression(QStringLiteral("[\\x{3400}-\\x{9FFF}]"))))
            quoted << text;
    }
    return quoted;
}

// Every string literal of the programs' sources (tests left out), whole.
QSet<QString> SourceLiterals()
{
    QSet<QString> literals;
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    for (const char* folder : {"editor", "simulator", "transfer", "platform"}) {
        QDirIterator it(SourceDir() + QLatin1Char('/') + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.inc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QStringLiteral("/tests/")))
                continue;
            const QString text = QString::fromUtf8(ReadAll(path));
            for (auto match = literal.globalMatch(text); match.hasNext();)
                literals.insert(AsQuoted(match.next().captured(1)));
        }
    }
    return literals;
}

// Whether any FlateDecode stream of `pdf`, or the file itself, holds `what`.
bool PdfHolds(const QByteArray& pdf, const QByteArray& what)
{
    if (pdf.contains(what))
        return true;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        qsizetype begin = at + 6;
        if (pdf.mid(begin, 2) == "\r\n")
            begin += 2;
        else if (pdf.mid(begin, 1) == "\n")
            begin += 1;
        else
            continue; // "endstream"
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress takes the size up front, as a hint it grows from.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += pdf.mid(begin, end - begin);
        if (qUncompress(packed).contains(what))
            return true;
        at = end;
    }
    return false;
}

// Starts `KQconfig --shell-open PATH` offscreen, its output joining the
// test's.
void StartShellOpen(QProcess& process, const QString& path)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {QStringLiteral("--shell-open"), path});
}

// Sends `line` on the hand-over socket and gives the answer, while this
// process's own editor (a server object of the test) takes it.
QByteArray AskRunningEditor(const QByteArray& line)
{
    QLocalSocket socket;
    socket.connectToServer(CShellOpenServer::SocketPath());
    if (!socket.waitForConnected(5000))
        return QByteArray("no connection");
    socket.write(line);
    QByteArray answer;
    QDeadlineTimer deadline(10000);
    while (!answer.contains('\n') && socket.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(100);
        QCoreApplication::processEvents();
        answer += socket.readAll();
    }
    return answer;
}

// Runs `KQconfig PROJECT --screenshot PICTURE` offscreen with `programs`
// as its program folder: its exit status; its stderr in `err`.
int RunScreenshot(const QString& programs, const QString& project, const QString& picture, QByteArray* err = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KQCONFIG_HOME"), programs);
    process.setProcessEnvironment(environment);
    process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {project, QStringLiteral("--screenshot"), picture});
    if (!process.waitForFinished(60000))
        return -1;
    if (err)
        *err = process.readAllStandardError();
    return process.exitCode();
}

// What this process writes to stderr while it lives; the test's own stderr
// is put back after.
class CapturedStderr {
public:
    CapturedStderr()
    {
        m_file.open();
        std::fflush(stderr);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStderr()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;
    QByteArray Text() const
    {
        std::fflush(stderr);
        return ReadAll(m_file.fileName());
    }

private:
    QTemporaryFile m_file;
    int m_saved = ::dup(STDERR_FILENO);
};

} // namespace

class ProjectCommandsTest : public QObject {
    Q_OBJECT

    // The project locks and the hand-over socket go to a runtime folder of
    // this test run, named from construction to destruction of the test
    // object.
    const ScopedRuntimeFolder m_runtime;

private slots:
    void initTestCase() { QVERIFY(m_runtime.IsValid()); }

    void OpenRefusesWhatIsNoProjectFile()
    {
        FrameFixture f;
        const QString text = f.CopySample(QStringLiteral("notes"), QStringLiteral(".txt"));
        f.frame->OpenProject(C(text));
        QCOMPARE(f.seams.messages.Records().size(), size_t(1));
        const auto& record = f.seams.messages.Records().front();
        QCOMPARE(Q(record.text), QStringLiteral("请确定是否为ZVX文件!"));
        QCOMPARE(Q(record.caption), QStringLiteral("文件格式错误"));
        QCOMPARE(record.icon, MessageIcon::Error);
        QVERIFY(!f.Doc().GetProject());
        QVERIFY(f.frame->OpenLockName().IsEmpty());

        // The ending is compared without regard to case.
        const QString lower = f.CopySample(QStringLiteral("lower"), QStringLiteral(".zvx"));
        f.frame->OpenProject(C(lower));
        QCOMPARE(f.seams.messages.Records().size(), size_t(1));
        QVERIFY(f.Doc().GetProject());
    }

    void OpenRefusesAProjectLockedElsewhere()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("held"));
        COpenLock other;
        QCOMPARE(other.Acquire(C(path)), COpenLock::Result::Acquired);
        f.frame->OpenProject(C(path));
        QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{CString(u"工程已处于打开状态，请不要重复打开!")});
        QVERIFY(!f.Doc().GetProject());
        QVERIFY(f.frame->OpenLockName().IsEmpty());

        // Once the other editor lets go, it opens and is locked here.
        other.Release();
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().GetProject());
        QCOMPARE(other.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
    }

    void SecondProjectFreesTheFirstLock()
    {
        FrameFixture f;
        const QString first = f.CopySample(QStringLiteral("first"));
        const QString second = f.CopySample(QStringLiteral("second"));
        f.frame->OpenProject(C(first));
        QCOMPARE(f.OpenPath(), first);
        f.frame->OpenProject(C(second));
        QCOMPARE(f.OpenPath(), second);
        QVERIFY(f.seams.messages.Records().empty());
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(first)), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(second)), COpenLock::Result::HeldElsewhere);

        // A third project locked elsewhere is refused before anything
        // closes: the second stays open and locked.
        const QString third = f.CopySample(QStringLiteral("third"));
        COpenLock other;
        QCOMPARE(other.Acquire(C(third)), COpenLock::Result::Acquired);
        f.frame->OpenProject(C(third));
        QCOMPARE(f.OpenPath(), second);
        QCOMPARE(probe.Acquire(C(second)), COpenLock::Result::HeldElsewhere);
    }

    // Every open road checks first: a refused open (not a project file,
    // locked elsewhere, no such file) keeps the open project, unchanged,
    // modified or not, and still locked; the save prompt is not even shown.
    void RefusedOpenKeepsTheOpenProject_data()
    {
        QTest::addColumn<QString>("road");
        for (const char* road : {"open", "dialog", "drop", "desktop"})
            QTest::newRow(road) << QString::fromLatin1(road);
    }
    void RefusedOpenKeepsTheOpenProject()
    {
        QFETCH(QString, road);
        FrameFixture f;
        const QString current = f.CopySample(QStringLiteral("current"));
        f.frame->OpenProject(C(current));
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"unsaved"); }));
        const QString text = f.CopySample(QStringLiteral("notes"), QStringLiteral(".txt"));
        const QString held = f.CopySample(QStringLiteral("held"));
        COpenLock other;
        QCOMPARE(other.Acquire(C(held)), COpenLock::Result::Acquired);
        const QString missing = f.work.path() + QStringLiteral("/gone/gone.ZVX");
        // A text file under a project's name passes the early checks; it is
        // read whole before anything is asked.
        const QString notes = f.work.path() + QStringLiteral("/notes.ZVX");
        QFile notesFile(notes);
        QVERIFY(notesFile.open(QIODevice::WriteOnly));
        notesFile.write("Notes for the plant, not a project.\n");
        notesFile.close();
        struct Case {
            QString path;
            QString message;
            bool passesEarlyChecks = false;
        };
        const Case cases[] = {
            {text, QStringLiteral("请确定是否为ZVX文件!")},
            {held, QStringLiteral("工程已处于打开状态，请不要重复打开!")},
            {missing, QStringLiteral("无法打开文件“") + missing + QStringLiteral("”：文件或文件夹不存在")},
            {notes,
             QStringLiteral("打开工程失败\n\n文件“notes.ZVX”不是工程文件，或者已经损坏。\n") + notes +
                 QStringLiteral("\n原因：reference to an earlier object at byte 2"),
             true},
        };
        for (const Case& c : cases) {
            f.seams.messages.Clear();
            if (road == QLatin1String("open")) {
                f.frame->OpenProject(C(c.path));
            } else if (road == QLatin1String("dialog")) {
                f.seams.files.QueueAnswer(C(c.path));
                QVERIFY(f.Run(ID_FILE_OPEN_PROJECT));
            } else if (road == QLatin1String("drop")) {
                f.frame->OpenDroppedFiles({c.path});
            } else {
                QCOMPARE(f.frame->ShellOpen(C(c.path)), c.passesEarlyChecks);
                QTRY_COMPARE(f.seams.messages.Records().size(), size_t(1));
            }
            QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{C(c.message)});
            QCOMPARE(f.OpenPath(), current);
            QVERIFY(f.Doc().IsModified());
            QCOMPARE(Q(f.Doc().m_pCurFrame->GetDesc()), QStringLiteral("unsaved"));
            COpenLock probe;
            QCOMPARE(probe.Acquire(C(current)), COpenLock::Result::HeldElsewhere);
        }
    }

    // Opening the open project again keeps it locked all the way; saving
    // writes a new file, which is locked again.
    void ReopenAndSaveKeepTheLock()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("again"));
        f.frame->OpenProject(C(path));
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"x"); }));
        // Cancelled at the save prompt: still open, still locked.
        f.seams.messages.QueueAnswer(MessageAnswer::Cancel);
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().IsModified());
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
        // Saved at the prompt (a new file), reopened: locked.
        f.seams.messages.QueueAnswer(MessageAnswer::Yes);
        f.frame->OpenProject(C(path));
        QVERIFY(!f.Doc().IsModified());
        QCOMPARE(Q(f.Doc().m_pCurFrame->GetDesc()), QStringLiteral("x"));
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
        // Saved with Ctrl+S: locked on the new file, and nothing is left in
        // the lock folder but the one lock.
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"y"); }));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT));
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
        QCOMPARE(QDir(m_runtime.Path() + QStringLiteral("/kqconfig-locks")).entryList({QStringLiteral("*.lock")}).size(), 1);
        QVERIFY(f.frame->CloseProject());
        QCOMPARE(QDir(m_runtime.Path() + QStringLiteral("/kqconfig-locks")).entryList({QStringLiteral("*.lock")}).size(), 0);
    }

    // Without an open lock (the user's lock folders are not his alone, so
    // none can be had), opening the modified open project again, by any
    // spelling of its file, and saving at the prompt shows what was saved,
    // not the copy read before the prompt.
    void ReopenWithoutALockShowsWhatThePromptSaved()
    {
        QTemporaryDir cache;
        const QString locks = cache.filePath(QStringLiteral("KQconfig/locks"));
        QVERIFY(QDir().mkpath(locks));
        QCOMPARE(::chmod(QFile::encodeName(locks).constData(), 0777), 0);
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("unlocked"));
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().GetProject());
        QVERIFY(f.frame->OpenLockName().IsEmpty());
        const QString folder = QFileInfo(path).path();
        const struct {
            QString spelling;
            const char16_t* desc;
        } cases[] = {
            {path, u"saved"},
            {folder + QStringLiteral("/./unlocked.ZVX"), u"saved again"},
            {folder + QStringLiteral("/../unlocked/unlocked.ZVX"), u"saved once more"},
        };
        for (const auto& c : cases) {
            QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [&c](CHMIFrame& screen) { screen.SetDesc(c.desc); }));
            f.seams.messages.QueueAnswer(MessageAnswer::Yes);
            f.frame->OpenProject(C(c.spelling));
            QVERIFY2(f.Doc().GetProject(), qPrintable(c.spelling));
            QCOMPARE(Q(f.Doc().m_pCurFrame->GetDesc()), QString::fromStdU16String(c.desc));
            QVERIFY(!f.Doc().IsModified());
            QVERIFY(f.frame->OpenLockName().IsEmpty());
        }
    }

    // A project whose folder and file names are not UTF-8 opens, saves and
    // compiles under exactly those names; the window shows a stand-in.
    void NamesThatAreNotUtf8KeepTheirBytes()
    {
        FrameFixture f;
        const QByteArray folder = QFile::encodeName(f.work.path()) + "/\xB9\xA4\xB3\xCC";
        const QByteArray file = folder + "/\xC9\xE8\xB1\xB8.ZVX";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), f.work.path() + QStringLiteral("/plain.ZVX")));
        QCOMPARE(::rename(QFile::encodeName(f.work.path() + QStringLiteral("/plain.ZVX")).constData(), file.constData()), 0);
        const CString path = CString::FromFileName(file.toStdString());
        f.frame->OpenProject(path);
        QVERIFY(f.seams.messages.Records().empty());
        QVERIFY(f.Doc().GetProject());
        QCOMPARE(f.Doc().GetPathName(), path);
        QVERIFY(f.frame->RecentFiles().MenuText(0).contains(QChar(0xFFFD)));
        COpenLock probe;
        QCOMPARE(probe.Acquire(path), COpenLock::Result::HeldElsewhere);

        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"saved"); }));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT));
        QVERIFY(f.frame->CompileProject(*f.Doc().GetProject()));
        // Written back under the same bytes: the project, its compile file,
        // and nothing else.
        QStringList entries;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString(), error))
            entries << QString::fromLatin1(QByteArray::fromStdString(entry.path().filename().native()).toHex());
        entries.sort();
        QCOMPARE(entries, (QStringList{QStringLiteral("c9e8b1b82e5a5658"), QStringLiteral("c9e8b1b82e62696e7e")}));
        QVERIFY(f.frame->CloseProject());
        f.frame->OpenProject(path);
        QCOMPARE(Q(f.Doc().m_pCurFrame->GetDesc()), QStringLiteral("saved"));

        // Dropped as a URL, the name's bytes percent-encoded.
        QVERIFY(f.frame->CloseProject());
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("file://") + QString::fromLatin1(file.toPercentEncoding("/")))});
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.frame.get(), &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.frame.get(), &drop);
        QVERIFY2(f.Doc().GetPathName() == path, qPrintable(QString::fromLatin1(QByteArray::fromStdString(f.Doc().GetPathName().ToFileName()).toHex()) + QLatin1Char(' ') + QString::number(f.seams.messages.Records().size())));
        QVERIFY(f.frame->CloseProject());
        std::filesystem::remove_all(folder.toStdString(), error);
    }

    void CancelledSavePromptKeepsTheProject()
    {
        FrameFixture f;
        const QString first = f.CopySample(QStringLiteral("kept"));
        f.frame->OpenProject(C(first));
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"changed"); }));
        f.seams.messages.QueueAnswer(MessageAnswer::Cancel);
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("other"))));
        QCOMPARE(f.OpenPath(), first);
        QVERIFY(f.Doc().IsModified());
        QVERIFY(!f.frame->OpenLockName().IsEmpty());
        // No: closed without saving, unlocked.
        f.seams.messages.QueueAnswer(MessageAnswer::No);
        QVERIFY(f.Run(ID_FILE_CLOSE_PROJECT));
        QVERIFY(!f.Doc().GetProject());
        QVERIFY(f.frame->OpenLockName().IsEmpty());
        QCOMPARE(ReadAll(first), ReadAll(SourceDir() + QStringLiteral("/samples/demo.ZVX")));
    }

    void SaveAsMovesTheLockAndRefusesALockedTarget()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("orig"));
        f.frame->OpenProject(C(path));
        const QString target = f.work.path() + QStringLiteral("/orig/copy.ZVX");
        f.seams.files.QueueAnswer(C(target));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT_AS));
        // The chooser offered "<name>_1" with the project filter.
        QCOMPARE(f.seams.files.Requests().size(), size_t(1));
        QVERIFY(Q(f.seams.files.Requests()[0].initialPath).endsWith(QStringLiteral("/orig_1")));
        QCOMPARE(Q(f.seams.files.Requests()[0].filter), QStringLiteral("KQconfig 工程文件(*.ZVX)|*.ZVX||"));
        QCOMPARE(f.OpenPath(), target);
        QVERIFY(QFile::exists(target));
        QCOMPARE(QDir::currentPath(), f.work.path() + QStringLiteral("/orig"));
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(target)), COpenLock::Result::HeldElsewhere);
        probe.Release();

        // A target open in another editor is not written.
        const QString locked = f.CopySample(QStringLiteral("busy"));
        const QByteArray before = ReadAll(locked);
        COpenLock other;
        QCOMPARE(other.Acquire(C(locked)), COpenLock::Result::Acquired);
        f.seams.files.QueueAnswer(C(locked));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT_AS));
        QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{CString(u"工程已处于打开状态，请不要重复打开!")});
        QCOMPARE(ReadAll(locked), before);
        QCOMPARE(f.OpenPath(), target);
        QCOMPARE(probe.Acquire(C(target)), COpenLock::Result::HeldElsewhere);

        // Saving as the same file keeps its lock.
        f.seams.files.QueueAnswer(C(target));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT_AS));
        QCOMPARE(probe.Acquire(C(target)), COpenLock::Result::HeldElsewhere);
        QCOMPARE(f.seams.messages.Records().size(), size_t(1));
    }

    void LabelsSwitchDoesNotMarkModified()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("labels"))));
        QCOMPARE(GetEditorState().g_bShowElementLabels, f.Doc().GetProject()->m_bShowLabels);
        const int before = GetEditorState().g_bShowElementLabels;
        QVERIFY(f.Run(ID_SHOW_LABELS));
        QCOMPARE(GetEditorState().g_bShowElementLabels, before ? 0 : 1);
        QCOMPARE(f.Doc().GetProject()->m_bShowLabels, before ? 0 : 1);
        QVERIFY(!f.Doc().IsModified());
        // Closing asks nothing (the title shows no "*" either) and shows
        // labels again.
        QVERIFY(!Q(f.Doc().GetWindowTitle()).contains(QLatin1Char('*')));
        f.seams.messages.Clear();
        QVERIFY(f.frame->CloseProject());
        QVERIFY(f.seams.messages.Records().empty());
        QCOMPARE(GetEditorState().g_bShowElementLabels, 1);
        // Without a project the switch is off.
        QVERIFY(!f.Run(ID_SHOW_LABELS));
    }

    void DroppedFilesOpenInTurn()
    {
        FrameFixture f;
        QList<QUrl> urls;
        QStringList paths;
        for (const char* name : {"drop1", "drop2", "drop3"}) {
            paths << f.CopySample(QString::fromLatin1(name));
            urls << QUrl::fromLocalFile(paths.back());
        }
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.frame.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.frame.get(), &drop);
        // Each opened in turn: the recent files show the order, the last
        // stays open and locked, the others are free again.
        QStringList recent;
        for (const CString& entry : f.frame->RecentFiles().Entries())
            recent << Q(entry);
        QCOMPARE(recent, (QStringList{paths[2], paths[1], paths[0]}));
        QCOMPARE(f.OpenPath(), paths[2]);
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(paths[0])), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(paths[1])), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(paths[2])), COpenLock::Result::HeldElsewhere);
    }

    void CloseWithASelection()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("selection"))));
        CHMIFrame* screen = f.Doc().m_pCurFrame;
        QVERIFY(screen && !screen->GetElementList().empty());
        f.frame->View().Canvas().Model().SelectAll();
        f.frame->View().ShowElementProperties(screen->GetElementList().front().get());
        QVERIFY(f.Run(ID_FILE_CLOSE_PROJECT));
        QVERIFY(!f.Doc().GetProject());
        QVERIFY(f.frame->View().Canvas().Model().GetSelection().empty());
        QVERIFY(f.frame->CursorPane()->text().isEmpty());
        QVERIFY(!GetEditorState().g_pCurrentProject);
    }

    void CloseWithAReadOnlyProgramFolder()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("readonly"))));
        const QFileDevice::Permissions before = QFile::permissions(f.programs.Path());
        QFile::setPermissions(f.programs.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Unchanged: closes without a question.
        QVERIFY(f.frame->CloseProject());
        QVERIFY(f.seams.messages.Records().empty());
        // Changed: asked, No closes.
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("readonly2"))));
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"x"); }));
        f.seams.messages.QueueAnswer(MessageAnswer::No);
        QVERIFY(f.frame->CloseProject());
        QCOMPARE(f.seams.messages.Records().size(), size_t(1));
        QVERIFY(!f.Doc().GetProject());
        QFile::setPermissions(f.programs.Path(), before);
    }

    void CompileSimulateAndDownloadWithStubs()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("panel"));
        f.frame->OpenProject(C(path));
        const CKQ820Project& project = *f.Doc().GetProject();
        const QString image = Q(project.GetCompileFilePath());
        QCOMPARE(image, f.work.path() + QStringLiteral("/panel/panel.bin~"));

        // kqtool's compile and package of an untouched copy.
        const QString reference = f.CopySample(QStringLiteral("reference"));
        const QString kqtool = BuildDir() + QStringLiteral("/bin/kqtool");
        QProcess tool;
        tool.setProcessChannelMode(QProcess::ForwardedChannels);
        tool.start(kqtool, {QStringLiteral("package"), reference});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray referenceImage = ReadAll(f.work.path() + QStringLiteral("/reference/reference.bin~"));
        const QByteArray referencePackage = ReadAll(f.work.path() + QStringLiteral("/reference/reference.qw"));
        QVERIFY(!referenceImage.isEmpty() && !referencePackage.isEmpty());

        // Simulate: QWGui MODEL-ID IMAGE ENCODER SKIN.
        QVERIFY(f.Run(ID_SIMULATE));
        QVERIFY(f.programs.WaitForRuns(1));
        QCOMPARE(ReadAll(image), referenceImage);
        auto runs = f.programs.Runs();
        QVERIFY(runs[0].program.endsWith(QStringLiteral("/QWGui")));
        QCOMPARE(runs[0].arguments,
                 (QStringList{QString::number(project.m_nHardwareId), image, QStringLiteral("0"),
                              QStringLiteral("jr5043.bmp")}));

        // Download: the package beside the project, then the loader.
        f.programs.ClearRuns();
        QVERIFY(f.Run(ID_DOWNLOAD));
        QVERIFY(f.programs.WaitForRuns(1));
        const QString package = f.work.path() + QStringLiteral("/panel/panel.qw");
        QCOMPARE(ReadAll(package), referencePackage);
        runs = f.programs.Runs();
        QVERIFY(runs[0].program.endsWith(QStringLiteral("/KQconfigLoader")));
        QCOMPARE(runs[0].arguments, (QStringList{QStringLiteral("-D"), QStringLiteral("-f"), package}));

        // Compile and view (Alt+C, on no menu): the viewer with the image.
        f.programs.ClearRuns();
        QVERIFY(f.Run(ID_COMPILE_AND_SHOW));
        QVERIFY(f.programs.WaitForRuns(1));
        runs = f.programs.Runs();
        QCOMPARE(runs[0].arguments, (QStringList{QStringLiteral("-o"), QStringLiteral("-f"), image}));
        QVERIFY(f.seams.messages.Records().empty());
        QVERIFY(!f.Doc().IsModified());
    }

    // COM0 of the sample reset through the communication settings
    // ("(未使用)", Finish, Yes): its six-character ASCII field becomes a
    // panel register of the three words its count takes. Saved, the project
    // then simulates without a change: the compile leaves the document
    // unmarked and the file as it was.
    void APortResetLeavesNothingForTheCompileToChange()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("reset"));
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().GetProject());
        f.answers.push_back([&f](QDialog& dialog) {
            auto& wizard = static_cast<CNewProjectWizard&>(dialog);
            QComboBox* maker = wizard.protocolPage()->serialPane(0)->makerCombo();
            maker->setCurrentIndex(0);
            emit maker->activated(0);
            f.seams.messages.QueueAnswer(MessageAnswer::Yes);
            return wizard.OnFinish() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QVERIFY(f.Run(ID_COMM_SETTINGS));
        QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{LoadStringId(61268)});
        QVERIFY(!f.Doc().GetProject()->IsPortEnabled(0));
        const CAsciiGE* field = nullptr;
        for (const auto& screen : f.Doc().GetProject()->m_Frames)
            for (const auto& element : screen->GetElementList())
                if (const auto* ascii = dynamic_cast<const CAsciiGE*>(element.get()))
                    field = ascii;
        QVERIFY(field);
        QCOMPARE(field->m_CharCount, 6);
        QVERIFY(field->m_Addr.IsInternal());
        QCOMPARE(field->m_Addr.m_nLength, 3);

        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT));
        QVERIFY(!f.Doc().IsModified());
        const QByteArray saved = ReadAll(path);
        f.seams.messages.Clear();
        QVERIFY(f.Run(ID_SIMULATE));
        QVERIFY(f.programs.WaitForRuns(1));
        QVERIFY(f.seams.messages.Texts().empty());
        QVERIFY(!f.Doc().IsModified());
        QVERIFY(!f.frame->windowTitle().contains(QLatin1Char('*')));
        QCOMPARE(ReadAll(path), saved);
        CByteArray stored;
        CString error;
        QVERIFY(f.Doc().StoreProject(stored, error));
        QVERIFY(QByteArray(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size())) == saved);
    }

    // A project whose port's protocol file is missing here opens, to be
    // mended, but simulate, download and compile-and-view neither compile
    // nor save it: each says why, the file keeps its bytes and every address
    // stays on its port. Once the port is mended they work again.
    void CompileRefusedWhileAPortProtocolIsMissing()
    {
        FrameFixture f(FrameFixture::Lib::WithoutProtocols);
        const QString path = f.CopySample(QStringLiteral("lost"));
        const QByteArray file = ReadAll(path);
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().GetProject());
        const QString image = Q(f.Doc().GetProject()->GetCompileFilePath());
        const QString package = f.work.path() + QStringLiteral("/lost/lost.qw");
        CByteArray stored;
        CString error;
        QVERIFY(f.Doc().StoreProject(stored, error));
        const QString reason = QStringLiteral(
            "工程没有编译，也没有任何改动：\nCOM0 的通讯协议（编号 1）无法加载：编译会把该口上的所有地址改为面板内部寄存器（LOCAL）。"
            "请在“通讯设置”中修改该口。");
        for (unsigned command : {ID_SIMULATE, ID_SIMULATE, ID_DOWNLOAD, ID_COMPILE_AND_SHOW}) {
            f.seams.messages.Clear();
            QVERIFY(f.Run(command));
            QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{C(reason)});
            QCOMPARE(f.seams.messages.Records().front().icon, MessageIcon::Error);
            QVERIFY(!f.Doc().IsModified());
        }
        QCOMPARE(ReadAll(path), file);
        CByteArray after;
        QVERIFY(f.Doc().StoreProject(after, error));
        QVERIFY(after == stored);
        QVERIFY(!QFile::exists(image));
        QVERIFY(!QFile::exists(package));
        QVERIFY(!f.programs.WaitForRuns(1, 300));

        // Mended as the communication settings do: COM0 no longer used.
        QVERIFY(f.Doc().ChangePorts([](auto& com, CPortCan&) { com[0].m_bEnable = 0; }));
        f.seams.messages.Clear();
        QVERIFY(f.Run(ID_SIMULATE));
        QVERIFY(f.programs.WaitForRuns(1));
        QVERIFY(QFile::exists(image));
    }

    // Ctrl+S on a project file the user may not write (nobody may write it,
    // or its folder) replaces nothing: the reason is shown with the offer to
    // save as another file. No: the project stays open and modified; Yes:
    // the chooser asks for a name, and the project goes there.
    void SaveOfAReadOnlyProjectOffersSaveAs_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file nobody may write") << false << QStringLiteral("文件是只读的");
        QTest::newRow("a file in a folder nobody may write") << true << QStringLiteral("文件所在的文件夹是只读的");
    }
    void SaveOfAReadOnlyProjectOffersSaveAs()
    {
        QFETCH(bool, folderReadOnly);
        QFETCH(QString, reason);
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("locked"));
        const QString folder = QFileInfo(path).absolutePath();
        f.frame->OpenProject(C(path));
        const QByteArray before = ReadAll(path);
        const QByteArray locked = QFile::encodeName(folderReadOnly ? folder : path);
        QCOMPARE(::chmod(locked.constData(), folderReadOnly ? 0555 : 0444), 0);
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"edited"); }));
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));

        f.seams.messages.QueueAnswer(MessageAnswer::No);
        QTest::keyClick(f.frame.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{C(QStringLiteral("无法写入文件“") + path +
                                                                  QStringLiteral("”：") + reason +
                                                                  QStringLiteral("\n要把工程另存为其他文件吗？"))});
        QCOMPARE(f.seams.messages.Records().front().buttons, MessageButtons::YesNo);
        QCOMPARE(ReadAll(path), before);
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(folder).entryList(everything), (QStringList{QStringLiteral("locked.ZVX"), QStringLiteral("logo.bmp")}));
        QVERIFY(f.seams.files.Requests().empty());
        QCOMPARE(f.OpenPath(), path);
        QVERIFY(f.Doc().IsModified());

        const QString target = f.work.path() + QStringLiteral("/elsewhere.ZVX");
        f.seams.messages.QueueAnswer(MessageAnswer::Yes);
        f.seams.files.QueueAnswer(C(target));
        QTest::keyClick(f.frame.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.seams.files.Requests().size(), size_t(1));
        QCOMPARE(f.OpenPath(), target);
        QVERIFY(!f.Doc().IsModified());
        QCOMPARE(ReadAll(path), before);
        QVERIFY(ReadAll(target) != before);
        QCOMPARE(::chmod(locked.constData(), folderReadOnly ? 0755 : 0644), 0);
    }

    // Every other road that saves a project the user may not write offers
    // Save As as Ctrl+S does: Yes on the save prompt of each road that closes
    // the project first (close, new, open, a recent file, a drop, the
    // desktop's open, quitting), and the save before Simulate and Download,
    // also in a read-only folder and beside a read-only image or package
    // (files copied from a read-only medium). The file stays as it was.
    // Taken, the project goes to the file chosen and the road goes on (the
    // image and the package beside the new file). Declined (No to the offer,
    // or the chooser cancelled), a closing road keeps the project open and
    // modified, as Cancel on the prompt does; a compile goes on from the
    // project as it stands, and an output that may not be written beside it
    // is refused by name: Download asks before it compiles.
    void SaveRoadsOfAReadOnlyProjectOfferSaveAs_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("answer");
        const QString file = QStringLiteral("file");
        const QString roads[] = {QStringLiteral("close"),  QStringLiteral("new"),      QStringLiteral("open"),
                                 QStringLiteral("recent"), QStringLiteral("drop"),     QStringLiteral("shell"),
                                 QStringLiteral("quit"),   QStringLiteral("simulate"), QStringLiteral("download")};
        for (const QString& road : roads)
            for (const char* answer : {"save as", "no"})
                QTest::addRow("%s, %s", qPrintable(road), answer) << road << file << QString::fromLatin1(answer);
        QTest::newRow("close, chooser cancelled") << QStringLiteral("close") << file << QStringLiteral("cancel");
        QTest::newRow("simulate, chooser cancelled") << QStringLiteral("simulate") << file << QStringLiteral("cancel");
        for (const char* road : {"close", "simulate", "download"})
            for (const char* answer : {"save as", "no"})
                QTest::addRow("%s in a read-only folder, %s", road, answer)
                    << QString::fromLatin1(road) << QStringLiteral("folder") << QString::fromLatin1(answer);
        for (const char* road : {"simulate", "download"})
            for (const char* answer : {"save as", "no"})
                QTest::addRow("%s beside a read-only output, %s", road, answer)
                    << QString::fromLatin1(road) << QStringLiteral("file and output") << QString::fromLatin1(answer);
    }
    void SaveRoadsOfAReadOnlyProjectOfferSaveAs()
    {
        QFETCH(QString, road);
        QFETCH(QString, locked);
        QFETCH(QString, answer);
        FrameFixture f;
        const QString other = f.CopySample(QStringLiteral("other"));
        const QString path = f.CopySample(QStringLiteral("locked"));
        const QString folder = QFileInfo(path).absolutePath();
        const QString target = f.work.path() + QStringLiteral("/elsewhere.ZVX");
        const bool folderReadOnly = locked == QLatin1String("folder");
        const bool simulate = road == QLatin1String("simulate");
        const bool compiles = simulate || road == QLatin1String("download");
        // The output of the road beside the project: its image or package.
        const QString output = folder + (simulate ? QStringLiteral("/locked.bin~") : QStringLiteral("/locked.qw"));
        const QByteArray oldOutput = OlderOutput(simulate ? kPanelImageOutput : kPackageOutput);
        if (locked == QLatin1String("file and output")) {
            QFile old(output);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldOutput);
        }
        f.frame->OpenProject(C(path));
        f.frame->AddToRecentFileList(C(other));
        const QByteArray before = ReadAll(path);
        QStringList lockedFiles{folderReadOnly ? folder : path};
        if (locked == QLatin1String("file and output"))
            lockedFiles << output;
        for (const QString& entry : lockedFiles)
            QCOMPARE(::chmod(QFile::encodeName(entry).constData(), folderReadOnly ? 0555 : 0444), 0);
        const auto writable = qScopeGuard([&] {
            for (const QString& entry : lockedFiles)
                ::chmod(QFile::encodeName(entry).constData(), folderReadOnly ? 0755 : 0644);
        });
        const uint16_t edited = f.Doc().m_pCurFrame->GetNumber();
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"edited"); }));
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));

        const bool taken = answer == QLatin1String("save as");
        // Declined where the output may not be written: it is refused by
        // name and the road stops.
        const bool outputRefused = compiles && !taken && locked != QLatin1String("file");
        std::vector<CString> shown;
        if (!compiles) {
            shown.push_back(C(QStringLiteral("是否保存对 ") + path + QStringLiteral(" 的更改？")));
            f.seams.messages.QueueAnswer(MessageAnswer::Yes);
        }
        shown.push_back(
            C(QStringLiteral("无法写入文件“") + path + QStringLiteral("”：") +
              (folderReadOnly ? QStringLiteral("文件所在的文件夹是只读的") : QStringLiteral("文件是只读的")) +
              QStringLiteral("\n要把工程另存为其他文件吗？")));
        f.seams.messages.QueueAnswer(answer == QLatin1String("no") ? MessageAnswer::No : MessageAnswer::Yes);
        if (taken)
            f.seams.files.QueueAnswer(C(target));
        else if (answer == QLatin1String("cancel"))
            f.seams.files.QueueCancel();
        if (outputRefused) {
            shown.push_back(
                C(QStringLiteral("无法写入文件“") + output + QStringLiteral("”：") +
                  (folderReadOnly ? QStringLiteral("文件所在的文件夹是只读的") : QStringLiteral("文件是只读的"))));
            shown.push_back(simulate ? CString(u"Create Compile File Failed!") : CString(u"制作下载文件包失败！"));
        }

        bool quit = false;
        if (road == QLatin1String("close"))
            QVERIFY(f.Run(ID_FILE_CLOSE_PROJECT));
        else if (road == QLatin1String("new"))
            QVERIFY(f.Run(ID_FILE_NEW_PROJECT));
        else if (road == QLatin1String("open"))
            f.frame->OpenProject(C(other));
        else if (road == QLatin1String("recent"))
            QVERIFY(f.Run(ID_FILE_MRU_FILE1));
        else if (road == QLatin1String("drop"))
            f.frame->OpenDroppedFiles({other});
        else if (road == QLatin1String("shell")) {
            QVERIFY(f.frame->ShellOpen(C(other)));
            QTRY_COMPARE(f.seams.messages.Records().size(), shown.size());
        } else if (road == QLatin1String("quit"))
            quit = f.frame->close();
        else
            QVERIFY(f.Run(simulate ? ID_SIMULATE : ID_DOWNLOAD));

        QCOMPARE(f.seams.messages.Texts(), shown);
        QCOMPARE(f.seams.messages.Records().back().buttons, outputRefused ? MessageButtons::Ok : MessageButtons::YesNo);
        QCOMPARE(f.seams.files.Requests().size(), size_t(answer == QLatin1String("no") ? 0 : 1));
        QCOMPARE(ReadAll(path), before);
        if (locked == QLatin1String("file and output"))
            QCOMPARE(ReadAll(output), oldOutput);
        if (taken) {
            const std::unique_ptr<CKQ820Project> saved = ReadProjectFile(C(target), C(target));
            QVERIFY(saved && saved->FindFrame(edited));
            QCOMPARE(Q(saved->FindFrame(edited)->GetDesc()), QStringLiteral("edited"));
        } else {
            QVERIFY(!QFile::exists(target));
        }

        if (compiles) {
            QCOMPARE(f.OpenPath(), taken ? target : path);
            QCOMPARE(f.Doc().IsModified(), !taken);
            if (outputRefused) {
                // Neither road compiled: Download asked before it.
                if (!simulate)
                    QVERIFY(!QFile::exists(folder + QStringLiteral("/locked.bin~")));
                QVERIFY(!f.programs.WaitForRuns(1, 300));
                return;
            }
            // The road went on, beside the file the project now has.
            const QString stem = taken ? f.work.path() + QStringLiteral("/elsewhere")
                                       : folder + QStringLiteral("/locked");
            QVERIFY(f.programs.WaitForRuns(1));
            const QStringList arguments = f.programs.Runs()[0].arguments;
            if (simulate)
                QCOMPARE(arguments.value(1), stem + QStringLiteral(".bin~"));
            else
                QCOMPARE(arguments.value(2), stem + QStringLiteral(".qw"));
            QVERIFY(QFile::exists(stem + QStringLiteral(".bin~")));
            return;
        }
        QCOMPARE(f.dialogs.contains(QStringLiteral("CNewProjectWizard")), taken && road == QLatin1String("new"));
        if (!taken) {
            // Declined: nothing closed, nothing lost.
            QCOMPARE(f.OpenPath(), path);
            QVERIFY(f.Doc().IsModified());
            QVERIFY(!quit);
            QVERIFY(f.frame->isVisible());
            return;
        }
        const bool opensOther = road != QLatin1String("close") && road != QLatin1String("new") &&
                                road != QLatin1String("quit");
        QCOMPARE(f.OpenPath(), opensOther ? other : QString());
        QCOMPARE(quit, road == QLatin1String("quit"));
    }

    // A project the user may write, beside an image or a package he may
    // not: Simulate and Download agree. The project is saved where it is
    // (no Save As: the project is not what is refused), then the output is
    // refused by name and left as it was; Download asks before it compiles.
    void ReadOnlyOutputBesideAWritableProjectIsRefusedByName_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::newRow("simulate") << unsigned(ID_SIMULATE);
        QTest::newRow("download") << unsigned(ID_DOWNLOAD);
    }
    void ReadOnlyOutputBesideAWritableProjectIsRefusedByName()
    {
        QFETCH(unsigned, command);
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("plant"));
        f.frame->OpenProject(C(path));
        const QString image = Q(f.Doc().GetProject()->GetCompileFilePath());
        const QString output = command == ID_SIMULATE ? image : Q(GetPackageFilePath(*f.Doc().GetProject()));
        const QByteArray oldOutput = OlderOutput(command == ID_SIMULATE ? kPanelImageOutput : kPackageOutput);
        {
            QFile old(output);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(oldOutput);
        }
        const QByteArray locked = QFile::encodeName(output);
        QCOMPARE(::chmod(locked.constData(), 0444), 0);
        const auto writable = qScopeGuard([&] { ::chmod(locked.constData(), 0644); });
        const uint16_t edited = f.Doc().m_pCurFrame->GetNumber();
        QVERIFY(f.Doc().ChangeFrame(*f.Doc().m_pCurFrame, [](CHMIFrame& screen) { screen.SetDesc(u"edited"); }));

        QVERIFY(f.Run(command));
        QCOMPARE(f.seams.messages.Texts(),
                 (std::vector<CString>{C(QStringLiteral("无法写入文件“") + output + QStringLiteral("”：文件是只读的")),
                                       command == ID_SIMULATE ? CString(u"Create Compile File Failed!")
                                                              : CString(u"制作下载文件包失败！")}));
        QVERIFY(f.seams.files.Requests().empty());
        QCOMPARE(ReadAll(output), oldOutput);
        if (command == ID_DOWNLOAD)
            QVERIFY(!QFile::exists(image));
        QVERIFY(!f.programs.WaitForRuns(1, 300));
        // Saved where it was, as Simulate saves.
        QCOMPARE(f.OpenPath(), path);
        QVERIFY(!f.Doc().IsModified());
        const std::unique_ptr<CKQ820Project> saved = ReadProjectFile(C(path), C(path));
        QVERIFY(saved && saved->FindFrame(edited));
        QCOMPARE(Q(saved->FindFrame(edited)->GetDesc()), QStringLiteral("edited"));
    }

    // The compile file and the package never replace a file of another
    // kind that happens to bear their name: Simulate and Download stop with
    // their messages, after one naming the file and why, and the file stays
    // as it was. Download stops before it compiles.
    void CompileFileAndPackageOfAnotherKindAreLeftAlone()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("plant"));
        f.frame->OpenProject(C(path));
        const QString image = Q(f.Doc().GetProject()->GetCompileFilePath());
        const QString package = Q(GetPackageFilePath(*f.Doc().GetProject()));
        for (const QString& file : {image, package}) {
            QFile notes(file);
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("my notes");
        }
        const auto otherKind = [](const QString& file) {
            return C(QStringLiteral("无法写入文件“") + file + QStringLiteral("”：已有的文件是另一种文件，没有改动"));
        };
        QVERIFY(f.Run(ID_SIMULATE));
        QCOMPARE(f.seams.messages.Texts(), (std::vector<CString>{otherKind(image), u"Create Compile File Failed!"}));
        QCOMPARE(ReadAll(image), QByteArray("my notes"));
        QVERIFY(!f.programs.WaitForRuns(1, 300));

        QVERIFY(QFile::remove(image));
        f.seams.messages.Clear();
        QVERIFY(f.Run(ID_DOWNLOAD));
        QCOMPARE(f.seams.messages.Texts(), (std::vector<CString>{otherKind(package), u"制作下载文件包失败！"}));
        QCOMPARE(ReadAll(package), QByteArray("my notes"));
        QVERIFY(!QFile::exists(image));
        QVERIFY(!f.programs.WaitForRuns(1, 300));
    }

    // The sample where its protocol file is missing: it opens with one
    // message that names the port and the protocol id; showing the page of
    // every element, screen by screen, and Ctrl+S leave the file as it was:
    // every address stays on COM0.
    void AddressesOnAPortWithoutItsProtocolStayAsStored()
    {
        FrameFixture f(FrameFixture::Lib::WithoutProtocols);
        const QString path = f.CopySample(QStringLiteral("kept"));
        const QByteArray file = ReadAll(path);
        f.frame->OpenProject(C(path));
        QVERIFY(f.Doc().GetProject());
        QCOMPARE(f.seams.messages.Texts(),
                 std::vector<CString>{u"无法载入工程的面板型号或某个端口的协议：\nCOM0：协议库中没有PLC协议 1"});
        QCOMPARE(f.seams.messages.Records().front().icon, MessageIcon::Warning);
        const QString problem = ShowEveryElementPage(f.frame->View(), f.Doc(), {}, [&f] {
            return f.Doc().IsModified() ? QStringLiteral("the project is marked modified") : QString();
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT));
        QCOMPARE(ReadAll(path), file);
    }

    // The sample where its panel model's file is missing: it opens, but the
    // communication settings cannot know its ports (which there are, which
    // line types each offers): they say why and open nothing, from the menu
    // and from the tree. The file keeps its bytes, every address its port.
    void CommSettingsWithoutTheModelSayWhyAndChangeNothing()
    {
        FrameFixture f(FrameFixture::Lib::WithoutModel);
        const QString path = f.CopySample(QStringLiteral("nomodel"));
        const QByteArray file = ReadAll(path);
        f.frame->OpenProject(C(path));
        const CKQ820Project* project = f.Doc().GetProject();
        QVERIFY(project);
        const CString why = WhyCommSettingsCannotOpen(*project);
        QVERIFY(why.Find(u"通讯设置没有打开，工程没有任何改动：") == 0);
        QVERIFY(why.Find(ModelNotLoadedText(project->m_nHardwareId)) > 0);
        for (int road = 0; road < 2; ++road) {
            f.seams.messages.Clear();
            if (road == 0) {
                QVERIFY(f.Run(ID_COMM_SETTINGS));
            } else {
                QTreeWidgetItem* root = f.frame->View().CommRoot();
                QVERIFY(root);
                f.frame->View().OnTreeDoubleClick(root);
            }
            QCOMPARE(f.seams.messages.Texts(), std::vector<CString>{why});
            QCOMPARE(f.seams.messages.Records().front().icon, MessageIcon::Error);
        }
        QVERIFY(f.dialogs.isEmpty());
        QVERIFY(!f.Doc().IsModified());
        QVERIFY(f.Run(ID_FILE_SAVE_PROJECT));
        QCOMPARE(ReadAll(path), file);
    }

    void CompileFileThatCannotBeWritten()
    {
        FrameFixture f;
        const QString path = f.CopySample(QStringLiteral("blocked"));
        f.frame->OpenProject(C(path));
        // A folder where the compile file should go.
        const QString image = Q(f.Doc().GetProject()->GetCompileFilePath());
        QVERIFY(QDir().mkpath(image));
        const std::vector<CString> refused{C(QStringLiteral("无法写入文件“") + image + QStringLiteral("”：这是一个文件夹")),
                                           u"Create Compile File Failed!"};
        QVERIFY(f.Run(ID_SIMULATE));
        QCOMPARE(f.seams.messages.Texts(), refused);
        QVERIFY(!f.programs.WaitForRuns(1, 300));
        // Download stops there too: no package, no loader.
        f.seams.messages.Clear();
        QVERIFY(f.Run(ID_DOWNLOAD));
        QCOMPARE(f.seams.messages.Texts(), refused);
        QVERIFY(!QFile::exists(f.work.path() + QStringLiteral("/blocked/blocked.qw")));
        QVERIFY(!f.programs.WaitForRuns(1, 300));
    }

    void CommandsWithoutAProject()
    {
        FrameFixture f;
        struct Row {
            unsigned id;
            bool enabled;
        };
        const Row rows[] = {
            {ID_FILE_NEW_PROJECT, true},     {ID_FILE_OPEN_PROJECT, true},  {ID_MISSION, true},
            {ID_IMPORT_OLD_PROJECT, true},   {ID_FILE_CLOSE_PROJECT, false}, {ID_FILE_SAVE_PROJECT, false},
            {ID_FILE_SAVE_PROJECT_AS, false}, {ID_SHOW_LABELS, false},       {ID_GLOBAL_SETTINGS, false},
            {ID_ALARM_SETTINGS, false},      {ID_LANGUAGE_SETTINGS, false}, {ID_DATA_TRANSFER_SETTINGS, false},
            {ID_COMM_SETTINGS, false},       {ID_SWAP_COM_PORTS, false},    {ID_SIMULATE, false},
            {ID_DOWNLOAD, false},            {ID_COMPILE_AND_SHOW, false},  {ID_PC_COM_PORT, false},
            {ID_APP_ABOUT, true},            {ID_USER_MANUAL, true},        {ID_FILE_MRU_FILE1, false},
        };
        for (const Row& row : rows)
            QVERIFY2(f.frame->Router().IsEnabled(row.id) == row.enabled, qPrintable(QString::number(row.id)));
        // With a project: the project commands on, the import off.
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("rules"))));
        for (const Row& row : rows) {
            const bool expected = row.id == ID_IMPORT_OLD_PROJECT ? false : true;
            QVERIFY2(f.frame->Router().IsEnabled(row.id) == expected, qPrintable(QString::number(row.id)));
        }
    }

    void SettingsCommandsOpenTheirDialogs()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("settings"))));
        for (const unsigned id : {ID_COMM_SETTINGS, ID_PC_COM_PORT, ID_MISSION, ID_APP_ABOUT})
            QVERIFY(f.Run(id));
        QCOMPARE(f.dialogs, (QStringList{QStringLiteral("CNewProjectWizard"), QStringLiteral("CComPortDlg"),
                                         QStringLiteral("CMissionDlg"), QStringLiteral("CAboutDlg")}));
        // The settings dialogs run modally themselves (their own tests drive
        // them); here their commands follow the project.
        for (const unsigned id : {ID_GLOBAL_SETTINGS, ID_LANGUAGE_SETTINGS, ID_DATA_TRANSFER_SETTINGS})
            QVERIFY(f.frame->Router().IsEnabled(id));
        QVERIFY(!f.Doc().IsModified());

        // The alarm list: made once, shown again, hidden when the project
        // closes.
        f.frame->show();
        QVERIFY(f.Run(ID_ALARM_SETTINGS));
        QDialog* list = f.frame->AlarmListDialog();
        QCOMPARE(QString::fromLatin1(list->metaObject()->className()), QStringLiteral("CAlarmListDlg"));
        QVERIFY(list && list->isVisible());
        const auto centred = [&] {
            return (list->frameGeometry().center() - f.frame->frameGeometry().center()).manhattanLength() <= 2;
        };
        QVERIFY(centred());
        // Chosen again while shown: in the middle again.
        list->move(list->pos() + QPoint(150, 100));
        QVERIFY(!centred());
        QVERIFY(f.Run(ID_ALARM_SETTINGS));
        QVERIFY(list->isVisible());
        QVERIFY(centred());
        list->hide();
        QVERIFY(f.Run(ID_ALARM_SETTINGS));
        QCOMPARE(f.frame->AlarmListDialog(), list);
        QVERIFY(list->isVisible());
        QVERIFY(f.frame->CloseProject());
        QVERIFY(!list->isVisible());
    }

    void CommSettingsOpenOnThePortTab()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("ports"))));
        int tabSeen = -1;
        f.answers.push_back([&tabSeen](QDialog&) {
            tabSeen = GetCommPortTab();
            return int(QDialog::Rejected);
        });
        QTreeWidgetItem* root = f.frame->View().CommRoot();
        QVERIFY(root && root->childCount() >= 2);
        f.frame->View().OnTreeDoubleClick(root->child(1));
        QCOMPARE(tabSeen, 1);
        QCOMPARE(GetCommPortTab(), 0);
        QCOMPARE(f.dialogs, QStringList{QStringLiteral("CNewProjectWizard")});
    }

    void WizardProjectIsOpenAndLocked()
    {
        FrameFixture f;
        const QString path = f.work.path() + QStringLiteral("/made/made.ZVX");
        CString error;
        QVERIFY2(NewProjectFromModel(f.Doc(), 1, C(path), error), error.ToUtf8().c_str());
        QCOMPARE(SendToMainFrame(WM_PROJECT_CREATED), LRESULT(1));
        QCOMPARE(GetEditorState().g_pCurrentProject, f.Doc().GetProject());
        QCOMPARE(Q(f.frame->RecentFiles().Entry(0)), path);
        QCOMPARE(QDir::currentPath(), f.work.path() + QStringLiteral("/made"));
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(path)), COpenLock::Result::HeldElsewhere);
        QVERIFY(f.frame->View().ScreensRoot()->childCount() >= 2);
    }

    void NewProjectFromTheFileMenu()
    {
        FrameFixture f;
        const QString first = f.CopySample(QStringLiteral("before"));
        f.frame->OpenProject(C(first));
        const QString projects = f.work.path() + QStringLiteral("/projects");
        QVERIFY(QDir().mkpath(projects));
        f.answers.push_back([&](QDialog& dialog) {
            auto& wizard = dynamic_cast<CNewProjectWizard&>(dialog);
            wizard.show();
            wizard.namePage()->folderEdit()->setText(projects + QLatin1Char('/'));
            QTest::keyClicks(wizard.namePage()->nameEdit(), "fresh");
            f.seams.messages.QueueAnswer(MessageAnswer::Yes); // the model question, when asked
            wizard.button(QWizard::FinishButton)->click();
            return wizard.result();
        });
        QVERIFY(f.Run(ID_FILE_NEW_PROJECT));
        const QString made = projects + QStringLiteral("/fresh/fresh.ZVX");
        QCOMPARE(f.OpenPath(), made);
        QVERIFY(QFile::exists(made));
        QVERIFY(!f.Doc().IsModified());
        QCOMPARE(Q(f.frame->RecentFiles().Entry(0)), made);
        QCOMPARE(f.frame->View().ScreensRoot()->child(1)->text(0).left(2), QStringLiteral("1:"));
        // The new project is locked, the one before is free.
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(first)), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(made)), COpenLock::Result::HeldElsewhere);
    }

    // A wizard whose save fails (a folder holds the project file's place)
    // shows why; cancelled then, it leaves the editor as before: no project,
    // the project commands off, an empty tree, no lock, no recent file.
    void NewProjectWhoseSaveFailsLeavesNothingOpen()
    {
        FrameFixture f;
        const QString projects = f.work.path() + QStringLiteral("/projects");
        QVERIFY(QDir().mkpath(projects + QStringLiteral("/taken/taken.ZVX")));
        bool stayedOpen = false;
        f.answers.push_back([&](QDialog& dialog) {
            auto& wizard = dynamic_cast<CNewProjectWizard&>(dialog);
            wizard.show();
            wizard.namePage()->folderEdit()->setText(projects + QLatin1Char('/'));
            QTest::keyClicks(wizard.namePage()->nameEdit(), "taken");
            f.seams.messages.QueueAnswer(MessageAnswer::Yes); // the model question
            f.seams.messages.QueueAnswer(MessageAnswer::Yes); // the folder exists: use it
            wizard.button(QWizard::FinishButton)->click();
            stayedOpen = wizard.isVisible();
            wizard.reject();
            return wizard.result();
        });
        QVERIFY(f.Run(ID_FILE_NEW_PROJECT));
        QVERIFY(stayedOpen);
        QVERIFY(Q(f.seams.messages.Texts().back()).startsWith(QStringLiteral("无法写入文件“") + projects));
        QVERIFY(!f.Doc().GetProject());
        QVERIFY(!GetEditorState().g_pCurrentProject);
        QVERIFY(f.OpenPath().isEmpty());
        QVERIFY(f.frame->OpenLockName().IsEmpty());
        for (unsigned command : {ID_FILE_CLOSE_PROJECT, ID_COMM_SETTINGS, ID_GLOBAL_SETTINGS, ID_SIMULATE})
            QVERIFY2(!f.frame->Router().IsEnabled(command), qPrintable(QString::number(command)));
        QCOMPARE(f.frame->View().Tree().topLevelItemCount(), 0);
        QCOMPARE(f.frame->RecentFiles().Count(), 0);
        QCOMPARE(Q(f.Doc().GetWindowTitle()), QStringLiteral("KQconfig"));
    }

    void RecentFileListOrderCapAndPersistence()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/conf/KQconfig.conf");
        const QString a = dir.path() + QStringLiteral("/a.ZVX");
        {
            CRecentFileList list(C(file));
            QCOMPARE(list.Count(), 0);
            for (const char* name : {"a", "b", "c", "d", "e"})
                list.Add(C(dir.path() + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".ZVX")));
            // Newest first, four kept: "a" fell off.
            QCOMPARE(list.Count(), 4);
            QCOMPARE(Q(list.Entry(0)), dir.path() + QStringLiteral("/e.ZVX"));
            QCOMPARE(Q(list.Entry(3)), dir.path() + QStringLiteral("/b.ZVX"));
            // Added again: moves up, no double.
            list.Add(C(dir.path() + QStringLiteral("/./c.ZVX")));
            QCOMPARE(Q(list.Entry(0)), dir.path() + QStringLiteral("/c.ZVX"));
            QCOMPARE(Q(list.Entry(1)), dir.path() + QStringLiteral("/e.ZVX"));
            QCOMPARE(list.Count(), 4);
            QCOMPARE(list.MenuText(0), QStringLiteral("&1 ") + dir.path() + QStringLiteral("/c.ZVX"));
            QVERIFY(list.Entry(4).IsEmpty());
            list.Add(C(a));
        }
        // A new process finds the same list.
        CRecentFileList again(C(file));
        QStringList names;
        for (const CString& entry : again.Entries())
            names << QFileInfo(Q(entry)).fileName();
        QCOMPARE(names, (QStringList{QStringLiteral("a.ZVX"), QStringLiteral("c.ZVX"), QStringLiteral("e.ZVX"),
                                     QStringLiteral("d.ZVX")}));
        // Under the user's config folder by default.
        ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/xdg")));
        QCOMPARE(Q(CRecentFileList::DefaultSettingsFile()), dir.path() + QStringLiteral("/xdg/KQconfig/KQconfig.conf"));
    }

    // A name that is not UTF-8 ("工程.ZVX" in GBK) is kept as its bytes, so
    // the list of a new process reopens that very file; a UTF-8 name stays
    // the text it always was.
    void RecentFileListKeepsTheBytesOfAName()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/KQconfig.conf");
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray gbk = folder + "/\xB9\xA4\xB3\xCC.ZVX";
        {
            CRecentFileList list(C(file));
            list.Add(C(dir.path() + QStringLiteral("/plain.ZVX")));
            list.Add(CString::FromFileName(gbk.toStdString()));
        }
        QCOMPARE(ReadAll(file), "[Recent%20File%20List]\nFile1=@ByteArray(" + folder +
                                    "/\\xb9\\xa4\\xb3\\xcc.ZVX)\nFile2=" + folder + "/plain.ZVX\n");
        CRecentFileList again(C(file));
        QCOMPARE(again.Count(), 2);
        QCOMPARE(again.Entry(0).ToFileName(), gbk.toStdString());
        QCOMPARE(Q(again.Entry(1)), dir.path() + QStringLiteral("/plain.ZVX"));
        // Shown with a stand-in for each byte that is not UTF-8.
        QCOMPARE(again.MenuText(0), QStringLiteral("&1 ") + dir.path() + QStringLiteral("/\uFFFD\uFFFD\uFFFD\uFFFD.ZVX"));
    }

    // Under a home whose name is not UTF-8 ("h" and the GBK bytes B2 E2),
    // the user's settings go to <home>/.config/KQconfig/KQconfig.conf of
    // exactly those bytes, and nothing is made beside the home (a decoded
    // name would make a look-alike folder there); the next frame reads them.
    void RecentFileListUnderAHomeNamedInGbk()
    {
        QTemporaryDir dir;
        const std::filesystem::path top = QFile::encodeName(dir.path()).toStdString();
        const std::filesystem::path home = top / "h\xB2\xE2";
        QVERIFY(std::filesystem::create_directory(home));
        // Qt cannot remove a name it cannot decode.
        const struct RemovedAtEnd {
            std::filesystem::path path;
            ~RemovedAtEnd()
            {
                std::error_code error;
                std::filesystem::remove_all(path, error);
            }
        } removed{home};
        const ScopedEnv homeVariable("HOME", QByteArray::fromStdString(home.native()));
        const ScopedEnv configVariable("XDG_CONFIG_HOME", std::nullopt);
        const QString project = dir.path() + QStringLiteral("/p.ZVX");
        {
            CMainFrame frame;
            frame.AddToRecentFileList(C(project));
        }
        QVERIFY(std::filesystem::is_regular_file(home / ".config/KQconfig/KQconfig.conf"));
        QList<QByteArray> beside;
        for (const auto& entry : std::filesystem::directory_iterator(top))
            beside << QByteArray::fromStdString(entry.path().filename().native());
        QCOMPARE(beside, QList<QByteArray>{"h\xB2\xE2"});
        CMainFrame again;
        QCOMPARE(again.RecentFiles().Count(), 1);
        QCOMPARE(Q(again.RecentFiles().Entry(0)), project);
    }

    // A settings file as an earlier editor wrote it reads (a quoted text, a
    // name's bytes), and a change keeps what else it holds. A link in its
    // place is replaced by the file, never written through.
    void RecentFileListKeepsTheFileItFinds()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + QStringLiteral("/KQconfig.conf");
        const QByteArray before = "[Other]\nkey=5\n\n[Recent%20File%20List]\nFile1=\"/p;q/a,b.ZVX\"\n"
                                  "File2=@ByteArray(/t/\\xb9\\xa4\\xb3\\xcc.ZVX)\n";
        const QString target = dir.path() + QStringLiteral("/target.conf");
        QFile written(target);
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(before) == before.size());
        written.close();
        QVERIFY(QFile::link(target, file));
        CRecentFileList list(C(file));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(Q(list.Entry(0)), QStringLiteral("/p;q/a,b.ZVX"));
        QCOMPARE(list.Entry(1).ToFileName(), std::string("/t/\xB9\xA4\xB3\xCC.ZVX"));
        list.Add(CString(u"/n.ZVX"));
        QVERIFY(!QFileInfo(file).isSymLink());
        QCOMPARE(ReadAll(target), before);
        QCOMPARE(ReadAll(file), QByteArray("[Other]\nkey=5\n\n[Recent%20File%20List]\nFile1=/n.ZVX\n"
                                           "File2=\"/p;q/a,b.ZVX\"\nFile3=@ByteArray(/t/\\xb9\\xa4\\xb3\\xcc.ZVX)\n"));
    }

    // Where the settings file cannot be written the list goes on in memory,
    // and stderr says so once, naming the file and why; nothing is made or
    // changed on the way. Where it cannot be read, it is not written either.
    void RecentFileListThatCannotBeKeptIsSaidOnce()
    {
        QTemporaryDir dir;
        const QString top = dir.path();
        QVERIFY(QDir().mkpath(top + QStringLiteral("/folder/KQconfig.conf")));
        QFile file(top + QStringLiteral("/file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString readOnly = top + QStringLiteral("/readonly/KQconfig.conf");
        const QByteArray readOnlyContent = "[Recent%20File%20List]\nFile1=/kept.ZVX\n";
        QVERIFY(QDir().mkpath(QFileInfo(readOnly).path()));
        QFile readOnlyFile(readOnly);
        QVERIFY(readOnlyFile.open(QIODevice::WriteOnly) && readOnlyFile.write(readOnlyContent) > 0);
        readOnlyFile.close();
        QVERIFY(readOnlyFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        struct Case {
            const char* what;
            QString settings;
            CString reason;
            int kept; // entries read from the file
        };
        const Case cases[] = {
            {"a home that is missing", top + QStringLiteral("/gone/.config/KQconfig/KQconfig.conf"),
             SystemErrorText(ENOENT), 0},
            {"a configuration folder under a file", top + QStringLiteral("/file/.config/KQconfig/KQconfig.conf"),
             SystemErrorText(ENOTDIR), 0},
            {"a file nobody may write", readOnly, FileProblemText(FileProblem::ReadOnly), 1},
            {"a folder in the file's place", top + QStringLiteral("/folder/KQconfig.conf"),
             FileProblemText(FileProblem::NotRegular), 0},
        };
        for (const Case& c : cases) {
            const CapturedStderr said;
            CRecentFileList list(C(c.settings));
            list.Add(C(top + QStringLiteral("/a.ZVX")));
            list.Add(C(top + QStringLiteral("/b.ZVX")));
            QVERIFY2(list.Count() == c.kept + 2, c.what);
            QCOMPARE(Q(list.Entry(0)), top + QStringLiteral("/b.ZVX"));
            const QByteArray text = said.Text();
            QVERIFY2(text.count("the recent-file list is not kept") == 1, text.constData());
            QVERIFY2(text.contains(c.settings.toUtf8()) && text.contains(c.reason.ToUtf8().c_str()), text.constData());
        }
        QVERIFY(!QFile::exists(top + QStringLiteral("/gone")));
        QCOMPARE(ReadAll(readOnly), readOnlyContent);
        QVERIFY(QFileInfo(top + QStringLiteral("/folder/KQconfig.conf")).isDir());

        // No configuration folder known at all.
        const ScopedEnv homeVariable("HOME", std::nullopt);
        const ScopedEnv configVariable("XDG_CONFIG_HOME", std::nullopt);
        QVERIFY(CRecentFileList::DefaultSettingsFile().IsEmpty());
        const CapturedStderr said;
        CRecentFileList list(CRecentFileList::DefaultSettingsFile());
        list.Add(C(top + QStringLiteral("/a.ZVX")));
        QCOMPARE(list.Count(), 1);
        QCOMPARE(said.Text().count("the recent-file list is not kept"), 1);
    }

    void RecentFileCommandsOpenTheirEntry()
    {
        FrameFixture f;
        const QString first = f.CopySample(QStringLiteral("mru1"));
        const QString second = f.CopySample(QStringLiteral("mru2"));
        f.frame->OpenProject(C(first));
        f.frame->OpenProject(C(second));
        QCOMPARE(f.frame->Actions().Action(ID_FILE_MRU_FILE1)->text(), QStringLiteral("&1 ") + second);
        QVERIFY(f.frame->Router().IsEnabled(ID_FILE_MRU_FILE1 + 1));
        QVERIFY(!f.frame->Router().IsEnabled(ID_FILE_MRU_FILE1 + 2));
        QVERIFY(f.Run(ID_FILE_MRU_FILE1 + 1));
        QCOMPARE(f.OpenPath(), first);
        // An entry whose file is gone: the open's message, then it leaves
        // the list.
        QVERIFY(QFile::remove(second));
        QVERIFY(f.Run(ID_FILE_MRU_FILE1 + 1));
        QCOMPARE(f.OpenPath(), first);
        QCOMPARE(f.seams.messages.Records().size(), size_t(1));
        QCOMPARE(f.frame->RecentFiles().Count(), 1);
        QVERIFY(!f.frame->Router().IsEnabled(ID_FILE_MRU_FILE1 + 1));
        // The list lives in the frame's settings file.
        CRecentFileList stored(C(f.SettingsFile()));
        QCOMPARE(Q(stored.Entry(0)), first);
        QCOMPARE(stored.Count(), 1);
    }

    void CursorPaneShowsThePosition()
    {
        FrameFixture f;
        QCOMPARE(SendToMainFrame(WM_CURSOR_POS, 12, 34), LRESULT(1));
        QCOMPARE(f.frame->CursorPane()->text(), QStringLiteral("鼠标[x=12  y=34]"));
    }

    void VersionTextAndManual()
    {
        QTemporaryDir folder;
        struct Row {
            const char* name;
            QByteArray bytes; // empty: no file
            QString shown;
        };
        const Row rows[] = {
            {"missing", QByteArray(), QStringLiteral("版本号: V 1.0.0")},
            {"utf8", QStringLiteral("版本 V 2.3.1\nbuild 7").toUtf8(), QStringLiteral("版本 V 2.3.1\nbuild 7")},
            // "版本" in GBK.
            {"gbk", QByteArray("\xB0\xE6\xB1\xBE 9"), QStringLiteral("版本 9")},
            // Not a version text: refused at once, never waited on.
            {"fifo", QByteArray(), QStringLiteral("版本号: V 1.0.0")},
            {"huge", QByteArray(64 * 1024 + 1, 'v'), QStringLiteral("版本号: V 1.0.0")},
        };
        for (const Row& row : rows) {
            const QString sub = folder.path() + QLatin1Char('/') + QLatin1String(row.name);
            QDir().mkpath(sub);
            if (QLatin1String(row.name) == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(sub + QStringLiteral("/version.txt")).constData(), 0600), 0);
            if (!row.bytes.isEmpty()) {
                QFile file(sub + QStringLiteral("/version.txt"));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(row.bytes);
            }
            QCOMPARE(Q(ReadVersionText(C(sub))), row.shown);
        }
        CAboutDlg about(nullptr, C(folder.path() + QStringLiteral("/utf8")));
        QVERIFY(!SaveScreenshot(about, QStringLiteral("AboutDlg")).isEmpty());

        // No manual: the message with the quoted path, no viewer asked.
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        bool asked = false;
        QVERIFY(!OpenUserManual(C(folder.path()), [&asked](const CString&) { return asked = true; }));
        QVERIFY(!asked);
        QCOMPARE(Q(messages.Texts().at(0)), QStringLiteral("Open \"%1/doc/User Manual.pdf\" error, you may  open it "
                                                           "manually !")
                                                .arg(folder.path()));
        // A manual that no viewer takes: the same message.
        QDir().mkpath(folder.path() + QStringLiteral("/doc"));
        QFile manual(folder.path() + QStringLiteral("/doc/User Manual.pdf"));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.close();
        QVERIFY(!OpenUserManual(C(folder.path()), [](const CString&) { return false; }));
        QVERIFY(OpenUserManual(C(folder.path()), [](const CString&) { return true; }));
        QCOMPARE(messages.Texts().size(), size_t(2));

        // The manual the build renders beside the programs: a PDF with pages.
        CString shown;
        QVERIFY(OpenUserManual(C(BuildDir() + QStringLiteral("/bin")), [&shown](const CString& path) {
            shown = path;
            return true;
        }));
        QCOMPARE(messages.Texts().size(), size_t(2));
        QFile built(Q(shown));
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray pdf = built.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("/Type /Pages\\s[^>]*/Count (\\d+)"))
                                                  .match(QString::fromLatin1(pdf));
        QVERIFY(pages.hasMatch());
        QVERIFY(pages.captured(1).toInt() >= 2);
    }

    // The manual the build renders shows the program as it is: its pictures
    // are the build's own of the real windows (toolbar pictures and tree
    // icons drawn, no path of this machine), the PDF names no /tmp/ path,
    // and every Chinese text it quotes is one the programs show: the tree
    // paragraph names the tree's own items, which hold no data-transfer
    // settings.
    void BuiltManualShowsTheProgramAsItIs()
    {
        QFile built(BuildDir() + QStringLiteral("/bin/doc/User Manual.pdf"));
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray pdf = built.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(!PdfHolds(pdf, "/tmp/"));
        QVERIFY(PdfHolds(pdf, "Tj") || PdfHolds(pdf, "TJ")); // the streams were read
        QVERIFY(pdf.count("/Subtype /Image") >= 4);

        const QString shown = QString::fromUtf8(ReadAll(BuildDir() + QStringLiteral("/manual/images/shown.txt")));
        for (const char* picture : {"editor", "wizard", "simulator", "transfer"})
            QVERIFY2(shown.contains(QLatin1String(picture) + QStringLiteral(": ")), picture);
        QVERIFY2(!shown.contains(QStringLiteral("/tmp/")), qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("^editor: toolbar commands without a picture: 0 of [1-9]"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("^editor: tree items without a picture: 0 of [1-9]"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(shown));

        // What the editor shows with the sample open: menus and tree.
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("manual"))));
        QVERIFY(f.Doc().GetProject());
        QSet<QString> menuTexts;
        for (QAction* item : f.frame->menuBar()->actions()) {
            menuTexts.insert(AsQuoted(item->text()));
            if (QMenu* menu = item->menu())
                for (QAction* action : menu->actions())
                    menuTexts.insert(AsQuoted(action->text()));
        }
        CTreeCtrlEx& tree = f.frame->View().Tree();
        QSet<QString> treeTexts;
        QStringList settingsItems; // the tree's own items: no screen, port or element
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            const QString text = (*it)->text(0);
            treeTexts.insert(text);
            const bool top = !(*it)->parent();
            const bool underTop = !top && !(*it)->parent()->parent();
            if ((top || underTop) && !text.contains(QLatin1Char(':')))
                settingsItems << text;
        }
        QVERIFY(menuTexts.contains(QStringLiteral("数据传输设置")));
        QVERIFY(!treeTexts.contains(QStringLiteral("数据传输设置")));

        const QString markdown = QString::fromUtf8(ReadAll(SourceDir() + QStringLiteral("/docs/manual.md")));
        QVERIFY(!markdown.contains(QStringLiteral("/tmp/")));
        const QSet<QString> literals = SourceLiterals();
        // Qt's own button of the wizard.
        const QSet<QString> qtTexts{QStringLiteral("完成")};
        QStringList unknown;
        for (const QString& text : QuotedChineseTexts(markdown)) {
            const QString quoted = AsQuoted(text);
            if (!menuTexts.contains(quoted) && !treeTexts.contains(quoted) && !literals.contains(quoted) &&
                !qtTexts.contains(quoted))
                unknown << text;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char('\n'))));

        const qsizetype start = markdown.indexOf(QStringLiteral("- **The project tree**"));
        QVERIFY(start >= 0);
        const QString paragraph = markdown.mid(start, markdown.indexOf(QStringLiteral("\n- **"), start + 1) - start);
        const QStringList named = QuotedChineseTexts(paragraph);
        for (const QString& text : named)
            QVERIFY2(treeTexts.contains(text) || menuTexts.contains(text), qPrintable(text));
        for (const QString& item : settingsItems)
            QVERIFY2(named.contains(item), qPrintable(item));
    }

    void ShellOpenIntoTheRunningEditor()
    {
        FrameFixture f;
        CShellOpenServer server;
        QVERIFY(server.Listen());
        server.SetOpenHandler([&f](const CString& path) { return f.frame->ShellOpen(path); });
        const QString first = f.CopySample(QStringLiteral("shell1"));
        f.frame->OpenProject(C(first));
        const QString second = f.CopySample(QStringLiteral("shell2"));

        QProcess process;
        StartShellOpen(process, second);
        QVERIFY(process.waitForStarted(10000));
        // The second process hands over and ends; this editor opens it.
        QTRY_COMPARE_WITH_TIMEOUT(f.OpenPath(), second, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        COpenLock probe;
        QCOMPARE(probe.Acquire(C(first)), COpenLock::Result::Acquired);
        QCOMPARE(probe.Acquire(C(second)), COpenLock::Result::HeldElsewhere);
    }

    // The desktop's path is handed over whole and opened as the system
    // names it: with "a.ZVX" beside "a.ZVX<newline>b.ZVX", the second is the
    // one opened; "b\s.ZVX" is one file, not "s.ZVX" in a folder "b".
    void ShellOpenTakesTheNameWhole()
    {
        FrameFixture f;
        CShellOpenServer server;
        QVERIFY(server.Listen());
        server.SetOpenHandler([&f](const CString& path) { return f.frame->ShellOpen(path); });
        const QString folder = f.work.path() + QStringLiteral("/names");
        QVERIFY(QFile::exists(CopySampleProject(folder, QStringLiteral("a.ZVX"))));
        QVERIFY(QFile::exists(CopySampleProject(folder + QStringLiteral("/b"), QStringLiteral("s.ZVX"))));
        for (const QString& name : {QStringLiteral("a.ZVX\nb.ZVX"), QStringLiteral("b\\s.ZVX")}) {
            const QString whole = CopySampleProject(folder, name);
            QVERIFY(QFile::exists(whole));
            QProcess process;
            StartShellOpen(process, whole);
            QVERIFY(process.waitForStarted(10000));
            QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(f.OpenPath(), whole);
        }
    }

    // The socket answers after the open's checks, truthfully; a request
    // longer than one can be is refused, not cut, and so is one with bytes
    // after its end; a path that is not UTF-8 arrives as its bytes. A
    // refused hand-over ends the second process with status 1, and the
    // running editor says why.
    void ShellOpenAnswersAfterTheChecks()
    {
        FrameFixture f;
        CShellOpenServer server;
        QVERIFY(server.Listen());
        server.SetOpenHandler([&f](const CString& path) { return f.frame->ShellOpen(path); });
        const QString first = f.CopySample(QStringLiteral("answer1"));
        f.frame->OpenProject(C(first));
        const QString held = f.CopySample(QStringLiteral("answer2"));
        COpenLock other;
        QCOMPARE(other.Acquire(C(held)), COpenLock::Result::Acquired);

        const auto ask = AskRunningEditor;
        // The full length is taken; one byte more is refused, not cut to a
        // name that may be another file.
        const QByteArray longest = "/" + QByteArray(CShellOpenServer::kMaxRequestBytes - 2, 'a');
        const QByteArray end(1, '\0');
        QCOMPARE(ask(held.toUtf8() + end), QByteArray("refused\n"));
        QCOMPARE(ask("relative.ZVX" + end), QByteArray("refused\n"));
        QCOMPARE(ask(end), QByteArray("refused\n"));
        QCOMPARE(ask(longest + "b" + end), QByteArray("refused\n"));
        QCOMPARE(ask(first.toUtf8() + "/" + QByteArray(9000, 'x') + ".ZVX" + end), QByteArray("refused\n"));
        // Two paths, or a path and more, are not one request.
        QCOMPARE(ask(first.toUtf8() + end + held.toUtf8() + end), QByteArray("refused\n"));
        QCOMPARE(ask(longest + end), QByteArray("refused\n")); // taken whole: not a project file
        QTRY_COMPARE(f.seams.messages.Records().size(), size_t(2));
        QCOMPARE(f.OpenPath(), first);

        // "工程.ZVX" in GBK: the file of exactly those bytes is opened.
        const QByteArray gbkName("\xB9\xA4\xB3\xCC.ZVX");
        const QByteArray gbk = QFile::encodeName(f.work.path()) + "/" + gbkName;
        QVERIFY(QFile::copy(first, f.work.path() + QStringLiteral("/plain.ZVX")));
        QCOMPARE(::rename(QFile::encodeName(f.work.path() + QStringLiteral("/plain.ZVX")).constData(), gbk.constData()),
                 0);
        QCOMPARE(ask(gbk + end), QByteArray("ok\n"));
        QCOMPARE(f.Doc().GetPathName().ToFileName(), gbk.toStdString());
        f.frame->OpenProject(C(first));

        // The second process: refused gives status 1.
        f.seams.messages.Clear();
        QProcess process;
        StartShellOpen(process, held);
        QVERIFY(process.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
        QCOMPARE(process.exitCode(), 1);
        QTRY_COMPARE(f.seams.messages.Texts(), std::vector<CString>{CString(u"工程已处于打开状态，请不要重复打开!")});
        QCOMPARE(f.OpenPath(), first);
    }

    // A second editor leaves the socket of the one that runs as it is, also
    // when it ends: the desktop's opens still reach the first. A socket left
    // by an editor that is gone is taken over.
    void SecondEditorLeavesTheRunningOnesSocket()
    {
        const QString path = CShellOpenServer::SocketPath();
        QVERIFY(!path.isEmpty());
        const QByteArray request = QByteArray("/p/a.ZVX") + '\0';
        {
            // Bound and closed, not removed: as an editor that crashed left it.
            const int gone = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(gone, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(gone);
        }
        CShellOpenServer first;
        QVERIFY(first.Listen());
        std::vector<CString> firstGot;
        first.SetOpenHandler([&firstGot](const CString& requested) {
            firstGot.push_back(requested);
            return true;
        });
        {
            CShellOpenServer second;
            QVERIFY(!second.Listen());
            second.SetOpenHandler([](const CString&) { return false; });
            QCOMPARE(AskRunningEditor(request), QByteArray("ok\n"));
        }
        QCOMPARE(AskRunningEditor(request), QByteArray("ok\n"));
        QCOMPARE(firstGot, (std::vector<CString>{u"/p/a.ZVX", u"/p/a.ZVX"}));
    }

    // --screenshot of a project that cannot be opened: status 1, no
    // picture; of one that opens: status 0 and the picture.
    void ScreenshotOfAProjectThatCannotBeOpened()
    {
        FrameFixture f;
        const QString damaged = f.CopySample(QStringLiteral("damaged"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(40));
        file.close();
        const QString good = f.CopySample(QStringLiteral("good"));
        struct Case {
            QString project;
            int status;
        };
        for (const Case& c : {Case{damaged, 1}, Case{good, 0}, Case{f.work.path() + QStringLiteral("/none.ZVX"), 1}}) {
            const QString picture = f.work.path() + QStringLiteral("/shot.png");
            QFile::remove(picture);
            QCOMPARE(RunScreenshot(f.programs.Path(), c.project, picture), c.status);
            QCOMPARE(QFile::exists(picture), c.status == 0);
        }
    }

    // The picture never replaces the project it shows (by any name), nor a
    // file that is no picture, nor goes where it cannot be made: status 1
    // before the editor starts, the file as it was.
    void ScreenshotNeverReplacesTheProjectOrAnotherFile()
    {
        FrameFixture f;
        const QString project = f.CopySample(QStringLiteral("shown"));
        const QString notes = f.work.path() + QStringLiteral("/notes.txt");
        QFile notesFile(notes);
        QVERIFY(notesFile.open(QIODevice::WriteOnly));
        notesFile.write("my notes");
        notesFile.close();
        const QString link = f.work.path() + QStringLiteral("/link.png");
        QVERIFY(QFile::link(project, link));
        struct Case {
            QString picture;
            QByteArray problem;
        };
        const Case cases[] = {
            {project, "is the project itself; the picture would overwrite it"},
            {f.work.path() + QStringLiteral("/shown/../shown/shown.ZVX"),
             "is the project itself; the picture would overwrite it"},
            {link, "is the project itself; the picture would overwrite it"},
            {notes, "exists and is not a PNG picture; it was left as it is"},
            {f.work.path() + QStringLiteral("/absent/shot.png"), "cannot be made: its folder does not exist"},
        };
        const QByteArray projectBytes = ReadAll(project);
        for (const Case& c : cases) {
            QByteArray err;
            QCOMPARE(RunScreenshot(f.programs.Path(), project, c.picture, &err), 1);
            QVERIFY2(err.contains(c.problem), err.constData());
            QCOMPARE(ReadAll(project), projectBytes);
            QCOMPARE(ReadAll(notes), QByteArray("my notes"));
            QVERIFY(QFileInfo(link).isSymLink());
        }
        QVERIFY(!QFileInfo::exists(f.work.path() + QStringLiteral("/absent")));
    }

    void ScreenshotOfTheEditorWithTheSample()
    {
        FrameFixture f;
        f.frame->OpenProject(C(f.CopySample(QStringLiteral("demo"))));
        f.frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
        f.frame->View().Tree().expandAll();
        SendToMainFrame(WM_CURSOR_POS, 40, 20);
        QVERIFY(!SaveScreenshot(*f.frame, QStringLiteral("MainFrame-demo")).isEmpty());
        QVERIFY(!f.Doc().IsModified());
    }
};

QTEST_MAIN(ProjectCommandsTest)
#include "ProjectCommandsTest.moc"
