// One transfer tool per user: a later start finds the running one, shows
// the message and brings it to the front.
#include "Messages.h"
#include "SingleInstance.h"
#include "TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include <unistd.h>

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceIsRefusedAndRaisesTheFirst();
    void noRunningInstance();
    void leftoverSocketFileIsReplaced();
    void requestWithoutTheMarkerIsIgnored();
    void defaultPathIsPrivateToTheUser();
    void twoStartedTogetherLeaveExactlyOneRunning();
};

namespace {

QString ServerPath(const TempFolder& folder)
{
    return QString::fromStdString(folder.Text("instance").ToUtf8());
}

} // namespace

void SingleInstanceTest::secondInstanceIsRefusedAndRaisesTheFirst()
{
    TempFolder folder;
    CSingleInstance first(ServerPath(folder));
    QVERIFY(!first.FindRunning());
    QVERIFY(first.Listen());
    QSignalSpy raised(&first, &CSingleInstance::raiseRequested);

    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CSingleInstance second(ServerPath(folder));
    QVERIFY(RefuseSecondInstance(second));
    QCOMPARE(sink.Records().size(), size_t{1});
    QCOMPARE(sink.Records()[0].text, CString(u"不能同时打开多个QW7400Transfer"));
    QCOMPARE(sink.Records()[0].caption, CString(u"QW7400Transfer"));
    QVERIFY(sink.Records()[0].icon == MessageIcon::Error);
    QVERIFY(raised.wait(5000));
    QCOMPARE(raised.count(), 1);
}

void SingleInstanceTest::noRunningInstance()
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scoped(sink);
    CSingleInstance alone(ServerPath(folder));
    QVERIFY(!RefuseSecondInstance(alone));
    QVERIFY(sink.Records().empty());

    // Without a private folder there is no check at all.
    CSingleInstance unchecked{QString()};
    QVERIFY(!unchecked.FindRunning());
    QVERIFY(!unchecked.Listen());
}

void SingleInstanceTest::leftoverSocketFileIsReplaced()
{
    TempFolder folder;
    {
        QFile leftover(ServerPath(folder));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
    }
    CSingleInstance first(ServerPath(folder));
    QVERIFY(!first.FindRunning());
    QVERIFY(first.Listen());
    CSingleInstance second(ServerPath(folder));
    QVERIFY(second.FindRunning());
}

void SingleInstanceTest::requestWithoutTheMarkerIsIgnored()
{
    TempFolder folder;
    CSingleInstance first(ServerPath(folder));
    QVERIFY(first.Listen());
    QSignalSpy raised(&first, &CSingleInstance::raiseRequested);
    QLocalSocket stranger;
    stranger.connectToServer(ServerPath(folder));
    QVERIFY(stranger.waitForConnected(5000));
    stranger.write(QByteArray("\x01\x02\x03\x04", 4));
    QVERIFY(stranger.waitForBytesWritten(5000));
    QVERIFY(!raised.wait(300));
    QCOMPARE(raised.count(), 0);
}

namespace {

// The value of an environment variable; none when it is not set.
std::optional<QByteArray> VariableNow(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

// Sets an environment variable, or removes it for no value.
void SetVariable(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

// The instance's socket and lock go to the runtime folder only when it is
// the user's own and private; else to a private folder in the user's cache
// folder, never to a shared place another user could make first. A folder
// that is not the user's own (another user's, a link) is not used at all.
void SingleInstanceTest::defaultPathIsPrivateToTheUser()
{
    TempFolder folder;
    const QString base = QString::fromStdString(folder.Path().string());
    const QString runtime = base + QStringLiteral("/run");
    const QString cache = base + QStringLiteral("/cache");
    const QString name = QStringLiteral("/QW7400Transfer-%1").arg(getuid());
    const QString cacheFolder = cache + QStringLiteral("/KQconfig");
    // The cases point both variables into the folder: they are put back
    // however the cases end, so that later tests never see it.
    const auto restore = qScopeGuard(
        [runtimeBefore = VariableNow("XDG_RUNTIME_DIR"), cacheBefore = VariableNow("XDG_CACHE_HOME")] {
            SetVariable("XDG_RUNTIME_DIR", runtimeBefore);
            SetVariable("XDG_CACHE_HOME", cacheBefore);
        });
    const bool root = ::getuid() == 0;
    struct Case {
        const char* what;
        const char* runtimeMode;   // null: XDG_RUNTIME_DIR unset
        bool runtimeOtherUsers;    // the runtime folder belongs to another user
        const char* prepareCache;  // "", "foreign" (KQconfig another user's) or "link" (KQconfig a link)
        QString expected;          // empty: no folder to be had
    };
    const Case cases[] = {
        {"private runtime folder", "0700", false, "", runtime + name},
        {"no runtime folder", nullptr, false, "", cacheFolder + name},
        {"runtime folder others may write", "0777", false, "", cacheFolder + name},
        {"runtime folder of another user", "0700", true, "", cacheFolder + name},
        {"cache folder of another user", nullptr, false, "foreign", QString()},
        {"cache folder a link", nullptr, false, "link", QString()},
    };
    for (const Case& c : cases) {
        if ((c.runtimeOtherUsers || QByteArray(c.prepareCache) == "foreign") && !root)
            continue; // only root can make another user's folder
        std::filesystem::remove_all(folder.Path() / "run");
        std::filesystem::remove_all(folder.Path() / "cache");
        std::filesystem::create_directories(folder.Path() / "run");
        std::filesystem::create_directories(folder.Path() / "cache");
        if (c.runtimeMode) {
            QVERIFY(::chmod(QFile::encodeName(runtime).constData(), mode_t(std::strtol(c.runtimeMode, nullptr, 8))) == 0);
            if (c.runtimeOtherUsers)
                QVERIFY(::chown(QFile::encodeName(runtime).constData(), 65534, 65534) == 0);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
        if (QByteArray(c.prepareCache) == "foreign") {
            std::filesystem::create_directories(folder.Path() / "cache" / "KQconfig");
            QVERIFY(::chown(QFile::encodeName(cacheFolder).constData(), 65534, 65534) == 0);
        } else if (QByteArray(c.prepareCache) == "link") {
            std::filesystem::create_directories(folder.Path() / "elsewhere");
            ::chmod((folder.Path() / "elsewhere").c_str(), 0700);
            std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", folder.Path() / "cache" / "KQconfig");
        }

        QString problem;
        const QString path = CSingleInstance::DefaultServerPath(&problem);
        QVERIFY2(path == c.expected, qPrintable(QLatin1String(c.what) + QStringLiteral(": ") + path));
        QCOMPARE(problem.isEmpty(), !c.expected.isEmpty());
        if (!problem.isEmpty())
            QVERIFY2(problem.contains(QStringLiteral("不是本用户的私有文件夹")), qPrintable(problem));
        if (!path.isEmpty()) {
            const QFileInfo made(QFileInfo(path).absolutePath());
            QCOMPARE(made.ownerId(), static_cast<uint>(getuid()));
            QVERIFY(!(made.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther)));
        }
    }
}

namespace {

// Exit codes of one start run as a child process.
constexpr int kChildRan = 0;         // it ran, and the other start raised it
constexpr int kChildRefused = 3;     // it found the other one and raised it
constexpr int kChildNotRaised = 4;   // it ran, but nobody asked it to come up
constexpr int kChildCannotListen = 5;
constexpr int kChildRaiseFailed = 6;

// One start of the tool, as main does it, without a window: refused when
// another runs, else it runs until the other start raised it.
int RunChild(int argc, char** argv, const QString& serverPath)
{
    QCoreApplication app(argc, argv);
    CSingleInstance instance(serverPath);
    if (instance.FindRunning())
        return instance.RaiseRunning() ? kChildRefused : kChildRaiseFailed;
    if (!instance.Listen())
        return kChildCannotListen;
    QSignalSpy raised(&instance, &CSingleInstance::raiseRequested);
    return raised.wait(10000) ? kChildRan : kChildNotRaised;
}

} // namespace

void SingleInstanceTest::twoStartedTogetherLeaveExactlyOneRunning()
{
    // Several rounds, so the two starts really meet at the same moment.
    for (int round = 0; round < 5; ++round) {
        TempFolder folder;
        QProcess a, b;
        const QStringList arguments{QStringLiteral("--instance-child"), ServerPath(folder)};
        a.start(QCoreApplication::applicationFilePath(), arguments);
        b.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(a.waitForFinished(30000));
        QVERIFY(b.waitForFinished(30000));
        QCOMPARE(a.exitStatus(), QProcess::NormalExit);
        QCOMPARE(b.exitStatus(), QProcess::NormalExit);
        QList<int> codes{a.exitCode(), b.exitCode()};
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int>{kChildRan, kChildRefused}));
    }
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--instance-child") == 0)
        return RunChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "SingleInstanceTest.moc"
