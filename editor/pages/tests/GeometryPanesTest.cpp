// The position, size and focus panes on a 192 x 64 display: what loading
// does to an element, and what each field does as the user types and leaves.
#include "BarGE.h"
#include "BarGEPage.h"
#include "EditorTestSupport.h"
#include "EventListGE.h"
#include "EventListGEPage.h"
#include "FocusPage.h"
#include "FunckeyGE.h"
#include "FunckeyGEPage.h"
#include "LedGE.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "PageControls.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "PositionPage.h"
#include "QtText.h"
#include "SizePage.h"
#include "TrendGE.h"
#include "TrendGEPage.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QAbstractSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>
#include <QtTest>

// QtTest keeps the values of a data row as QVariants, so CRect must be a known metatype before
// addColumn<CRect> and QFETCH can use it.
Q_DECLARE_METATYPE(CRect)

namespace {

// Finds a numeric field by its control id. A missing id, or a control of another class, ends the
// run through qFatal, so callers may use the reference without a check of their own.
CNumEdit& Field(QWidget& pane, int id)
{
    auto* edit = qobject_cast<CNumEdit*>(GetDlgItem(&pane, id));
    if (!edit)
        qFatal("no numeric field %d", id);
    return *edit;
}

// Where the upper or the lower arrow is.
QPoint ArrowCentre(CNumSpin& spin, bool up)
{
    // The option describes the spin box as the style would draw it. Both arrows are named as
    // present and enabled whatever the current value is, so the geometry is the same at the end of
    // a range.
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.buttonSymbols = spin.buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin.hasFrame();
    // The style decides where the arrows lie, so the point is asked from it instead of being
    // computed from the widget's size. It depends on the current size, so the widget must be laid
    // out before a click is aimed.
    return spin.style()
        ->subControlRect(QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, &spin)
        .center();
}

// The user clicks the upper or the lower arrow.
void ClickArrow(CNumSpin& spin, bool up)
{
    QTest::mouseClick(&spin, Qt::LeftButton, Qt::NoModifier, ArrowCentre(spin, up));
}

// The user replaces the field's text with `typed` (empty: erases it).
void Retype(CNumEdit& field, const QString& typed)
{
    // The selection makes the first key replace the old text. The rest arrive one by one, so a
    // pane that acts on keystrokes sees each prefix: "30" passes through "3". Erasing needs a real
    // Backspace, because keyClicks with an empty string sends no key.
    field.selectAll();
    if (typed.isEmpty())
        QTest::keyClick(&field, Qt::Key_Backspace);
    else
        QTest::keyClicks(&field, typed);
}

} // namespace

// QtTest runs the private slots as tests, feeding each one that has a matching _data slot row by
// row. The tests build their own fixture, load an element into a pane or page, act on the fields
// as a user would, and then compare the element, the field text and the recorded host, view and
// user messages. A failed QCOMPARE or QVERIFY returns from the function it stands in, so later
// steps may rely on earlier ones.
class GeometryPanesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, so the locale is in place when the range
    // messages are compared word for word.
    void initTestCase() { ApplyTestLocale(); }

    void PositionLoadKeepsTheElementOnTheDisplay_data()
    {
        // The largest place is the display less the element's size: a lamp of 40 x 16 gives 192 -
        // 40 = 152 and 64 - 16 = 48. A place outside the range is expected to become that maximum,
        // for a top of -4 as well as for a left of 170.
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("maxLeft");
        QTest::addColumn<int>("maxTop");
        QTest::newRow("inside") << CRect{10, 10, 50, 26} << 10 << 10 << 152 << 48;
        QTest::newRow("left 170, 40 wide") << CRect{170, 10, 210, 26} << 152 << 10 << 152 << 48;
        QTest::newRow("negative top") << CRect{10, -4, 50, 12} << 10 << 48 << 152 << 48;
        QTest::newRow("at the corner") << CRect{152, 48, 192, 64} << 152 << 48 << 152 << 48;
    }
    void PositionLoadKeepsTheElementOnTheDisplay()
    {
        QFETCH(CRect, rect);
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, maxLeft);
        QFETCH(int, maxTop);
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), rect);
        CPositionPage pane;
        const QString changes = fixture.ChangesMadeBy([&] { pane.SetElement(led); });
        // Whether a change is due follows from the row itself: only a place that differs from the
        // stored one may reach the host and mark the document as modified. The two rows that
        // already fit must leave no trace.
        const bool moved = left != rect.left || top != rect.top;
        if (moved) {
            QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
            QVERIFY(fixture.Document().IsModified());
        } else {
            QCOMPARE(changes, QString());
        }
        QCOMPARE(led->GetLeft(), left);
        QCOMPARE(led->GetTop(), top);
        // Loading corrects the place by moving the element; its width has to survive, even for the
        // lamp that stuck out at the right.
        QCOMPARE(led->GetWidth(), rect.Width());
        CNumEdit& x = Field(pane, CPositionPage::IDC_LEFT);
        CNumEdit& y = Field(pane, CPositionPage::IDC_TOP);
        QCOMPARE(x.text(), QString::number(left));
        QCOMPARE(y.text(), QString::number(top));
        QCOMPARE(x.GetRange().minimum, 0);
        QCOMPARE(x.GetRange().maximum, maxLeft);
        QCOMPARE(y.GetRange().maximum, maxTop);
    }

    void PositionMovesOnEveryKeystroke()
    {
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 50, 26});
        CPositionPage pane;
        // At 10, 10 the lamp fits, so loading is no edit. This makes sure that the changes counted
        // below come from the typing alone.
        QCOMPARE(fixture.ChangesMadeBy([&] { pane.SetElement(led); }), QString());
        CNumEdit& x = Field(pane, CPositionPage::IDC_LEFT);

        // Emptied: the element is at 0 at once, the field shows 0 once left.
        Retype(x, QString());
        QCOMPARE(led->GetLeft(), 0);
        QCOMPARE(x.text(), QString());
        // While the field has the focus its text stays empty although the lamp is already at 0.
        // Leaving fills in the 0 but must not add a second change, hence the single record below.
        LeaveField(x);
        QCOMPARE(x.text(), QStringLiteral("0"));
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});

        fixture.ClearRecords();
        x.selectAll();
        std::vector<int> lefts;
        // The position is read after each key, because comparing just the final 120 would also
        // pass for a pane that waits until the field is left.
        for (const char key : std::string("120")) {
            QTest::keyClick(&x, key);
            lefts.push_back(led->GetLeft());
        }
        QCOMPARE(lefts, (std::vector<int>{1, 12, 120}));
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{3});
        // The last keystroke took the lamp from 12 to 120: the document damages
        // both places; the pane repaints nothing itself.
        QCOMPARE(WrongElementChange(fixture.Host().m_Changes.back(), WM_ELEMENT_CHANGED, &fixture.Screen(), led,
                                    {12, 10, 52, 26}, {120, 10, 160, 26}),
                 QString());
        QVERIFY(fixture.View().m_Messages.empty());

        // Beyond the range: refused with the range message, nothing moves.
        fixture.ClearRecords();
        // A further 0 would make 1200, above the 152 that a lamp 40 wide allows. The key is
        // rejected before it reaches the text, so the field still shows 120.
        QTest::keyClick(&x, '0');
        QCOMPARE(x.text(), QStringLiteral("120"));
        QCOMPARE(led->GetLeft(), 120);
        QCOMPARE(MessageTexts(fixture), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-152 )")});
        QVERIFY(fixture.Host().m_Changes.empty());

        // The top's arrow steps and moves, but not past the bottom.
        fixture.ClearRecords();
        auto* spin = qobject_cast<QAbstractSpinBox*>(GetDlgItem(&pane, CPositionPage::IDC_TOP_SPIN));
        QVERIFY(spin);
        // Forty steps are asked for, but from 10 to 48 there are 38. The last two must neither
        // move the lamp nor record a change, which the count below shows.
        for (int i = 0; i < 40; ++i)
            spin->stepUp();
        QCOMPARE(led->GetTop(), 48);
        QCOMPARE(fixture.Host().m_Changes.size(), size_t{38});
        QVERIFY(!ShowAndScreenshot(pane, QStringLiteral("PositionPane")).isEmpty());
    }

    void PositionWithoutElementIgnoresTyping()
    {
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 50, 26});
        CPositionPage pane;
        pane.SetElement(led);
        // The element stays in the document after the pane lets go of it, so a pane that still
        // held the pointer would move the lamp and be caught here.
        pane.ClearElement();
        fixture.ClearRecords();
        QTest::keyClicks(&Field(pane, CPositionPage::IDC_LEFT), QStringLiteral("5"));
        QCOMPARE(led->GetLeft(), 10);
        QVERIFY(!fixture.Document().IsModified());
    }

    // The middle button's paste of X11's primary selection is checked as
    // typed: "9999" behind the 10 in X would be 109999, beyond 0..152, and is
    // refused with the range message while the lamp stays; "2" moves it.
    void PositionRefusesAnOutOfRangeMiddleButtonPaste()
    {
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 50, 26});
        CPositionPage pane;
        pane.SetElement(led);
        CNumEdit& x = Field(pane, CPositionPage::IDC_LEFT);
        fixture.ClearRecords();
        PasteWithMiddleButton(x, QStringLiteral("9999"));
        QCOMPARE(x.text(), QStringLiteral("10"));
        QCOMPARE(led->GetLeft(), 10);
        QCOMPARE(MessageTexts(fixture), QStringList{QStringLiteral("输入越界,可输入范围 ( 0-152 )")});
        QVERIFY(fixture.Host().m_Changes.empty());
        QVERIFY(!fixture.Document().IsModified());

        fixture.ClearRecords();
        // The paste lands behind the 10 that the refused one left in place, giving 102, which is
        // within 152. It reaches the lamp as one change.
        PasteWithMiddleButton(x, QStringLiteral("2"));
        QCOMPARE(x.text(), QStringLiteral("102"));
        QCOMPARE(led->GetLeft(), 102);
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
    }

    void SizeActsWhenAFieldIsLeft_data()
    {
        // The lamp starts at 100, 10 with a size of 40 x 16. An emptied field falls back to the
        // minimum 8, whereas a typed 3 is rejected and the stored 40 returns. 92 is the widest
        // that fits, 192 - 100.
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("toldHost");
        const int w = CSizePage::IDC_WIDTH;
        const int h = CSizePage::IDC_HEIGHT;
        QTest::newRow("width emptied") << w << "" << "8" << 8 << 16 << true;
        QTest::newRow("width below the minimum") << w << "3" << "40" << 40 << 16 << false;
        QTest::newRow("width in range") << w << "50" << "50" << 50 << 16 << true;
        QTest::newRow("width at the display edge") << w << "92" << "92" << 92 << 16 << true;
        QTest::newRow("height emptied") << h << "" << "8" << 40 << 8 << true;
        QTest::newRow("height in range") << h << "54" << "54" << 40 << 54 << true;
    }
    void SizeActsWhenAFieldIsLeft()
    {
        QFETCH(int, id);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, toldHost);
        // The host is declared after the fixture and so is destroyed first, taking the pane it
        // owns with it. The pane is therefore gone before the document and the lamp it points to.
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {100, 10, 140, 26});
        RecordingHostPage host;
        // The pane is made a child of the host because the host is where its size message is
        // expected; the recording page stands in for the property page around it.
        auto* pane = new CSizePage(&host);
        (new QVBoxLayout(&host))->addWidget(pane);
        // The minimums are given before the element is loaded, so the ranges checked next start at
        // 8. Their upper ends are the room from the lamp's corner: 192 - 100 = 92 and 64 - 10 =
        // 54.
        pane->SetMinWidth(8);
        pane->SetMinHeight(8);
        QCOMPARE(fixture.ChangesMadeBy([&] { pane->SetElement(led); }), QString());
        QCOMPARE(pane->GetWidthRange(), (PaneRange{8, 92}));
        QCOMPARE(pane->GetHeightRange(), (PaneRange{8, 54}));

        CNumEdit& field = Field(*pane, id);
        Retype(field, typed);
        // Half-typed: nothing happens until the field is left.
        QCOMPARE(led->GetWidth(), 40);
        QCOMPARE(led->GetHeight(), 16);
        QVERIFY(fixture.Host().m_Changes.empty());
        LeaveField(field);
        QCOMPARE(field.text(), shown);
        QCOMPARE(led->GetWidth(), width);
        QCOMPARE(led->GetHeight(), height);
        QCOMPARE(led->GetLeft(), 100);
        const bool changed = width != 40 || height != 16;
        QCOMPARE(ChangeKinds(fixture.Host()),
                 changed ? std::vector<unsigned>{WM_ELEMENT_RESIZED} : std::vector<unsigned>{});
        QCOMPARE(fixture.Document().IsModified(), changed);
        // The message carries the width even when the height was edited: the row that types 54
        // into the height still expects 40 here.
        const std::vector<SentMessage> toHost{{WM_ELEMENT_SIZE_DRAGGED, static_cast<WPARAM>(width), 0}};
        QCOMPARE(host.m_Messages, toldHost ? toHost : std::vector<SentMessage>{});
        // The pane sends the view nothing: the document's resize has the
        // view refresh the pages and repaint the lamp's old and new area.
        QVERIFY(fixture.View().m_Messages.empty());
        if (changed)
            QCOMPARE(WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_RESIZED, &fixture.Screen(), led,
                                        {100, 10, 140, 26}, {100, 10, 100 + width, 10 + height}),
                     QString());
        QVERIFY(fixture.Messages().Records().empty());
        QVERIFY(!ShowAndScreenshot(host, QStringLiteral("SizePane")).isEmpty());
    }

    // A stored size below the pane's minimum (an 8-pixel high element
    // whose page asks for 16) shows as stored; focused and left untouched,
    // or stepped down, it stays; a value the user types is checked.
    void SizeBelowTheMinimumShowsAndStaysAsStored()
    {
        // The lamp is 40 x 8 while the pane asks for at least 16 in both directions, so the height
        // alone lies below its range.
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {100, 10, 140, 18});
        RecordingHostPage host;
        auto* pane = new CSizePage(&host);
        (new QVBoxLayout(&host))->addWidget(pane);
        pane->SetMinWidth(16);
        pane->SetMinHeight(16);
        QCOMPARE(fixture.ChangesMadeBy([&] { pane->SetElement(led); }), QString());
        CNumEdit& height = Field(*pane, CSizePage::IDC_HEIGHT);
        QCOMPARE(height.text(), QStringLiteral("8"));
        // The arrow click further down is aimed by the spin box's real geometry, which the layout
        // settles when the window is shown.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        LeaveField(height);
        height.EndEdit();
        ClickArrow(PageControl<CNumSpin>(*pane, CSizePage::IDC_HEIGHT_SPIN), false);
        QCOMPARE(height.text(), QStringLiteral("8"));
        QCOMPARE(led->GetRect(), (CRect{100, 10, 140, 18}));
        QVERIFY(fixture.Host().m_Changes.empty());
        QVERIFY(!fixture.Document().IsModified());
        QVERIFY(fixture.Messages().Records().empty());
        // Typed below the minimum: the stored height comes back.
        Retype(height, QStringLiteral("9"));
        LeaveField(height);
        QCOMPARE(height.text(), QStringLiteral("8"));
        QCOMPARE(led->GetHeight(), 8);
        // Typed in range: taken.
        Retype(height, QStringLiteral("20"));
        LeaveField(height);
        QCOMPARE(led->GetHeight(), 20);
        QCOMPARE(height.text(), QStringLiteral("20"));
    }

    void SizeLoadShrinksAnElementPastTheEdge()
    {
        // The lamp is 150 x 30 at 100, 40, where the room is 92 x 24. Unlike the position pane,
        // which moves an element to make it fit, this one keeps the corner and cuts the size. Both
        // directions are cut in a single resize.
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {100, 40, 250, 70});
        CSizePage pane;
        pane.SetMinWidth(16);
        pane.SetMinHeight(16);
        pane.SetElement(led);
        QCOMPARE(led->GetRect(), (CRect{100, 40, 192, 64}));
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_RESIZED});
        QCOMPARE(Field(pane, CSizePage::IDC_WIDTH).text(), QStringLiteral("92"));
        QCOMPARE(Field(pane, CSizePage::IDC_HEIGHT).text(), QStringLiteral("24"));
    }

    // A pane's ranges follow an edit made elsewhere on the page, in the
    // view as the user meets it: a new size limits the place, a new place
    // the focus size, a new focus size the place. The new maximum is
    // offered and typing it is taken.
    void RangesFollowEditsMadeElsewhere_data()
    {
        // Each maximum is what the edit leaves of the display. A list narrowed to 96 may start at
        // up to 192 - 96 = 96; a key moved to X 150 may be 192 - 150 = 42 wide; a key made 50 high
        // may start at up to 64 - 50 = 14. The control ids are cast because the columns hold plain
        // ints.
        QTest::addColumn<bool>("focusKey"); // else an event list
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("maximum");
        const CRect list{0, 0, 192, 64};
        const CRect key{0, 10, 20, 26};
        QTest::newRow("width on the page -> X") << false << list << int(CSizePage::IDC_WIDTH) << "96"
                                                << int(CPositionPage::IDC_LEFT) << 96;
        QTest::newRow("height on the page -> Y") << false << list << int(CSizePage::IDC_HEIGHT) << "40"
                                                 << int(CPositionPage::IDC_TOP) << 24;
        QTest::newRow("X -> focus width") << true << key << int(CPositionPage::IDC_LEFT) << "150"
                                          << int(CFocusPage::IDC_WIDTH) << 42;
        QTest::newRow("Y -> focus height") << true << key << int(CPositionPage::IDC_TOP) << "30"
                                           << int(CFocusPage::IDC_HEIGHT) << 34;
        QTest::newRow("focus width -> X") << true << key << int(CFocusPage::IDC_WIDTH) << "40"
                                          << int(CPositionPage::IDC_LEFT) << 152;
        QTest::newRow("focus height -> Y") << true << key << int(CFocusPage::IDC_HEIGHT) << "50"
                                           << int(CPositionPage::IDC_TOP) << 14;
    }
    // Edits one field, then checks a field of another pane on the same page. That second field
    // must have been reloaded by the edit, as the test itself never asks for a reload.
    void RangesFollowEditsMadeElsewhere()
    {
        QFETCH(bool, focusKey);
        QFETCH(CRect, rect);
        QFETCH(int, edited);
        QFETCH(QString, typed);
        QFETCH(int, checked);
        QFETCH(int, maximum);
        std::unique_ptr<CGraphElement> element;
        if (focusKey) {
            auto key = std::make_unique<CFunckeyGE>();
            key->SetKeyCode(kFocusKeyCode);
            element = std::move(key);
        } else {
            element = std::make_unique<CEventListGE>();
        }
        // The fixture takes over the element, so from here on it is reached through
        // fixture.Element() and the local pointer is empty.
        PageInView fixture(std::move(element), rect);
        // The key list sits in the editor's shared state and is filled before the page is shown,
        // so that the page finds an entry for the code the element holds.
        GetEditorState().HardwareInfo().m_Keys = {{kNoKeyCode, u"无"}, {kFocusKeyCode, u"焦点"}};
        // The casts give both branches the common base type, which the conditional operator needs,
        // since neither page type converts to the other.
        CPropPage* page = focusKey ? static_cast<CPropPage*>(fixture.ShowPage<CFunckeyGEPage>())
                                   : static_cast<CPropPage*>(fixture.ShowPage<CEventListGEPage>());
        QVERIFY(page);
        QCOMPARE(fixture.StoredChange(), QString());
        CNumEdit& field = PageControl<CNumEdit>(*page, edited);
        field.setFocus();
        Retype(field, typed);
        LeaveField(field);
        QCOMPARE(field.text(), typed);

        CNumEdit& other = PageControl<CNumEdit>(*page, checked);
        QCOMPARE(other.GetRange().maximum, maximum);
        other.setFocus();
        // Reading the range alone would not show that it is enforced as offered, so the maximum is
        // typed as well and then looked up in the element.
        Retype(other, QString::number(maximum));
        LeaveField(other);
        QCOMPARE(other.text(), QString::number(maximum));
        const CRect now = fixture.Element()->GetRect();
        const int value = checked == CPositionPage::IDC_LEFT  ? now.left
                          : checked == CPositionPage::IDC_TOP ? now.top
                          : checked == CFocusPage::IDC_WIDTH  ? now.Width()
                                                              : now.Height();
        QCOMPARE(value, maximum);
        // Typing the maximum must bring the element exactly to the edge: X 152 with a width of 40
        // ends at 192.
        QVERIFY(now.right <= 192 && now.bottom <= 64);
    }

    // Enter applies a width or height as leaving the field does.
    void EnterAppliesTheSize()
    {
        PageTestFixture fixture;
        CLedGE* led = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 50, 26});
        CSizePage pane;
        pane.SetMinWidth(4);
        pane.SetMinHeight(8);
        pane.SetElement(led);
        // The rows build on each other: the second expects the right edge at 70, which the first
        // set by typing 60 at X 10. Swapping them would break both.
        for (const auto& [id, typed, rect] : {std::tuple{int(CSizePage::IDC_WIDTH), "60", CRect{10, 10, 70, 26}},
                                              std::tuple{int(CSizePage::IDC_HEIGHT), "30", CRect{10, 10, 70, 40}}}) {
            CNumEdit& field = Field(pane, id);
            Retype(field, QString::fromLatin1(typed));
            // The field keeps the focus and the element is compared straight after the key, so the
            // size cannot have come from leaving the field.
            QTest::keyClick(&field, Qt::Key_Return);
            QCOMPARE(led->GetRect(), rect);
        }
    }

    // Each click on an arrow of the size pane resizes the element at once,
    // in the view as the user meets it: the canvas, the field and the
    // position's range follow; a step past the pane's range changes nothing.
    void SizeArrowsResizeAtOnce_data()
    {
        // Two rows meet a limit between the clicks. The bar at X 170 is 21 wide and may grow to
        // 192 - 170 = 22, so its second click does nothing; the bar 9 high shrinks to 8 and stays
        // there.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<bool>("width");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("sizes"); // after each of two clicks
        QTest::newRow("bar, width up") << "bar" << CRect{10, 10, 26, 42} << true << true << QList<int>{17, 18};
        QTest::newRow("bar, height down") << "bar" << CRect{10, 10, 26, 42} << false << false << QList<int>{31, 30};
        QTest::newRow("bar at the display's right edge") << "bar" << CRect{170, 10, 191, 42} << true << true
                                                         << QList<int>{22, 22};
        QTest::newRow("bar at its least height") << "bar" << CRect{10, 10, 26, 19} << false << false
                                                 << QList<int>{8, 8};
        QTest::newRow("trend, width down") << "trend" << CRect{0, 0, 96, 48} << true << false << QList<int>{95, 94};
        QTest::newRow("trend, height up") << "trend" << CRect{0, 0, 96, 48} << false << true << QList<int>{49, 50};
        QTest::newRow("event list, width up") << "event list" << CRect{0, 0, 120, 40} << true << true
                                              << QList<int>{121, 122};
        QTest::newRow("event list, height down") << "event list" << CRect{0, 0, 120, 40} << false << false
                                                 << QList<int>{39, 38};
    }
    void SizeArrowsResizeAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(CRect, rect);
        QFETCH(bool, width);
        QFETCH(bool, up);
        QFETCH(QList<int>, sizes);
        std::unique_ptr<CGraphElement> element;
        if (kind == QLatin1String("bar"))
            element = std::make_unique<CBarGE>();
        else if (kind == QLatin1String("trend"))
            element = std::make_unique<CTrendGE>();
        else
            element = std::make_unique<CEventListGE>();
        PageInView fixture(std::move(element), rect);
        CPropPage* page = kind == QLatin1String("bar")     ? static_cast<CPropPage*>(fixture.ShowPage<CBarGEPage>())
                          : kind == QLatin1String("trend") ? static_cast<CPropPage*>(fixture.ShowPage<CTrendGEPage>())
                                                           : static_cast<CPropPage*>(fixture.ShowPage<CEventListGEPage>());
        QVERIFY(page);
        QCOMPARE(fixture.StoredChange(), QString());
        CGraphElement* shown = fixture.Element();
        const int fieldId = width ? CSizePage::IDC_WIDTH : CSizePage::IDC_HEIGHT;
        CNumSpin& arrows = PageControl<CNumSpin>(*page, width ? CSizePage::IDC_WIDTH_SPIN : CSizePage::IDC_HEIGHT_SPIN);
        const int before = width ? rect.Width() : rect.Height();
        int previous = before;
        // The picture and the size before each click are kept together and both move on at the end
        // of the loop, so a click is compared with the one before it and not with the start.
        QImage canvas = fixture.Canvas();
        for (const int size : sizes) {
            ClickArrow(arrows, up);
            QCOMPARE(width ? shown->GetWidth() : shown->GetHeight(), size);
            QCOMPARE(PageControl<CNumEdit>(*page, fieldId).text(), QString::number(size));
            const int positionId = width ? CPositionPage::IDC_LEFT : CPositionPage::IDC_TOP;
            const int positionMaximum = PageControl<CNumEdit>(*page, positionId).GetRange().maximum;
            // The position pane has to follow at once: a bar widened from 16 to 17 lowers the
            // largest X from 176 to 175.
            QCOMPARE(positionMaximum, (width ? 192 : 64) - size);
            const QImage now = fixture.Canvas();
            // The canvas must differ exactly when the size does. This catches a resize that is not
            // repainted as well as a refused step that still alters the picture.
            QCOMPARE(now != canvas, size != previous);
            canvas = now;
            previous = size;
        }
        QCOMPARE(fixture.Document().IsModified(), sizes.back() != before);
        // Leaving the field afterwards brings no other size.
        CNumEdit& field = PageControl<CNumEdit>(*page, fieldId);
        field.setFocus();
        LeaveField(field);
        QCOMPARE(width ? shown->GetWidth() : shown->GetHeight(), sizes.back());
        // Stepping one direction must leave the other and the corner alone.
        QCOMPARE(width ? shown->GetHeight() : shown->GetWidth(), width ? rect.Height() : rect.Width());
        QCOMPARE(shown->GetLeft(), rect.left);
        QCOMPARE(shown->GetTop(), rect.top);
    }

    // An arrow held down keeps stepping, each step an edit that reloads
    // the panes: the reload leaves the arrow's repeat running.
    void HeldArrowKeepsStepping_data()
    {
        QTest::addColumn<int>("spinId");
        QTest::addColumn<int>("fieldId");
        QTest::addColumn<int>("start");
        QTest::newRow("width") << int(CSizePage::IDC_WIDTH_SPIN) << int(CSizePage::IDC_WIDTH) << 16;
        QTest::newRow("X") << int(CPositionPage::IDC_LEFT_SPIN) << int(CPositionPage::IDC_LEFT) << 10;
    }
    void HeldArrowKeepsStepping()
    {
        // The press is sent without a release, and the wait lets the event loop run the arrow's
        // repeat timer. If a reload reset that timer, the value would stop after the first step.
        QFETCH(int, spinId);
        QFETCH(int, fieldId);
        QFETCH(int, start);
        PageInView fixture(std::make_unique<CBarGE>(), {10, 10, 26, 42});
        CBarGEPage* page = fixture.ShowPage<CBarGEPage>();
        QVERIFY(page);
        CNumSpin& arrows = PageControl<CNumSpin>(*page, spinId);
        QTest::mousePress(&arrows, Qt::LeftButton, Qt::NoModifier, ArrowCentre(arrows, true));
        QTest::qWait(1500);
        // The button is released before the value is read, so no further step can come between
        // reading the element and comparing the field.
        QTest::mouseRelease(&arrows, Qt::LeftButton, Qt::NoModifier, ArrowCentre(arrows, true));
        const CRect now = fixture.Element()->GetRect();
        const int value = fieldId == CSizePage::IDC_WIDTH ? now.Width() : now.left;
        // The first step at the press, more after the repeat's delay.
        QVERIFY2(value >= start + 3, qPrintable(QString::number(value)));
        QCOMPARE(PageControl<CNumEdit>(*page, fieldId).text(), QString::number(value));
    }

    // A value the field cannot show is shown as the field's default, and
    // filling the field writes nothing back.
    void LoadingWritesNothingBack()
    {
        PageTestFixture fixture;
        CFunckeyGE* key = fixture.AddElement(std::make_unique<CFunckeyGE>(), {10, 10, 42, 26});
        key->SetKeyCode(kFocusKeyCode);
        // An order of 0 lies below what the pane shows, so the field falls back to 1 while the key
        // keeps its 0.
        key->SetFocusOrder(0);
        CFocusPage focus;
        QCOMPARE(fixture.ChangesMadeBy([&] { focus.SetElement(key); }), QString());
        QCOMPARE(Field(focus, CFocusPage::IDC_ORDER).text(), QStringLiteral("1"));
        QCOMPARE(key->GetFocusOrder(), 0);

        // At 200 wide the lamp exceeds the display, and 192 - 200 leaves no valid X at all. The
        // field shows 0, but the lamp is not moved from 10.
        CLedGE* wide = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 210, 26});
        CPositionPage position;
        QCOMPARE(fixture.ChangesMadeBy([&] { position.SetElement(wide); }), QString());
        QCOMPARE(Field(position, CPositionPage::IDC_LEFT).text(), QStringLiteral("0"));
        QCOMPARE(wide->GetLeft(), 10);
    }

    void FocusWritesEveryChange()
    {
        PageTestFixture fixture;
        CFunckeyGE* key = fixture.AddElement(std::make_unique<CFunckeyGE>(), {10, 10, 42, 26});
        key->SetKeyCode(kFocusKeyCode);
        key->SetFocusOrder(3);
        CFocusPage pane;
        QCOMPARE(fixture.ChangesMadeBy([&] { pane.SetElement(key); }), QString());
        CNumEdit& order = Field(pane, CFocusPage::IDC_ORDER);
        CNumEdit& width = Field(pane, CFocusPage::IDC_WIDTH);
        QCOMPARE(order.text(), QStringLiteral("3"));
        QCOMPARE(order.GetRange().maximum, 65535);
        QCOMPARE(width.GetRange().minimum, 4);
        // The room to the display's edges from the key at 10, 10.
        QCOMPARE(width.GetRange().maximum, 182);
        QCOMPARE(Field(pane, CFocusPage::IDC_HEIGHT).GetRange().maximum, 54);

        // 0 is stored while the field has the focus; leaving makes it 1.
        Retype(order, QStringLiteral("0"));
        QCOMPARE(key->GetFocusOrder(), 0);
        LeaveField(order);
        QCOMPARE(order.text(), QStringLiteral("1"));
        QCOMPARE(key->GetFocusOrder(), 1);
        // An empty field gives the minimum at once.
        Retype(order, QStringLiteral("7"));
        QCOMPARE(key->GetFocusOrder(), 7);
        Retype(order, QString());
        QCOMPARE(key->GetFocusOrder(), 1);
        QCOMPARE(order.text(), QString());

        fixture.ClearRecords();
        Retype(width, QStringLiteral("30"));
        QCOMPARE(key->GetWidth(), 30);
        // "30" is typed as two keys, and each is a change of its own. The focus pane's size edits
        // arrive as WM_ELEMENT_CHANGED, not as the WM_ELEMENT_RESIZED that the size pane causes.
        QCOMPARE(ChangeKinds(fixture.Host()), (std::vector<unsigned>{WM_ELEMENT_CHANGED, WM_ELEMENT_CHANGED}));
        Retype(width, QString());
        QCOMPARE(key->GetWidth(), 4);
        QVERIFY(!ShowAndScreenshot(pane, QStringLiteral("FocusPane")).isEmpty());
    }

    // The focus pane's width and height reach only the display's edges from
    // the key's place: a larger number is refused as it is typed, so the key
    // never sticks out of the display.
    void FocusSizeKeepsTheKeyOnTheDisplay_data()
    {
        // The limits are the distances from the key's corner to the edges: at 150, 40 they are 192
        // - 150 = 42 and 64 - 40 = 24. The key's present size does not enter into them.
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");
        QTest::newRow("at 150, 40") << CRect{150, 40, 182, 56} << 42 << 24;
        QTest::newRow("at the origin") << CRect{0, 0, 32, 16} << 192 << 64;
        QTest::newRow("at the corner") << CRect{184, 56, 192, 64} << 8 << 8;
    }
    void FocusSizeKeepsTheKeyOnTheDisplay()
    {
        QFETCH(CRect, rect);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        PageTestFixture fixture;
        CFunckeyGE* key = fixture.AddElement(std::make_unique<CFunckeyGE>(), rect);
        key->SetKeyCode(kFocusKeyCode);
        CFocusPage pane;
        QCOMPARE(fixture.ChangesMadeBy([&] { pane.SetElement(key); }), QString());
        CNumEdit& width = Field(pane, CFocusPage::IDC_WIDTH);
        CNumEdit& height = Field(pane, CFocusPage::IDC_HEIGHT);
        QCOMPARE(width.GetRange().minimum, int64_t{4});
        QCOMPARE(width.GetRange().maximum, int64_t{maxWidth});
        QCOMPARE(height.GetRange().maximum, int64_t{maxHeight});

        // With both maximums typed, the key's right and bottom edges must meet the display's edges
        // exactly.
        Retype(width, QString::number(maxWidth));
        Retype(height, QString::number(maxHeight));
        QCOMPARE(key->GetRect().right, 192);
        QCOMPARE(key->GetRect().bottom, 64);
        // One more is refused with the range message; the key stays.
        fixture.ClearRecords();
        // For 43 the 4 is accepted and the 3 refused, so one message appears. The accepted digit
        // may already have changed the width, which is why the right edge is checked below and not
        // the old size.
        Retype(width, QString::number(maxWidth + 1));
        QCOMPARE(MessageTexts(fixture).size(), 1);
        QVERIFY(MessageTexts(fixture).front().endsWith(QStringLiteral("( 4-%1 )").arg(maxWidth)));
        QVERIFY(key->GetRect().right <= 192);
        // Moved, the key has another room: the pane reloaded follows it.
        fixture.Document().MoveElementsTo({{key, CPoint{0, 0}}});
        pane.LoadFromElement();
        QCOMPARE(width.GetRange().maximum, int64_t{192});
        QCOMPARE(height.GetRange().maximum, int64_t{64});
    }

private:
    // Converts the recorded messages so that QCOMPARE can compare and print them. It stands
    // outside the private slots, as QtTest would otherwise take it for a test.
    static QStringList MessageTexts(PageTestFixture& fixture)
    {
        QStringList texts;
        for (const CString& text : fixture.Messages().Texts())
            texts << ToQString(text);
        return texts;
    }
};

// Supplies main with the application object that the widgets need. The moc output is included
// afterwards because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GeometryPanesTest)
#include "GeometryPanesTest.moc"
