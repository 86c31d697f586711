// The program's main window: it opens offscreen and closes cleanly, in this
// process and as the built program.
#include "EditorTestSupport.h"
#include "MainFrame.h"

#include "OpenLock.h"
#include "QtText.h"
#include "ScopedEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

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
        QTemporaryDir work;
        QProcess process;
        process.setProcessEnvironment(ProgramEnvironment(work.path()));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, {});
        QVERIFY(process.waitForStarted(10000));
        // Up (it listens for the desktop's opens once its window is made;
        // that takes seconds on a loaded machine), and still running a
        // while later: the window is up and waiting.
        QTRY_VERIFY_WITH_TIMEOUT(HasSocket(work.path() + QStringLiteral("/runtime")), 30000);
        QVERIFY(!process.waitForFinished(500));
        QCOMPARE(process.state(), QProcess::Running);
        // Asked to end, it closes its window and leaves through its normal exit.
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Asked to end while it is still starting, at any moment, it ends.
    void ProgramEndsWhenAskedWhileStarting()
    {
        QTemporaryDir work;
        for (const int delay : {0, 300, 800}) {
            QProcess process;
            process.setProcessEnvironment(ProgramEnvironment(work.path()));
            process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {});
            QVERIFY(process.waitForStarted(10000));
            QTest::qWait(delay);
            process.terminate();
            QVERIFY2(process.waitForFinished(30000), qPrintable(QString::number(delay)));
        }
    }

    // With a project path the program opens it through the frame's road:
    // open and locked while the program runs, free once it has ended.
    void ProgramOpensAndLocksTheProjectGiven()
    {
        QTemporaryDir work;
        const QString path = work.path() + QStringLiteral("/demo.ZVX");
        QVERIFY(QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), path));
        QProcess process;
        process.setProcessEnvironment(ProgramEnvironment(work.path()));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {path});
        QVERIFY(process.waitForStarted(10000));
        // Opened: the path joins the recent files in the settings.
        const QString settings = work.path() + QStringLiteral("/config/KQconfig/KQconfig.conf");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(settings) && ReadText(settings).contains(path), 20000);
        ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(work.path() + QStringLiteral("/runtime")));
        COpenLock probe;
        QCOMPARE(probe.Acquire(FromQString(path)), COpenLock::Result::HeldElsewhere);
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(probe.Acquire(FromQString(path)), COpenLock::Result::Acquired);
    }

    // Without a display: a picture of the editor with the project open.
    void ProgramWritesAScreenshot()
    {
        QTemporaryDir work;
        const QString picture = work.path() + QStringLiteral("/editor.png");
        QProcess process;
        process.setProcessEnvironment(ProgramEnvironment(work.path()));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        // The picture's name is relative to the caller's folder, although
        // opening the project changes the current folder.
        process.setWorkingDirectory(work.path());
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"),
                      {SourceDir() + QStringLiteral("/samples/demo.ZVX"), QStringLiteral("--screenshot"),
                       QStringLiteral("editor.png")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QImage image(picture);
        QVERIFY(image.width() >= 776 && image.height() >= 679);
        // A wrong command line is refused with status 2.
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {QStringLiteral("--shell-open")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
    }

    // Side files that are no files of theirs (a named pipe for the string
    // table, a 100 MB settings file) are refused at once with their reason
    // on stderr; the program comes up and ends when asked.
    void ProgramRefusesSideFilesThatAreNotItsOwnAndEndsWhenAsked()
    {
        QTemporaryDir work;
        const QString programFolder = work.path() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(programFolder));
        QVERIFY(QFile::link(SourceDir() + QStringLiteral("/lib"), programFolder + QStringLiteral("/lib")));
        const QString strings = programFolder + QStringLiteral("/strings-en.txt");
        QCOMPARE(::mkfifo(QFile::encodeName(strings).constData(), 0600), 0);
        const QString settings = work.path() + QStringLiteral("/config/KQconfig/KQconfig.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("[Recent File List]\nFile1=/x.ZVX\n") > 0);
            QVERIFY(file.resize(qint64{100} << 20));
        }
        QProcess process;
        QProcessEnvironment environment = ProgramEnvironment(work.path());
        environment.insert(QStringLiteral("KQCONFIG_HOME"), programFolder);
        process.setProcessEnvironment(environment);
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {});
        QVERIFY(process.waitForStarted(10000));
        QElapsedTimer timer;
        timer.start();
        // Up and waiting: both reasons said, the window built.
        QByteArray said;
        while (timer.elapsed() < 30000 && !(said.contains("not a regular file") && said.contains("file too large"))) {
            process.waitForReadyRead(200);
            said += process.readAllStandardError();
        }
        QVERIFY2(said.contains(QFile::encodeName(strings) + "': not a regular file"), said.constData());
        QVERIFY2(said.contains(QFile::encodeName(settings) + "': file too large"), said.constData());
        QVERIFY(!process.waitForFinished(1000));
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // The settings file was left as it was.
        QCOMPARE(QFileInfo(settings).size(), qint64{100} << 20);
    }

private:
    static bool HasSocket(const QString& folder)
    {
        QDirIterator entries(folder, QDir::System | QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            if (entries.next().endsWith(QLatin1String(".sock")))
                return true;
        return false;
    }

    static QString ReadText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Offscreen, with the locks and settings of this test under `folder`.
    static QProcessEnvironment ProgramEnvironment(const QString& folder)
    {
        QDir().mkpath(folder + QStringLiteral("/runtime"));
        QFile::setPermissions(folder + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        return environment;
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
