// The shell's framework: view messages as synchronous calls, the command
// router and table, menus, toolbars and keys built from it, the tip rule,
// the English string table and the file-dialog seam.
#include "CmdTarget.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "EditorTestSupport.h"
#include "EnglishCheck.h"
#include "FieldKeys.h"
#include "FileDialogs.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "MainCommands.h"
#include "MainFrame.h"
#include "MsgTarget.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "ShellDocumentHost.h"
#include "ShellWindows.h"
#include "QtTranslation.h"
#include "TempFolder.h"
#include "ViewMessages.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// A window that records the messages it handles and may send more from its
// handler.
class CRecordingTarget : public CMsgTarget {
public:
    // The log is held by reference and shared by the targets of a test, so its lines give the
    // order of handling across windows. It must outlive each target that writes to it.
    CRecordingTarget(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    // Optional. It runs between the "begin" and "end" lines, so whatever it sends to other targets
    // shows up in the log between those two.
    std::function<void(unsigned)> onMessage;
    // Only the latest message's parameters are kept. They are stored before onMessage runs, so a
    // message sent back to the same target from there replaces the outer one's values.
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override
    {
        lastWParam = wParam;
        lastLParam = lParam;
        m_log.push_back(m_name + " begin " + std::to_string(message));
        if (onMessage)
            onMessage(message);
        m_log.push_back(m_name + " end " + std::to_string(message));
        // A nonzero answer, so a test can tell a handled message from the 0 that a missing window
        // gives.
        return 7;
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// A window that carries commands and counts what ran.
class CCountingTarget : public CCmdTarget {
public:
    // Left out, the check is an empty function and the target itself sets no condition. The tests
    // pass one to see whether a target's own check is obeyed.
    void Handle(unsigned id, CCmdTarget::EnableCheck enabled = {})
    {
        // The handler keeps `this` and a copy of the id, so one target can take several ids, and
        // `ran` shows both which ran and in what order.
        OnCommand(id, [this, id] { ran.push_back(id); }, std::move(enabled));
    }
    std::vector<unsigned> ran;
};

// Looks one level deep only: the direct entries of each top menu, not those of submenus. The text
// must match exactly, with its ampersand and the key written into the label. The first match wins;
// null when there is none, so callers check the result.
QAction* FindMenuAction(QMenuBar* bar, const QString& text)
{
    for (QAction* menuAction : bar->actions())
        if (QMenu* menu = menuAction->menu())
            for (QAction* action : menu->actions())
                if (action->text() == text)
                    return action;
    return nullptr;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in _data
// fills the table for the slot of the same name. The tests share process-wide state (current view,
// installed choosers, translator, current folder), so each one has to leave it as it found it.
class ShellFrameworkTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test and each data row, also when a check failed and the test returned
        // early. The views are locals of the tests, so none may stay current for the next one.
        SetCurrentView(nullptr);
    }

    // A handler that sends further messages: each nested message is handled
    // completely before the call that sent it returns.
    void NestedMessagesCompleteBeforeTheOuterCallReturns()
    {
        std::vector<std::string> log;
        CRecordingTarget view("view", log);
        CRecordingTarget page("page", log);
        CRecordingTarget tree("tree", log);
        // Only the selection message sends more. The page's handler sends on in its turn, so the
        // calls are nested three deep: view, page, tree.
        view.onMessage = [&](unsigned message) {
            if (message == WM_ELEMENT_SELECTED) {
                SendMessage(&page, WM_RELOAD_PAGES);
                SendMessage(&tree, WM_REBUILD_TREE);
            }
        };
        page.onMessage = [&](unsigned) { SendMessage(&tree, WM_ELEMENT_CHANGED); };
        SetCurrentView(&view);
        const LRESULT result = SendToCurrentView(WM_ELEMENT_SELECTED);
        // Written by the test itself once the send is back. If a nested message were queued
        // instead of called, its lines would come after this one or be missing.
        log.push_back("returned");
        QCOMPARE(result, LRESULT(7));
        // Read as a call tree: 1029 opens in the view, 1035 opens in the page, 1033 runs through
        // the tree and closes, then the page closes. Only after that does the view send 1042 to
        // the tree and close itself.
        const std::vector<std::string> expected = {
            "view begin 1029", "page begin 1035", "tree begin 1033", "tree end 1033", "page end 1035",
            "tree begin 1042", "tree end 1042",   "view end 1029",   "returned"};
        QCOMPARE(log, expected);
    }

    void MessagesToMissingWindowsAnswerZero()
    {
        // Set here as well, so the test states its own precondition and does not lean on the
        // cleanup of the one before.
        SetCurrentView(nullptr);
        QCOMPARE(SendToCurrentView(WM_REBUILD_TREE), LRESULT(0));
        QCOMPARE(SendMessage(nullptr, WM_RELOAD_PAGES), LRESULT(0));
        QCOMPARE(SendToWindow(nullptr, WM_RELOAD_PAGES), LRESULT(0));
        NotifyElementChanged(nullptr); // nothing to reach, nothing happens
        SetActiveDocModified();        // no document: nothing happens
        // With no document the two checks answer in opposite ways, so commands that need a project
        // are off and those that need none are on.
        QVERIFY(!EnableIfProjectOpen());
        QVERIFY(EnableIfNoProject());
    }

    // A typed change of the document becomes the view message with the
    // screen or the element where the receiver looks for it.
    void TypedChangesCarryScreenOrElementInWParam()
    {
        std::vector<std::string> log;
        CRecordingTarget view("view", log);
        // Never passed to a call below, but needed: SendToMainFrame finds it by itself, and its
        // cursor pane is read further down.
        CMainFrame frame;
        // Set after the frame is built, so the recorder is the current view whatever building the
        // frame did to it.
        SetCurrentView(&view);
        // Bare numbers cast to pointers, with no object behind them. They may be carried and
        // compared but not dereferenced, so the routing under test must not look inside the screen
        // or the element. Two different values show which of them was sent.
        auto* screen = reinterpret_cast<CHMIFrame*>(std::uintptr_t(0x1000));
        auto* element = reinterpret_cast<CGraphElement*>(std::uintptr_t(0x2000));
        struct Row {
            unsigned message;
            WPARAM expected;
        };
        // Both pointers are handed over with every row, and the message alone decides which is
        // used: the screen for a selected screen, the element for a selected or changed element,
        // and 0 for the rest.
        const Row rows[] = {
            {WM_FRAME_SELECTED, 0x1000}, {WM_ELEMENT_SELECTED, 0x2000}, {WM_ELEMENT_CHANGED, 0x2000},
            {WM_PROJECT_LOADED, 0},      {WM_RELOAD_PAGES, 0},          {WM_ELEMENT_MOVED, 0},
            {WM_ELEMENT_RESIZED, 0},     {WM_REBUILD_TREE, 0},
        };
        for (const Row& row : rows) {
            log.clear();
            // A value no row expects. Without it, a row that expects 0 could pass on what an
            // earlier message left behind.
            view.lastWParam = 0xDEAD;
            RouteViewMessage(row.message, screen, element);
            // One "begin" and one "end" line: the view got exactly one message for the change.
            QCOMPARE(log.size(), size_t(2));
            QCOMPARE(view.lastWParam, row.expected);
        }
        // The cursor position goes to the main frame, not the view.
        log.clear();
        // x travels in the first parameter and y in the second. The log was cleared just before,
        // so an empty log proves that the view was passed over.
        SendToMainFrame(WM_CURSOR_POS, 12, 34);
        QVERIFY(log.empty());
        QCOMPARE(frame.CursorPane()->text(), QStringLiteral("鼠标[x=12  y=34]"));
        // The direct notice gives the view the same thing as the typed change: message 1033 with
        // the element's address.
        NotifyElementChanged(element);
        QCOMPARE(log.front(), std::string("view begin 1033"));
        QCOMPARE(view.lastWParam, WPARAM(0x2000));
    }

    // The document's notices reach the current view through the shell's
    // host, with the document's current screen where the message has one.
    void DocumentHostRoutesToTheCurrentView()
    {
        std::vector<std::string> log;
        CRecordingTarget view("view", log);
        SetCurrentView(&view);
        CShellDocumentHost host;
        // Building the document on the host is all the setup there is: the host then finds this
        // document's current screen, and SetActiveDocModified() below reaches its flag.
        CKQ820Doc document(&host);
        CHMIFrame screen;
        document.m_pCurFrame = &screen;
        host.SendViewMessage(WM_FRAME_SELECTED);
        QCOMPARE(view.lastWParam, PointerParam(&screen));
        // The document still has a current screen here, so the 0 shows that this message carries
        // none, not that there was none to carry.
        host.SendViewMessage(WM_REBUILD_TREE);
        QCOMPARE(view.lastWParam, WPARAM(0));
        QCOMPARE(log, std::vector<std::string>({"view begin 1028", "view end 1028", "view begin 1042",
                                                "view end 1042"}));
        // The modified flag of the active document, set and cleared.
        SetActiveDocModified();
        QVERIFY(document.IsModified());
        SetActiveDocModified(false);
        QVERIFY(!document.IsModified());
        // The screen was declared after the document and is therefore destroyed first. The pointer
        // is cleared so that the document does not go down still pointing at it.
        document.m_pCurFrame = nullptr;
    }

    // The route asks the canvas first, then the view, then the frame.
    void CommandHandledByTheCanvasIsNotSeenByTheView()
    {
        // Copy is handled by canvas and view, the new screen by view and frame, the new project by
        // the frame alone. Each id thus tests one stop of the route, with a later target that
        // would also answer for the first two.
        CCountingTarget canvas, view, frame;
        canvas.Handle(ID_EDIT_COPY, [] { return true; });
        view.Handle(ID_EDIT_COPY, [] { return true; });
        view.Handle(ID_NEW_FRAME, [] { return true; });
        frame.Handle(ID_NEW_FRAME, [] { return true; });
        frame.Handle(ID_FILE_NEW_PROJECT);
        CCommandRouter router;
        // The order of the list is the order of asking.
        router.SetRoute({&canvas, &view, &frame});
        QVERIFY(router.Execute(ID_EDIT_COPY));
        QVERIFY(router.Execute(ID_NEW_FRAME));
        QVERIFY(router.Execute(ID_FILE_NEW_PROJECT));
        // Each list holds one id, so every command ran once and the later handlers of the same id
        // were left alone.
        QCOMPARE(canvas.ran, std::vector<unsigned>({ID_EDIT_COPY}));
        QCOMPARE(view.ran, std::vector<unsigned>({ID_NEW_FRAME}));
        QCOMPARE(frame.ran, std::vector<unsigned>({ID_FILE_NEW_PROJECT}));
        // The handler's own check decides: a disabled canvas copy does not
        // fall through to the view.
        CCountingTarget canvas2;
        // The first target that has a handler settles the matter, even with a no. The view's copy
        // is enabled, so it would run if the search went on.
        canvas2.Handle(ID_EDIT_COPY, [] { return false; });
        router.SetRoute({&canvas2, &view, &frame});
        QVERIFY(!router.Execute(ID_EDIT_COPY));
        QVERIFY(canvas2.ran.empty());
        // The list was not cleared: it still holds just the entry from the first half, so the
        // refused copy added nothing.
        QCOMPARE(view.ran, std::vector<unsigned>({ID_NEW_FRAME}));
        // A command nobody handles is disabled.
        QVERIFY(!router.IsEnabled(ID_SIMULATE));
    }

    void TargetLeavingTheRouteIsNotCalled()
    {
        CCommandRouter router;
        // On the heap so that it can be destroyed in mid-test while the router still has it in its
        // route.
        auto canvas = std::make_unique<CCountingTarget>();
        canvas->Handle(ID_FILE_NEW_PROJECT);
        CCountingTarget frame;
        frame.Handle(ID_FILE_NEW_PROJECT);
        router.SetRoute({canvas.get(), &frame});
        canvas.reset();
        // The route drops a destroyed target without a new SetRoute(). Otherwise the next
        // Execute() would ask the canvas first, through a pointer to an object that is gone.
        QCOMPARE(router.Route().size(), size_t(1));
        QVERIFY(router.Execute(ID_FILE_NEW_PROJECT));
        QCOMPARE(frame.ran.size(), size_t(1));
    }

    // One row is one rule, one command id and one editor state. The column names are what QFETCH
    // looks up below, so a renamed column must be renamed there too.
    void EnableRulesFollowTheState_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("screen");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("clipboard");
        QTest::addColumn<int>("recent");
        QTest::addColumn<bool>("enabled");
        using R = EnableRule;
        // The values are streamed in the order of the columns above. The rule goes in as an int,
        // which a column can hold without registering the enum, and is cast back where it is used.
        auto row = [](const char* name, R rule, unsigned id, bool project, bool screen, int elements, int selected,
                      bool clipboard, int recent, bool enabled) {
            QTest::newRow(name) << int(rule) << id << project << screen << elements << selected << clipboard << recent
                                << enabled;
        };
        row("always, nothing open", R::Always, 2, false, false, 0, 0, false, 0, true);
        row("project open: none", R::ProjectOpen, 32793, false, false, 0, 0, false, 0, false);
        row("project open: open", R::ProjectOpen, 32793, true, false, 0, 0, false, 0, true);
        row("import: no project", R::NoProject, 32838, false, false, 0, 0, false, 0, true);
        row("import: project open", R::NoProject, 32838, true, true, 0, 0, false, 0, false);
        row("insert: no screen", R::ScreenCurrent, 32719, true, false, 0, 0, false, 0, false);
        row("insert: screen", R::ScreenCurrent, 32719, true, true, 0, 0, false, 0, true);
        row("select all: empty screen", R::ScreenHasElements, 57642, true, true, 0, 0, false, 0, false);
        row("select all: elements", R::ScreenHasElements, 57642, true, true, 3, 0, false, 0, true);
        // The selection rules are tested on both sides of their limit: 0 and 1 selected for copy,
        // 1 and 2 for align, 2 and 3 for spacing.
        row("copy: none selected", R::Selected1, 57634, true, true, 3, 0, false, 0, false);
        row("copy: one selected", R::Selected1, 57634, true, true, 3, 1, false, 0, true);
        row("align: one selected", R::Selected2, 32808, true, true, 3, 1, false, 0, false);
        row("align: two selected", R::Selected2, 32808, true, true, 3, 2, false, 0, true);
        row("spacing: two selected", R::Selected3, 32815, true, true, 3, 2, false, 0, false);
        row("spacing: three selected", R::Selected3, 32815, true, true, 3, 3, false, 0, true);
        row("paste: empty clipboard", R::CanPaste, 57637, true, true, 0, 0, false, 0, false);
        // Pasting needs a current screen and a filled clipboard. This row and the one before each
        // lack one of the two.
        row("paste: no screen", R::CanPaste, 57637, true, false, 0, 0, true, 0, false);
        row("paste: screen and data", R::CanPaste, 57637, true, true, 0, 0, true, 0, true);
        // The recent-file ids count up from 57616, and an id is enabled while the list reaches its
        // place. With one file 57616 is on and 57617 is off; 57619 is the fourth place and needs
        // four files.
        row("recent 1 of 1", R::RecentFile, 57616, false, false, 0, 0, false, 1, true);
        row("recent 2 of 1", R::RecentFile, 57617, false, false, 0, 0, false, 1, false);
        row("recent 4 of 4", R::RecentFile, 57619, false, false, 0, 0, false, 4, true);
        // Everything that could speak for the command is set, and it still stays off.
        row("undo never", R::Never, 57643, true, true, 3, 3, true, 4, false);
    }
    void EnableRulesFollowTheState()
    {
        QFETCH(int, rule);
        QFETCH(unsigned, id);
        CommandState state;
        QFETCH(bool, project);
        QFETCH(bool, screen);
        QFETCH(int, elements);
        QFETCH(int, selected);
        QFETCH(bool, clipboard);
        QFETCH(int, recent);
        QFETCH(bool, enabled);
        state.projectOpen = project;
        state.screenCurrent = screen;
        state.screenElements = elements;
        state.selected = selected;
        state.clipboardHasElements = clipboard;
        state.recentFiles = recent;
        // The rule is a plain function of id and state, so no window, document or router is needed
        // here.
        QCOMPARE(IsCommandEnabled(EnableRule(rule), id, state), enabled);
    }

    // With no project, of the frame's commands only new, open, the recent
    // files, the outside downloader and the import may run.
    void WithoutProjectOnlyTheseFrameCommandsAreEnabled()
    {
        std::vector<unsigned> enabled;
        // Nothing is open, but four recent files are listed, so all four recent-file ids pass
        // their rule and must be in the result.
        for (const CommandInfo& info : Commands())
            if (IsCommandEnabled(info.rule, info.id, CommandState{false, false, 0, 0, false, 4}))
                enabled.push_back(info.id);
        // In the order of the command table, so moving a table entry changes this list too. It
        // covers the whole table, hence also the entries for about, the manual and the alarms,
        // whose rules hold without a project.
        const std::vector<unsigned> expected = {ID_FILE_NEW_PROJECT, ID_FILE_OPEN_PROJECT, 57616, 57617, 57618, 57619,
                                                ID_APP_ABOUT, ID_USER_MANUAL, ID_MISSION, ID_IMPORT_OLD_PROJECT,
                                                ID_ALARM_MODIFY, ID_ALARM_DELETE};
        QCOMPARE(enabled, expected);
    }

    void ToolTipIsTheTextAfterTheFirstNewline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tip");
        QTest::newRow("two halves") << QStringLiteral("离线模拟文本显示器\n离线模拟") << QStringLiteral("离线模拟");
        QTest::newRow("no newline: whole") << QStringLiteral("全部文字") << QStringLiteral("全部文字");
        // Only the prompt before the first newline is dropped; a later newline belongs to the tip
        // and stays.
        QTest::newRow("only the first newline splits")
            << QStringLiteral("a\nb\nc") << QStringLiteral("b\nc");
        // A newline with nothing behind it gives an empty tip. The whole text is used only when
        // there is no newline at all.
        QTest::newRow("empty tip") << QStringLiteral("prompt\n") << QString();
        // The limit of 79 counts the tip alone: the "p" and the newline before it do not use any
        // of it up.
        QTest::newRow("79 kept") << (QStringLiteral("p\n") + QString(79, QLatin1Char('x'))) << QString(79, QLatin1Char('x'));
        QTest::newRow("80 cut to 79") << (QStringLiteral("p\n") + QString(80, QLatin1Char('x')))
                                      << QString(79, QLatin1Char('x'));
        // The character U+4E2D takes three bytes in UTF-8. That 79 of them remain shows that the
        // cut counts characters, not bytes.
        QTest::newRow("wide characters count one each")
            << (QStringLiteral("p\n") + QString(100, QChar(0x4E2D))) << QString(79, QChar(0x4E2D));
    }
    void ToolTipIsTheTextAfterTheFirstNewline()
    {
        QFETCH(QString, text);
        QFETCH(QString, tip);
        QCOMPARE(ToQString(ToolTipFromText(FromQString(text))), tip);
    }

    void CommandTextsComeFromTheStringTable()
    {
        // Prompt and tip are the two halves of one table text, split at its newline, so both must
        // be kept when such a text is edited.
        QCOMPARE(ToQString(ToolTipText(ID_SIMULATE)), QStringLiteral("离线模拟"));
        QCOMPARE(ToQString(StatusPromptText(ID_SIMULATE)), QStringLiteral("离线模拟文本显示器"));
        // An id without a text gives an empty tip. That is why the loop below, which wants a tip
        // for every command, catches a missing table entry.
        QCOMPARE(ToQString(ToolTipText(0)), QString());
        // Every command on a menu, toolbar or key has its prompt and tip.
        for (const CommandInfo& info : Commands())
            QVERIFY2(!ToolTipText(info.id).IsEmpty(), qPrintable(QString::number(info.id)));
    }

    // The English set beside the program gives the commands' tips and
    // prompts in English; a set in the current folder is never read; without
    // the set everything is Chinese.
    void EnglishSetBesideTheProgramTranslatesTheCommandTexts()
    {
        // One folder plays the program's, the other becomes the current folder.
        TempFolder program;
        TempFolder elsewhere;
        const QString set = EnglishSetPath();
        // The very set that loads further down, so only its place can be the reason that it is not
        // used at first.
        QVERIFY(QFile::copy(set, QString::fromStdString((elsewhere.Path() / "KQconfig_en.qm").string())));
        // Both put back on leaving, also when a check fails on the way.
        const ScopedCurrentFolder current(QString::fromStdString(elsewhere.Path().string()));
        // Names the folder in which the set is looked for. It is still empty at this point, so the
        // first install has nothing to find there.
        const ScopedEnv home("KQCONFIG_HOME", QByteArray::fromStdString(program.Path().string()));
        QVERIFY(!InstallInterfaceLanguage(*qApp, "KQconfig_en"));
        QCOMPARE(ToQString(ToolTipText(ID_SIMULATE)), QStringLiteral("离线模拟"));

        // Same call, same names, only the file is new: the folder is looked at on each install,
        // and the failure before is not remembered.
        QVERIFY(QFile::copy(set, QString::fromStdString((program.Path() / "KQconfig_en.qm").string())));
        {
            // The caller owns the translator. A QTranslator takes itself out of the application
            // when it is destroyed, so the end of this block switches the texts back.
            const std::unique_ptr<QTranslator> english = InstallInterfaceLanguage(*qApp, "KQconfig_en");
            QVERIFY(english);
            QCOMPARE(ToQString(ToolTipText(ID_SIMULATE)), QStringLiteral("Simulate"));
            QCOMPARE(ToQString(StatusPromptText(ID_SIMULATE)), QStringLiteral("Simulate the panel offline"));
        }
        // Chinese again with no further call: the texts are looked up at each request and not kept
        // from the first one.
        QCOMPARE(ToQString(ToolTipText(ID_SIMULATE)), QStringLiteral("离线模拟"));
    }

    void ToolBarImagesCountButtonsWithoutSeparators()
    {
        QCOMPARE(ToolBarImageIndex(kMainToolBar, ID_FILE_NEW_PROJECT), 0);
        // Three buttons stand before this one, so its image is number 3. The separator behind them
        // takes a place on the bar but has no image, and counting it would shift every later
        // picture by one.
        QCOMPARE(ToolBarImageIndex(kMainToolBar, ID_EDIT_CUT), 3);
        QCOMPARE(ToolBarImageIndex(kMainToolBar, ID_DOWNLOAD), 28);
        QCOMPARE(ToolBarImageIndex(kAlignToolBar, ID_CENTER_BOTH), 16);
        // A command that is not on the bar gives -1, which callers must tell apart from 0, the
        // first image.
        QCOMPARE(ToolBarImageIndex(kMainToolBar, ID_COMPILE_AND_SHOW), -1);
        QCOMPARE(ToolBarImageIndex(kMainToolBar, 0), -1);
    }

    // The frame's menus, toolbars and keys come from the table; a disabled
    // command does not run from its key, and the enable rule is checked
    // again when a key fires.
    void FrameBuildsMenusToolbarsAndKeysFromTheTable()
    {
        CMainFrame frame;
        bool projectOpen = false;
        // The state is read through a reference to projectOpen. Changing the variable alone
        // updates no action; the frame learns of it when it next asks.
        frame.SetCommandStateSource([&] {
            CommandState state;
            state.projectOpen = projectOpen;
            return state;
        });
        std::vector<unsigned> ran;
        // Registered without a check of their own, so whether one of these runs is decided by the
        // table's rule and the state given above.
        for (unsigned id : {ID_FILE_SAVE_PROJECT, ID_PC_COM_PORT, ID_MISSION, ID_IMPORT_OLD_PROJECT,
                            ID_LANGUAGE_SETTINGS})
            frame.OnCommand(id, [&ran, id] { ran.push_back(id); });
        frame.Actions().UpdateCommandUI();
        frame.show();
        // The keys below go through Qt's shortcut handling, which needs the window on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        // The key is part of the label, set off by three spaces, and the search wants the whole
        // text.
        QAction* save = FindMenuAction(frame.menuBar(), QStringLiteral("保存工程(&S)   Ctrl+S"));
        QVERIFY(save);
        QCOMPARE(save->statusTip(), QStringLiteral("保存当前工程"));
        QCOMPARE(save->toolTip(), QStringLiteral("保存工程"));
        QVERIFY(!save->isEnabled());
        auto* mainBar = frame.findChild<QToolBar*>(QStringLiteral("ToolBar128"));
        QVERIFY(mainBar);
        // The bar has one action per table entry, separators included, so a place in the table is
        // also a place on the bar.
        QCOMPARE(mainBar->actions().size(), qsizetype(ToolBarButtons(kMainToolBar).size()));
        QVERIFY(mainBar->actions().at(3)->isSeparator());
        // Menu and toolbar share one action object. Enabling it, or changing its tips, therefore
        // acts on both at once.
        QCOMPARE(mainBar->actions().at(2), save);

        // No project: Ctrl+S and Ctrl+Q do nothing, Ctrl+U and Ctrl+H run.
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_H, Qt::ControlModifier);
        // Ctrl+U ran the mission and Ctrl+H the import, in the order pressed; the two that need a
        // project left nothing.
        QCOMPARE(ran, std::vector<unsigned>({ID_MISSION, ID_IMPORT_OLD_PROJECT}));

        ran.clear();
        projectOpen = true;
        frame.Actions().UpdateCommandUI();
        QVERIFY(save->isEnabled());
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
        // The opposite of the first round: the import wants no project, so with one open its key
        // must add nothing to the list.
        QTest::keyClick(&frame, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(ran, std::vector<unsigned>({ID_FILE_SAVE_PROJECT, ID_PC_COM_PORT}));
        // Pages open the language settings as the frame's command.
        OpenLanguageSettings();
        QCOMPARE(ran.back(), ID_LANGUAGE_SETTINGS);
        // The helper gives the path of the saved picture; an empty one means that it was not
        // saved.
        QVERIFY(!SaveScreenshot(frame, QStringLiteral("ShellFramework-MainFrame")).isEmpty());

        // The project closed after the keys were last updated: the key is
        // still live, the command does not run.
        ran.clear();
        // UpdateCommandUI() is left out on purpose here: the actions keep the state of the open
        // project while the source already says closed.
        projectOpen = false;
        // Makes sure the key really is still enabled. Otherwise the press below would be stopped
        // by the action and prove nothing about the check at firing.
        QVERIFY(frame.Actions().KeyActions(ID_FILE_SAVE_PROJECT).front()->isEnabled());
        QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
        save->trigger();
        QVERIFY(ran.empty());
    }

    // A key pressed right after its command became possible (an element
    // just clicked, then Ctrl+C) runs it, before the idle update has come
    // round; one pressed right after it became impossible does not.
    void KeyFollowsTheStateAtThePress()
    {
        CMainFrame frame;
        bool projectOpen = false;
        frame.SetCommandStateSource([&] {
            CommandState state;
            state.projectOpen = projectOpen;
            return state;
        });
        std::vector<unsigned> ran;
        frame.OnCommand(ID_FILE_SAVE_PROJECT, [&ran] { ran.push_back(ID_FILE_SAVE_PROJECT); });
        frame.Actions().UpdateCommandUI();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        struct Row {
            bool open;
            bool runs;
        };
        // No UpdateCommandUI() between the rows, so each press meets an action left by the state
        // before: disabled with the project now open, enabled with it now closed, and then the
        // first case again after a refused press.
        for (const Row row : {Row{true, true}, Row{false, false}, Row{true, true}}) {
            ran.clear();
            projectOpen = row.open;
            QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(ran.size(), size_t(row.runs ? 1 : 0));
            // The press itself has brought the key's action in line with the state, also when the
            // command did not run.
            QCOMPARE(frame.Actions().KeyActions(ID_FILE_SAVE_PROJECT).front()->isEnabled(), row.open);
        }
    }

    void FileDialogsAreScripted()
    {
        // Puts scripted choosers in place for this scope. NoChooserInstalledMeansCancel() relies
        // on none being left behind.
        CShellTestSeams seams;
        CScriptedFileDialogs& dialogs = seams.files;
        // Answers are used up in the order of the calls: the open dialog gets the path, the save
        // dialog the cancel.
        dialogs.QueueAnswer(CString(u"/projects/a/a.ZVX"));
        dialogs.QueueCancel();
        const auto opened = AskOpenFilePath(CString(u"打开"), CString(u"*.ZVX"), CString(u"KQconfig 工程文件(*.ZVX)|*.ZVX||"));
        QVERIFY(opened);
        QCOMPARE(ToQString(*opened), QStringLiteral("/projects/a/a.ZVX"));
        QVERIFY(!AskSaveFilePath(CString(u"另存为"), CString(u"a_1"), CString()));
        // A cancelled dialog is recorded like an answered one, in the order of asking.
        QCOMPARE(dialogs.Requests().size(), size_t(2));
        QVERIFY(dialogs.Requests()[0].kind == FileDialogRequest::Kind::Open);
        QVERIFY(dialogs.Requests()[1].kind == FileDialogRequest::Kind::Save);

        // The folder chooser starts at the path; cancel leaves it, a choice
        // replaces it.
        CString folder(u"/home/user/projects/abc");
        // Both queued answers are used up by now; a call with nothing queued counts as a cancel.
        QVERIFY(!BrowseForFolder(CString(u"请选择工程文件夹"), nullptr, folder));
        QCOMPARE(ToQString(folder), QStringLiteral("/home/user/projects/abc"));
        QCOMPARE(ToQString(dialogs.Requests().back().initialPath), QStringLiteral("/home/user/projects/abc"));
        QVERIFY(dialogs.Requests().back().kind == FileDialogRequest::Kind::Folder);
        dialogs.QueueAnswer(CString(u"/tmp/other folder"));
        // The folder goes in as the starting place and comes out as the choice. A caller that
        // needs the old path must copy it first.
        QVERIFY(BrowseForFolder(CString(u"请选择工程文件夹"), nullptr, folder));
        QCOMPARE(ToQString(folder), QStringLiteral("/tmp/other folder"));
    }

    void NoChooserInstalledMeansCancel()
    {
        // No seams here, so nothing is installed that could ask. The calls return at once as if
        // cancelled, and the folder stays as it was.
        CString folder(u"/keep");
        QVERIFY(!AskOpenFilePath(CString(), CString(), CString()));
        QVERIFY(!BrowseForFolder(CString(), nullptr, folder));
        QCOMPARE(ToQString(folder), QStringLiteral("/keep"));
    }

    void FiltersBecomeQtFilterLists_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("list");
        // Qt takes the patterns from the last parentheses and shows the
        // whole text: each pattern once, both cases, nothing repeated.
        QTest::newRow("project") << QStringLiteral("KQconfig 工程文件(*.ZVX)|*.ZVX||")
                                 << QStringList{QStringLiteral("KQconfig 工程文件 (*.ZVX *.zvx)")};
        // The "(*.bmp;)" in the name is replaced by the list built from the pattern. The trailing
        // semicolon yields no empty pattern, and the upper-case twin is added.
        QTest::newRow("picture") << QStringLiteral("bitmap files (*.bmp;)|*.bmp;||")
                                 << QStringList{QStringLiteral("bitmap files (*.bmp *.BMP)")};
        // Both cases are already written out, so none is added twice. "*.*" has no letters and
        // therefore no twin.
        QTest::newRow("two, several patterns")
            << QStringLiteral("Pictures|*.bmp;*.BMP|All|*.*||")
            << QStringList{QStringLiteral("Pictures (*.bmp *.BMP)"), QStringLiteral("All (*.*)")};
        QTest::newRow("package") << QStringLiteral("User Data Files|*.qw;*.QW||")
                                 << QStringList{QStringLiteral("User Data Files (*.qw *.QW)")};
        QTest::newRow("empty") << QString() << QStringList{};
        // A name without a pattern is dropped; it does not become a filter that matches nothing.
        QTest::newRow("pattern missing") << QStringLiteral("Lonely") << QStringList{};
    }
    void FiltersBecomeQtFilterLists()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, list);
        QStringList got;
        for (const CString& entry : QtFilterList(FromQString(filter)))
            got << ToQString(entry);
        QCOMPARE(got, list);
    }

    // A text field keeps what it types and its editing shortcuts; any other
    // key held with Ctrl, Alt or Meta is the window's, also where a keyboard
    // scheme gives it to the field (Ctrl+E for End, Ctrl+D for Delete, Ctrl+U
    // and Ctrl+K deleting the line).
    void FieldKeepsOnlyTheKeysItUses_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        const auto row = [](const char* name, int key, int modifiers, const QString& text, bool kept) {
            QTest::newRow(name) << key << modifiers << text << kept;
        };
        row("a digit", Qt::Key_5, 0, QStringLiteral("5"), true);
        row("a capital", Qt::Key_A, shift, QStringLiteral("A"), true);
        // The keypad flag is a modifier to Qt too, but must not count as one held for a command,
        // or keypad digits would be lost to the field.
        row("a keypad digit", Qt::Key_7, Qt::KeypadModifier, QStringLiteral("7"), true);
        row("End", Qt::Key_End, 0, QString(), true);
        row("Shift+Home", Qt::Key_Home, shift, QString(), true);
        row("Delete", Qt::Key_Delete, 0, QString(), true);
        row("Shift+Delete (cut)", Qt::Key_Delete, shift, QString(), true);
        row("Shift+Insert (paste)", Qt::Key_Insert, shift, QString(), true);
        row("Escape", Qt::Key_Escape, 0, QString(), true);
        row("F6", Qt::Key_F6, 0, QString(), true);
        // With Ctrl held a letter's text is a control character, here 0x01, so the editing
        // shortcuts have to be known by key and modifiers, not by their text.
        row("Ctrl+A", Qt::Key_A, ctrl, QStringLiteral("\x01"), true);
        row("Ctrl+C", Qt::Key_C, ctrl, QStringLiteral("\x03"), true);
        row("Ctrl+V", Qt::Key_V, ctrl, QStringLiteral("\x16"), true);
        row("Ctrl+X", Qt::Key_X, ctrl, QStringLiteral("\x18"), true);
        row("Ctrl+Z", Qt::Key_Z, ctrl, QStringLiteral("\x1a"), true);
        row("Ctrl+Insert (copy)", Qt::Key_Insert, ctrl, QString(), true);
        row("Ctrl+Left", Qt::Key_Left, ctrl, QString(), true);
        row("Ctrl+Shift+Right", Qt::Key_Right, ctrl | shift, QString(), true);
        row("Ctrl+Backspace", Qt::Key_Backspace, ctrl, QString(), true);
        row("Ctrl+E", Qt::Key_E, ctrl, QStringLiteral("\x05"), false);
        row("Ctrl+D", Qt::Key_D, ctrl, QStringLiteral("\x04"), false);
        row("Ctrl+U", Qt::Key_U, ctrl, QStringLiteral("\x15"), false);
        row("Ctrl+K", Qt::Key_K, ctrl, QStringLiteral("\x0b"), false);
        row("Ctrl+S", Qt::Key_S, ctrl, QStringLiteral("\x13"), false);
        // Same key and same text as Ctrl+A above, and only Shift differs. The letter shortcuts
        // must match their modifiers exactly, while the arrow keys are kept with Shift as well.
        row("Ctrl+Shift+A", Qt::Key_A, ctrl | shift, QStringLiteral("\x01"), false);
        // The event carries a printable "d", yet Alt makes it the window's: text alone does not
        // mean that something is typed.
        row("Alt+D", Qt::Key_D, alt, QStringLiteral("d"), false);
        row("Ctrl+Tab", Qt::Key_Tab, ctrl, QString(), false);
    }
    void FieldKeepsOnlyTheKeysItUses()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, kept);
        // Qt sends this event to the focused widget before it tries the shortcuts; a widget that
        // accepts it gets the key as an ordinary press. Built by hand here, as the answer depends
        // on the event alone.
        const QKeyEvent event(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(FieldKeepsKey(event), kept);
    }

    void TextFieldsAreTheControlsTextIsTypedInto()
    {
        QLineEdit line;
        QPlainTextEdit plain;
        QSpinBox spin;
        QComboBox list;
        QComboBox editable;
        // The same class gives both answers: a combo box counts only while its text can be edited,
        // so the type alone does not decide.
        editable.setEditable(true);
        QPushButton button;
        QVERIFY(IsTextField(&line));
        QVERIFY(IsTextField(&plain));
        QVERIFY(IsTextField(&spin));
        QVERIFY(IsTextField(&editable));
        QVERIFY(!IsTextField(&list));
        QVERIFY(!IsTextField(&button));
        // Qt gives null as the focus widget when nothing has the focus, so null has to be a plain
        // no.
        QVERIFY(!IsTextField(nullptr));
    }
};

// Creates the QApplication that the widgets and qApp above need. The test class is declared in a
// .cpp file, so its moc output has to be included after it.
QTEST_MAIN(ShellFrameworkTest)
#include "ShellFrameworkTest.moc"
