// Every settings, list and wizard dialog of the pages, opened as the editor
// opens it, in both languages: with the English set no visible text, tip or
// title holds a CJK character (texts that are data aside, each named where
// it is excused) and no label is cut; without the set the Chinese captions
// are the very texts the dialogs have always shown, and nothing is cut
// either. Each view leaves English-<view>.png and Chinese-<view>.png.
#include "AddrDlg.h"
#include "AlarmItemDlg.h"
#include "AlarmListDlg.h"
#include "ComPortDlg.h"
#include "CommAdvancedDlg.h"
#include "CopyFrameDlg.h"
#include "DataTransferDlg.h"
#include "DataTransferListDlg.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "EnglishCheck.h"
#include "FramePropertyDlg.h"
#include "GlobalSettingDlg.h"
#include "HMIFrame.h"
#include "HardwareCatalogue.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "LangFontChooser.h"
#include "LangSetDlg.h"
#include "NewFrameDlg.h"
#include "NewProjectName.h"
#include "NewProjectPlc.h"
#include "NewProjectWizard.h"
#include "PageTestSupport.h"
#include "PanelSetting.h"
#include "PortPlcDlg.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "ScopedEnv.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The pointer is read up to its terminating zero on the way through a std::u16string, so it must
// not be null.
QString Q(const char16_t* text)
{
    return QString::fromStdU16String(text);
}

QStringList Texts(std::initializer_list<const char16_t*> texts)
{
    QStringList list;
    for (const char16_t* text : texts)
        list << Q(text);
    return list;
}

// The column titles of the lists under `root` that their columns cut, as
// "<title>: needs W, has W".
QStringList ClippedColumnTitles(QWidget& root)
{
    QStringList clipped;
    // findChildren searches at every depth, so one call on a dialog also reaches the lists inside
    // its panes and group boxes.
    for (const QHeaderView* header : root.findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal)
            continue;
        for (int column = 0; column < header->count(); ++column) {
            // The size hint is the width the header needs to draw the whole title. A title that
            // needs 80 in a column of 60 is reported as "needs 80, has 60"; an exact fit passes.
            const int needed = header->sectionSizeHint(column);
            if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
                clipped << QStringLiteral("%1: needs %2, has %3")
                               .arg(header->model()->headerData(column, Qt::Horizontal).toString())
                               .arg(needed)
                               .arg(header->sectionSize(column));
        }
    }
    return clipped;
}

// One walk over the dialogs: with the English set (installed before any
// widget is built) or without it. Each view shown is checked at once; what
// is wrong is gathered for one report at the end.
class LanguagePass {
public:
    // A set that fails to load is noted and the pass goes on, so the report names the cause beside
    // whatever the views then show wrong.
    explicit LanguagePass(bool english)
    {
        if (!english)
            return;
        // The set lives inside the pass and goes with it; that is what lets the next pass of Walk
        // start without it.
        m_English.emplace();
        if (!m_English->IsLoaded())
            m_Wrong << QStringLiteral("the English set did not load from ") + EnglishSetPath();
    }

    // Tells which language was asked for, not whether the set loaded: the optional holds a value
    // even after a failed load, so the English checks still run.
    bool English() const { return m_English.has_value(); }

    // Checks the shown window `shown` as view `view`: with the English set
    // no CJK text outside the widgets of `data`; without it every text of
    // `chinese` shown as it is; in both no text or column title cut, and a
    // screenshot.
    void Check(QWidget& shown, const QString& view, const QStringList& chinese, const QList<const QWidget*>& data = {})
    {
        // Showing a window only queues part of its layout and painting. The pending events are
        // handled first, so that the sizes measured and the screenshot are those of the finished
        // view.
        QCoreApplication::processEvents();
        const QString prefix = English() ? QStringLiteral("English-") : QStringLiteral("Chinese-");
        if (SaveScreenshot(shown, prefix + view).isEmpty())
            m_Wrong << prefix + view + QStringLiteral(": no screenshot");
        for (const QString& clipped : ClippedTexts(shown) + ClippedColumnTitles(shown))
            m_Wrong << prefix + view + QStringLiteral(" cuts ") + clipped;
        // The English pass ends inside this branch, so `chinese` has no effect on it and callers
        // can pass the same list in both languages.
        if (English()) {
            for (const QString& text : CjkTexts(shown, data))
                m_Wrong << prefix + view + QStringLiteral(" shows ") + text;
            return;
        }
        // The comparison is on whole strings: the caption "地址" is not found in a label "地址类型:",
        // and colons, spaces and width variants of characters count. An empty list asks for
        // nothing, which leaves the screenshot and the cut texts as the only checks.
        const QStringList shownTexts = ShownTexts(shown);
        for (const QString& caption : chinese)
            if (!shownTexts.contains(caption))
                m_Wrong << prefix + view + QStringLiteral(" lacks \"") + caption + QStringLiteral("\"");
    }

    // The reference is into the pass itself, so the list has to be copied before the pass ends, as
    // Walk does.
    const QStringList& Wrong() const { return m_Wrong; }

private:
    std::optional<ScopedEnglishSet> m_English;
    QStringList m_Wrong;
};

// Builds and checks the views of `walk` once in each language.
void Walk(const std::function<void(LanguagePass&)>& walk, QStringList& wrong)
{
    // The pass is made anew in each round and destroyed at its end, so the English set is gone
    // before the Chinese round begins. `walk` has to build its widgets itself: one built outside
    // it would not be made under the language being checked.
    for (const bool english : {true, false}) {
        LanguagePass pass(english);
        walk(pass);
        wrong << pass.Wrong();
    }
}

// A document with screens 1, 2 and 10, its project current, the panel's
// languages Chinese and English with the faces a project stores.
class ProjectFixture {
public:
    // The language list is emptied first, so it ends up with just these two entries, in this
    // order, whatever a new project starts with.
    ProjectFixture()
    {
        m_Page.AddScreensAndMakeCurrent({10, 2});
        Project().m_Languages.m_Items.clear();
        // The first entry names its pair type, which lets the following one be written in bare
        // braces.
        for (const auto& [id, face] : {std::pair<uint16_t, const char16_t*>{0x0804, u"宋体"}, {0x0409, u"Arial"}}) {
            auto item = std::make_unique<CLangDefineItem>();
            item->m_nLangId = id;
            item->m_strFontFace = face;
            // The project's list takes over the item; `item` is null after the move.
            Project().m_Languages.m_Items.push_back(std::move(item));
        }
        m_Page.ClearRecords();
    }
    // The body of a destructor runs before the members are destroyed, so the global pointer is
    // already null when m_Page takes the document and its project away.
    ~ProjectFixture() { GetEditorState().g_pCurrentProject = nullptr; }

    PageTestFixture& Page() { return m_Page; }
    CKQ820Doc& Document() { return m_Page.Document(); }
    // The project pointer is dereferenced here, so the document must hold a project whenever this
    // is called.
    CKQ820Project& Project() { return *m_Page.Document().GetProject(); }

private:
    PageTestFixture m_Page;
};

} // namespace

// Each test slot sets up its data once and hands Walk a lambda that builds and checks the dialogs
// for both languages; the problems of both rounds gather in m_Wrong. QtTest calls init() before
// and cleanup() after each test slot, so a slot reports all its views together and does not stop
// at the first bad text.
class EnglishDialogsTest : public QObject {
    Q_OBJECT

    QStringList m_Wrong;

private slots:
    // The slots run on one object, so without this the problems of one slot would also fail the
    // ones after it.
    void init() { m_Wrong.clear(); }

    void cleanup()
    {
        // One line each: a long list would be cut in the failure message.
        for (const QString& wrong : m_Wrong)
            qWarning("%s", qPrintable(wrong));
        // The verdict of a slot falls here, after its body: with three entries, three warnings are
        // printed and the failure reads "3 problems, listed above".
        QVERIFY2(m_Wrong.isEmpty(), qPrintable(QStringLiteral("%1 problems, listed above").arg(m_Wrong.size())));
    }

    void addressDialog()
    {
        // The project is made outside the lambda, so both languages show the same data; the dialog
        // is made inside it, once the pass has settled the language.
        ProjectFixture fixture;
        Walk(
            [&](LanguagePass& pass) {
                CAddrDlg dialog;
                dialog.SetAddr(PanelAddr(u"LW", kAddrWord, 5));
                dialog.show();
                pass.Check(dialog, QStringLiteral("AddrDlg"), Texts({u"地址"}));
            },
            m_Wrong);
    }

    void alarmEntryDialog()
    {
        ProjectFixture fixture;
        Walk(
            [&](LanguagePass& pass) {
                // Both address kinds get their own view. The only caption that differs is the one
                // naming the kind; the bit and the word trigger captions are expected in both
                // views.
                for (const bool word : {false, true}) {
                    CAlarmItemDlg dialog;
                    CAlarmItem entry;
                    entry.m_Addr = PanelAddr(word ? u"LW" : u"LW.B", word ? kAddrWord : kAddrBit, 3);
                    entry.m_nFlags = word ? kAlarmWordAddress : kAlarmTriggerOn;
                    // Text the project stores appears in the dialog as it is, so it is plain ASCII
                    // here; Chinese text would be reported by the English pass.
                    entry.m_strText = u"Pump 1 failed";
                    dialog.LoadFromItem(entry);
                    dialog.show();
                    pass.Check(dialog, word ? QStringLiteral("AlarmItemDlg-Word") : QStringLiteral("AlarmItemDlg-Bit"),
                               Texts({u"事件与报警设置", u"地址类型:", word ? u"字地址" : u"位地址", u"地址",
                                      u"位状态触发条件", u"置1时触发(ON触发)", u"置0时触发(OFF触发)", u"字状态触发条件",
                                      u"当地址值", u"取值范围", u"下限:", u"上限:", u"触发蜂鸣器", u"秒(0~10)",
                                      u"文字内容", u"确定", u"取消"}));
                }
            },
            m_Wrong);
    }

    void alarmListDialogAndRowMenu()
    {
        ProjectFixture fixture;
        CAlarmTable& table = fixture.Project().m_AlarmTable;
        table.m_nFontSizeIndex = 2;
        table.m_nLanguage = 0;
        table.m_strFontName = u"宋体";
        CAlarmItem entry;
        entry.m_Addr = PanelAddr(u"LW.B", kAddrBit, 7);
        entry.m_nFlags = kAlarmTriggerOn;
        entry.m_strText = u"Door open";
        // The entry is added once, before the walk, so the list has it at row 0 in both rounds;
        // the right click below relies on that.
        table.AddItem(entry);
        Walk(
            [&](LanguagePass& pass) {
                CAlarmListDlg dialog(fixture.Document());
                dialog.ShowForDocument(fixture.Document());
                // The row's rectangle is used further down, so the window has to be on screen
                // first. A failing QVERIFY returns from this lambda only: the test is marked as
                // failed, and Walk still goes on to the other language.
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                // The faces are the system's font families and the face the
                // project stores ("宋体"): data, shown as they are named.
                auto* faces = qobject_cast<QComboBox*>(GetDlgItem(&dialog, CAlarmListDlg::IDC_FONT));
                // The combo must be found before it is handed on as excused; it is looked up anew
                // in each round because the dialog is new.
                QVERIFY(faces);
                pass.Check(
                    dialog, QStringLiteral("AlarmListDlg"),
                    Texts({u"报警列表", u"设置", u"字号:", u"8(仅限英文)", u"语言:", u"字体:", u"ALM画面:",
                           u"自动弹出报警窗口", u"掉电保存历史报警", u"保存区域 RW:", u"保存历史报警个数：", u"序号",
                           u"端口", u"寄存器类型", u"信息内容", u"增  加", u"删  除", u"修  改", u"确  定"}),
                    {faces});
                // The row menu as a right click on the entry pops it up.
                QTableWidget* list = dialog.GetList();
                // The click point is the middle of the first cell of row 0, the alarm entry added
                // above.
                dialog.OnListRClick(list->visualItemRect(list->item(0, 0)).center());
                QMenu* menu = dialog.GetRowMenu();
                QVERIFY(QTest::qWaitForWindowExposed(menu));
                // The menu is checked as a window of its own. Its captions are compared with their
                // shortcut marks, so the "&" belongs to the expected text.
                pass.Check(*menu, QStringLiteral("AlarmListDlg-RowMenu"), Texts({u"修改(&M)", u"删除(&D)"}));
                menu->close();
                dialog.OnProjectClosed();
            },
            m_Wrong);
    }

    void communicationPortDialog()
    {
        Walk(
            [&](LanguagePass& pass) {
                // Declared inside the lambda, so that each language starts from the value 2
                // whatever the dialog did with it in the round before.
                uint8_t port = 2;
                CComPortDlg dialog(port, nullptr);
                dialog.show();
                pass.Check(dialog, QStringLiteral("ComPortDlg"),
                           Texts({u"通讯串口选择", u"通讯串口:", u"确定", u"取消"}));
            },
            m_Wrong);
    }

    void advancedCommunicationDialog()
    {
        Walk(
            [&](LanguagePass& pass) {
                AdvancedRecord current = InitialAdvancedRecord();
                // Both records come from the same call, so the dialog opens with current values
                // equal to those of its second argument.
                CCommAdvancedDlg dialog(current, InitialAdvancedRecord());
                dialog.show();
                pass.Check(dialog, QStringLiteral("CommAdvancedDlg"),
                           Texts({u"通讯高级设置", u"通讯超时时间(mS)", u"协议超时参数1", u"协议超时参数2",
                                  u"字组包最大寄存器个数", u"位组包最大寄存器个数", u"组包字寄存器间隔",
                                  u"组包位寄存器间隔", u"通讯时间间隔(mS)", u"提示信息显示时间(S)",
                                  u"出现错误后重试次数", u"超过重试次数后", u"重试", u"切断", u"恢复默认设置"}));
            },
            m_Wrong);
    }

    void screenDialogsAndScreenPage()
    {
        ProjectFixture fixture;
        CHMIFrame& screen = fixture.Page().Screen();
        screen.SetDesc(u"Main");
        // The neighbours 2 and 10 are screens the fixture has added, so the page refers to screens
        // that exist.
        screen.SetPrev(2);
        screen.SetNext(10);
        Walk(
            [&](LanguagePass& pass) {
                {
                    // The inner braces end each dialog before the next one is built, so only one
                    // of them is open at a time.
                    CNewFrameDlg dialog(nullptr);
                    dialog.SetFrameNumber(3);
                    dialog.show();
                    pass.Check(dialog, QStringLiteral("NewFrameDlg"),
                               Texts({u"新建画面", u"画面号:", u"画面描述:", u"确定", u"取消"}));
                }
                {
                    CCopyFrameDlg dialog(nullptr);
                    // Screen 10 exists in the fixture and 11 does not, so the dialog shows a copy
                    // from a real screen to a free number.
                    dialog.SetSourceFrame(10);
                    dialog.SetNewFrame(11);
                    dialog.show();
                    pass.Check(dialog, QStringLiteral("CopyFrameDlg"),
                               Texts({u"复制画面", u"复制", u"号画面到:", u"确定", u"取消"}));
                }
                {
                    CFramePropertyDlg page;
                    // The page gets a pointer to the fixture's screen, which outlives it, and is
                    // shown as a window by itself, with no main view around it.
                    page.SetFrame(&screen);
                    page.show();
                    pass.Check(page, QStringLiteral("FramePropertyDlg"),
                               Texts({u"画面属性", u"号画面", u"画面描述:", u"按向上键至画面:", u"(0表示禁用上键)",
                                      u"按向下键至画面:", u"(0表示禁用下键)"}));
                }
            },
            m_Wrong);
    }

    void dataTransferDialogs()
    {
        ProjectFixture fixture;
        CDataTransferItem periodical;
        periodical.m_bPeriodical = 1;
        periodical.m_nPeriod = 10;
        periodical.m_nTimes = 1;
        periodical.m_nCount = 2;
        periodical.m_SourceAddr = PanelAddr(u"LW", kAddrWord, 100);
        periodical.m_DestAddr = PanelAddr(u"RW", kAddrWord, 300);
        // Starts as a copy, so the period 10, the count 2 and the target RW 300 stay the same. The
        // trigger fields and the source number, 200 in place of 100, are what tell the two apart.
        CDataTransferItem triggered = periodical;
        triggered.m_bPeriodical = 0;
        triggered.m_nCondition = 1;
        triggered.m_TriggerAddr = PanelAddr(u"LW.B", kAddrBit, 1);
        triggered.m_SourceAddr.m_nAddress = 200;
        fixture.Project().m_DataTransfers.AddItem(periodical);
        fixture.Project().m_DataTransfers.AddItem(triggered);
        Walk(
            [&](LanguagePass& pass) {
                {
                    CDataTransferListDlg dialog(fixture.Document(), nullptr);
                    dialog.show();
                    pass.Check(dialog, QStringLiteral("DataTransferListDlg"),
                               Texts({u"数据传输设置", u"序号", u"触发方式", u"源地址", u"目标地址", u"传输个数",
                                      u"执行次数", u"有效窗口", u"增  加", u"删  除", u"修  改", u"确  定"}));
                }
                for (const CDataTransferItem* task : {&periodical, &triggered}) {
                    CDataTransferDlg dialog;
                    dialog.LoadFromItem(*task);
                    dialog.show();
                    // The task is recognised by its address, which works because the loop runs
                    // over pointers to the two local items. The underscore is there because
                    // `register` is a C++ keyword.
                    const bool register_ = task == &triggered;
                    QStringList chinese = Texts({u"数据传输设定", u"触发方式：", u"定时执行", u"寄存器触发",
                                                 u"触发类型：", u"执行次数：", u"0表示一直循环运行", u"执行周期：",
                                                 u"有效窗口：", u"0表示所有窗口有效", u"数据传输", u"数据类型:", u"位",
                                                 u"字", u"传输寄存器位(字)数：", u"源地址", u"目标地址", u"确定",
                                                 u"取消"});
                    // Only the register view must show the trigger address. Nothing checks that
                    // the periodical view leaves it out.
                    if (register_)
                        chinese << Q(u"触发地址");
                    pass.Check(dialog,
                               register_ ? QStringLiteral("DataTransferDlg-Register")
                                         : QStringLiteral("DataTransferDlg-Periodical"),
                               chinese);
                }
            },
            m_Wrong);
    }

    void globalSettingDialog()
    {
        ProjectFixture fixture;
        CPanelSetting& settings = fixture.Project().m_PanelSetting;
        // The control word is replaced as a whole, while the flags below are or-ed in and keep the
        // bits a new project has set. The common screen bit goes into both fields.
        settings.m_nPlcControl = kPlcSelectsScreen | kPanelCommonScreen;
        settings.m_nFlags |= kPanelPasswordOnWake | kPanelCommonScreen;
        // Word 10 of LW comes back in the expected captions: the one for changing the screen
        // automatically has to end in "LW10". With another address here that text must change too.
        settings.m_ControlAddr = PanelAddr(u"LW", kAddrWord, 10);
        Walk(
            [&](LanguagePass& pass) {
                CGlobalSettingDlg dialog(fixture.Document(), nullptr);
                dialog.show();
                pass.Check(dialog, QStringLiteral("GlobalSettingDlg"),
                           Texts({u"全局设定",
                                  u"JR参数设定",
                                  u"初始画面:",
                                  u"密码画面:",
                                  u"公共画面:",
                                  u"屏幕保护:",
                                  u"从不",
                                  u"1分钟",
                                  u"45分钟",
                                  u"1小时",
                                  u"显示画面",
                                  u"仅关闭背光",
                                  u"屏保恢复时需要口令",
                                  u"密码级:",
                                  u"蜂鸣器静音",
                                  u"双字交换(大端字节序)",
                                  u"焦点显示：",
                                  u"反色",
                                  u"闪烁",
                                  u"全局控制",
                                  u"PLC控制",
                                  u"(JR<-PLC)控制蜂鸣器",
                                  u"报告当前画面号，对应",
                                  u"自动变换显示画面，对应LW10",
                                  u"控制地址",
                                  u"密码设定(0~999999999)",
                                  u"1级密码:",
                                  u"8级密码:",
                                  u"确  定",
                                  u"取  消"}));
            },
            m_Wrong);
    }

    void languageSettingDialog()
    {
        ProjectFixture fixture;
        Walk(
            [&](LanguagePass& pass) {
                CLangSetDlg dialog(fixture.Document(), nullptr);
                dialog.show();
                // The faces are the system's font families and the faces the
                // project stores ("宋体"): data, shown as they are named.
                QList<const QWidget*> faces;
                // The whole id array is taken, not just the rows of the two languages the fixture
                // stores, so the face combo of an unused row is excused as well.
                for (const int id : CLangSetDlg::IDC_ROW_FONT)
                    faces << GetDlgItem(&dialog, id);
                pass.Check(dialog, QStringLiteral("LangSetDlg"),
                           Texts({u"语言设置", u"语种全局设定", u"使用语种数:", u"语种", u"默认字体",
                                  u"系统提示信息语种：", u"中文", u"英文", u"确定", u"取消"}),
                           faces);
            },
            m_Wrong);
    }

    void newProjectWizardEveryPageAndPort()
    {
        // Has to come before the context, which reads the catalogues from the folder this names.
        // Locals are destroyed in reverse order, so the context also goes before the variable
        // does.
        const ScopedEnv program("KQCONFIG_HOME", QFile::encodeName(SourceDir()));
        const CEditorContext context; // the catalogues of that folder
        const QTemporaryDir temp;
        // The document is given the host's address, so the host is declared first and outlives it.
        RecordingHost host;
        CKQ820Doc document(&host);
        Walk(
            [&](LanguagePass& pass) {
                CNewProjectWizard wizard(document, CNewProjectWizard::Mode::NewProject);
                // The project folder lies in the temporary directory, away from any real project
                // folder, and goes with that directory at the end of the test.
                wizard.namePage()->folderEdit()->setText(temp.path() + QStringLiteral("/projects/"));
                wizard.show();
                pass.Check(wizard, QStringLiteral("NewProjectWizard-Name"), Texts({u"浏览..."}));
                wizard.next();
                // Label and value form one text on this page, so the expected strings depend on
                // the model the page opens with, jr5043 here.
                pass.Check(wizard, QStringLiteral("NewProjectWizard-Model"),
                           Texts({u"型号名称: jr5043", u"色彩: 单色", u"键盘: 19键", u"触控: 不支持", u"编码器: 不支持",
                                  u"CAN: 支持"}));
                wizard.next();
                CNewProjectPlc* page = wizard.protocolPage();
                // COM0 with the sample protocol, the other ports unused.
                QComboBox* makers = page->serialPane(0)->makerCombo();
                makers->setCurrentIndex(1);
                // Setting the index from code does not make a combo emit activated(), which Qt
                // keeps for a choice by the user; it is emitted by hand so that the page reacts as
                // to a real pick.
                emit makers->activated(1);
                // The port tabs keep their height when they come after the
                // sheet was sized.
                QCoreApplication::processEvents();
                // Compared only after the events above were handled, since the tabs get their
                // final height in the layout that follows the choice.
                QCOMPARE(page->tabBar()->height(), page->tabBar()->sizeHint().height());
                for (int tab = 0; tab < page->tabBar()->count(); ++tab) {
                    page->tabBar()->setCurrentIndex(tab);
                    // The tab's text names the view, so every port leaves its own screenshot, such
                    // as English-NewProjectWizard-Protocol-COM0.png for a tab COM0.
                    const QString port = page->tabBar()->tabText(tab);
                    QStringList chinese;
                    // The serial captions are not asked for on the CAN tab, whose list stays
                    // empty; its cut texts and, in English, its Chinese characters are still
                    // checked. The test for "CAN" needs that tab to read the same in both
                    // languages.
                    if (port != QStringLiteral("CAN"))
                        chinese = Texts({u"(未使用)", u"从设备号", u"恢复默认", u"高级设定", u"兼容型号", u"无校验",
                                         u"奇校验", u"偶校验"});
                    pass.Check(wizard, QStringLiteral("NewProjectWizard-Protocol-") + port, chinese);
                }
            },
            m_Wrong);
    }

    void communicationSettingsWizard()
    {
        const ScopedEnv program("KQCONFIG_HOME", QFile::encodeName(SourceDir()));
        const CEditorContext context;
        const QTemporaryDir temp;
        RecordingHost host;
        CKQ820Doc document(&host);
        CString error;
        // The project is made from the first model of the catalogue, which must not be empty.
        // These checks stand in the slot itself, so a failure here ends the test before any wizard
        // is built.
        QVERIFY(NewProjectFromModel(document, GetHardwareCatalogue().at(0).m_nId,
                                    FromQString(temp.path() + QStringLiteral("/p/p.ZVX")), error));
        // Works on the project the call above has put into the document, so the two cannot change
        // places.
        QVERIFY(PublishProject(*document.GetProject()));
        Walk(
            [&](LanguagePass& pass) {
                // Unlike the new project walk, this mode starts on a document that already has a
                // project, and only the page it opens with is checked.
                CNewProjectWizard wizard(document, CNewProjectWizard::Mode::CommSettings);
                wizard.show();
                pass.Check(wizard, QStringLiteral("CommSettingsWizard"), Texts({u"修改通讯协议", u"(未使用)"}));
            },
            m_Wrong);
    }
};

QTEST_MAIN(EnglishDialogsTest)
#include "EnglishDialogsTest.moc"
