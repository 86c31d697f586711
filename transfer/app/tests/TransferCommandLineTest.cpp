// The transfer tool's command line, and the program's answers to a bad one
// and to a bad package on stderr.
#include "TransferCommandLine.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

// Checks the parsing of the loader's arguments directly and then the built program's behaviour as
// a child process. The parser tests are data driven: each `_data` slot fills a table and the slot
// of the same name runs once per row, comparing the package path, the direction or the first
// unknown option. The two program tests start the loader found through `KQ_BUILD_DIR`, so that
// variable must name a build that holds it, and they read its stderr as bytes.
class TransferCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void unknownOptions_data();
    void unknownOptions();
    void programRefusesAnUnknownOption();
    void programReportsABadPackageOnStderr();
};

// Every list includes the program name, so "three arguments" means the name plus two more. Such a
// list yields no path even with a complete `-f` pair; four entries are the shortest that give one
// here.
void TransferCommandLineTest::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("upload");

    const QString p = QStringLiteral("/home/u/工程/demo.qw");
    QTest::newRow("the editor's form") << QStringList{"KQconfigLoader", "-D", "-f", p} << p << false;
    QTest::newRow("three arguments are ignored") << QStringList{"KQconfigLoader", "-f", p} << QString() << false;
    QTest::newRow("program name only") << QStringList{"KQconfigLoader"} << QString() << false;
    QTest::newRow("-f last has no path") << QStringList{"KQconfigLoader", "-D", "-d", "-f"} << QString() << false;
    QTest::newRow("-F and -d") << QStringList{"KQconfigLoader", "-d", "-F", p} << p << false;
    QTest::newRow("path first, option later")
        << QStringList{"KQconfigLoader", "-f", p, "-D"} << p << false;
    QTest::newRow("other arguments are ignored")
        << QStringList{"KQconfigLoader", "x", "-f", p, "y"} << p << false;
    // The entry after `-f` is consumed as the path whatever it looks like, so this `-U` must not
    // switch the direction to upload.
    QTest::newRow("the path is not taken as an option")
        << QStringList{"KQconfigLoader", "-D", "-f", "-U"} << QStringLiteral("-U") << false;
    QTest::newRow("upload") << QStringList{"KQconfigLoader", "-u", "-f", p} << p << true;
    QTest::newRow("the last -f wins")
        << QStringList{"KQconfigLoader", "-f", "a.qw", "-f", p} << p << false;
    QTest::newRow("a path with spaces") << QStringList{"KQconfigLoader", "-D", "-f", "/a b/c.qw"}
                                        << QStringLiteral("/a b/c.qw") << false;
}

void TransferCommandLineTest::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QFETCH(bool, upload);
    const TransferCommandLine result = ParseTransferCommandLine(arguments);
    QCOMPARE(result.packagePath, path);
    QCOMPARE(result.direction == TransferDirection::Upload, upload);
}

void TransferCommandLineTest::unknownOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("unknown");
    QTest::newRow("long option") << QStringList{"KQconfigLoader", "--help"} << QStringLiteral("--help");
    QTest::newRow("among known ones")
        << QStringList{"KQconfigLoader", "-D", "-z", "-f", "a.qw"} << QStringLiteral("-z");
    QTest::newRow("after the path") << QStringList{"KQconfigLoader", "-D", "-f", "a.qw", "-x"} << QStringLiteral("-x");
    // The same rule seen from the other side: `-x.qw` follows `-f`, so it is a path and the
    // unknown option stays empty.
    QTest::newRow("a path that looks like one") << QStringList{"KQconfigLoader", "-D", "-f", "-x.qw"} << QString();
    QTest::newRow("known ones only") << QStringList{"KQconfigLoader", "-d", "-U", "-F", "a.qw"} << QString();
}

void TransferCommandLineTest::unknownOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, unknown);
    QCOMPARE(ParseTransferCommandLine(arguments).unknownOption, unknown);
}

namespace {

QString Loader()
{
    return QString::fromUtf8(qgetenv("KQ_BUILD_DIR")) + QStringLiteral("/bin/KQconfigLoader");
}

} // namespace

void TransferCommandLineTest::programRefusesAnUnknownOption()
{
    QProcess loader;
    loader.start(Loader(), {QStringLiteral("-D"), QStringLiteral("--verbose")});
    // The loader must end by itself here; a window left open would make this wait run out.
    QVERIFY(loader.waitForFinished(30000));
    QCOMPARE(loader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(loader.exitCode(), 2);
    const QByteArray errors = loader.readAllStandardError();
    QVERIFY2(errors.contains("unknown option --verbose"), errors.constData());
    QVERIFY2(errors.contains("usage: KQconfigLoader"), errors.constData());
}

void TransferCommandLineTest::programReportsABadPackageOnStderr()
{
    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("bad.qw"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader starts.
    std::ofstream(bad.toStdString()) << "not a package";
    QProcess loader;
    // Alone with its own instance socket.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    loader.setProcessEnvironment(environment);
    loader.start(Loader(), {QStringLiteral("-D"), QStringLiteral("-f"), bad});
    QVERIFY(loader.waitForStarted(30000));
    QByteArray errors;
    // Each try drains what has arrived and appends it, so a message split over several reads is
    // still found whole.
    QTRY_VERIFY_WITH_TIMEOUT((errors += loader.readAllStandardError()).contains("不是下载包"), 30000);
    QVERIFY2(errors.contains(bad.toUtf8()), errors.constData());
    // A bad package does not end the program, so it is killed, and waited for while its runtime
    // folder still exists.
    loader.kill();
    loader.waitForFinished(10000);
}

QTEST_GUILESS_MAIN(TransferCommandLineTest)
#include "TransferCommandLineTest.moc"
