// Every element page and every pane they embed, shown by the main view for a
// selected element as the user meets them, in both languages: with the
// build's English set loaded no visible text, tool tip or title holds a
// Chinese character (system data aside) and no label is
// clipped; without it the pages keep their Chinese captions, unclipped too.
// In both, the page's layout fits the page area the view gives it.
// A screenshot of each (English-<Page>.png, Chinese-<Page>.png).
//
// The cases put each page into the state that shows the controls it hides
// otherwise: the lamp's flash settings, the key's four action panes and the
// word pane's timing, the dynamic text's word address.
#include "AsciiGE.h"
#include "BarGE.h"
#include "DynamicText.h"
#include "DynamicTextPage.h"
#include "EditorState.h"
#include "EnglishCheck.h"
#include "EventListGE.h"
#include "FunckeyGE.h"
#include "FunckeyGEPage.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "PageInView.h"
#include "PictureGE.h"
#include "ProjectProcedures.h"
#include "RegisterGE.h"
#include "StaticText.h"
#include "StaticTextPage.h"
#include "TrendGE.h"

#include <QComboBox>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The shipped panel model and protocol the address panes show: port 0 uses
// the protocol, so the panes list its port, device and register types.
constexpr int kShippedModel = 1;
constexpr int kShippedProtocol = 1;
constexpr int kPort = 0;

struct PageCase {
    const char* name;
    CRect rect;
    std::function<std::unique_ptr<CGraphElement>()> make;
    // Puts the element into the case's state once the model is loaded and
    // the project current.
    std::function<void(CGraphElement&)> setup;
    // Captions the page shows in Chinese.
    QStringList chinese;
    // The page's own combos that list data, which no language set changes:
    // the faces of the fonts installed.
    std::vector<int> data = {};
};

template <class Element>
std::function<std::unique_ptr<CGraphElement>()> Make()
{
    return [] { return std::make_unique<Element>(); };
}

// An address on the first used port (port 0, the protocol's).
void OnPort(CAddr& addr, int dataKind)
{
    addr.Init(dataKind, false);
}

std::function<void(CGraphElement&)> Key(int actionKind, int wordMode = 0, bool focus = false)
{
    return [=](CGraphElement& element) {
        auto& key = static_cast<CFunckeyGE&>(element);
        const auto& keys = GetEditorState().HardwareInfo().m_Keys;
        key.SetKeyCode(focus ? kFocusKeyCode : keys.empty() ? kNoKeyCode : keys.front().m_nId);
        key.SetActionKind(actionKind);
        key.m_WordSet.m_Mode = wordMode;
        OnPort(key.m_Addr, actionKind == kActionWord ? kAddrWord : kAddrBit);
        key.UpdateSize();
    };
}

template <class Element>
std::function<void(CGraphElement&)> Address(int dataKind)
{
    return [dataKind](CGraphElement& element) { OnPort(static_cast<Element&>(element).m_Addr, dataKind); };
}

const std::vector<PageCase>& Cases()
{
    static const std::vector<PageCase> cases = {
        {"LedGEPage", {10, 10, 26, 26}, Make<CLedGE>(),
         [](CGraphElement& element) {
             auto& lamp = static_cast<CLedGE&>(element);
             OnPort(lamp.m_Addr, kAddrBit);
             lamp.m_bFlash = 1;
         },
         {"指示灯属性", "显示", "形状:", "圆形", "方形", "大小:", "负逻辑", "闪烁", "状态为0时闪烁", "状态为1时闪烁", "周期:",
          "地址", "端口:", "站号:", "连接的设备:", "地址类型:", "地址值:", "格式(范围):", "编码:", "字数:", "位置"}},
        {"FunckeyGEPage-Jump", {20, 10, 36, 26}, Make<CFunckeyGE>(), Key(kActionJump),
         {"功能键属性", "功能键", "键:", "手型", "隐藏", "反相显示", "功能:", "跳转画面", "位设定", "字设定", "密码等级:",
          "显示大小:", "不改变当前等级", "跳转至画面:", "返回上一画面", "密码画面", "报警列表画面"}},
        {"FunckeyGEPage-BitSet", {20, 10, 36, 26}, Make<CFunckeyGE>(), Key(kActionBit),
         {"位设定", "设定方式:", "设定为ON", "设定为OFF", "取反", "复位开关", "进入画面设为ON", "离开画面设为ON",
          "进入画面设为OFF", "离开画面设为OFF"}},
        {"FunckeyGEPage-WordSet", {20, 10, 36, 26}, Make<CFunckeyGE>(), Key(kActionWord, kWordIncrease),
         {"字设定", "设定方式:", "设定常数", "加", "减", "递加", "递减", "进入画面时设置", "离开画面时设置", "加(到限循环)",
          "递加(到限循环)", "上限:", "迟滞时间:", "执行速度:", "按下后立即执行递加/递减操作"}},
        {"FunckeyGEPage-WordSubtract", {20, 10, 36, 26}, Make<CFunckeyGE>(), Key(kActionWord, kWordSubtract),
         {"减数:", "下限:"}},
        {"FunckeyGEPage-Focus", {20, 10, 36, 26}, Make<CFunckeyGE>(), Key(kActionJump, 0, true),
         {"焦点设定", "焦点序号：", "宽度：", "高度："}},
        {"StaticTextPage", {10, 10, 34, 18}, Make<CStaticText>(),
         [](CGraphElement& element) { static_cast<CStaticText&>(element).SetText(u"ABC"); },
         {"静态文本属性", "字体显示", "文字串:", "字号:", "8(仅限英文)", "语言:", "字体:", "使用点阵字库", "反相显示"},
         {CStaticTextPage::IDC_FONT}},
        {"DynamicTextPage-Bit", {10, 10, 28, 18}, Make<CDynamicText>(), Address<CDynamicText>(kAddrBit),
         {"地址类型:", "位地址", "字地址", "字体显示", "字号:", "语言:", "字体:", "使用点阵字库", "反相显示", "对齐:",
          "左对齐", "右对齐", "居中"},
         {CDynamicTextPage::IDC_FONT}},
        {"DynamicTextPage-Word", {10, 10, 28, 18}, Make<CDynamicText>(), Address<CDynamicText>(kAddrWord),
         {"字地址", "编码:", "字数:"}, {CDynamicTextPage::IDC_FONT}},
        {"RegisterGEPage", {10, 10, 50, 26}, Make<CRegisterGE>(), Address<CRegisterGE>(kAddrWord),
         {"显示", "显示类型:", "十进制有符号数", "十进制无符号数", "十六进制/BCD", "单精度浮点", "双精度浮点", "密码",
          "数据宽度:", "单字", "双字", "整数位数:", "小数位数:", "字体大小:", "对齐:", "前导零", "反相", "输入", "允许输入",
          "密码等级:", "不改变当前等级", "输入上下限", "变量上下限", "下限:", "上限:", "使用比例转换", "下限对应:",
          "上限对应:"}},
        {"BarGEPage", {10, 10, 60, 30}, Make<CBarGE>(), Address<CBarGE>(kAddrWord),
         {"数据", "数据类型:", "数据宽度:", "零额度值:", "满额度值:", "方向:", "向上", "向下", "向左", "向右", "尺寸", "宽:",
          "高:"}},
        {"TrendGEPage", {10, 10, 90, 50}, Make<CTrendGE>(), Address<CTrendGE>(kAddrWord),
         {"数据", "数据类型:", "点", "采样频率:", "x100mS"}},
        {"PictureGEPage", {100, 20, 132, 52}, Make<CPictureGE>(), {}, {"图片属性", "坐标", "尺寸", "宽:", "高:"}},
        {"AsciiGEPage", {10, 10, 58, 26}, Make<CAsciiGE>(), Address<CAsciiGE>(kAddrWord),
         {"显示", "大小:", "字符数:", "反相"}},
        {"EventListGEPage", {0, 0, 192, 64}, Make<CEventListGE>(), {},
         {"显示", "显示序号", "显示日期", "日期分隔符", "显示4位年份", "日月消零", "显示时间", "显示历史报警", "使用走马灯",
          "步长", "像素", "速度"}},
    };
    return cases;
}

// The shipped model with port 0 on the shipped protocol, as a project made
// in the program has them.
void PrepareProject(CKQ820Project& project)
{
    if (!GetEditorState().HardwareInfo().LoadById(kShippedModel))
        qFatal("model missing");
    project.m_Com[kPort].m_bEnable = 1;
    project.m_Com[kPort].m_nPlcId = kShippedProtocol;
    if (!LoadPortPLCConfig(kPort, true, kShippedProtocol))
        qFatal("protocol missing");
}

// The combo with the item id that belongs to the page itself, not to a pane
// in it; null when there is none.
const QWidget* OwnCombo(CPropPage& page, int id)
{
    for (QComboBox* combo : page.findChildren<QComboBox*>()) {
        if (combo->property("kqId").toInt() != id)
            continue;
        QWidget* owner = combo->parentWidget();
        while (owner && !qobject_cast<CPropPage*>(owner))
            owner = owner->parentWidget();
        if (owner == &page)
            return combo;
    }
    return nullptr;
}

} // namespace

class EnglishElementPagesTest : public QObject {
    Q_OBJECT

private slots:
    void Pages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("english");
        for (const bool english : {true, false})
            for (size_t i = 0; i < Cases().size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(english ? QStringLiteral("English") : QStringLiteral("Chinese"),
                                                                    QString::fromLatin1(Cases()[i].name))))
                    << static_cast<int>(i) << english;
    }

    void Pages()
    {
        QFETCH(int, index);
        QFETCH(bool, english);
        const PageCase& c = Cases()[static_cast<size_t>(index)];
        std::optional<ScopedEnglishSet> set;
        if (english) {
            set.emplace(); // before the view builds its pages
            QVERIFY(set->IsLoaded());
        }
        std::unique_ptr<CGraphElement> element = c.make();
        CGraphElement* shown = element.get();
        PageInView fixture(std::move(element), c.rect, [&](CKQ820Project& project) {
            PrepareProject(project);
            GetEditorState().g_pCurrentProject = &project;
            if (c.setup)
                c.setup(*shown);
        });
        CPropPage* page = fixture.ShowPage<CPropPage>();
        QVERIFY(page);
        const QString screenshot =
            QStringLiteral("%1-%2").arg(english ? QStringLiteral("English") : QStringLiteral("Chinese"),
                                        QString::fromLatin1(c.name));
        QVERIFY(!SaveScreenshot(*page, screenshot).isEmpty());
        // The page's layout fits the area the view gives it, so nothing in it
        // is squeezed below its size.
        const QSize needed = page->minimumSizeHint();
        QVERIFY2(needed.width() <= page->width() && needed.height() <= page->height(),
                 qPrintable(QStringLiteral("needs %1 x %2 in %3 x %4")
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(page->width())
                                .arg(page->height())));
        const QStringList clipped = ClippedTexts(*page);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
        if (english) {
            QList<const QWidget*> data;
            for (const int id : c.data) {
                data << OwnCombo(*page, id);
                QVERIFY(data.back());
            }
            const QStringList chinese = CjkTexts(*page, data);
            QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QStringLiteral("; "))));
        } else {
            const QStringList shownTexts = ShownTexts(*page);
            QStringList missing;
            for (const QString& caption : c.chinese)
                if (!shownTexts.contains(caption))
                    missing << caption;
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(EnglishElementPagesTest)
#include "EnglishElementPagesTest.moc"
