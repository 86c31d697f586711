// Starting other programs: each program gets its argument list intact, is
// taken from the program folder only, a start that fails says so, and
// detached starts leave no child behind.
#include "EditorTestSupport.h"
#include "Messages.h"
#include "ProgramLauncher.h"
#include "QtProcessRunner.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "StubProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

using Start = std::function<bool(CProgramLauncher&)>;

CString Text(const QString& text)
{
    return FromQString(text);
}

// The children of this process that are still listed (zombies included).
int ChildProcessCount(bool zombiesOnly)
{
    int count = 0;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return -1;
    while (const dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(entry->d_name)));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // pid (comm) state ppid ...: the name may hold spaces, so read after ')'.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 2 || fields[1].toLongLong() != ::getpid())
            continue;
        if (!zombiesOnly || fields[0] == "Z")
            ++count;
    }
    ::closedir(proc);
    return count;
}

// Fork handlers that note each fork made in a process other than the one
// that set them up, that is inside a child: down a pipe read without
// waiting.
class ForksInChildren {
public:
    ForksInChildren()
    {
        static const bool installed = [] {
            s_parent = ::getpid();
            return ::pipe2(s_report, O_CLOEXEC | O_NONBLOCK) == 0 &&
                   ::pthread_atfork(&ForksInChildren::Prepare, nullptr, nullptr) == 0;
        }();
        m_valid = installed;
        Count(); // forget what came before
    }
    bool IsValid() const { return m_valid; }
    // The forks made in children since the last count.
    int Count() const
    {
        int count = 0;
        char byte;
        while (::read(s_report[0], &byte, 1) == 1)
            ++count;
        return count;
    }

private:
    static void Prepare()
    {
        if (::getpid() == s_parent)
            return;
        [[maybe_unused]] const ssize_t written = ::write(s_report[1], "f", 1);
    }

    static inline pid_t s_parent = 0;
    static inline int s_report[2] = {-1, -1};
    bool m_valid = false;
};

} // namespace

class ProgramLauncherTest : public QObject {
    Q_OBJECT

private slots:
    void ResolvesOnlyExecutablesInAnAbsoluteFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("program") << "." << "QWGui" << true;
        QTest::newRow("relative folder") << "bin" << "QWGui" << false;
        QTest::newRow("empty folder") << "" << "QWGui" << false;
        QTest::newRow("missing") << "." << "KQconfigLoader" << false;
        QTest::newRow("not executable") << "." << "plain" << false;
        QTest::newRow("a folder") << "." << "folder" << false;
        QTest::newRow("name with a separator") << "." << "sub/QWGui" << false;
        QTest::newRow("name with a backslash") << "." << "sub\\QWGui" << false;
        QTest::newRow("parent") << "." << ".." << false;
    }
    void ResolvesOnlyExecutablesInAnAbsoluteFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir dir;
        QVERIFY(CStubProgramFolder::InstallStub(dir.path(), QStringLiteral("QWGui")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(CStubProgramFolder::InstallStub(dir.path() + QStringLiteral("/sub"), QStringLiteral("QWGui")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        QFile plain(dir.path() + QStringLiteral("/plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString base = folder == QLatin1String(".") ? dir.path() : folder;
        const CString path = ResolveProgramPath(Text(base), Text(name));
        QCOMPARE(!path.IsEmpty(), found);
        if (found)
            QCOMPARE(ToQString(path), dir.path() + QLatin1Char('/') + name);
    }

    // Each start with the arguments as they must arrive: paths with spaces
    // and quotes, and a skin name with a space, stay one argument each.
    void ArgumentListsArriveIntact_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("expected");
        const QString path = QStringLiteral("/data/my \"big\" projects/plant 1.bin~");
        QTest::newRow("simulator") << "QWGui" << QStringList{"2", path, "1", "jr 5043e.bmp"};
        QTest::newRow("transfer tool") << "KQconfigLoader" << QStringList{"-D", "-f", path};
        QTest::newRow("viewer") << "KQ820Spy" << QStringList{"-o", "-f", path};
        QTest::newRow("upload") << "KQ825DownLoad" << QStringList{"-U", "-f", path, "-c", "7"};
        QTest::newRow("download") << "KQ825DownLoad"
                                  << QStringList{"-D", "-f", path, "-s", "1", "-i", "6", "-v", "7", "-c", "1"};
    }
    void ArgumentListsArriveIntact()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, expected);
        CStubProgramFolder folder;
        QVERIFY(folder.IsValid());
        QVERIFY(folder.Install(program));
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);
        const CString path = Text(QStringLiteral("/data/my \"big\" projects/plant 1.bin~"));

        const QString row = QString::fromLatin1(QTest::currentDataTag());
        bool started = false;
        if (row == QLatin1String("simulator"))
            started = launcher.StartSimulator(path, 2, 1, u"jr 5043e.bmp");
        else if (row == QLatin1String("transfer tool"))
            started = launcher.StartLoader(path);
        else if (row == QLatin1String("viewer"))
            started = launcher.StartViewer(path);
        else if (row == QLatin1String("upload"))
            started = launcher.RunUploadTool(path, 7);
        else
            started = launcher.RunDownloadTool(path, 1, 6, 7, 1);
        QVERIFY(started);
        QVERIFY(messages.Records().empty());
        QVERIFY(folder.WaitForRuns(1));
        const auto runs = folder.Runs();
        QCOMPARE(static_cast<int>(runs.size()), 1);
        QCOMPARE(runs[0].program, folder.Path() + QLatin1Char('/') + program);
        QCOMPARE(runs[0].arguments, expected);
    }

    // A path that is not UTF-8 (a name made on a GBK system) reaches each
    // program as the very bytes it has on disk, whether the program is
    // waited for or not.
    void PathBytesArriveUnchanged_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("pathArgument");
        QTest::newRow("simulator") << "QWGui" << 1;
        QTest::newRow("transfer tool") << "KQconfigLoader" << 2;
        QTest::newRow("download, waited for") << "KQ825DownLoad" << 2;
    }
    void PathBytesArriveUnchanged()
    {
        QFETCH(QString, program);
        QFETCH(int, pathArgument);
        CStubProgramFolder folder;
        QVERIFY(folder.Install(program));
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);
        // "/p/工程 测.bin~" in GBK, then a stray 0xFF and the UTF-8 of "é".
        const QByteArray bytes("/p/\xb9\xa4\xb3\xcc \xb2\xe2\xff\xc3\xa9.bin~");
        const CString path = CString::FromFileName(std::string_view(bytes.constData(), size_t(bytes.size())));

        bool started = false;
        if (program == QLatin1String("QWGui"))
            started = launcher.StartSimulator(path, 2, 1, u"jr5043e.bmp");
        else if (program == QLatin1String("KQconfigLoader"))
            started = launcher.StartLoader(path);
        else
            started = launcher.RunDownloadTool(path, 1, 6, 7, 1);
        QVERIFY(started);
        QVERIFY(folder.WaitForRuns(1));
        const QList<QByteArray> got = folder.Runs().at(0).argumentBytes;
        QVERIFY(got.size() > pathArgument);
        QCOMPARE(got[pathArgument], bytes);
        QVERIFY(messages.Records().empty());
    }

    // A program that is not in the program folder, or cannot be executed,
    // gives "未能正常启动" and its name, and the start reports failure.
    void StartFailureShowsTheMessage_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("installBroken");
        for (bool broken : {false, true}) {
            const char* how = broken ? "cannot be executed" : "missing";
            QTest::addRow("simulator %s", how) << "QWGui" << broken;
            QTest::addRow("transfer tool %s", how) << "KQconfigLoader" << broken;
            QTest::addRow("viewer %s", how) << "KQ820Spy" << broken;
            QTest::addRow("upload %s", how) << "KQ825DownLoad" << broken;
            QTest::addRow("download %s", how) << "KQ825DownLoad" << broken;
        }
    }
    void StartFailureShowsTheMessage()
    {
        QFETCH(QString, program);
        QFETCH(bool, installBroken);
        CStubProgramFolder folder;
        QVERIFY(folder.IsValid());
        if (installBroken) {
            // Executable by its mode, but no program the system can run.
            QFile file(folder.Path() + QLatin1Char('/') + program);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a program\n");
            file.close();
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);
        QTemporaryDir data;
        const CString dataFile = Text(data.filePath(QStringLiteral("upload.dat")));
        QFile keep(ToQString(dataFile));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();

        const QString row = QString::fromLatin1(QTest::currentDataTag());
        bool started = true;
        if (row.startsWith(QLatin1String("simulator")))
            started = launcher.StartSimulator(u"/p/a.bin~", 1, 0, u"jr5043.bmp");
        else if (row.startsWith(QLatin1String("transfer tool")))
            started = launcher.StartLoader(u"/p/a.qw");
        else if (row.startsWith(QLatin1String("viewer")))
            started = launcher.StartViewer(u"/p/a.bin~");
        else if (row.startsWith(QLatin1String("upload")))
            started = launcher.RunUploadTool(dataFile, 1);
        else
            started = launcher.RunDownloadTool(dataFile, 1, 6, 7, 1);
        QVERIFY(!started);
        QCOMPARE(messages.Texts(), std::vector<CString>{u"未能正常启动" + Text(program)});
        // A download that never ran leaves its data file alone.
        QVERIFY(QFile::exists(ToQString(dataFile)));
    }

    // The current folder (a project's folder) and PATH never provide a
    // program: a same-named program there is not run.
    void SameNamedProgramInTheCurrentFolderIsNotRun()
    {
        CStubProgramFolder folder;
        QVERIFY(folder.IsValid());
        QTemporaryDir project;
        QVERIFY(CStubProgramFolder::InstallStub(project.path(), QStringLiteral("QWGui")));
        QVERIFY(CStubProgramFolder::InstallStub(project.path(), QStringLiteral("KQconfigLoader")));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(project.path()));
        const ScopedEnv path("PATH", QByteArray(".::") + QFile::encodeName(project.path()));
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);

        const bool simulator = launcher.StartSimulator(u"a.bin~", 1, 0, u"jr5043.bmp");
        const bool loader = launcher.StartLoader(u"a.qw");
        QTest::qWait(300);
        const auto strayRuns = folder.Runs();

        // With the program in the program folder, that one runs.
        QVERIFY(folder.Install(QStringLiteral("QWGui")));
        const bool fromProgramFolder = launcher.StartSimulator(u"a.bin~", 1, 0, u"jr5043.bmp");
        const bool waited = folder.WaitForRuns(1);
        QDir::setCurrent(previous);

        QVERIFY(!simulator);
        QVERIFY(!loader);
        QVERIFY(strayRuns.empty());
        QCOMPARE(messages.Texts(), (std::vector<CString>{u"未能正常启动QWGui", u"未能正常启动KQconfigLoader"}));
        QVERIFY(fromProgramFolder);
        QVERIFY(waited);
        QCOMPARE(folder.Runs().at(0).program, folder.Path() + QStringLiteral("/QWGui"));
    }

    // The helper is waited for; after a download its data file goes only
    // when the helper reports success; an upload keeps it.
    void HelperIsWaitedForAndTheDataFileGoesOnlyAfterSuccess_data()
    {
        QTest::addColumn<bool>("download");
        QTest::addColumn<QByteArray>("exitStatus");
        QTest::addColumn<bool>("fileKept");
        QTest::newRow("download, success") << true << QByteArray("0") << false;
        QTest::newRow("download, failure") << true << QByteArray("3") << true;
        QTest::newRow("upload, success") << false << QByteArray("0") << true;
        QTest::newRow("upload, failure") << false << QByteArray("2") << true;
    }
    void HelperIsWaitedForAndTheDataFileGoesOnlyAfterSuccess()
    {
        QFETCH(bool, download);
        QFETCH(QByteArray, exitStatus);
        QFETCH(bool, fileKept);
        CStubProgramFolder folder;
        QVERIFY(folder.Install(QStringLiteral("KQ825DownLoad")));
        const ScopedEnv status("KQ_STUB_EXIT", exitStatus);
        const ScopedEnv sleep("KQ_STUB_SLEEP_MS", QByteArray("300"));
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("upload.dat"));
        QFile content(file);
        QVERIFY(content.open(QIODevice::WriteOnly));
        content.write("panel data");
        content.close();
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);

        const bool started = download ? launcher.RunDownloadTool(Text(file), 1, 6, 7, 2)
                                      : launcher.RunUploadTool(Text(file), 2);
        QVERIFY(started);
        // Back only after the helper has ended: its record is already there.
        QCOMPARE(static_cast<int>(folder.Runs().size()), 1);
        QCOMPARE(QFile::exists(file), fileKept);
        QVERIFY(messages.Records().empty());
        QCOMPARE(ChildProcessCount(false), 0);
    }

    // Nothing forks inside a child of the editor, whether it waits or not:
    // a fork there would run the fork handlers in a copy of a threaded
    // process, with the locks its other threads held at the copy.
    void StartsForkNothingInAChild()
    {
        CStubProgramFolder folder;
        QVERIFY(folder.Install(QStringLiteral("QWGui")));
        QVERIFY(folder.Install(QStringLiteral("KQ825DownLoad")));
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        ForksInChildren forks;
        QVERIFY(forks.IsValid());
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);

        QVERIFY(launcher.StartSimulator(u"/p/a.bin~", 1, 0, u"jr5043.bmp"));
        QVERIFY(launcher.RunUploadTool(u"/p/upload.dat", 1));
        QVERIFY(folder.WaitForRuns(2));
        QCOMPARE(forks.Count(), 0);
        QVERIFY(messages.Records().empty());
    }

    void TwentyDetachedStartsLeaveNoZombie()
    {
        CStubProgramFolder folder;
        QVERIFY(folder.Install(QStringLiteral("QWGui")));
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        CQtProcessRunner runner;
        CProgramLauncher launcher(runner);
        for (int i = 0; i < 20; ++i)
            QVERIFY(launcher.StartSimulator(Text(QStringLiteral("/p/run %1.bin~").arg(i)), 1, 0, u"jr5043.bmp"));
        QVERIFY(folder.WaitForRuns(20));
        // Each ends a moment after its record, and is reaped then: no child
        // stays, a zombie neither.
        QTRY_COMPARE_WITH_TIMEOUT(ChildProcessCount(false), 0, 10000);
        QCOMPARE(ChildProcessCount(true), 0);
        QVERIFY(messages.Records().empty());
    }
};

QTEST_GUILESS_MAIN(ProgramLauncherTest)
#include "ProgramLauncherTest.moc"
