// The program's main window: it opens offscreen and closes cleanly, in this
// process and as the built program.
#include "EditorTestSupport.h"
#include "MainFrame.h"

#include "CommandActions.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "KQ820App.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "LockKeys.h"
#include "ShellImages.h"
#include "TreeCtrlEx.h"
#include "WrapToolBar.h"

#include "AlarmListDlg.h"
#include "OpenLock.h"
#include "QtText.h"
#include "ScopedEnv.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <map>
#include <optional>

#include <sys/stat.h>

namespace {

// Lock keys as a test sets them.
class FakeLockKeySource : public ILockKeySource {
public:
    explicit FakeLockKeySource(std::optional<LockKeyState>& state) : m_state(state) {}
    std::optional<LockKeyState> Read() override
    {
        ++reads;
        return m_state;
    }
    int reads = 0;

private:
    std::optional<LockKeyState>& m_state;
};

// True when the picture has something drawn in it at 16 pixels.
bool IsDrawn(const QIcon& icon)
{
    if (icon.isNull())
        return false;
    const QImage image = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(16, 16))
        return false;
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // Something, but not a filled square (a box around a letter would be
    // one).
    return opaque >= 12 && opaque < 256;
}

bool EnabledStates(CMainFrame& frame, bool caps, bool num, bool scroll)
{
    return frame.LockKeyPane(0)->isEnabled() == caps && frame.LockKeyPane(1)->isEnabled() == num &&
           frame.LockKeyPane(2)->isEnabled() == scroll;
}

} // namespace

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

    // Panes 2 to 4 follow the lock keys as their source tells them: read
    // when the source is set, at each key the program gets and when the
    // frame becomes active; grey while the source knows nothing.
    void LockKeyPanesFollowTheSource()
    {
        CMainFrame frame;
        // Offscreen the platform tells nothing: all grey.
        QVERIFY(EnabledStates(frame, false, false, false));
        QCOMPARE(frame.LockKeyPane(0)->text(), QStringLiteral("大写"));
        QCOMPARE(frame.LockKeyPane(1)->text(), QStringLiteral("数字"));
        QCOMPARE(frame.LockKeyPane(2)->text(), QStringLiteral("滚动"));
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        std::optional<LockKeyState> state = LockKeyState{true, false, false};
        auto source = std::make_unique<FakeLockKeySource>(state);
        FakeLockKeySource* fake = source.get();
        frame.SetLockKeySource(std::move(source));
        QVERIFY(EnabledStates(frame, true, false, false));

        // Num Lock pressed: the key reaches the window, the panes follow.
        state = LockKeyState{true, true, false};
        QTest::keyClick(frame.windowHandle(), Qt::Key_NumLock);
        QVERIFY(EnabledStates(frame, true, true, false));
        // One read per key event, not one per widget it passes.
        const int reads = fake->reads;
        QTest::keyPress(frame.windowHandle(), Qt::Key_A);
        QCOMPARE(fake->reads, reads + 1);
        QTest::keyRelease(frame.windowHandle(), Qt::Key_A);

        // Changed while another program had the keyboard: read on
        // activation.
        state = LockKeyState{false, false, true};
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&frame, &activate);
        QVERIFY(EnabledStates(frame, false, false, true));

        // A source that cannot tell: grey again.
        state.reset();
        QApplication::sendEvent(&frame, &activate);
        QVERIFY(EnabledStates(frame, false, false, false));
        SaveScreenshot(*frame.statusBar(), QStringLiteral("MainFrame-statusbar"));
    }

    // Every button of the three toolbars and every tree icon is a picture
    // (no letters); the menus show the main toolbar's pictures.
    void ToolbarsMenusAndTreeShowPictures()
    {
        CMainFrame frame;
        for (const unsigned toolbar : {kMainToolBar, kAlignToolBar, kElementToolBar})
            for (const unsigned id : ToolBarButtons(toolbar))
                if (id != 0)
                    QVERIFY2(IsDrawn(CommandIcon(id)), qPrintable(QStringLiteral("command %1").arg(id)));
        for (const unsigned toolbar : {kMainToolBar, kAlignToolBar}) {
            auto* bar = frame.findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(toolbar));
            QVERIFY(bar);
            QCOMPARE(bar->iconSize(), QSize(16, 16));
            QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
            for (QAction* action : bar->actions())
                QVERIFY(action->isSeparator() || IsDrawn(action->icon()));
        }
        for (int i = 0; i < static_cast<int>(frame.View().ElementToolBar().EntryCount()); ++i)
            if (QToolButton* button = frame.View().ElementToolBar().Button(i)) {
                QVERIFY(IsDrawn(button->icon()));
                // The frame's action of the command: disabled with no screen.
                const unsigned id = button->property("kqCommand").toUInt();
                QCOMPARE(button->defaultAction(), frame.Actions().Action(id));
                QVERIFY(!button->isEnabled());
            }
        QCOMPARE(TreeImageIds().size(), size_t{19});
        QCOMPARE(frame.View().Tree().ImageCount(), 19);
        for (int i = 0; i < 19; ++i)
            QVERIFY2(IsDrawn(TreeImage(i)), qPrintable(QString::number(i)));
        // The element keys show what they insert, the same as the tree's
        // element icons.
        QCOMPARE(TreeImage(TreeImageIndex(194)).pixmap(16).toImage(), CommandIcon(ID_INSERT_LAMP).pixmap(16).toImage());

        // Before a menu opens nothing is converted; opening one converts
        // every pop-up once.
        QVERIFY(!frame.ToolbarMenu().IsConverted());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QMenu* edit = nullptr;
        for (QAction* item : frame.menuBar()->actions())
            if (item->text() == QStringLiteral("编辑(&E)"))
                edit = item->menu();
        QVERIFY(edit);
        edit->popup(frame.mapToGlobal(QPoint(60, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(edit));
        QVERIFY(frame.ToolbarMenu().IsConverted());
        std::map<unsigned, int> images;
        for (const ToolbarMenuItem& item : frame.ToolbarMenu().Items())
            images[item.id] = item.image;
        // The main toolbar's image strip counts its buttons without the
        // separators: new 0, open 1, save 2, cut 3, copy 4, paste 5, delete 6.
        QCOMPARE(images[ID_EDIT_CUT], 3);
        QCOMPARE(images[ID_EDIT_COPY], 4);
        QCOMPARE(images[ID_EDIT_PASTE], 5);
        QCOMPARE(images[ID_EDIT_DELETE], 6);
        QCOMPARE(images[ID_EDIT_SELECT_ALL], -1);
        QCOMPARE(images[ID_FILE_CLOSE_PROJECT], -1);
        // The insert keys follow: lamp 7, function key 8, static text 9,
        // dynamic text 10, register 11, bar 12, trend 13.
        QCOMPARE(images[ID_INSERT_TREND], 13);
        // Aligning is on the alignment toolbar only: no picture in the menu.
        QCOMPARE(images[ID_ALIGN_LEFT], -1);
        // The edit menu item by item: the four on the main toolbar show
        // their picture, the two selection commands (on no toolbar) none.
        const std::map<unsigned, bool> editPictures = {{ID_EDIT_CUT, true},         {ID_EDIT_COPY, true},
                                                       {ID_EDIT_PASTE, true},       {ID_EDIT_DELETE, true},
                                                       {ID_EDIT_SELECT_ALL, false}, {ID_EDIT_SELECT_NONE, false}};
        size_t editItems = 0;
        for (QAction* action : edit->actions()) {
            const unsigned id = action->data().toUInt();
            if (action->isSeparator())
                continue;
            ++editItems;
            const auto expected = editPictures.find(id);
            QVERIFY2(expected != editPictures.end(), qPrintable(action->text()));
            QCOMPARE(action->isIconVisibleInMenu(), expected->second);
        }
        QCOMPARE(editItems, editPictures.size());
        // Nothing is open: cut, copy and delete are disabled, their
        // pictures greyed with them.
        QVERIFY(!frame.Actions().Action(ID_EDIT_CUT)->isEnabled());
        SaveScreenshot(*edit, QStringLiteral("MainFrame-edit-menu"));
        edit->close();
        // A second opening converts nothing again.
        const size_t count = frame.ToolbarMenu().Items().size();
        edit->popup(frame.mapToGlobal(QPoint(60, 20)));
        QCOMPARE(frame.ToolbarMenu().Items().size(), count);
        edit->close();
    }

    // Both toolbars stay fixed at the top: a right click (or the menu key)
    // on the menu bar, a toolbar, the status bar or the frame's other areas
    // opens no menu, so no toolbar menu can hide one; and no toolbar can be
    // moved or floated off.
    void ToolbarsStayFixedAndShown()
    {
        CMainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(!frame.createPopupMenu());
        std::vector<QToolBar*> bars;
        for (const unsigned toolbar : {kMainToolBar, kAlignToolBar}) {
            auto* bar = frame.findChild<QToolBar*>(QStringLiteral("ToolBar%1").arg(toolbar));
            QVERIFY(bar);
            QVERIFY(!bar->isMovable());
            QVERIFY(!bar->isFloatable());
            bars.push_back(bar);
        }
        // Each spot is an empty one: past the last menu title, past the last
        // button, the status bar's message pane, the frame's own pixels.
        std::vector<std::pair<QWidget*, QPoint>> spots = {
            {frame.menuBar(), QPoint(frame.menuBar()->width() - 5, frame.menuBar()->height() / 2)},
            {frame.statusBar(), QPoint(5, frame.statusBar()->height() / 2)},
            {&frame, QPoint(frame.width() - 2, frame.menuBar()->geometry().center().y())},
            {&frame, QPoint(frame.width() - 2, bars.back()->geometry().center().y())},
        };
        for (QToolBar* bar : bars)
            spots.push_back({bar, QPoint(bar->width() - 3, bar->height() / 2)});
        const auto openMenus = [] {
            QStringList open;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && qobject_cast<QMenu*>(window))
                    open << window->objectName();
            return open;
        };
        for (const auto& [widget, spot] : spots)
            for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
                QContextMenuEvent event(reason, spot, widget->mapToGlobal(spot));
                QApplication::sendEvent(widget, &event);
                QCoreApplication::processEvents();
                QVERIFY2(openMenus().isEmpty(), qPrintable(widget->metaObject()->className()));
                QVERIFY(!QApplication::activePopupWidget());
            }
        for (QToolBar* bar : bars)
            QVERIFY(bar->isVisible());
    }

    // The application object starts in the order of its steps: settings,
    // translation, the frame with document and view, the desktop's
    // hand-over, the command line's project, the window shown centred. A
    // project the desktop hands over later is opened through the frame.
    void ApplicationStartsInOrder()
    {
        const ScopedEditorFolders work;
        const QString first = work.Path() + QStringLiteral("/first.ZVX");
        const QString second = work.Path() + QStringLiteral("/second.ZVX");
        QVERIFY(QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), first));
        QVERIFY(QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), second));
        const QString before = QDir::currentPath();

        QByteArray program("KQconfig");
        QByteArray path = QFile::encodeName(first);
        char* argv[] = {program.data(), path.data(), nullptr};
        int argc = 2;
        {
            CKQ820App app(argc, argv);
            QVERIFY(app.InitInstance());
            const std::vector<std::string> steps = {"settings", "translation", "template", "shell-open",
                                                    "command-line", "show"};
            QCOMPARE(app.Steps(), steps);
            CMainFrame* frame = app.MainFrame();
            QVERIFY(frame && frame->isVisible());
            QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KQconfig"));
            QVERIFY(frame->Document().GetProject());
            QCOMPARE(ToQString(frame->Document().GetPathName()), first);
            QVERIFY(!frame->OpenLockName().IsEmpty());
            // The frame at the view's size (wider only when the main
            // toolbar needs it), centred on the screen.
            QCOMPARE(frame->height(), 679);
            QVERIFY(frame->width() >= 776);
            const QRect available = frame->screen()->availableGeometry();
            // (Centred before it is shown: the window's frame, known only
            // then, may shift it by its border.)
            QVERIFY(qAbs(frame->frameGeometry().center().x() - available.center().x()) <= 4);
            QVERIFY(qAbs(frame->frameGeometry().center().y() - available.center().y()) <= 4);
            frame->View().Tree().expandAll();
            QVERIFY(!SaveScreenshot(*frame, QStringLiteral("MainFrame-project")).isEmpty());

            // The desktop hands over another project: checked now, opened
            // from the event loop.
            QCOMPARE(app.OpenDocumentFile(FromQString(second)), &frame->Document());
            QTRY_COMPARE(ToQString(frame->Document().GetPathName()), second);
            QCOMPARE(app.ExitInstance(), 0);
            QVERIFY(!app.MainFrame());
        }
        QDir::setCurrent(before);

        // A wrong command line ends before anything is made.
        QByteArray option("--nonsense");
        char* wrong[] = {program.data(), option.data(), nullptr};
        int wrongCount = 2;
        CKQ820App refused(wrongCount, wrong);
        QVERIFY(!refused.InitInstance());
        QCOMPARE(refused.ExitCode(), 2);
        QVERIFY(refused.Steps().empty());
        QVERIFY(!refused.MainFrame());
    }

    // Asked to end (SIGTERM) with a settings dialog open, even with the
    // question its Cancel asks already up, the editor gives the dialog up
    // without a question and ends as with none: an unmodified project at
    // once, a modified one after the one save prompt (answered No here).
    void EndRequestGivesUpTheOpenDialog_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<bool>("questionUp");
        QTest::addColumn<bool>("modified");
        QTest::newRow("全局设定") << unsigned{ID_GLOBAL_SETTINGS} << false << false;
        QTest::newRow("全局设定, its question up") << unsigned{ID_GLOBAL_SETTINGS} << true << false;
        QTest::newRow("全局设定, project modified") << unsigned{ID_GLOBAL_SETTINGS} << false << true;
        QTest::newRow("报警设置") << unsigned{ID_ALARM_SETTINGS} << false << false;
        QTest::newRow("语言设置") << unsigned{ID_LANGUAGE_SETTINGS} << false << false;
        QTest::newRow("数据传输设置") << unsigned{ID_DATA_TRANSFER_SETTINGS} << false << false;
        QTest::newRow("通讯设置") << unsigned{ID_COMM_SETTINGS} << false << false;
    }
    void EndRequestGivesUpTheOpenDialog()
    {
        QFETCH(unsigned, command);
        QFETCH(bool, questionUp);
        QFETCH(bool, modified);
        const ScopedEditorFolders work;
        const QString path = work.Path() + QStringLiteral("/demo.ZVX");
        QVERIFY(QFile::copy(SourceDir() + QStringLiteral("/samples/demo.ZVX"), path));
        const QString before = QDir::currentPath();
        QByteArray program("KQconfig");
        QByteArray project = QFile::encodeName(path);
        char* argv[] = {program.data(), project.data(), nullptr};
        int argc = 2;
        CKQ820App app(argc, argv);
        QVERIFY(app.InitInstance());
        CMainFrame* frame = app.MainFrame();
        frame->Document().SetModifiedFlag(modified);

        // As the user: the command opens the dialog (Escape then brings
        // its question); once that is up the program is asked to end.
        // Every message box that comes afterwards is noted and answered No.
        QTimer::singleShot(0, frame, [frame, command] { frame->Router().Execute(command); });
        bool escaped = false;
        bool signalled = false;
        QElapsedTimer sinceSignal;
        QStringList asked;
        QTimer driver;
        connect(&driver, &QTimer::timeout, frame, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (signalled) {
                if (box && box->isVisible()) {
                    asked << box->text();
                    box->button(QMessageBox::No)->click();
                }
                return;
            }
            const bool dialogUp = command == ID_ALARM_SETTINGS
                                      ? frame->AlarmListDialog() && frame->AlarmListDialog()->isVisible()
                                      : qobject_cast<QDialog*>(modal) && !box;
            if (questionUp && dialogUp && !escaped) {
                escaped = true;
                QTimer::singleShot(0, modal, [modal] { QTest::keyClick(modal, Qt::Key_Escape); });
                return;
            }
            if (questionUp ? box != nullptr : dialogUp) {
                signalled = true;
                sinceSignal.start();
                std::raise(SIGTERM);
            }
        });
        driver.start(20);
        // Should the program not end, the test does.
        QTimer::singleShot(10000, frame, [] { QCoreApplication::exit(99); });
        const int status = QApplication::exec();
        const qint64 elapsed = sinceSignal.elapsed();
        driver.stop();
        QVERIFY(signalled);
        QCOMPARE(status, 0);
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        QVERIFY(!frame->isVisible());
        QCOMPARE(asked.size(), modified ? 1 : 0);
        if (modified)
            QVERIFY2(asked.front().contains(QStringLiteral("demo")), qPrintable(asked.front()));
        QCOMPARE(app.ExitInstance(), 0);
        QDir::setCurrent(before);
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

    // Without a display: a picture of the editor with the project open. The
    // project does not join the recent files: the run leaves them alone.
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
        // Qt's own options (-reverse here) are Qt's: no project, no unknown
        // option.
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"),
                      {QStringLiteral("-reverse"), SourceDir() + QStringLiteral("/samples/demo.ZVX"),
                       QStringLiteral("--screenshot"), QStringLiteral("editor.png")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QImage image(picture);
        QVERIFY(image.width() >= 776 && image.height() >= 679);
        QVERIFY(!QFile::exists(work.path() + QStringLiteral("/config/KQconfig/KQconfig.conf")));
        // A wrong command line is refused with status 2.
        process.start(BuildDir() + QStringLiteral("/bin/KQconfig"), {QStringLiteral("--shell-open")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
    }

    // Side files that are no files of theirs (a named pipe for the English
    // set, a 100 MB settings file) are refused at once with their reason
    // on stderr; the program comes up and ends when asked.
    void ProgramRefusesSideFilesThatAreNotItsOwnAndEndsWhenAsked()
    {
        QTemporaryDir work;
        const QString programFolder = work.path() + QStringLiteral("/program");
        QVERIFY(QDir().mkpath(programFolder));
        QVERIFY(QFile::link(SourceDir() + QStringLiteral("/lib"), programFolder + QStringLiteral("/lib")));
        const QString strings = programFolder + QStringLiteral("/KQconfig_en.qm");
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
        while (timer.elapsed() < 30000 && !(said.contains("不是普通文件") && said.contains("文件太大"))) {
            process.waitForReadyRead(200);
            said += process.readAllStandardError();
        }
        QVERIFY2(said.contains(QFile::encodeName(strings) + "”：不是普通文件"), said.constData());
        QVERIFY2(said.contains(QFile::encodeName(settings) + "”：文件太大"), said.constData());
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

    // Offscreen, with the user folders of this test under `folder`: the
    // locks and the hand-over socket in runtime/, the settings in config/,
    // the home (documents) and the caches beside them.
    static QProcessEnvironment ProgramEnvironment(const QString& folder)
    {
        for (const char* name : {"runtime", "home", "cache", "data"}) {
            const QString made = folder + QLatin1Char('/') + QLatin1String(name);
            QDir().mkpath(made);
            QFile::setPermissions(made, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        environment.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        return environment;
    }
};

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
