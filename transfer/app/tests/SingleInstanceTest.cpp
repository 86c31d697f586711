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
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstring>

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

// Sets an environment variable (unsets it for an empty value) while it
// lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name))
    {
        m_old = qgetenv(name);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

void SingleInstanceTest::defaultPathIsPrivateToTheUser()
{
    const auto checkPrivate = [](const QString& path) {
        QVERIFY(!path.isEmpty());
        QVERIFY(path.endsWith(QStringLiteral("QW7400Transfer-%1").arg(getuid())));
        const QFileInfo folder(QFileInfo(path).absolutePath());
        QCOMPARE(folder.ownerId(), static_cast<uint>(getuid()));
        QVERIFY(!(folder.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther)));
    };
    checkPrivate(CSingleInstance::DefaultServerPath());

    // Without a runtime folder: the suite's private cache folder, never a
    // name in /tmp that another user could make first.
    TempFolder folder;
    const QString cache = QString::fromStdString(folder.Text("cache").ToUtf8());
    QVERIFY(QDir().mkdir(cache));
    const ScopedVariable runtime("XDG_RUNTIME_DIR", QByteArray());
    const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache));
    const QString path = CSingleInstance::DefaultServerPath();
    checkPrivate(path);
    QCOMPARE(QFileInfo(path).absolutePath(), cache + QStringLiteral("/KQconfig"));

    // That folder made first by another user: no check, and the reason.
    if (getuid() != 0)
        QSKIP("only root can give a folder to another user");
    QCOMPARE(::chown(QFile::encodeName(cache + QStringLiteral("/KQconfig")).constData(), 65534, 65534), 0);
    QString error;
    QVERIFY(CSingleInstance::DefaultServerPath(&error).isEmpty());
    QVERIFY2(error.contains(QStringLiteral("不是本用户的私有文件夹")), qPrintable(error));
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
