// The lamp page on a 192 x 64 display: what loading shows and leaves alone,
// what each control writes into the lamp and what it tells, the flash
// controls' visibility, and the lamp as the canvas and the image show it.
#include "AddrPage.h"
#include "CompileDict.h"
#include "ElementBytes.h"
#include "LedGE.h"
#include "LedGEPage.h"
#include "NumEdit.h"
#include "PageControls.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "PositionPage.h"
#include "ViewMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include <functional>

namespace {

// A lamp with every setting away from its default.
std::unique_ptr<CLedGE> FlashingLamp()
{
    auto lamp = std::make_unique<CLedGE>();
    lamp->m_Shape = kLedSquare;
    // Index 3 is the size shown as 24, so the tests place this lamp in a 24 x 24 rectangle such as
    // {20, 10, 44, 34}.
    lamp->SetSizeIndex(3);
    lamp->m_bNegative = 1;
    lamp->m_bFlash = 1;
    lamp->m_FlashMode = kLedFlashWhileOn;
    lamp->m_FlashPeriod = 25;
    return lamp;
}

// Acts like a user's choice: setCurrentIndex does not emit activated, so the signal follows by
// hand, even when the index stays the same. The test that repeats a choice depends on that.
void Choose(QComboBox& combo, int index)
{
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// The flash controls in template order: mode, "周期:", period, "x100mS".
std::vector<QWidget*> FlashControls(QWidget& page)
{
    // The pointers belong to the page and must not be kept longer than it lives.
    return {&PageControl<QComboBox>(page, CLedGEPage::IDC_FLASH_MODE),
            &PageControl<QLabel>(page, CLedGEPage::IDC_PERIOD_LABEL),
            &PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD),
            &PageControl<QLabel>(page, CLedGEPage::IDC_PERIOD_UNIT)};
}

} // namespace

// The tests build their own fixture, lamp and page and share no members. Most work on a bare page
// with PageTestFixture; those that need the canvas or the view's own handling use PageInView.
class LedGEPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void LoadShowsTheLampAndWritesNothing()
    {
        PageTestFixture fixture;
        // One lamp has its settings away from the defaults and the other has the defaults, so
        // switching between them must visibly change the controls. AddElement takes ownership and
        // returns a plain pointer for the checks.
        CLedGE* lamp = fixture.AddElement(FlashingLamp(), {20, 10, 44, 34});
        CLedGE* plain = fixture.AddElement(std::make_unique<CLedGE>(), {0, 0, 16, 16});
        CLedGEPage page;
        // An empty string means that filling the controls was not taken for an edit and written
        // back.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(lamp); }), QString());
        QCOMPARE(page.GetElement(), lamp);
        QCOMPARE(PageControl<QComboBox>(page, CLedGEPage::IDC_SHAPE).currentText(), QStringLiteral("方形"));
        QCOMPARE(PageControl<QComboBox>(page, CLedGEPage::IDC_SIZE).currentText(), QStringLiteral("24"));
        QVERIFY(PageControl<QCheckBox>(page, CLedGEPage::IDC_NEGATIVE).isChecked());
        QVERIFY(PageControl<QCheckBox>(page, CLedGEPage::IDC_FLASH).isChecked());
        QCOMPARE(PageControl<QComboBox>(page, CLedGEPage::IDC_FLASH_MODE).currentText(),
                 QStringLiteral("状态为1时闪烁"));
        QCOMPARE(PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD).text(), QStringLiteral("25"));
        // The page is never shown in this test, so isHidden is asked: it reports an explicit hide,
        // while isVisible would be false for each control.
        for (QWidget* control : FlashControls(page))
            QVERIFY(!control->isHidden());
        // The embedded panes must follow to the same lamp, the address pane to the address inside
        // it.
        QCOMPARE(page.AddrPane().GetAddr(), &lamp->m_Addr);
        QCOMPARE(page.PositionPane().GetElement(), static_cast<CGraphElement*>(lamp));
        QCOMPARE(PageControl<CNumEdit>(page, CPositionPage::IDC_LEFT).text(), QStringLiteral("20"));

        // Another lamp through the view's attach; then none.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.AttachElement(plain); }), QString());
        QCOMPARE(PageControl<QComboBox>(page, CLedGEPage::IDC_SHAPE).currentText(), QStringLiteral("圆形"));
        QVERIFY(!PageControl<QCheckBox>(page, CLedGEPage::IDC_FLASH).isChecked());
        for (QWidget* control : FlashControls(page))
            QVERIFY(control->isHidden());
        QCOMPARE(fixture.ChangesMadeBy([&] { page.AttachElement(nullptr); }), QString());
        QCOMPARE(page.GetElement(), static_cast<CLedGE*>(nullptr));
        // Without a lamp the controls write nothing.
        QCOMPARE(fixture.ChangesMadeBy([&] {
            // Index 1 is the square shape, so a write would be noticed.
            Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_SHAPE), 1);
            Click(PageControl<QCheckBox>(page, CLedGEPage::IDC_NEGATIVE));
        }),
                 QString());
        // This lamp was attached last, so it is the one a leftover pointer would have changed.
        QCOMPARE(plain->m_Shape, int(kLedRound));
    }

    void SizeResizesTheLampAndTheRoomFollows_data()
    {
        // Rectangles are left, top, right, bottom with the last two exclusive: {10, 10, 26, 26} is
        // 16 x 16. The largest left and top are the display less the lamp: for 32, 192 - 32 = 160
        // and 64 - 32 = 32.
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("index");
        QTest::addColumn<CRect>("after");
        QTest::addColumn<int>("maxLeft");
        QTest::addColumn<int>("maxTop");
        // Size index 4 is 32. The lamp keeps its corner at 10, 10, since 42 lies within both 192
        // and 64.
        QTest::newRow("16 to 32 inside") << CRect{10, 10, 26, 26} << 4 << CRect{10, 10, 42, 42} << 160 << 32;
        // At 170, 40 a 32 lamp would reach 202 and 72, past 192 and 64, so it moves back to 160,
        // 32.
        QTest::newRow("32 at the corner moves back") << CRect{170, 40, 186, 56} << 4 << CRect{160, 32, 192, 64}
                                                      << 160 << 32;
        // Index 0 is 8. A smaller lamp has more room: 192 - 8 = 184 and 64 - 8 = 56.
        QTest::newRow("16 to 8") << CRect{100, 20, 116, 36} << 0 << CRect{100, 20, 108, 28} << 184 << 56;
    }
    void SizeResizesTheLampAndTheRoomFollows()
    {
        QFETCH(CRect, rect);
        QFETCH(int, index);
        QFETCH(CRect, after);
        QFETCH(int, maxLeft);
        QFETCH(int, maxTop);
        PageTestFixture fixture;
        CLedGE* lamp = fixture.AddElement(std::make_unique<CLedGE>(), rect);
        CLedGEPage page;
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(lamp); }), QString());
        Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_SIZE), index);
        QCOMPARE(lamp->GetRect(), after);
        QCOMPARE(lamp->GetSizeIndex(), index);
        QVERIFY(fixture.Document().IsModified());
        // The page sends the view nothing itself; the document tells its one
        // change, which damages the lamp's old area and its new one.
        QVERIFY(fixture.View().m_Messages.empty());
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
        // Compares the change with the rectangles from before and after the edit; an empty string
        // means that it matches.
        QCOMPARE(WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED, &fixture.Screen(), lamp, rect,
                                    after),
                 QString());
        // The position pane must take the new limits at once, or it would allow positions that
        // suit the old size.
        const CNumEdit& left = PageControl<CNumEdit>(page, CPositionPage::IDC_LEFT);
        QCOMPARE(left.GetRange().maximum, int64_t{maxLeft});
        QCOMPARE(PageControl<CNumEdit>(page, CPositionPage::IDC_TOP).GetRange().maximum, int64_t{maxTop});
        // In the corner case the lamp was moved, so the field must now read 160 and not 170.
        QCOMPARE(left.text(), QString::number(after.left));
    }

    void EachControlWritesItsSettingAndTellsOnce()
    {
        // One row for each control: act operates it on a page, done checks the lamp, and resizes
        // says whether the lamp's rectangle is meant to change.
        struct Case {
            const char* label;
            std::function<void(QWidget&)> act;
            std::function<bool(const CLedGE&)> done;
            bool resizes;
        };
        // The functions capture nothing and get the page as an argument, so the same act can run
        // on a new page and be repeated there.
        const Case cases[] = {
            {"shape", [](QWidget& page) { Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_SHAPE), 1); },
             [](const CLedGE& lamp) { return lamp.m_Shape == kLedSquare; }, false},
            {"size", [](QWidget& page) { Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_SIZE), 1); },
             [](const CLedGE& lamp) { return lamp.GetSizeIndex() == 1 && lamp.GetWidth() == 12; }, true},
            {"negative logic",
             [](QWidget& page) {
                 Click(PageControl<QCheckBox>(page, CLedGEPage::IDC_NEGATIVE));
             },
             [](const CLedGE& lamp) { return lamp.m_bNegative == 1; }, false},
            {"flash",
             [](QWidget& page) {
                 Click(PageControl<QCheckBox>(page, CLedGEPage::IDC_FLASH));
             },
             [](const CLedGE& lamp) { return lamp.m_bFlash == 1; }, false},
            {"flash mode", [](QWidget& page) { Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_FLASH_MODE), 1); },
             [](const CLedGE& lamp) { return lamp.m_FlashMode == kLedFlashWhileOn; }, false},
            {"period",
             [](QWidget& page) {
                 // A default lamp does not flash, so this field is hidden here; the keystroke is
                 // sent straight to it. Selecting the text first makes 7 replace the old period
                 // instead of being added to it, and the lamp has the value without the field
                 // being left.
                 auto& period = PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD);
                 period.selectAll();
                 QTest::keyClick(&period, '7');
             },
             [](const CLedGE& lamp) { return lamp.m_FlashPeriod == 7; }, false},
        };
        for (const Case& c : cases) {
            // A new fixture for each case keeps the changes and the modified flag of one control
            // out of the next.
            PageTestFixture fixture;
            CLedGE* lamp = fixture.AddElement(std::make_unique<CLedGE>(), {10, 10, 26, 26});
            CLedGEPage page;
            page.show();
            QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(lamp); }), QString());
            c.act(page);
            QVERIFY2(c.done(*lamp), c.label);
            QVERIFY2(fixture.Document().IsModified(), c.label);
            // Comparing with a list of one element also fails when the page tells its change
            // twice.
            QVERIFY2(ChangeKinds(fixture.Host()) == std::vector<unsigned>{WM_ELEMENT_CHANGED}, c.label);
            QVERIFY2(fixture.Host().m_Changes.front().element == lamp, c.label);
            // The page repaints nothing itself; the document's change covers
            // the lamp's old and new area (they differ only for the size).
            QVERIFY2(ViewMessages(fixture.View()).empty(), c.label);
            QVERIFY2((lamp->GetRect() != CRect{10, 10, 26, 26}) == c.resizes, c.label);
            // The new area is read from the lamp itself; for cases that do not resize it equals
            // the old one.
            const QString wrong = WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED,
                                                     &fixture.Screen(), lamp, {10, 10, 26, 26}, lamp->GetRect());
            QVERIFY2(wrong.isEmpty(), qPrintable(QString::fromUtf8(c.label) + QStringLiteral(": ") + wrong));
            // The same choice again changes nothing and tells nothing.
            if (QString(c.label) != QStringLiteral("flash") && QString(c.label) != QStringLiteral("negative logic")) {
                // The two check boxes are left out because a second click turns them back, which
                // is a real change. ClearRecords must also reset the modified flag, or the check
                // after the repeated choice could not expect it to be clear.
                fixture.ClearRecords();
                c.act(page);
                QVERIFY2(fixture.Host().m_Changes.empty(), c.label);
                QVERIFY2(!fixture.Document().IsModified(), c.label);
            }
        }
    }

    void FlashOffHidesItsControlsAndKeepsTheirValues()
    {
        PageTestFixture fixture;
        CLedGE* lamp = fixture.AddElement(FlashingLamp(), {20, 10, 44, 34});
        CLedGEPage page;
        // Shown first, because isVisible is asked below and stays false for controls on a page
        // that is not shown.
        page.show();
        page.SetElement(lamp);
        auto& flash = PageControl<QCheckBox>(page, CLedGEPage::IDC_FLASH);
        Click(flash);
        QCOMPARE(lamp->m_bFlash, 0);
        for (QWidget* control : FlashControls(page))
            QVERIFY(control->isHidden());
        // Switching the flash off must not reset the mode or the period in the lamp; the second
        // click below brings both back.
        QCOMPARE(lamp->m_FlashMode, int(kLedFlashWhileOn));
        QCOMPARE(lamp->m_FlashPeriod, 25);
        QVERIFY(ViewMessages(fixture.View()).empty()); // nothing on the canvas moves

        Click(flash);
        QCOMPARE(lamp->m_bFlash, 1);
        for (QWidget* control : FlashControls(page))
            QVERIFY(control->isVisible());
        QCOMPARE(PageControl<QComboBox>(page, CLedGEPage::IDC_FLASH_MODE).currentIndex(), 1);
        QCOMPARE(PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD).text(), QStringLiteral("25"));
    }

    void PeriodKeepsItsRange()
    {
        PageTestFixture fixture;
        CLedGE* lamp = fixture.AddElement(FlashingLamp(), {20, 10, 44, 34});
        CLedGEPage page;
        page.show();
        page.SetElement(lamp);
        auto& period = PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD);
        // The range is 1 to 100, in units of 100 ms as the label beside the field says.
        QCOMPARE(period.GetRange().minimum, int64_t{1});
        QCOMPARE(period.GetRange().maximum, int64_t{100});

        // Above 100: the keystroke is refused with the range message.
        period.setCursorPosition(2);
        QTest::keyClick(&period, '0');
        QCOMPARE(period.text(), QStringLiteral("25"));
        QCOMPARE(lamp->m_FlashPeriod, 25);
        QCOMPARE(fixture.Messages().Texts().size(), size_t{1});

        // 0 is put right when the field is left.
        fixture.ClearRecords();
        // With the text selected, the 0 replaces 25; typed at the end it would make 250 and be
        // refused again. The value lies below the minimum of 1, so it is raised to 1 on leaving,
        // in the lamp as well.
        period.selectAll();
        QTest::keyClick(&period, '0');
        LeaveField(period);
        QCOMPARE(period.text(), QStringLiteral("1"));
        QCOMPARE(lamp->m_FlashPeriod, 1);
    }

    void CompiledLampCarriesTheEdits()
    {
        PageTestFixture fixture;
        CLedGE* lamp = fixture.AddElement(std::make_unique<CLedGE>(), {10, 20, 26, 36});
        CLedGEPage page;
        page.show();
        page.SetElement(lamp);
        // Size index 0 makes the lamp 8 x 8, so {10, 20, 26, 36} becomes {10, 20, 18, 28}.
        Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_SIZE), 0);
        Click(PageControl<QCheckBox>(page, CLedGEPage::IDC_NEGATIVE));
        Click(PageControl<QCheckBox>(page, CLedGEPage::IDC_FLASH));
        Choose(PageControl<QComboBox>(page, CLedGEPage::IDC_FLASH_MODE), 1);
        auto& period = PageControl<CNumEdit>(page, CLedGEPage::IDC_PERIOD);
        period.selectAll();
        QTest::keyClicks(&period, "50");

        BeginCompile();
        const CByteArray block = Compiled(*lamp);
        // 10, 20 to 17, 27 inclusive: an 8 x 8 lamp.
        QCOMPARE(Head(block, 4), (CByteArray{0x0A, 0x14, 0x11, 0x1B}));
        // Flash, negative logic, flash while on; period 50.
        QCOMPARE(Slice(block, 28, 4), (CByteArray{0x01, 0x07, 0x32, 0x00}));
    }

    void EditRepaintsTheLampOnTheCanvas()
    {
        // The fixture takes the lamp and puts it in a real view, so the edits below run through
        // page, document and canvas together.
        PageInView fixture(std::make_unique<CLedGE>(), {10, 10, 26, 26});
        auto* page = fixture.ShowPage<CLedGEPage>();
        QVERIFY(page);
        QCOMPARE(static_cast<CGraphElement*>(page->GetElement()), fixture.Element());
        // Showing the page must leave the document unmodified and the stored data unchanged;
        // otherwise selecting a lamp would already count as an edit.
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        // The reference picture is taken with the page already shown, so the later pictures differ
        // from it by the edits alone.
        const QImage before = fixture.Canvas();
        Choose(PageControl<QComboBox>(*page, CLedGEPage::IDC_SIZE), 4);
        QVERIFY(fixture.Document().IsModified());
        const QImage bigger = fixture.Canvas();
        QVERIFY(bigger != before);
        // Back to 16: the area the large lamp covered is drawn again too.
        Choose(PageControl<QComboBox>(*page, CLedGEPage::IDC_SIZE), 2);
        // The lamp grew to {10, 10, 42, 42}, which fits the display, so it was not moved. Back at
        // 16 it covers its first rectangle again, and the pictures must match pixel for pixel; any
        // remains of the large lamp would fail here.
        QCOMPARE(fixture.Canvas(), before);
        QVERIFY(!SaveScreenshot(fixture.View(), QStringLiteral("LedGEPageInView")).isEmpty());
    }

    void ViewDetachesTheLampItDeletes()
    {
        PageInView fixture(std::make_unique<CLedGE>(), {10, 10, 26, 26});
        auto* page = fixture.ShowPage<CLedGEPage>();
        QVERIFY(page);
        // Checked first, so that the null pointers below prove a detach and not a page that never
        // had a lamp.
        QVERIFY(page->GetElement());
        // Deletes through the canvas model, as the editor does, and not through the page. The page
        // and both panes must have let go of the lamp when the call returns, or a later edit would
        // write to a deleted element.
        QVERIFY(fixture.View().Canvas().Model().Delete());
        QCOMPARE(page->GetElement(), static_cast<CLedGE*>(nullptr));
        QCOMPARE(page->AddrPane().GetAddr(), static_cast<const CAddr*>(nullptr));
        QCOMPARE(page->PositionPane().GetElement(), static_cast<CGraphElement*>(nullptr));
    }

    void Screenshot()
    {
        PageTestFixture fixture;
        CLedGE* lamp = fixture.AddElement(FlashingLamp(), {20, 10, 44, 34});
        CLedGEPage page;
        // A set size keeps the picture's dimensions independent of the layout's own size hint.
        page.resize(556, 377);
        page.SetElement(lamp);
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("LedGEPage")).isEmpty());
    }
};

// The .moc file below has to stay included, since it holds the generated code for the Q_OBJECT
// class declared in this .cpp file.
QTEST_MAIN(LedGEPageTest)
#include "LedGEPageTest.moc"
