// The program's main window: it opens offscreen and closes cleanly, in this
// process and as the built program.
#include "EditorTestSupport.h"
#include "MainFrame.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QtTest>

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void OpensAndClosesInProcess()
    {
        QPointer<CMainFrame> frame = new CMainFrame;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        QVERIFY(!SaveScreenshot(*frame, QStringLiteral("MainFrame")).isEmpty());
        QVERIFY(frame->close());
        QTRY_VERIFY(frame.isNull());
    }

    void ProgramStaysUpUntilClosed()
    {
        const QString program = BuildDir() + QStringLiteral("/bin/KQconfig");
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        QVERIFY(process.waitForStarted(10000));
        // Still running a while later: the window is up and waiting.
        QVERIFY(!process.waitForFinished(1500));
        QCOMPARE(process.state(), QProcess::Running);
        // Asked to end, it closes its window and leaves through its normal exit.
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
