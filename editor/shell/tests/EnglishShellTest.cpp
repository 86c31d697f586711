// The shell in both languages, walked as a user sees it: the main frame with
// the sample project open (menus with every action's text, tip and status
// prompt, the toolbars' tips, the tree, the status bar), the about box and
// the task dialog. With the English set nothing shows a Chinese character
// and nothing is cut off; without it the Chinese texts are the program's own,
// and nothing is cut off either. Screenshots of each go to the build folder.
//
// The property pages beside the canvas are walked by the pages' own English
// tests; here only the shell's own windows are.
#include "EditorTestSupport.h"
#include "EnglishCheck.h"

#include "CommandIds.h"
#include "CommandRouter.h"
#include "EditorContext.h"
#include "FramePropertyDlg.h"
#include "HMIFrame.h"
#include "HardwareCatalogue.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "KQ820View.h"
#include "MainFrame.h"
#include "PLCLibrary.h"
#include "Paths.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "StaticText.h"
#include "SubDialogs.h"
#include "TreeCtrlEx.h"
#include "ViewMessages.h"
#include "WrapToolBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// What a walk of the shell found: the texts that hold a Chinese character
// where none may be, the texts cut off, and the texts seen by where they
// were (for the checks of the Chinese captions).
struct Walk {
    QStringList cjk;
    QStringList clipped;
    std::map<QString, QString> texts;

    void Cjk(const QString& where, const QStringList& found)
    {
        for (const QString& text : found)
            cjk.append(where + QStringLiteral(": ") + text);
    }
    void Clipped(const QString& where, const QStringList& found)
    {
        for (const QString& text : found)
            clipped.append(where + QStringLiteral(": ") + text);
    }
    void Text(const QString& where, const QString& text, bool english)
    {
        texts[where] = text;
        if (english && HasCjk(text))
            cjk.append(where + QStringLiteral(": ") + text);
    }
};

// The editor on a program folder with the catalogues (the sample's port
// protocol loads) and a copy of the sample project, open in the main frame.
class ShellFixture {
public:
    ShellFixture()
    {
        QDir().mkpath(m_program.path());
        QFile::link(SourceDir() + QStringLiteral("/lib"), m_program.path() + QStringLiteral("/lib"));
        path = CopySampleProject(m_work.path() + QStringLiteral("/demo"));
        frame = std::make_unique<CMainFrame>(nullptr, m_work.path() + QStringLiteral("/config/KQconfig.conf"));
    }
    ~ShellFixture()
    {
        SetSubDialogRunner({});
        frame.reset();
        QDir::setCurrent(m_startFolder);
    }
    ShellFixture(const ShellFixture&) = delete;
    ShellFixture& operator=(const ShellFixture&) = delete;

    CEditorContext context;
    CShellTestSeams seams;
    QString path;
    std::unique_ptr<CMainFrame> frame;

private:
    QString m_startFolder = QDir::currentPath();
    QTemporaryDir m_work;
    QTemporaryDir m_program;
    ScopedEnv m_home{"KQCONFIG_HOME", QFile::encodeName(m_program.path())};
};

// Room the status bar keeps around its message.
constexpr int kMessageMargin = 8;

QString Prefix(bool english)
{
    return english ? QStringLiteral("English-") : QStringLiteral("Chinese-");
}

// Every menu of the menu bar opened in turn: its title, each action's text,
// tip and status prompt; the status prompts fit the status bar's message
// area.
void WalkMenus(CMainFrame& frame, bool english, Walk& walk)
{
    // A prompt shows left of the status bar's panes, the cursor pane first.
    QStatusBar* status = frame.statusBar();
    const int messageWidth = frame.CursorPane()->geometry().left() - kMessageMargin;
    const QFontMetrics statusFont(status->font());
    int index = 0;
    for (QAction* item : frame.menuBar()->actions()) {
        QMenu* menu = item->menu();
        if (!menu)
            continue;
        const QString where = QStringLiteral("menu %1").arg(index);
        walk.Text(where, item->text(), english);
        frame.menuBar()->setActiveAction(item);
        QTRY_VERIFY(menu->isVisible());
        walk.Cjk(where, CjkTexts(*menu));
        // A menu sizes itself to its texts: none is wider than the menu.
        QVERIFY2(menu->width() >= menu->sizeHint().width(), qPrintable(where));
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            const QString id = where + QStringLiteral(" command %1").arg(action->data().toUInt());
            walk.Text(id + QStringLiteral(" text"), action->text(), english);
            walk.Text(id + QStringLiteral(" tip"), action->toolTip(), english);
            walk.Text(id + QStringLiteral(" prompt"), action->statusTip(), english);
            if (statusFont.horizontalAdvance(action->statusTip()) > messageWidth)
                walk.clipped.append(id + QStringLiteral(" prompt: ") + action->statusTip());
        }
        QVERIFY(!SaveScreenshot(*menu, Prefix(english) + QStringLiteral("Menu%1").arg(index)).isEmpty());
        menu->hide();
        ++index;
    }
    frame.menuBar()->setActiveAction(nullptr);
}

void WalkToolBars(CMainFrame& frame, bool english, Walk& walk)
{
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QString id = bar->objectName() + QStringLiteral(" command %1").arg(action->data().toUInt());
            walk.Text(id + QStringLiteral(" tip"), action->toolTip(), english);
            walk.Text(id + QStringLiteral(" prompt"), action->statusTip(), english);
        }
    }
    CWrapToolBar& elements = frame.View().ElementToolBar();
    for (int i = 0; i < elements.EntryCount(); ++i) {
        if (QToolButton* button = elements.Button(i)) {
            const QString id = QStringLiteral("element toolbar command %1").arg(button->property("kqCommand").toUInt());
            walk.Text(id + QStringLiteral(" tip"), button->toolTip(), english);
            walk.Text(id + QStringLiteral(" prompt"), button->defaultAction()->statusTip(), english);
        }
    }
}

// The tree fully open: every label, each shown whole (its column holds it,
// with a scroll bar when wider than the tree).
void WalkTree(CMainFrame& frame, bool english, Walk& walk)
{
    CTreeCtrlEx& tree = frame.View().Tree();
    tree.expandAll();
    // Laid out as shown: the scroll bar the open tree needs is there.
    QCoreApplication::processEvents();
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString text = (*it)->text(0);
        // The screens' descriptions are the user's; the sample's are English
        // anyway, so none is left out.
        walk.Text(QStringLiteral("tree ") + text, text, english);
        const QModelIndex index = tree.indexFromItem(*it);
        if (tree.sizeHintForIndex(index).width() > tree.visualRect(index).width())
            walk.clipped.append(QStringLiteral("tree: ") + text);
    }
}

void WalkStatusBar(CMainFrame& frame, bool english, Walk& walk)
{
    // The cursor pane at the largest positions it is made for.
    frame.WindowProc(WM_CURSOR_POS, 9999, 9999);
    walk.Text(QStringLiteral("cursor pane"), frame.CursorPane()->text(), english);
    for (int i = 0; i < 3; ++i)
        walk.Text(QStringLiteral("lock pane %1").arg(i), frame.LockKeyPane(i)->text(), english);
    if (english)
        walk.Cjk(QStringLiteral("status bar"), CjkTexts(*frame.statusBar()));
    walk.Clipped(QStringLiteral("status bar"), ClippedTexts(*frame.statusBar()));
    // A label that shows less than its text: the cursor pane is fixed.
    const QLabel* pane = frame.CursorPane();
    if (pane->fontMetrics().horizontalAdvance(pane->text()) > pane->contentsRect().width())
        walk.clipped.append(QStringLiteral("cursor pane: ") + pane->text());
}

// A dialog the frame runs through its command, checked while it shows.
void WalkDialog(CMainFrame& frame, unsigned command, const QString& name, bool english, Walk& walk)
{
    bool ran = false;
    const ScopedSubDialogRunner runner([&](QDialog& dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return int(QDialog::Rejected);
        ran = true;
        walk.Text(name + QStringLiteral(" title"), dialog.windowTitle(), english);
        if (english)
            walk.Cjk(name, CjkTexts(dialog));
        walk.Clipped(name, ClippedTexts(dialog));
        for (const QString& text : ShownTexts(dialog))
            walk.texts[name + QStringLiteral(" ") + text] = text;
        SaveScreenshot(dialog, Prefix(english) + name);
        return int(QDialog::Rejected);
    });
    QVERIFY(frame.Router().Execute(command));
    QVERIFY2(ran, qPrintable(name));
}

// The property pages beside the canvas, left out of the frame's walk: their
// own tests walk them (and the screen page shows the user's description).
// The list of a combo box is a window of its own, not found under its page,
// so each is named as well.
QList<const QWidget*> PropertyPages(CMainFrame& frame)
{
    QWidget* area = frame.View().FramePage().parentWidget();
    QList<const QWidget*> pages{area};
    for (QComboBox* combo : area->findChildren<QComboBox*>())
        pages.append(combo->view()->window());
    return pages;
}

// The whole walk in the language installed now.
void WalkShell(ShellFixture& f, bool english, Walk& walk)
{
    CMainFrame& frame = *f.frame;
    frame.OpenProject(FromQString(f.path));
    QVERIFY(frame.Document().GetProject());
    QVERIFY(f.seams.messages.Records().empty());
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    walk.Text(QStringLiteral("title"), frame.windowTitle(), english);
    if (english)
        walk.Cjk(QStringLiteral("frame"), CjkTexts(frame, PropertyPages(frame)));
    WalkTree(frame, english, walk);
    WalkToolBars(frame, english, walk);
    WalkStatusBar(frame, english, walk);
    QVERIFY(!SaveScreenshot(frame, Prefix(english) + QStringLiteral("MainFrame")).isEmpty());
    WalkMenus(frame, english, walk);
    WalkDialog(frame, ID_APP_ABOUT, QStringLiteral("AboutDlg"), english, walk);
    WalkDialog(frame, ID_MISSION, QStringLiteral("MissionDlg"), english, walk);
    // Messages of the frame: a file that is no project is refused; the
    // simulator is not in the program folder (its name follows the text).
    frame.OpenProject(FromQString(f.path + QStringLiteral(".txt")));
    QVERIFY(frame.Router().Execute(ID_SIMULATE));
    const auto& records = f.seams.messages.Records();
    QCOMPARE(records.size(), size_t{2});
    walk.Text(QStringLiteral("message"), ToQString(records[0].text), english);
    walk.Text(QStringLiteral("message caption"), ToQString(records[0].caption), english);
    walk.Text(QStringLiteral("start failure"), ToQString(records[1].text), english);
}


// A copy of the sample project beside `sample` as `name`, changed by
// `change` and written whole.
QString SampleVariant(const QString& sample, const QString& name, const std::function<void(CKQ820Project&)>& change)
{
    const QString path = QFileInfo(sample).dir().filePath(name);
    std::unique_ptr<CKQ820Project> project = ReadProjectFile(FromQString(sample), FromQString(path));
    if (!project)
        return QString();
    change(*project);
    CByteArray bytes;
    CString error;
    if (!StoreProjectBytes(*project, bytes, error) || !WriteFileAtomically(FromQString(path), bytes, error))
        return QString();
    return path;
}

// The messages and the status bar text the frame showed since the last
// call, each as "<road>: <text>".
QStringList TakeShownTexts(ShellFixture& f, const QString& road)
{
    QStringList shown;
    for (const RecordingMessageSink::Record& record : f.seams.messages.Records()) {
        shown << road + QStringLiteral(": ") + ToQString(record.text);
        if (!record.caption.IsEmpty())
            shown << road + QStringLiteral(" caption: ") + ToQString(record.caption);
    }
    f.seams.messages.Clear();
    if (const QString status = f.frame->statusBar()->currentMessage(); !status.isEmpty())
        shown << road + QStringLiteral(" status: ") + status;
    f.frame->statusBar()->clearMessage();
    return shown;
}

// The roads on which a project cannot be read, published, locked, saved or
// compiled cleanly, walked in the language installed now; what each showed.
QStringList WalkFailedRoads(ShellFixture& f)
{
    CMainFrame& frame = *f.frame;
    const QString folder = QFileInfo(f.path).absolutePath();
    QStringList shown;
    // A project file that is not there.
    frame.OpenProject(FromQString(folder + QStringLiteral("/missing.ZVX")));
    shown << TakeShownTexts(f, QStringLiteral("missing file"));
    // A port whose protocol is not in the catalogue; a panel model that is
    // not, then simulated.
    const QString protocol = SampleVariant(f.path, QStringLiteral("protocol.ZVX"),
                                           [](CKQ820Project& project) { project.m_Com[0].m_nPlcId = 999; });
    frame.OpenProject(FromQString(protocol));
    shown << TakeShownTexts(f, QStringLiteral("unknown protocol"));
    const QString model = SampleVariant(f.path, QStringLiteral("model.ZVX"),
                                        [](CKQ820Project& project) { project.m_nHardwareId = 77; });
    frame.OpenProject(FromQString(model));
    shown << TakeShownTexts(f, QStringLiteral("unknown model"));
    frame.Router().Execute(ID_SIMULATE);
    shown << TakeShownTexts(f, QStringLiteral("unknown model simulated"));
    // A compile that leaves characters blank (the simulator is not in the
    // program folder, which is said too).
    const QString blank = SampleVariant(f.path, QStringLiteral("blank.ZVX"), [](CKQ820Project& project) {
        auto text = std::make_unique<CStaticText>();
        text->SetDotFont(true);
        text->SetSizeIndex(0);
        text->SetText(u"A\u00E9");
        project.FindFrame(1)->AddElement(std::move(text));
    });
    frame.OpenProject(FromQString(blank));
    frame.Router().Execute(ID_SIMULATE);
    shown << TakeShownTexts(f, QStringLiteral("blank characters"));
    // Saved where a folder is in the way.
    const QString taken = folder + QStringLiteral("/taken.ZVX");
    QDir().mkpath(taken);
    f.seams.files.QueueAnswer(FromQString(taken));
    frame.Router().Execute(ID_FILE_SAVE_PROJECT_AS);
    shown << TakeShownTexts(f, QStringLiteral("save in the way"));
    // No usable folder for the open locks: opened unlocked.
    {
        QTemporaryDir cache;
        const QString locks = cache.filePath(QStringLiteral("KQconfig/locks"));
        QDir().mkpath(locks);
        QFile::setPermissions(locks, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOther);
        const ScopedEnv cacheEnv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", std::nullopt);
        frame.OpenProject(FromQString(f.path));
        shown << TakeShownTexts(f, QStringLiteral("no lock"));
    }
    // A program folder (beside the project) whose catalogue files are there
    // but do not load: a folder for the protocol index, a malformed model
    // file. The first read of the catalogues names each and why.
    {
        const QString program = folder + QStringLiteral("/program");
        QDir().mkpath(program + QStringLiteral("/lib/plc/index.CFG"));
        QDir().mkpath(program + QStringLiteral("/lib/hardware"));
        QFile model(program + QStringLiteral("/lib/hardware/m.CFG"));
        if (model.open(QIODevice::WriteOnly))
            model.write("<Model id=\"7\">\n  <screen>\n</Model>\n");
        model.close();
        const ScopedEnv home("KQCONFIG_HOME", QFile::encodeName(program));
        CEditorContext fresh;
        std::vector<CString> makers;
        GetPLCManufacturers(makers);
        GetHardwareCatalogue();
        shown << TakeShownTexts(f, QStringLiteral("unreadable catalogue"));
    }
    return shown;
}

// Texts of the interface that are English in the Chinese one too, as the
// program has always shown them.
bool IsOwnEnglishText(const QString& text)
{
    static const QStringList own{QStringLiteral("you may  open it manually"),
                                 QStringLiteral("Create Compile File Failed!")};
    return std::any_of(own.begin(), own.end(), [&](const QString& part) { return text.contains(part); });
}

// Three English words in a row: a sentence, not a name or a path.
bool HasEnglishSentence(const QString& text)
{
    static const QRegularExpression sentence(QStringLiteral("[A-Za-z]{2,}(?:[ ,']+[A-Za-z]+){2,}"));
    return sentence.match(text).hasMatch();
}

} // namespace

class EnglishShellTest : public QObject {
    Q_OBJECT

    // Named by XDG_RUNTIME_DIR from construction to destruction of the test
    // object: the project locks of the cases go there.
    const ScopedRuntimeFolder m_runtime;

private slots:
    void initTestCase() { QVERIFY(m_runtime.IsValid()); }

    void EnglishShellShowsNoChineseAndNothingCutOff()
    {
        const ScopedEnglishSet english;
        QVERIFY(english.IsLoaded());
        ShellFixture f;
        Walk walk;
        WalkShell(f, true, walk);
        QVERIFY2(walk.cjk.isEmpty(), qPrintable(walk.cjk.join(QLatin1Char('\n'))));
        QVERIFY2(walk.clipped.isEmpty(), qPrintable(walk.clipped.join(QLatin1Char('\n'))));
        // A sample of what shows, as the English set has it.
        QCOMPARE(walk.texts[QStringLiteral("menu 0")], QStringLiteral("&File"));
        QCOMPARE(walk.texts[QStringLiteral("menu 0 command 2 text")], QStringLiteral("&New Project   Ctrl+N"));
        QCOMPARE(walk.texts[QStringLiteral("lock pane 0")], QStringLiteral("CAP"));
        QCOMPARE(walk.texts[QStringLiteral("tree Communication Settings")], QStringLiteral("Communication Settings"));
        QCOMPARE(walk.texts[QStringLiteral("tree COM1:(unused)")], QStringLiteral("COM1:(unused)"));
        QCOMPARE(walk.texts[QStringLiteral("AboutDlg title")], QStringLiteral("About ZORVEK QW7400"));
        QCOMPARE(walk.texts[QStringLiteral("start failure")], QStringLiteral("Could not start QWGui"));
    }

    // Without the set: the program's own Chinese texts, exactly; nothing cut
    // off either.
    void ChineseShellKeepsItsTextsAndNothingCutOff()
    {
        ShellFixture f;
        Walk walk;
        WalkShell(f, false, walk);
        QVERIFY2(walk.clipped.isEmpty(), qPrintable(walk.clipped.join(QLatin1Char('\n'))));
        const std::pair<const char*, const char*> expected[] = {
            {"menu 0", "文件(&F)"},
            {"menu 1", "编辑(&E)"},
            {"menu 4", "排列(&A)"},
            {"menu 7", "帮助(&H)"},
            {"menu 0 command 2 text", "新建工程(&N)   Ctrl+N"},
            {"menu 0 command 32794 text", "打开工程(&O)...Ctrl+O"},
            {"menu 1 command 57635 text", "剪切(&T)\tCtrl+X"},
            {"menu 1 command 32863 text", "全不选(&E) ESC"},
            {"menu 4 command 32824 text", "水平和垂直均居中"},
            {"menu 6 command 32864 text", "离线模拟(&S)"},
            {"menu 6 command 32864 tip", "离线模拟"},
            {"menu 6 command 32864 prompt", "离线模拟文本显示器"},
            {"menu 7 command 57664 text", "关于ZORVEK QW7400(&A)..."},
            {"lock pane 0", "大写"},
            {"lock pane 1", "数字"},
            {"lock pane 2", "滚动"},
            {"cursor pane", "鼠标[x=9999  y=9999]"},
            {"tree 通讯设置", "通讯设置"},
            {"tree COM1:(未使用)", "COM1:(未使用)"},
            {"tree 画面", "画面"},
            {"tree 新建", "新建"},
            {"AboutDlg title", "关于ZORVEK QW7400"},
            {"AboutDlg JR5000系列 上位机画面设置工具", "JR5000系列 上位机画面设置工具"},
            {"AboutDlg 版本号: V 1.0.0", "版本号: V 1.0.0"},
            {"MissionDlg title", "Mission"},
            {"MissionDlg 目标文件", "目标文件"},
            {"MissionDlg 串  口:", "串  口:"},
            {"MissionDlg 无校验", "无校验"},
            {"message", "请确定是否为ZVX文件!"},
            {"message caption", "文件格式错误"},
            {"start failure", "未能正常启动QWGui"},
        };
        for (const auto& [where, text] : expected)
            QCOMPARE(walk.texts[QString::fromUtf8(where)], QString::fromUtf8(text));
    }

    // Where a project cannot be read, published, locked, saved or compiled
    // cleanly, every message box and status text speaks the interface's
    // language: with the English set none holds a Chinese character; without
    // it none holds an English sentence but the program's own.
    void FailedRoadsSpeakTheInterfaceLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("English") << true;
        QTest::newRow("Chinese") << false;
    }
    void FailedRoadsSpeakTheInterfaceLanguage()
    {
        QFETCH(bool, english);
        std::optional<ScopedEnglishSet> set;
        if (english) {
            set.emplace();
            QVERIFY(set->IsLoaded());
        }
        ShellFixture f;
        const QStringList shown = WalkFailedRoads(f);
        // Every road said something.
        for (const char* road : {"missing file", "unknown protocol", "unknown model", "unknown model simulated",
                                 "blank characters", "save in the way", "no lock", "unreadable catalogue"})
            QVERIFY2(shown.indexOf(QRegularExpression(QStringLiteral("^") + QString::fromUtf8(road) +
                                                      QStringLiteral("( caption| status)?: .*"),
                                                      QRegularExpression::DotMatchesEverythingOption)) >= 0,
                     qPrintable(QString::fromUtf8(road) + QStringLiteral(" says nothing; shown:\n") +
                                shown.join(QLatin1Char('\n'))));
        QStringList wrong;
        for (const QString& line : shown) {
            const QString text = line.mid(line.indexOf(QStringLiteral(": ")) + 2); // after the road's name
            if (english ? HasCjk(text) : HasEnglishSentence(text) && !IsOwnEnglishText(text))
                wrong << line;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        // A sample, as each language has it.
        const QString missing = QFileInfo(f.path).absolutePath() + QStringLiteral("/missing.ZVX");
        QVERIFY2(shown.contains(english ? QStringLiteral("missing file: Cannot open file '%1': No such file or "
                                                         "directory").arg(missing)
                                        : QStringLiteral("missing file: 无法打开文件“%1”：文件或文件夹不存在").arg(missing)),
                 qPrintable(shown.join(QLatin1Char('\n'))));
        const QString lib = QFileInfo(f.path).absolutePath() + QStringLiteral("/program/lib");
        const QStringList catalogue =
            english
                ? QStringList{QStringLiteral("unreadable catalogue: Cannot open file '%1/plc/index.CFG': not a "
                                             "regular file")
                                  .arg(lib),
                              QStringLiteral("unreadable catalogue: Cannot read file '%1/hardware/m.CFG': "
                                             "malformed XML at line 3, column 3")
                                  .arg(lib)}
                : QStringList{
                      QStringLiteral("unreadable catalogue: 无法打开文件“%1/plc/index.CFG”：不是普通文件").arg(lib),
                      QStringLiteral("unreadable catalogue: 无法读取文件“%1/hardware/m.CFG”：第 3 行第 3 列的XML有误")
                          .arg(lib)};
        QCOMPARE(shown.filter(QStringLiteral("unreadable catalogue")), catalogue);
    }
};

QTEST_MAIN(EnglishShellTest)
#include "EnglishShellTest.moc"
