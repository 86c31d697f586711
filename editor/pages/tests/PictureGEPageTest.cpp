// The picture page on a 192 x 64 display: the size fields' ranges from the
// element's place, the arrows as the only way to change the size, the
// repaints of each step, and the element as the canvas and the image show it.
#include "CompileDict.h"
#include "ElementBytes.h"
#include "KQ820Project.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "PageControls.h"
#include "PageInView.h"
#include "PageTestSupport.h"
#include "PictureGE.h"
#include "PictureGEPage.h"
#include "PositionPage.h"
#include "SingleColorBitmapLibItem.h"
#include "ViewMessages.h"

#include <QGroupBox>
#include <QtTest>

// Drives a CPictureGEPage through its spin buttons and its position pane and checks three sides of
// the result: the element itself, the text and ranges of the fields, and the changes recorded on
// the way. Most tests put a picture into a PageTestFixture, give it to the page with SetElement
// and look the controls up by their ids. The records have to be cleared before a step whose effect
// is to be judged alone. One test uses PageInView instead, so that the same steps can be followed
// to the canvas and into the compiled bytes.
Q_DECLARE_METATYPE(CRect)

namespace {

// Holds references to controls that belong to the page, so an instance must not outlive the page
// it was made from.
struct SizeFields {
    CNumEdit& width;
    CNumSpin& widthSpin;
    CNumEdit& height;
    CNumSpin& heightSpin;
};

// Finds the four controls by id at the time of the call, so it can be called again after the page
// was hidden or shown without keeping anything from before.
SizeFields Fields(QWidget& page)
{
    return {PageControl<CNumEdit>(page, CPictureGEPage::IDC_WIDTH),
            PageControl<CNumSpin>(page, CPictureGEPage::IDC_WIDTH_SPIN),
            PageControl<CNumEdit>(page, CPictureGEPage::IDC_HEIGHT),
            PageControl<CNumSpin>(page, CPictureGEPage::IDC_HEIGHT_SPIN)};
}

} // namespace

// QtTest runs each private slot as a test, and a slot named like another with _data added supplies
// the rows that QFETCH reads by column name.
class PictureGEPageTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, so the locale is in place before a page is
    // built and its texts are compared.
    void initTestCase() { ApplyTestLocale(); }

    void LoadSetsTheRangesFromThePlaceAndWritesNothing_data()
    {
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");
        // The most a size can be is the distance from the element's left or top to the display's
        // edge: 192 - 100 = 92 and 64 - 40 = 24. The size the element has now plays no part.
        QTest::newRow("at 100, 40") << CRect{100, 40, 132, 56} << 92 << 24;
        QTest::newRow("at the origin") << CRect{0, 0, 20, 30} << 192 << 64;
        // 192 - 176 and 64 - 48 both leave 16, so minimum and maximum meet and neither size can
        // change.
        QTest::newRow("room for the minimum only") << CRect{176, 48, 192, 64} << 16 << 16;
    }
    void LoadSetsTheRangesFromThePlaceAndWritesNothing()
    {
        QFETCH(CRect, rect);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), rect);
        CPictureGEPage page;
        // ChangesMadeBy gives back a text naming what was changed, so comparing with an empty
        // QString both demands silence and prints the offending change when the test fails.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(picture); }), QString());
        const SizeFields fields = Fields(page);
        // QCOMPARE wants the same type on both sides, hence the int64_t around the plain numbers
        // here and the casts of the pointers further down.
        QCOMPARE(fields.width.GetRange().minimum, int64_t{16});
        QCOMPARE(fields.width.GetRange().maximum, int64_t{maxWidth});
        QCOMPARE(fields.height.GetRange().minimum, int64_t{16});
        QCOMPARE(fields.height.GetRange().maximum, int64_t{maxHeight});
        QCOMPARE(fields.width.text(), QString::number(rect.Width()));
        QCOMPARE(fields.height.text(), QString::number(rect.Height()));
        QCOMPARE(page.PositionPane().GetElement(), static_cast<CGraphElement*>(picture));
        // Showing and hiding the page reloads the fields: nothing written.
        QCOMPARE(fixture.ChangesMadeBy([&] {
            // Detaching is part of the watched call too, so a value written back when the page
            // lets go of its element would show up here.
            page.show();
            page.hide();
            page.AttachElement(nullptr);
        }),
                 QString());
        QCOMPARE(page.GetElement(), static_cast<CPictureGE*>(nullptr));
    }

    void ArrowsStepTheSizeWithinTheRoom()
    {
        PageTestFixture fixture;
        // 90 wide at left 100 leaves two steps up to the display's edge, as 192 - 100 = 92.
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), {100, 40, 190, 56});
        CPictureGEPage page;
        page.show();
        page.SetElement(picture);
        const SizeFields fields = Fields(page);

        // 90 -> 91 -> 92, then the up arrow is inert.
        fields.widthSpin.stepUp();
        fields.widthSpin.stepUp();
        QCOMPARE(picture->GetWidth(), 92);
        QCOMPARE(fields.width.text(), QStringLiteral("92"));
        // The two steps before have marked the document as modified and left records. They must be
        // gone before the inert step, or the three checks after it would see the old changes.
        fixture.ClearRecords();
        fields.widthSpin.stepUp();
        QCOMPARE(picture->GetWidth(), 92);
        QCOMPARE(fields.width.text(), QStringLiteral("92"));
        QVERIFY(fixture.Host().m_Changes.empty());
        QVERIFY(!fixture.Document().IsModified());
        QVERIFY(fixture.View().m_Messages.empty());

        // A step: the page repaints nothing itself; the document's one change
        // damages the area covered before and the area covered after.
        fixture.ClearRecords();
        fields.widthSpin.stepDown();
        QCOMPARE(picture->GetWidth(), 91);
        QVERIFY(fixture.View().m_Messages.empty());
        QCOMPARE(ChangeKinds(fixture.Host()), std::vector<unsigned>{WM_ELEMENT_CHANGED});
        // The width went from 92 to 91, so with left at 100 the right edge goes from 192 to 191.
        // The change has to carry both rectangles, because the column given up needs repainting as
        // well.
        QCOMPARE(WrongElementChange(fixture.Host().m_Changes.front(), WM_ELEMENT_CHANGED, &fixture.Screen(), picture,
                                    {100, 40, 192, 56}, {100, 40, 191, 56}),
                 QString());
        QVERIFY(fixture.Document().IsModified());

        // Height: 16 is the least, 24 the most at top 40.
        fields.heightSpin.stepDown();
        QCOMPARE(picture->GetHeight(), 16);
        // Eight steps lead from 16 to 24; the other four press against the limit and must do
        // nothing.
        for (int i = 0; i < 12; ++i)
            fields.heightSpin.stepUp();
        QCOMPARE(picture->GetHeight(), 24);
        QCOMPARE(fields.height.text(), QStringLiteral("24"));
        // The position pane knows the new room: left at most 192 - 91.
        QCOMPARE(PageControl<CNumEdit>(page, CPositionPage::IDC_LEFT).GetRange().maximum, int64_t{101});
        // The same rule read the other way round: 64 less the new height of 24 leaves 40, which is
        // where the element already stands.
        QCOMPARE(PageControl<CNumEdit>(page, CPositionPage::IDC_TOP).GetRange().maximum, int64_t{40});
    }

    // A picture smaller than 16 shows its own size and steps by one from it;
    // with less than 16 pixels of room the range still runs upwards.
    void SmallPictureShowsItsSizeAndStepsByOne_data()
    {
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");
        // The minimum drops from 16 to the element's own 8 here, while the maximum is still the
        // distance to the edge.
        QTest::newRow("8 x 8 at the origin") << CRect{0, 0, 8, 8} << 192 << 64;
        QTest::newRow("8 x 8 with 12 of room") << CRect{180, 52, 188, 60} << 12 << 12;
        // With 192 - 184 = 8 of room the range is the single value 8, so the arrows have nowhere
        // to go in either direction.
        QTest::newRow("8 x 8 on the last 8 pixels") << CRect{184, 56, 192, 64} << 8 << 8;
    }
    void SmallPictureShowsItsSizeAndStepsByOne()
    {
        QFETCH(CRect, rect);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), rect);
        CPictureGEPage page;
        page.show();
        // Selecting the picture must not pull it up to 16, which would be a change the user never
        // made.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.SetElement(picture); }), QString());
        const SizeFields fields = Fields(page);
        QCOMPARE(fields.width.text(), QStringLiteral("8"));
        QCOMPARE(fields.height.text(), QStringLiteral("8"));
        QCOMPARE(fields.width.GetRange().minimum, int64_t{8});
        QCOMPARE(fields.width.GetRange().maximum, int64_t{maxWidth});
        QCOMPARE(fields.height.GetRange().minimum, int64_t{8});
        QCOMPARE(fields.height.GetRange().maximum, int64_t{maxHeight});

        fields.widthSpin.stepUp();
        fields.heightSpin.stepUp();
        // One step up gives 9 where there is room for it; on the last 8 pixels the step is inert
        // and the size stays 8.
        const int grown = maxWidth > 8 ? 9 : 8;
        QCOMPARE(picture->GetWidth(), grown);
        QCOMPARE(picture->GetHeight(), grown);
        QCOMPARE(fields.width.text(), QString::number(grown));
        // Down to its own size, not below.
        fields.widthSpin.stepDown();
        // The first step takes 9 back to 8 and this one meets the minimum. In the row without room
        // both are inert.
        fields.widthSpin.stepDown();
        QCOMPARE(picture->GetWidth(), 8);
        QCOMPARE(fields.width.text(), QStringLiteral("8"));
        QVERIFY(picture->GetRect().right <= 192);
        QVERIFY(picture->GetRect().bottom <= 64);
    }

    void PositionGroupIsCaptionedCoordinates()
    {
        CPictureGEPage page;
        // Counting the group boxes first makes sure that front() exists and that no second caption
        // is left in the pane.
        const auto boxes = page.PositionPane().findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front()->title(), QStringLiteral("坐标"));
        // Elsewhere the pane keeps its own caption.
        CPositionPage pane;
        // A pane made on its own shows that the other caption belongs to the picture page's pane
        // and has not replaced the general one.
        QCOMPARE(pane.findChild<QGroupBox*>()->title(), QStringLiteral("位置"));
    }

    void FieldsTakeNoTyping()
    {
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), {100, 40, 132, 56});
        CPictureGEPage page;
        page.show();
        page.SetElement(picture);
        const SizeFields fields = Fields(page);
        // Click, digit and Backspace are all sent to the disabled fields, so a field that took any
        // of them would show a text other than 32 or 16.
        for (CNumEdit* field : {&fields.width, &fields.height}) {
            QVERIFY(!field->isEnabled());
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, "5");
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QCOMPARE(fields.width.text(), QStringLiteral("32"));
        QCOMPARE(fields.height.text(), QStringLiteral("16"));
        QCOMPARE(picture->GetRect(), (CRect{100, 40, 132, 56}));
        QVERIFY(!fixture.Document().IsModified());
        // The spin button has to stay enabled although its field is not, since it is what changes
        // the width.
        QVERIFY(fields.widthSpin.isEnabled());
    }

    void MovingTheElementMovesTheRoom()
    {
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), {100, 40, 132, 56});
        CPictureGEPage page;
        page.show();
        page.SetElement(picture);
        auto& left = PageControl<CNumEdit>(page, CPositionPage::IDC_LEFT);
        left.selectAll();
        // No Enter follows and the field is not left: the position is taken while typing, and the
        // width's range must follow at once, with 192 - 150 = 42.
        QTest::keyClicks(&left, "150");
        QCOMPARE(picture->GetLeft(), 150);
        const SizeFields fields = Fields(page);
        QCOMPARE(fields.width.GetRange().maximum, int64_t{42});
        // Ten steps lead from 32 to 42. The further ten would push the right edge past 192 if the
        // page still used the range from the old place.
        for (int i = 0; i < 20; ++i)
            fields.widthSpin.stepUp();
        QCOMPARE(picture->GetWidth(), 42);
        QCOMPARE(picture->GetRect().right, 192);
    }

    void ShowingThePageShowsTheSizeTheElementHas()
    {
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), {100, 40, 132, 56});
        CPictureGEPage page;
        page.show();
        page.SetElement(picture);
        page.hide();
        // The document resizes the element while the page is hidden, so the fields are out of date
        // until show() reloads them: 140 - 100 = 40 and 60 - 40 = 20.
        fixture.Document().ResizeElement(*picture, {100, 40, 140, 60});
        page.show();
        QCOMPARE(Fields(page).width.text(), QStringLiteral("40"));
        QCOMPARE(Fields(page).height.text(), QStringLiteral("20"));
        // Resized while shown: the view tells the page.
        fixture.Document().ResizeElement(*picture, {100, 40, 150, 58});
        // The test makes the view's call itself. The page only has to read the new size, 50 by 18,
        // and must not answer with a change of its own.
        QCOMPARE(fixture.ChangesMadeBy([&] { page.OnElementResized(); }), QString());
        QCOMPARE(Fields(page).width.text(), QStringLiteral("50"));
        QCOMPARE(Fields(page).height.text(), QStringLiteral("18"));
        QVERIFY(!fixture.Document().IsModified());
    }

    void CompiledAndDrawnAtTheSteppedSize()
    {
        // A 32 x 32 picture lit on its left half.
        CByteArray bits;
        // One bit a pixel makes four bytes a row, of which the two 0xFF bytes are the 16 lit
        // pixels on the left.
        for (int row = 0; row < 32; ++row)
            bits.insert(bits.end(), {0xFF, 0xFF, 0x00, 0x00});
        // Declared before the fixture because the lambda handed to it fills it in; the id is
        // needed afterwards to give the picture its bitmap.
        int id = 0;
        PageInView fixture(std::make_unique<CPictureGE>(), {100, 20, 132, 52}, [&](CKQ820Project& project) {
            id = project.m_BitmapLib.AddItem(std::make_unique<CSingleColorBitmapLibItem>(32, 32, bits));
        });
        auto* picture = static_cast<CPictureGE*>(fixture.Element());
        picture->SetPictureIndex(id);
        auto* page = fixture.ShowPage<CPictureGEPage>();
        QVERIFY(page);
        QCOMPARE(page->GetElement(), picture);
        QVERIFY(!fixture.Document().IsModified());
        QCOMPARE(fixture.StoredChange(), QString());
        // The reference image has to be taken after the bitmap is set and before the first step,
        // or the comparison would not show what the steps did.
        const QImage before = fixture.Canvas();
        // Sixteen steps take the width from 32 to 16, exactly the lit half.
        for (int i = 0; i < 16; ++i)
            Fields(*page).widthSpin.stepDown();
        QCOMPARE(picture->GetWidth(), 16);
        QVERIFY(fixture.Document().IsModified());
        // Only the lit half is left: the canvas changed where the unlit half
        // was (its background and the selection frame).
        const QImage after = fixture.Canvas();
        QVERIFY(after != before);
        QVERIFY(!SaveScreenshot(fixture.View(), QStringLiteral("PictureGEPageInView")).isEmpty());

        // Comes before the element is compiled, so that the block is made in a compile begun for
        // it.
        BeginCompile();
        // The block holds the last covered pixel, not the edge beyond it: 100 + 16 - 1 = 115
        // across and 20 + 32 - 1 = 51 down, the height being untouched.
        const CByteArray block = Compiled(*picture);
        // 100, 20 to 115, 51 inclusive.
        QCOMPARE(Head(block, 4), (CByteArray{100, 20, 115, 51}));
    }

    void Screenshot()
    {
        PageTestFixture fixture;
        CPictureGE* picture = fixture.AddElement(std::make_unique<CPictureGE>(), {100, 40, 132, 56});
        CPictureGEPage page;
        // A fixed size set before the page is shown keeps the picture of it the same from run to
        // run.
        page.resize(556, 377);
        page.SetElement(picture);
        QVERIFY(!ShowAndScreenshot(page, QStringLiteral("PictureGEPage")).isEmpty());
    }
};

// Supplies main() for this test class. The include after it is needed because a class with
// Q_OBJECT is defined in a source file, where its generated code has no other way in.
QTEST_MAIN(PictureGEPageTest)
#include "PictureGEPageTest.moc"
