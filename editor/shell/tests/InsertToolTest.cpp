// The editing tools as a user drives them on the canvas: each insert
// command places its element where the snapped outline stands, numbered by
// kind; the fifth trend graph is refused; a right click cancels; Ctrl+click
// removes from the selection without dragging. The outline rule and the
// default elements are tables.
#include "CanvasTestSupport.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CursorClip.h"
#include "DrawWnd.h"
#include "DynamicText.h"
#include "EditorTestSupport.h"
#include "InsertTool.h"
#include "LedGE.h"
#include "Messages.h"
#include "PictureGE.h"
#include "StaticText.h"
#include "StringTable.h"
#include "TrendGE.h"

#include <QtTest>

// Qt Test keeps table values as QVariant, so a type used as a column must be declared to the
// meta-type system, at global scope and ahead of the addColumn and QFETCH calls that name it.
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(CPoint)

namespace {

// Turns a panel point into widget pixels, two to a panel dot: the panel point (40, 8) is clicked
// at (80, 16). Expected rectangles in the tests stay in panel dots.
QPoint At(int x, int y)
{
    return {2 * x, 2 * y};
}

// The window owns the canvas as its child and deletes it. The router is declared before the
// window, so it is destroyed after it and outlives the canvas that was given its address. The
// fixture must outlive this object too, since the canvas works on its document; the tests
// therefore declare the fixture first.
struct InsertCanvas {
    explicit InsertCanvas(CCanvasFixture& fixture)
    {
        canvas = new CDrawWnd(&window);
        canvas->SetDocument(&fixture.m_doc);
        router.SetRoute({canvas});
        canvas->SetCommandRouter(&router);
        window.resize(canvas->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // The insert command, the mouse to the panel point, a click there.
    void Insert(unsigned command, int x, int y)
    {
        // The command alone places nothing: it starts the insert. The move brings the outline to
        // the point before the press, and the press is what inserts; the release ends the gesture.
        QVERIFY(router.Execute(command));
        QTest::mouseMove(canvas, At(x, y));
        QTest::mousePress(canvas, Qt::LeftButton, {}, At(x, y));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, At(x, y));
    }

    CCommandRouter router;
    QWidget window;
    CDrawWnd* canvas = nullptr;
};

} // namespace

class InsertToolTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // per row. The rows pin a grid of 4 dots: 9 and 10 go down to 8, 11 goes up to 12.
    void outlineSnapsAndStaysInside_data()
    {
        QTest::addColumn<CPoint>("point");
        QTest::addColumn<CRect>("expected");
        // A 16 x 16 outline on a 192 x 64 display.
        QTest::newRow("on the grid") << CPoint{8, 12} << CRect(8, 12, 24, 28);
        QTest::newRow("remainder 1 rounds down") << CPoint{9, 13} << CRect(8, 12, 24, 28);
        QTest::newRow("remainder 2 rounds down") << CPoint{10, 14} << CRect(8, 12, 24, 28);
        QTest::newRow("remainder 3 rounds up") << CPoint{11, 15} << CRect(12, 16, 28, 32);
        // Snapping alone would put the outline at (188, 64), outside the panel. It is pushed back
        // until its far edges meet the display's: 192 - 16 = 176 and 64 - 16 = 48.
        QTest::newRow("past the right and bottom") << CPoint{190, 63} << CRect(176, 48, 192, 64);
        QTest::newRow("left of and above the display") << CPoint{-7, -9} << CRect(0, 0, 16, 16);
    }
    void outlineSnapsAndStaysInside()
    {
        QFETCH(CPoint, point);
        QFETCH(CRect, expected);
        // The outline handed in stands at (100, 30), which shows in none of the expected values:
        // just its 16 x 16 size counts, the place comes from the point.
        QCOMPARE(PlaceInsertOutline({100, 30, 116, 46}, point, {0, 0, 192, 64}), expected);
    }

    void newElementsHaveTheirDefaults()
    {
        // The kinds that can be inserted by hand. Each must give an element that reports the kind
        // it was asked for.
        const int kinds[] = {kKindLed, kKindFunckey, kKindStaticText, kKindDynamicText, kKindRegister,
                             kKindBar, kKindTrend, kKindPicture, kKindAscii, kKindEventList};
        for (int kind : kinds) {
            const auto element = CreateInsertElement(kind, 7);
            QVERIFY(element);
            QCOMPARE(element->GetKind(), kind);
        }
        // A kind that is not in the insert table gives a null pointer, whether it is a named one
        // or an unknown number, so a caller has to check the result.
        QVERIFY(!CreateInsertElement(kKindCache, 0));
        QVERIFY(!CreateInsertElement(42, 0));
        const auto text = CreateInsertElement(kKindStaticText, 0);
        QCOMPARE(static_cast<CStaticText&>(*text).GetText(), CString(u"文字串"));
        auto dynamic = CreateInsertElement(kKindDynamicText, 0);
        const CTextItem* state = static_cast<CDynamicText&>(*dynamic).GetState(1);
        QVERIFY(state);
        QCOMPARE(state->GetValueText(), CString(u"0"));
        QCOMPARE(state->GetDisplayText(), CString(u"动态文字串"));
        // The second argument is the picture index. It reaches the picture element unchanged.
        const auto picture = CreateInsertElement(kKindPicture, 7);
        QCOMPARE(static_cast<CPictureGE&>(*picture).GetPictureIndex(), 7);
    }

    // The size comes from the kind, the place from snapping and then clamping. The trend is 96 x
    // 48: x 150 snaps to 148, but 148 + 96 passes 192, so it lands at 96; y 40 is on the grid and
    // is pulled up to 64 - 48 = 16.
    void eachKindLandsSnappedWithItsSize_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<int>("kind");
        QTest::addColumn<CPoint>("point");
        QTest::addColumn<CRect>("expected");
        // The cast makes the value an int like its column: Qt Test checks a row's types against
        // the columns.
        QTest::newRow("lamp") << ID_INSERT_LAMP << int(kKindLed) << CPoint{10, 13} << CRect(8, 12, 24, 28);
        QTest::newRow("key") << ID_INSERT_FUNCKEY << int(kKindFunckey) << CPoint{185, 3} << CRect(176, 4, 192, 20);
        QTest::newRow("register") << ID_INSERT_REGISTER << int(kKindRegister) << CPoint{31, 60}
                                  << CRect(32, 48, 72, 64);
        QTest::newRow("bar") << ID_INSERT_BAR << int(kKindBar) << CPoint{3, 3} << CRect(4, 4, 20, 52);
        QTest::newRow("trend") << ID_INSERT_TREND << int(kKindTrend) << CPoint{150, 40} << CRect(96, 16, 192, 64);
        QTest::newRow("ascii") << ID_INSERT_ASCII << int(kKindAscii) << CPoint{1, 1} << CRect(0, 0, 24, 16);
        // The event list is as large as the panel, so wherever the click falls just one place is
        // left for it.
        QTest::newRow("event list") << ID_INSERT_EVENT_LIST << int(kKindEventList) << CPoint{50, 50}
                                    << CRect(0, 0, 192, 64);
    }
    void eachKindLandsSnappedWithItsSize()
    {
        QFETCH(unsigned, command);
        QFETCH(int, kind);
        QFETCH(CPoint, point);
        QFETCH(CRect, expected);
        CCanvasFixture f;
        InsertCanvas c(f);
        c.Insert(command, point.x, point.y);
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        CGraphElement* element = f.m_screen->GetElementList().front().get();
        QCOMPARE(element->GetKind(), kind);
        QCOMPARE(element->GetRect(), expected);
        QCOMPARE(element->GetName(), GetElementPrefix(kind) + CString(u"0"));
        // After one insert the document is changed, the new element is the whole selection and the
        // select tool is back. Tracking, the cursor clip and the mouse grab must all have ended,
        // or the next click would still belong to the insert.
        QVERIFY(f.m_doc.IsModified());
        QCOMPARE(c.canvas->Model().GetSelection(), std::vector<CGraphElement*>{element});
        QCOMPARE(c.canvas->ToolState().m_nCurrentShape, kShapeSelect);
        QVERIFY(!c.canvas->Model().IsTracking());
        QVERIFY(!IsCursorClipped());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    void numbersAreTheSmallestFreeOfTheKind()
    {
        CCanvasFixture f;
        InsertCanvas c(f);
        c.Insert(ID_INSERT_LAMP, 0, 0);
        c.Insert(ID_INSERT_LAMP, 40, 0);
        c.Insert(ID_INSERT_BAR, 80, 0);
        // A reference to the screen's own list, so the later deletion and insertion show through
        // it. The positions shift, which is why the last check uses back().
        const auto& list = f.m_screen->GetElementList();
        QCOMPARE(list[0]->GetName(), CString(u"LED0"));
        QCOMPARE(list[1]->GetName(), CString(u"LED1"));
        QCOMPARE(list[2]->GetName(), GetElementPrefix(kKindBar) + CString(u"0"));
        // Deleting the first lamp frees number 0 while LED1 stays. The next lamp takes the gap,
        // not number 2, and goes to the end of the list.
        c.canvas->Model().SelectOnly(list[0].get());
        QVERIFY(c.router.Execute(ID_EDIT_DELETE));
        c.Insert(ID_INSERT_LAMP, 120, 0);
        QCOMPARE(list.back()->GetName(), CString(u"LED0"));
        SaveScreenshot(c.window, QStringLiteral("InsertTool-lamps-and-bar"));
    }

    void fifthTrendIsRefused()
    {
        CCanvasFixture f;
        for (int i = 0; i < 4; ++i)
            f.Add<CTrendGE>({0, 0, 96, 48});
        InsertCanvas c(f);
        RecordingMessageSink sink;
        ScopedMessageSink scoped(sink);
        // The limit is not checked by the command: the insert starts as usual and clips the
        // cursor. The refusal comes with the press.
        QVERIFY(c.router.Execute(ID_INSERT_TREND));
        QVERIFY(IsCursorClipped());
        QTest::mouseMove(c.canvas, At(40, 8));
        QTest::mousePress(c.canvas, Qt::LeftButton, {}, At(40, 8));
        QCOMPARE(sink.Texts(), std::vector<CString>{LoadStringId(kIdsTooManyTrends)});
        // Checked before the release: the cursor has to be free by the time the message has been
        // given, not just when the button goes up.
        QVERIFY(!IsCursorClipped());
        QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, At(40, 8));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{4});
        QVERIFY(!f.m_doc.IsModified());
        QCOMPARE(c.canvas->ToolState().m_nCurrentShape, kShapeSelect);
        QVERIFY(!IsCursorClipped());
        QVERIFY(QWidget::mouseGrabber() == nullptr);
    }

    // The press that inserts spends the insert: should its release never
    // come (it went to another window), the next press inserts nothing.
    void aPressAfterTheInsertingOneInsertsNothing()
    {
        CCanvasFixture f;
        InsertCanvas c(f);
        QVERIFY(c.router.Execute(ID_INSERT_LAMP));
        QTest::mouseMove(c.canvas, At(40, 8));
        QTest::mousePress(c.canvas, Qt::LeftButton, {}, At(40, 8));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        // No release was sent after the first press. This point lies outside the lamp just placed,
        // so a second insert would show as a second element.
        QTest::mousePress(c.canvas, Qt::LeftButton, {}, At(100, 30));
        QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, At(100, 30));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        QCOMPARE(c.canvas->ToolState().m_nCurrentShape, kShapeSelect);
        QVERIFY(!IsCursorClipped());
    }

    void rightClickCancelsAndTheNextClickSelectsNothing()
    {
        CCanvasFixture f;
        CLedGE* led = f.Add<CLedGE>({40, 8, 56, 24});
        InsertCanvas c(f);
        QVERIFY(c.router.Execute(ID_INSERT_LAMP));
        // The point lies inside the existing lamp, so a click that got through to the select tool
        // would select it.
        QTest::mouseMove(c.canvas, At(44, 12));
        c.canvas->OnContextMenu(c.canvas->mapToGlobal(At(44, 12)));
        QVERIFY(!c.canvas->LastContextMenu());
        QVERIFY(c.canvas->Model().GetInsertRect().IsRectEmpty());
        QVERIFY(!IsCursorClipped());
        // The first left click after the cancel is used up: it neither inserts nor selects, and
        // afterwards the select tool is current.
        QTest::mousePress(c.canvas, Qt::LeftButton, {}, At(44, 12));
        QTest::mouseRelease(c.canvas, Qt::LeftButton, {}, At(44, 12));
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        QVERIFY(c.canvas->Model().GetSelection().empty());
        QVERIFY(!led->m_bSelected);
        QCOMPARE(c.canvas->ToolState().m_nCurrentShape, kShapeSelect);
        QVERIFY(!IsCursorClipped());
        // The select tool has the mouse again.
        QTest::mouseClick(c.canvas, Qt::LeftButton, {}, At(44, 12));
        QCOMPARE(c.canvas->Model().GetSelection(), std::vector<CGraphElement*>{led});
    }

    void controlClickRemovesWithoutDragging()
    {
        CCanvasFixture f;
        CLedGE* a = f.Add<CLedGE>({8, 8, 24, 24});
        CLedGE* b = f.Add<CLedGE>({40, 8, 56, 24});
        InsertCanvas c(f);
        c.canvas->Model().SelectOnly(a);
        c.canvas->Model().AddToSelection(b, false);
        // The press on b with Ctrl takes it out of the selection. The move that follows, 16 dots
        // right and 18 down, would shift a or b if the press had also begun a drag.
        QTest::mousePress(c.canvas, Qt::LeftButton, Qt::ControlModifier, At(44, 12));
        QTest::mouseMove(c.canvas, At(60, 30));
        QTest::mouseRelease(c.canvas, Qt::LeftButton, Qt::ControlModifier, At(60, 30));
        QCOMPARE(c.canvas->Model().GetSelection(), std::vector<CGraphElement*>{a});
        QCOMPARE(a->GetRect(), CRect(8, 8, 24, 24));
        QCOMPARE(b->GetRect(), CRect(40, 8, 56, 24));
        QVERIFY(!f.m_doc.IsModified());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it is included
// below, after the class it refers to.
QTEST_MAIN(InsertToolTest)
#include "InsertToolTest.moc"
