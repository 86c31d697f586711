// The canvas without a window: its geometry rules as tables, then the
// selection, arranging, dragging, band selection and resizing on a screen,
// with the view messages they send and the document changes they make.
#include "BarGE.h"
#include "CanvasGeometry.h"
#include "CanvasModel.h"
#include "CanvasTestSupport.h"
#include "EditTool.h"
#include "LedGE.h"
#include "Messages.h"

#include <QtTest>

#include <algorithm>
#include <functional>

// Qt Test carries row values in a QVariant, so each type used with addColumn and QFETCH below has
// to be a declared metatype. A new column type needs its own line here or the table won't compile.
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(std::vector<CRect>)
Q_DECLARE_METATYPE(std::vector<CPoint>)

namespace {

// Rectangles are compared as text because QCOMPARE prints both strings when they differ, so a
// failing row shows the actual coordinates.
QString Text(const CRect& r)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

QString Text(const CPoint& p)
{
    return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
}

// Joins the points in vector order, so a comparison also checks the order. An empty vector gives
// an empty string, which is how the spacing rows express "no result".
QString Text(const std::vector<CPoint>& points)
{
    QStringList parts;
    for (const CPoint& p : points)
        parts << Text(p);
    return parts.join(' ');
}

// Hands the selection over as a plain vector of base pointers, so a test can compare it with a
// braced list. Vector equality checks order too, which matters because the last entry is the
// anchor.
std::vector<CGraphElement*> Selection(const CCanvasModel& model)
{
    return model.GetSelection();
}

// A canvas model on the fixture's document, the display 192 x 64.
struct ModelOnScreen {
    // The fixture is held by reference, by the document pointer and by the lambda, so it must
    // outlive the model. Each test declares the fixture first, and it is therefore destroyed last.
    explicit ModelOnScreen(CCanvasFixture& fixture)
    {
        model.SetDocument(&fixture.m_doc);
        // Canvas pixels are twice the panel's: 384 x 128 here makes the 192 x 64 display that the
        // limits in the tests below are worked out from.
        model.SetClientRect({0, 0, 384, 128});
        // The model asks for the page through a callback. Messages sent to it appear in the shared
        // log under "page", next to those logged under "view".
        model.SetElementPageSource([&fixture] { return &fixture.m_page; });
    }
    CCanvasModel model;
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table, then its partner runs once for each row. The tests that need a document build their
// own fixture and model, so no selection, log or modified flag carries over from one test or row
// to the next.
class CanvasModelTest : public QObject {
    Q_OBJECT

private slots:
    // --- Geometry tables --------------------------------------------------------

    void CanvasPointsBecomePanelPointsWithHalvesTowardZero_data()
    {
        QTest::addColumn<int>("canvas");
        QTest::addColumn<int>("panel");
        // The rows agree with (v + 1) / 2 under C++ truncation: 3 gives 4 / 2 = 2 and 383 gives
        // 192. Below zero, -2 gives -1 / 2 = 0 and -3 gives -2 / 2 = -1, so 1 and -1 do not mirror
        // each other.
        const int rows[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {383, 192}, {-1, 0}, {-2, 0}, {-3, -1}, {-4, -1}};
        for (const auto& row : rows)
            QTest::addRow("canvas %d", row[0]) << row[0] << row[1];
    }
    void CanvasPointsBecomePanelPointsWithHalvesTowardZero()
    {
        QFETCH(int, canvas);
        QFETCH(int, panel);
        // Both coordinates get the same value, so one row checks x and y at once.
        QCOMPARE(CanvasToPanel({canvas, canvas}), (CPoint{panel, panel}));
    }

    void ClientRectangleGivesTheDisplay_data()
    {
        QTest::addColumn<CRect>("client");
        QTest::addColumn<CRect>("display");
        QTest::addRow("192 x 64 panel") << CRect{0, 0, 384, 128} << CRect{0, 0, 192, 64};
        // The odd sizes 383 and 127 round up to 192 and 64, so a client area one pixel short still
        // gives the full display.
        QTest::addRow("odd client") << CRect{0, 0, 383, 127} << CRect{0, 0, 192, 64};
        // Origin and size are converted separately. The top 1 becomes 1 and the height 5 becomes
        // 3, so the bottom is 4; converting the bottom edge 6 by itself would give 3.
        QTest::addRow("odd origin") << CRect{3, 1, 9, 6} << CRect{2, 1, 5, 4};
    }
    void ClientRectangleGivesTheDisplay()
    {
        QFETCH(CRect, client);
        QFETCH(CRect, display);
        QCOMPARE(Text(DisplayRectFromClient(client)), Text(display));
    }

    void SnappingGoesToTheNearestFourWithTwoTowardZero_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("snapped");
        // Values halfway between two multiples of four go to the one nearer zero: 2 to 0, 6 to 4,
        // 10 to 8, -2 to 0 and -6 to -4. The others go to the nearest multiple, such as 3 to 4 and
        // -3 to -4.
        const int rows[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 4}, {5, 4}, {6, 4}, {7, 8}, {10, 8}, {-2, 0}, {-3, -4}, {-6, -4}};
        for (const auto& row : rows)
            QTest::addRow("%d", row[0]) << row[0] << row[1];
    }
    void SnappingGoesToTheNearestFourWithTwoTowardZero()
    {
        QFETCH(int, value);
        QFETCH(int, snapped);
        QCOMPARE(SnapTo4({value, value}), (CPoint{snapped, snapped}));
    }

    void DragOffsetStepsByFourTowardZeroAndStaysInside_data()
    {
        QTest::addColumn<CRect>("bounds");
        QTest::addColumn<CPoint>("delta");
        QTest::addColumn<CPoint>("offset");
        // This rectangle is far enough from every edge that the first four rows show the stepping
        // alone, without the limit: -7 is cut to -4 and 9 to 8.
        const CRect middle{80, 20, 100, 40};
        QTest::addRow("-7") << middle << CPoint{-7, -7} << CPoint{-4, -4};
        QTest::addRow("-3") << middle << CPoint{-3, -3} << CPoint{0, 0};
        QTest::addRow("3") << middle << CPoint{3, 3} << CPoint{0, 0};
        QTest::addRow("9") << middle << CPoint{9, 9} << CPoint{8, 8};
        // The limit is applied after the stepping and wins over it. The right edge 190 has 2 left
        // before 192, so the offset is 2 although that is no multiple of four.
        QTest::addRow("past the right edge") << CRect{170, 20, 190, 40} << CPoint{12, 0} << CPoint{2, 0};
        // Each axis is limited by itself: the left edge allows -2 and the top edge allows -3.
        QTest::addRow("past the top-left") << CRect{2, 3, 12, 13} << CPoint{-8, -8} << CPoint{-2, -3};
    }
    void DragOffsetStepsByFourTowardZeroAndStaysInside()
    {
        QFETCH(CRect, bounds);
        QFETCH(CPoint, delta);
        QFETCH(CPoint, offset);
        // Only the distance from the start point counts, so the point itself is arbitrary and the
        // rows need give no more than a delta.
        const CPoint start{90, 30};
        QCOMPARE(Text(DragOffset(bounds, start, {start.x + delta.x, start.y + delta.y}, {0, 0, 192, 64})),
                 Text(offset));
    }

    // The rows hold finished results, because two different functions are under test. The calls
    // are made while the table is filled, and the test itself only compares.
    void RepaintAreasCoverElementLabelAndMargin_data()
    {
        QTest::addColumn<CRect>("area");
        QTest::addColumn<CRect>("expected");
        // The flag says whether the rectangle is in canvas pixels already. Here it is not, so it
        // is doubled to (20, 20)-(60, 40) and then grown by a margin of 6 on each side.
        QTest::addRow("panel rectangle") << RepaintArea({10, 10, 30, 20}, false) << CRect{14, 14, 66, 46};
        QTest::addRow("canvas rectangle") << RepaintArea({10, 10, 30, 20}, true) << CRect{4, 4, 36, 26};
        // View (20, 20)-(60, 40): label from (20, 0) to (100, 30).
        QTest::addRow("element with label") << ElementRepaintArea({20, 20, 60, 40}) << CRect{14, -6, 106, 46};
        // The label would span (0, 20)-(80, 50), narrower than the element. The union is (0,
        // 20)-(200, 60), and the margin of 6 makes it (-6, 14)-(206, 66).
        QTest::addRow("wide element") << ElementRepaintArea({0, 40, 200, 60}) << CRect{-6, 14, 206, 66};
    }
    void RepaintAreasCoverElementLabelAndMargin()
    {
        QFETCH(CRect, area);
        QFETCH(CRect, expected);
        QCOMPARE(Text(area), Text(expected));
    }

    // Modes 0 to 2 change only x (left, centre, right) and 3 to 5 only y (top, middle, bottom).
    // The other coordinate must come back unchanged, which is why the rectangles start away from
    // the reference on both axes.
    void AlignmentToTheReference_data()
    {
        QTest::addColumn<CRect>("rect");
        QTest::addColumn<CRect>("reference");
        QTest::addColumn<int>("mode");
        QTest::addColumn<CPoint>("topLeft");
        const CRect ref{20, 10, 40, 30};
        QTest::addRow("left") << CRect{50, 40, 60, 45} << ref << 0 << CPoint{20, 40};
        QTest::addRow("right") << CRect{50, 40, 60, 45} << ref << 2 << CPoint{30, 40};
        QTest::addRow("top") << CRect{50, 40, 60, 45} << ref << 3 << CPoint{50, 10};
        // The bottom edges are brought together, so the top is 30 - 5 = 25.
        QTest::addRow("bottom") << CRect{50, 40, 60, 45} << ref << 5 << CPoint{50, 25};
        QTest::addRow("centre, even difference") << CRect{50, 40, 60, 45} << ref << 1 << CPoint{25, 40};
        // Width difference 20 - 7 = 13: half truncated to 6.
        QTest::addRow("centre, odd difference") << CRect{50, 40, 57, 45} << ref << 1 << CPoint{26, 40};
        // Wider than the reference: (20 - 23) / 2 = -1, not -2.
        QTest::addRow("centre, wider, odd") << CRect{0, 40, 23, 45} << ref << 1 << CPoint{19, 40};
        // Height difference 20 - 5 = 15: half truncated to 7, added to the top 10.
        QTest::addRow("middle, odd difference") << CRect{50, 40, 60, 45} << ref << 4 << CPoint{50, 17};
        // Taller than the reference: (20 - 23) / 2 truncates to -1, so the top is 9. Halving by a
        // shift would round down to -2 and give 8.
        QTest::addRow("middle, taller, odd") << CRect{50, 0, 60, 23} << ref << 4 << CPoint{50, 9};
    }
    void AlignmentToTheReference()
    {
        QFETCH(CRect, rect);
        QFETCH(CRect, reference);
        QFETCH(int, mode);
        QFETCH(CPoint, topLeft);
        QCOMPARE(Text(AlignedTopLeft(rect, reference, mode)), Text(topLeft));
    }

    // The outer two elements stay and those between them are placed with equal gaps. Results come
    // back in the order of the input, not in order of position, so a caller can pair them with its
    // elements by index.
    void EqualSpacing_data()
    {
        QTest::addColumn<std::vector<CRect>>("rects");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<std::vector<CPoint>>("topLefts");
        // Extent 100, widths 33: gap 67 / 3 = 22, the remainder 1 in the last
        // gap (67 -> 90 is 23).
        QTest::addRow("remainder in the last gap")
            << std::vector<CRect>{{90, 0, 100, 5}, {0, 0, 10, 5}, {40, 9, 45, 12}, {12, 3, 20, 5}} << false
            << std::vector<CPoint>{{90, 0}, {0, 0}, {62, 9}, {32, 3}};
        // Extent 50, heights 10 + 2 + 10 = 22: the gap is 28 / 2 = 14, which puts the middle one
        // at 10 + 14 = 24. Its x stays 7.
        QTest::addRow("vertical") << std::vector<CRect>{{0, 0, 5, 10}, {7, 11, 9, 13}, {3, 40, 9, 50}} << true
                                  << std::vector<CPoint>{{0, 0}, {7, 24}, {3, 40}};
        // The widths add up to 55 in an extent of 40, so the gap would be negative. An empty
        // result means that nothing is to be moved.
        QTest::addRow("no room") << std::vector<CRect>{{0, 0, 20, 5}, {10, 0, 30, 5}, {25, 0, 40, 5}} << false
                                 << std::vector<CPoint>{};
        // Widths 30 in an extent of 30 leave a gap of 0, which also counts as no room.
        QTest::addRow("exactly no gap") << std::vector<CRect>{{0, 0, 10, 5}, {10, 0, 20, 5}, {20, 0, 30, 5}}
                                        << false << std::vector<CPoint>{};
        // With two elements there is none between the outer ones to place.
        QTest::addRow("two only") << std::vector<CRect>{{0, 0, 10, 5}, {50, 0, 60, 5}} << false
                                  << std::vector<CPoint>{};
        // Two start at 0: the one selected first stays as the left outer
        // element; the other is placed.
        QTest::addRow("ties in selection order")
            << std::vector<CRect>{{0, 10, 4, 12}, {0, 0, 4, 2}, {40, 0, 44, 2}} << false
            << std::vector<CPoint>{{0, 10}, {20, 0}, {40, 0}};
    }
    void EqualSpacing()
    {
        QFETCH(std::vector<CRect>, rects);
        QFETCH(bool, vertical);
        QFETCH(std::vector<CPoint>, topLefts);
        QCOMPARE(Text(SpacedTopLefts(rects, vertical)), Text(topLefts));
    }

    void CentringHalvesEachSideSeparately_data()
    {
        QTest::addColumn<CRect>("bounds");
        QTest::addColumn<int>("mode");
        QTest::addColumn<CPoint>("offset");
        // The display and the bounds are halved before subtracting: 96 - 2 = 94 and 32 - 2 = 30.
        // Halving the difference 192 - 5 = 187 in one step would give 93.
        QTest::addRow("both") << CRect{0, 0, 5, 5} << 2 << CPoint{94, 30};
        // Modes 0 and 1 leave the other axis at 0, even where the bounds are off centre there.
        QTest::addRow("horizontal") << CRect{1, 3, 4, 6} << 0 << CPoint{94, 0};
        QTest::addRow("vertical") << CRect{1, 3, 4, 6} << 1 << CPoint{0, 28};
        QTest::addRow("centred already") << CRect{90, 30, 102, 34} << 2 << CPoint{0, 0};
    }
    void CentringHalvesEachSideSeparately()
    {
        QFETCH(CRect, bounds);
        QFETCH(int, mode);
        QFETCH(CPoint, offset);
        QCOMPARE(Text(CenterOffset({0, 0, 192, 64}, bounds, mode)), Text(offset));
    }

    // The rows fix the priority: a handle decides the cursor even while tracking, and without a
    // handle either tracking or a point in the selection gives the move cursor.
    void CursorChoice_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("tracking");
        QTest::addColumn<bool>("inSelection");
        // The cursor travels as an int, so the enumeration needs no metatype and a failing row
        // prints both numbers.
        QTest::addColumn<int>("cursor");
        QTest::addRow("top handle") << 1 << true << true << int(CanvasCursor::SizeNS);
        QTest::addRow("bottom handle") << 3 << false << false << int(CanvasCursor::SizeNS);
        QTest::addRow("right handle") << 2 << false << true << int(CanvasCursor::SizeWE);
        QTest::addRow("left handle") << 4 << true << false << int(CanvasCursor::SizeWE);
        QTest::addRow("tracking") << 0 << true << false << int(CanvasCursor::SizeAll);
        QTest::addRow("in the selection") << 0 << false << true << int(CanvasCursor::SizeAll);
        QTest::addRow("elsewhere") << 0 << false << false << int(CanvasCursor::Arrow);
    }
    void CursorChoice()
    {
        QFETCH(int, handle);
        QFETCH(bool, tracking);
        QFETCH(bool, inSelection);
        QFETCH(int, cursor);
        QCOMPARE(int(ChooseCanvasCursor(handle, tracking, inSelection)), cursor);
    }

    void TextOutlinesCountWideCharactersTwice()
    {
        QCOMPARE(Text(TextInsertRect(u"文字串")), Text(CRect{0, 0, 48, 16}));
        QCOMPARE(Text(TextInsertRect(u"动态文字串")), Text(CRect{0, 0, 80, 16}));
        QCOMPARE(Text(TextInsertRect(u"AB")), Text(CRect{0, 0, 16, 16}));
    }

    // --- Selection ----------------------------------------------------------------

    void SelectionKeepsOrderAnchorFlagsAndTellsTheView()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({0, 0, 16, 16});
        CLedGE* b = f.Add<CLedGE>({20, 0, 36, 16});
        CLedGE* c = f.Add<CLedGE>({40, 0, 56, 16});

        // The message carries the anchor, that is the element added last, as its first parameter.
        m.model.SelectOnly(a);
        QCOMPARE(f.m_log.entries, (std::vector<ReceivedMessage>{{"view", WM_ELEMENT_SELECTED, PointerParam(a), 0}}));
        f.m_log.Clear();
        m.model.SelectOnly(a); // already the whole selection: nothing
        QVERIFY(f.m_log.entries.empty());

        // The second argument says whether the view is told. Adding c silently is why only two
        // messages are expected below, from b and from the second adding of a.
        m.model.AddToSelection(b, true);
        m.model.AddToSelection(c, false);
        m.model.AddToSelection(a, true); // re-added: becomes the anchor
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{b, c, a}));
        QCOMPARE(m.model.GetAnchor(), a);
        QVERIFY(a->m_bSelected && b->m_bSelected && c->m_bSelected);
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_ELEMENT_SELECTED, WM_ELEMENT_SELECTED}));
        QCOMPARE(Text(m.model.GetSelectionBounds()), Text(CRect{0, 0, 56, 16}));
        // This is the sum of the three sizes, 3 x 16 each way, not the size of the bounds (56 x
        // 16). Spacing needs such a sum to find the room left for gaps.
        QCOMPARE(m.model.GetSelectionTotalSize(), (CSize{48, 48}));

        f.m_log.Clear();
        // Removing the anchor makes the element before it in the selection, c, the new anchor, and
        // the view is told about that one.
        m.model.RemoveFromSelection(a, true);
        QCOMPARE(f.m_log.entries.back(), (ReceivedMessage{"view", WM_ELEMENT_SELECTED, PointerParam(c), 0}));
        QVERIFY(!a->m_bSelected);
        m.model.RemoveFromSelection(a, true); // not selected: nothing
        m.model.RemoveFromSelection(b, true);
        m.model.RemoveFromSelection(c, true);
        // When the last element goes, the view gets the screen in place of an element.
        QCOMPARE(f.m_log.entries.back(), (ReceivedMessage{"view", WM_FRAME_SELECTED, PointerParam(f.m_screen), 0}));
        QVERIFY(m.model.GetSelection().empty());
        QCOMPARE(Text(m.model.GetSelectionBounds()), Text(CRect{}));

        m.model.SelectAll();
        // Select all follows the order of the screen's list, so the element on top, c, becomes the
        // anchor.
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{a, b, c}));
        QCOMPARE(f.m_log.entries.back(), (ReceivedMessage{"view", WM_ELEMENT_SELECTED, PointerParam(c), 0}));
        f.m_log.Clear();
        // Clearing three elements sends one message, not one for each element.
        m.model.ClearSelection(true);
        QVERIFY(!a->m_bSelected && !b->m_bSelected && !c->m_bSelected);
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_FRAME_SELECTED}));
        m.model.SelectOnly(nullptr);
        QCOMPARE(f.m_log.entries.back(), (ReceivedMessage{"view", WM_FRAME_SELECTED, PointerParam(f.m_screen), 0}));
        // Selecting is not an edit: none of the steps above may mark the document as modified.
        QVERIFY(!f.m_doc.IsModified());
    }

    void ElementAtSearchesTheSelectionNewestFirstThenTheTop()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* bottom = f.Add<CLedGE>({10, 10, 26, 26});
        CLedGE* middle = f.Add<CLedGE>({14, 14, 30, 30});
        CLedGE* top = f.Add<CLedGE>({18, 18, 34, 34});
        // Elements added later lie on top, so with nothing selected the search finds the last one
        // added that contains the point.
        QCOMPARE(m.model.ElementAt({20, 20}), top);
        QCOMPARE(m.model.ElementAt({9, 9}), bottom); // the grown hit rectangle
        QCOMPARE(m.model.ElementAt({8, 8}), nullptr);
        // Selected elements go before unselected ones lying above them, so middle is found at (20,
        // 20) although top covers it. Without this, a press on a covered but selected element
        // would pick another.
        m.model.AddToSelection(bottom, false);
        m.model.AddToSelection(middle, false);
        QCOMPARE(m.model.ElementAt({20, 20}), middle);
        QCOMPARE(m.model.ElementAt({15, 15}), middle);
        // Adding it again makes it the newest in the selection, so it now wins over middle where
        // the two overlap.
        m.model.AddToSelection(bottom, false);
        QCOMPARE(m.model.ElementAt({20, 20}), bottom);
        QVERIFY(m.model.IsPointInSelection({29, 29}));
        QVERIFY(!m.model.IsPointInSelection({31, 31}));
        // Without a current screen nothing can be hit, although bottom and middle are still in the
        // selection.
        f.m_doc.m_pCurFrame = nullptr;
        QCOMPARE(m.model.ElementAt({20, 20}), nullptr);
        f.m_doc.m_pCurFrame = f.m_screen;
    }

    void HandlesCountOnlyWithOneSelected()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CBarGE* bar = f.Add<CBarGE>({20, 10, 36, 58});
        CLedGE* lamp = f.Add<CLedGE>({100, 10, 116, 26});
        const CPoint topMiddle{28, 10};
        QCOMPARE(m.model.HitSelectedHandle(topMiddle), 0);
        m.model.SelectOnly(bar);
        // Handles sit at the middle of each side and count clockwise from the top: 1 at (28, 10),
        // 2 at (36, 34), 3 at (28, 58) and 4 at (20, 34).
        QCOMPARE(m.model.HitSelectedHandle(topMiddle), 1);
        QCOMPARE(m.model.HitSelectedHandle({36, 34}), 2);
        QCOMPARE(m.model.HitSelectedHandle({28, 58}), 3);
        QCOMPARE(m.model.HitSelectedHandle({20, 34}), 4);
        QCOMPARE(int(m.model.CursorAt(topMiddle)), int(CanvasCursor::SizeNS));
        QCOMPARE(int(m.model.CursorAt({25, 30})), int(CanvasCursor::SizeAll));
        QCOMPARE(int(m.model.CursorAt({150, 30})), int(CanvasCursor::Arrow));
        // With a second element selected, the same point that was handle 1 no longer counts as a
        // handle.
        m.model.AddToSelection(lamp, false);
        QCOMPARE(m.model.HitSelectedHandle(topMiddle), 0);
    }

    // --- Arranging ----------------------------------------------------------------

    void MovesStayInsideTheDisplayOrMoveNothing_data()
    {
        QTest::addColumn<CPoint>("delta");
        QTest::addColumn<bool>("moved");
        QTest::addRow("right by one") << CPoint{1, 0} << true;
        // The lamp ends at 190, so 3 more would be 193, past 192. The bar has room but must stay
        // as well: the selection moves as a whole or not at all.
        QTest::addRow("lamp at the right edge") << CPoint{3, 0} << false;
        // The bar starts at 100, so 100 to the left puts it exactly on the edge, which is still
        // inside.
        QTest::addRow("left to the edge") << CPoint{-100, 0} << true;
        QTest::addRow("past the left edge") << CPoint{-101, 0} << false;
        // The bar ends at 58: 7 more is 65, past the height 64, while 6 more just fits.
        QTest::addRow("down, bar leaves") << CPoint{0, 7} << false;
        QTest::addRow("down to the bottom") << CPoint{0, 6} << true;
        // A move by nothing returns false, so it neither marks the document as modified nor sends
        // a message.
        QTest::addRow("nothing") << CPoint{0, 0} << false;
    }
    void MovesStayInsideTheDisplayOrMoveNothing()
    {
        QFETCH(CPoint, delta);
        QFETCH(bool, moved);
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* lamp = f.Add<CLedGE>({174, 0, 190, 16});
        CBarGE* bar = f.Add<CBarGE>({100, 10, 116, 58});
        // Added silently, so the log checked at the end holds only what the move itself sends: one
        // message for both elements.
        m.model.AddToSelection(lamp, false);
        m.model.AddToSelection(bar, false);
        QCOMPARE(m.model.MoveSelection(delta.x, delta.y), moved);
        const CPoint applied = moved ? delta : CPoint{};
        QCOMPARE(Text(lamp->GetRect()), Text(CRect{174 + applied.x, applied.y, 190 + applied.x, 16 + applied.y}));
        QCOMPARE(Text(bar->GetRect()), Text(CRect{100 + applied.x, 10 + applied.y, 116 + applied.x, 58 + applied.y}));
        QCOMPARE(f.m_doc.IsModified(), moved);
        QCOMPARE(f.m_log.Messages(), moved ? std::vector<unsigned>{WM_ELEMENT_MOVED} : std::vector<unsigned>{});
    }

    void AligningThreeAlignsTheFirstTwoToTheLastSelected()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({10, 0, 26, 16});
        CBarGE* b = f.Add<CBarGE>({40, 10, 57, 42});
        CLedGE* anchor = f.Add<CLedGE>({80, 20, 96, 36});
        // The last one added is the anchor, the reference the other two are aligned to. It keeps
        // its place.
        for (CGraphElement* element : std::initializer_list<CGraphElement*>{a, b, anchor})
            m.model.AddToSelection(element, false);
        QVERIFY(m.model.AlignSelection(kAlignHCenter));
        QCOMPARE(a->GetLeft(), 80);
        QCOMPARE(b->GetLeft(), 80); // (16 - 17) / 2 truncates to 0
        QCOMPARE(Text(anchor->GetRect()), Text(CRect{80, 20, 96, 36}));
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_ELEMENT_MOVED}));
        QVERIFY(m.model.AlignSelection(kAlignTop));
        QCOMPARE(a->GetTop(), 20);
        QCOMPARE(b->GetTop(), 20);
        // A bar 48 high aligned to the bottom of a (36) would start at -12,
        // outside the display: nothing moves.
        CBarGE* tall = f.Add<CBarGE>({150, 10, 166, 58});
        m.model.SelectOnly(tall);
        // Added last, so a is the reference and tall the one that would have to move.
        m.model.AddToSelection(a, false);
        QVERIFY(!m.model.AlignSelection(kAlignBottom));
        QCOMPARE(Text(tall->GetRect()), Text(CRect{150, 10, 166, 58}));
        m.model.SelectOnly(a);
        QVERIFY(!m.model.AlignSelection(kAlignLeft)); // needs two
    }

    void SpacingCentringAndStackingGoThroughTheDocument()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({0, 0, 16, 16});
        CLedGE* b = f.Add<CLedGE>({20, 0, 36, 16});
        CLedGE* c = f.Add<CLedGE>({100, 0, 116, 16});
        m.model.SelectAll();
        f.m_log.Clear();
        QVERIFY(m.model.SpaceSelection(false));
        QCOMPARE(b->GetLeft(), 50); // gap (116 - 48) / 2 = 34
        QVERIFY(!m.model.SpaceSelection(false)); // already equal: nothing to move
        QVERIFY(m.model.CenterSelection(kCenterBoth));
        // The group spans (0, 0)-(116, 16): 96 - 58 = 38 across and 32 - 8 = 24 down. One offset
        // goes to every element, so the spacing of 50 between a and b survives.
        QCOMPARE(Text(a->GetRect()), Text(CRect{38, 24, 54, 40}));
        QCOMPARE(Text(c->GetRect()), Text(CRect{138, 24, 154, 40}));
        QCOMPARE(b->GetLeft() - a->GetLeft(), 50);
        // Two messages for three calls: the second spacing moved nothing and stayed silent.
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_ELEMENT_MOVED, WM_ELEMENT_MOVED}));

        f.m_log.Clear();
        m.model.SelectOnly(a);
        m.model.AddToSelection(b, false);
        // The end of the list is the front. The selected elements go there together and keep their
        // own order, a before b.
        QVERIFY(m.model.BringSelectionToFront());
        // A reference, not a copy, so the check after sending to the back sees the new order.
        const auto& list = f.m_screen->GetElementList();
        QCOMPARE(list[0].get(), c);
        QCOMPARE(list[1].get(), a);
        QCOMPARE(list[2].get(), b);
        QVERIFY(m.model.SendSelectionToBack());
        QCOMPARE(list[2].get(), c);
        QVERIFY(f.m_doc.IsModified());
    }

    void DeleteEmptiesTheSelectionBeforeRemoving()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({0, 0, 16, 16});
        f.Add<CLedGE>({20, 0, 36, 16});
        CLedGE* c = f.Add<CLedGE>({40, 0, 56, 16});
        m.model.AddToSelection(a, false);
        m.model.AddToSelection(c, false);
        f.m_log.Clear();
        // The selection holds plain pointers to the elements, so it has to be empty before they
        // leave the screen. The log shows the order: the view gets the screen first, then the tree
        // is rebuilt. The pointers a and c are not used after this call.
        QVERIFY(m.model.Delete());
        QCOMPARE(f.m_screen->GetElementList().size(), size_t{1});
        QVERIFY(m.model.GetSelection().empty());
        // One operation for the whole selection: one tree rebuild.
        QCOMPARE(f.m_log.Messages(), (std::vector<unsigned>{WM_FRAME_SELECTED, WM_REBUILD_TREE}));
        QVERIFY(f.m_doc.IsModified());
        // With an empty selection there is nothing to delete, and the result says so.
        QVERIFY(!m.model.Delete());
    }

    // --- Dragging, resizing, banding -------------------------------------------------

    void DragMovesBySteppedOffsetAndAClickMovesNothing()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({40, 20, 56, 36});
        CLedGE* b = f.Add<CLedGE>({60, 20, 76, 36});
        m.model.AddToSelection(a, false);
        m.model.AddToSelection(b, false);

        // Tracking is switched on before the drag begins, as it is for each drag in these tests.
        // Ending the drag without a DragTo is the plain click: no move and no modified document.
        m.model.SetTracking(true);
        m.model.BeginDrag({45, 25});
        m.model.EndDrag();
        QCOMPARE(a->GetLeft(), 40);
        QVERIFY(!f.m_doc.IsModified());

        m.model.SetTracking(true);
        m.model.BeginDrag({45, 25});
        // 3 pixels step to an offset of 0, but the outlines are shown already, one for each
        // selected element.
        m.model.DragTo({48, 25});
        QCOMPARE(m.model.GetXorFrames().size(), size_t{2});
        // From (45, 25) this is 9 across and -7 down, cut to 8 and -4.
        m.model.DragTo({54, 18});
        QCOMPARE(Text(m.model.GetDragOffset()), Text(CPoint{8, -4}));
        // The outlines shown are the two elements moved by the offset.
        QCOMPARE(m.model.GetXorFrames().size(), size_t{2});
        // Outlines are in canvas pixels: a moved to (48, 16)-(64, 32), then doubled.
        QCOMPARE(Text(m.model.GetXorFrames()[0]), Text(CRect{96, 32, 128, 64}));
        m.model.DragTo({300, 25}); // far right: the group stays inside
        // The whole group sets the limit: b ends at 76, so 192 - 76 = 116 is as far as it can go,
        // although a alone could go to 136.
        QCOMPARE(Text(m.model.GetDragOffset()), Text(CPoint{116, 0}));
        m.model.EndDrag();
        QVERIFY(m.model.GetXorFrames().empty());
        QVERIFY(!m.model.IsTracking());
        QCOMPARE(Text(a->GetRect()), Text(CRect{156, 20, 172, 36}));
        QCOMPARE(Text(b->GetRect()), Text(CRect{176, 20, 192, 36}));
    }

    // A key that moves or widens the selection while the button is held:
    // the drag goes on with the selection as it is now, its outline over
    // every selected element, and stops where the whole selection stays
    // inside, so the drop moves it there.
    void DragFollowsASelectionChangedDuringIt()
    {
        struct Row {
            const char* name;
            std::function<void(CCanvasModel&)> change;
            size_t outlines;
            CRect droppedA;
            CRect droppedB;
        };
        // After select all, b limits the group at 116. After the nudge, a alone ends at 60 and can
        // go 132 further, from 44 to 176, while the unselected b stays where it was.
        const Row rows[] = {
            {"select all", [](CCanvasModel& m) { m.SelectAll(); }, 2, {156, 20, 172, 36}, {176, 20, 192, 36}},
            {"a nudge", [](CCanvasModel& m) { m.MoveSelection(4, 0); }, 1, {176, 20, 192, 36}, {60, 20, 76, 36}},
        };
        for (const Row& row : rows) {
            CCanvasFixture f;
            ModelOnScreen m(f);
            CLedGE* a = f.Add<CLedGE>({40, 20, 56, 36});
            CLedGE* b = f.Add<CLedGE>({60, 20, 76, 36});
            m.model.AddToSelection(a, false);
            m.model.SetTracking(true);
            m.model.BeginDrag({45, 25});
            m.model.DragTo({53, 25});
            // The change comes in the middle of the drag, after an offset of 8 has been shown but
            // before anything has been dropped.
            row.change(m.model);
            m.model.DragTo({300, 25}); // far right
            const std::vector<CRect> outlines = m.model.GetXorFrames();
            QCOMPARE(outlines.size(), row.outlines);
            // The outline ends at the display's right edge.
            const auto right = std::max_element(outlines.begin(), outlines.end(),
                                                [](const CRect& x, const CRect& y) { return x.right < y.right; });
            QVERIFY2(right->right == 384, row.name);
            m.model.EndDrag();
            // These rows run in a plain loop, not as a Qt data table, so the message has to name
            // the row that failed.
            QVERIFY2(Text(a->GetRect()) == Text(row.droppedA), qPrintable(QString::fromUtf8(row.name) + ": a at " + Text(a->GetRect())));
            QVERIFY2(Text(b->GetRect()) == Text(row.droppedB), qPrintable(QString::fromUtf8(row.name) + ": b at " + Text(b->GetRect())));
        }
    }

    void ResizeByHandleSendsTheMessagesInOrder()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CBarGE* bar = f.Add<CBarGE>({20, 10, 36, 58});
        CSelectTool tool;
        // The tool keeps this point in canvas pixels, twice the panel point (28, 10) given to the
        // press, so the two have to be set to match.
        tool.m_ptLast = {56, 20};
        // Nothing is selected before this press, so it has to select the bar as well as take hold
        // of its handle.
        tool.OnLButtonDown(m.model, 0, {28, 10}); // the top handle
        QVERIFY(m.model.IsResizing());
        // Drops the messages of the press, so the exact list below holds only those of the resize.
        f.m_log.Clear();
        tool.OnMouseMove(m.model, 0, {28, 6});
        QCOMPARE(Text(bar->GetRect()), Text(CRect{20, 6, 36, 58}));
        // One document resize: its change (the top moved too, so the
        // position is refreshed as well), then the size to the page.
        const std::vector<ReceivedMessage> expected = {{"view", WM_ELEMENT_RESIZED, 0, 0},
                                                       {"view", WM_ELEMENT_MOVED, 0, 0},
                                                       {"page", WM_ELEMENT_SIZE_DRAGGED, 16, 52}};
        QCOMPARE(f.m_log.entries, expected);
        QVERIFY(f.m_doc.IsModified());
        // The next step counts from the last point, without snapping.
        tool.OnMouseMove(m.model, 0, {28, 5});
        QCOMPARE(bar->GetTop(), 5);
        // With the flag cleared before the release, the release leaves the bar as the last step
        // made it.
        m.model.ClearResizeFlag();
        tool.OnLButtonUp(m.model, 0, {28, 5});
        QCOMPARE(Text(bar->GetRect()), Text(CRect{20, 5, 36, 58}));
    }

    void BandAddsOnlyContainedElementsAndKeepsEarlierOnes()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* kept = f.Add<CLedGE>({150, 40, 166, 56});
        CLedGE* inside1 = f.Add<CLedGE>({10, 10, 26, 26});
        CLedGE* partly = f.Add<CLedGE>({30, 30, 46, 46});
        CLedGE* inside2 = f.Add<CLedGE>({30, 4, 46, 20});
        m.model.AddToSelection(kept, false);
        // Canvas pixels: (20, 8) to (92, 80) holds lamps 1 and 3 (doubled
        // (20, 20)-(52, 52) and (60, 8)-(92, 40)), lamp 2 reaches y 92.
        m.model.BeginBandSelect({92, 80});
        m.model.TrackBandSelect({50, 50});
        m.model.TrackBandSelect({20, 8});
        QCOMPARE(m.model.GetXorFrames().size(), size_t{1});
        QCOMPARE(Text(m.model.GetXorFrames()[0]), Text(CRect{20, 8, 92, 80}));
        f.m_log.Clear();
        m.model.EndBandSelect();
        // Lamp 3 touches the band's top at 8 and its right edge at 92, so an element on the border
        // counts as contained. New ones are added after the earlier selection, in list order.
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{kept, inside1, inside2}));
        QVERIFY(!partly->m_bSelected);
        // Two lamps were added but the view hears once, about the new anchor.
        QCOMPARE(f.m_log.entries,
                 (std::vector<ReceivedMessage>{{"view", WM_ELEMENT_SELECTED, PointerParam(inside2), 0}}));
        QVERIFY(m.model.GetXorFrames().empty());
        QVERIFY(!m.model.IsBanding());
        // A band holding nothing new says nothing.
        m.model.BeginBandSelect({0, 0});
        m.model.TrackBandSelect({4, 4});
        f.m_log.Clear();
        m.model.EndBandSelect();
        QVERIFY(f.m_log.entries.empty());
    }

    void SelectToolClicksAsTheUserExpects()
    {
        CCanvasFixture f;
        ModelOnScreen m(f);
        CLedGE* a = f.Add<CLedGE>({0, 0, 16, 16});
        CLedGE* b = f.Add<CLedGE>({40, 0, 56, 16});
        CSelectTool tool;
        // The tool gets the point twice, as the last position in canvas pixels and as the panel
        // point, so the lambda derives the first from the second.
        const auto click = [&](CPoint point, unsigned flags) {
            tool.m_ptLast = {point.x * 2, point.y * 2};
            tool.OnLButtonDown(m.model, flags, point);
            tool.OnLButtonUp(m.model, flags, point);
        };
        click({5, 5}, 0);
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{a}));
        click({45, 5}, kMkControl);
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{a, b}));
        click({5, 5}, 0); // a selected member: the group stays, a is the anchor
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{b, a}));
        // Ctrl+click on a selected element removes it and starts no drag.
        tool.m_ptLast = {90, 10};
        tool.OnLButtonDown(m.model, kMkControl, {45, 5});
        QVERIFY(!m.model.IsTracking());
        tool.OnLButtonUp(m.model, kMkControl, {45, 5});
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{a}));
        f.m_log.Clear();
        click({45, 5}, kMkControl);
        click({45, 5}, kMkControl); // removed again: a is shown
        click({100, 40}, kMkControl); // empty, with Ctrl: the selection stays
        QCOMPARE(Selection(m.model), (std::vector<CGraphElement*>{a}));
        click({100, 40}, 0); // empty: nothing selected, the screen page
        QVERIFY(m.model.GetSelection().empty());
        // Four clicks but three messages: adding b, removing it again and clearing the selection
        // each send one, and the Ctrl+click on empty canvas sends none.
        QCOMPARE(f.m_log.Messages(),
                 (std::vector<unsigned>{WM_ELEMENT_SELECTED, WM_ELEMENT_SELECTED, WM_FRAME_SELECTED}));
        QVERIFY(!f.m_doc.IsModified());
    }
};

// The tests need no window, so this main creates only a core application and can run without a
// display. The generated moc code is included below it because the Q_OBJECT class lives in this
// source file and not in a header.
QTEST_GUILESS_MAIN(CanvasModelTest)
#include "CanvasModelTest.moc"
