// The transfer tool's command line.
#include "TransferCommandLine.h"

#include <QTest>

class TransferCommandLineTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
};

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
    QTest::newRow("unknown arguments are ignored")
        << QStringList{"KQconfigLoader", "--verbose", "x", "-f", p, "-z"} << p << false;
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

QTEST_GUILESS_MAIN(TransferCommandLineTest)
#include "TransferCommandLineTest.moc"
