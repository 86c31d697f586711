/*
 * Does the arithmetic of the canvas without keeping any state: callers pass rectangles and points
 * and get new ones back. Panel pixels and canvas pixels both occur, and nothing in the types tells
 * them apart, so each caller must know which it holds. The arranging functions only propose
 * corners or offsets; apart from DragOffset they do not check that the result fits the display.
 */
#include "CanvasGeometry.h"

#include "CanvasScale.h"
#include "GraphElement.h"
#include "RectUtils.h"

#include <algorithm>
#include <numeric>

namespace {

// Canvas pixels around a repainted area, so outlines and handles drawn just
// outside an element go with it.
constexpr int kRepaintMargin = 6;
// The element label's area relative to the element's view rectangle.
constexpr int kLabelAbove = 20;
constexpr int kLabelWidth = 80;
constexpr int kLabelBelow = 10;

// Low and High pick the near and far edge along one axis, which lets SpacedTopLefts serve both
// directions with one body.
int Low(const CRect& rect, bool vertical)
{
    return vertical ? rect.top : rect.left;
}

int High(const CRect& rect, bool vertical)
{
    return vertical ? rect.bottom : rect.right;
}

} // namespace

CPoint CanvasToPanel(CPoint canvas)
{
    return ScaleSizeHalf(canvas);
}

CRect DisplayRectFromClient(const CRect& client)
{
    return ScaleRectHalf(client);
}

CPoint SnapTo4(CPoint point)
{
    return ScaleSizeTimes4(ScaleSizeQuarter(point));
}

CRect UnionRect(const CRect& a, const CRect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

CRect NormalizedRect(CPoint a, CPoint b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool IsInsideDisplay(const CRect& display, const CRect& rect)
{
    return RectInRect(display, rect);
}

CPoint DragOffset(const CRect& bounds, CPoint start, CPoint point, const CRect& display)
{
    CRect moved = bounds;
    // Movement is cut to steps of 4 toward zero: 7 gives 4, -7 gives -4, and 3 either way gives 0.
    moved.OffsetRect((point.x - start.x) / 4 * 4, (point.y - start.y) / 4 * 4);
    // Clamping comes after stepping, so at an edge the offset need not be a multiple of 4. With
    // bounds at left 10 and a display starting at 0, a movement of -15 steps to -12 and is clamped
    // to -10.
    moved = ClampRectInside(display, moved);
    return {moved.left - bounds.left, moved.top - bounds.top};
}

CRect RepaintArea(const CRect& rect, bool canvasPixels)
{
    CRect area = canvasPixels ? rect : ScaleRectDouble(rect);
    return {area.left - kRepaintMargin, area.top - kRepaintMargin, area.right + kRepaintMargin,
            area.bottom + kRepaintMargin};
}

CRect ElementRepaintArea(const CRect& viewRect)
{
    // A view rectangle (100, 100, 140, 130) has the label area (100, 80, 180, 110); with the
    // margin the result is (94, 74, 186, 136).
    const CRect label{viewRect.left, viewRect.top - kLabelAbove, viewRect.left + kLabelWidth,
                      viewRect.top + kLabelBelow};
    return RepaintArea(UnionRect(viewRect, label), true);
}

CRect ElementRepaintArea(const CGraphElement& element)
{
    const CRect name = element.GetNameRect();
    const CRect area = ElementRepaintArea(element.GetViewRect());
    // An empty name rectangle is left out, since a union with it would stretch the area to
    // wherever its coordinates lie.
    return name.IsRectEmpty() ? area : UnionRect(area, RepaintArea(name, true));
}

CPoint AlignedTopLeft(const CRect& rect, const CRect& reference, int mode)
{
    CPoint topLeft{rect.left, rect.top};
    switch (mode) {
    case kAlignLeft:
        topLeft.x = reference.left;
        break;
    case kAlignHCenter:
        // An odd difference truncates: widths 100 and 31 with the reference at 10 give 10 + 34 =
        // 44. A rectangle wider than the reference gets a negative difference and sticks out on
        // both sides.
        topLeft.x = reference.left + (reference.Width() - rect.Width()) / 2;
        break;
    case kAlignRight:
        topLeft.x = reference.right - rect.Width();
        break;
    case kAlignTop:
        topLeft.y = reference.top;
        break;
    case kAlignVCenter:
        topLeft.y = reference.top + (reference.Height() - rect.Height()) / 2;
        break;
    case kAlignBottom:
        topLeft.y = reference.bottom - rect.Height();
        break;
    default:
        break;
    }
    return topLeft;
}

std::vector<CPoint> SpacedTopLefts(const std::vector<CRect>& rects, bool vertical)
{
    const size_t count = rects.size();
    if (count < 3)
        return {};
    CRect bounds = rects.front();
    long long extents = 0;
    for (const CRect& rect : rects) {
        bounds = UnionRect(bounds, rect);
        extents += High(rect, vertical) - Low(rect, vertical);
    }
    // Free space is shared by count - 1 gaps. Spans 0-10, 12-22 and 51-61 leave 61 - 30 = 31, so
    // the gap is 15, the middle one starts at 25 and the last gap is 16. Overlaps can make the
    // free space negative.
    const long long gap = (High(bounds, vertical) - Low(bounds, vertical) - extents) / static_cast<long long>(count - 1);
    if (gap <= 0)
        return {};

    // Indexes in selection order; stable sorts keep it among equal keys.
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Low(rects[a], vertical) < Low(rects[b], vertical); });
    const size_t first = order.front();
    order.erase(order.begin());
    // Among equal far edges the earlier sort still shows: the one with the larger near edge comes
    // last and is the one that stays.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return High(rects[a], vertical) < High(rects[b], vertical); });
    order.pop_back(); // the last outer element stays where it is
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return Low(rects[a], vertical) < Low(rects[b], vertical); });

    // Starting from the present corners keeps the two outer elements and the other axis unchanged.
    std::vector<CPoint> topLefts(count);
    for (size_t i = 0; i < count; ++i)
        topLefts[i] = {rects[i].left, rects[i].top};
    long long previousHigh = High(rects[first], vertical);
    for (size_t index : order) {
        const int low = static_cast<int>(previousHigh + gap);
        (vertical ? topLefts[index].y : topLefts[index].x) = low;
        previousHigh = low + High(rects[index], vertical) - Low(rects[index], vertical);
    }
    return topLefts;
}

CPoint CenterOffset(const CRect& display, const CRect& bounds, int mode)
{
    const CSize offset = GetCentringOffset(bounds, display, mode);
    return {offset.cx, offset.cy};
}

bool IsInsideBand(const CRect& band, const CRect& viewRect)
{
    return RectInRect(band, viewRect);
}

CanvasCursor ChooseCanvasCursor(int handle, bool tracking, bool inSelection)
{
    // A handle wins over tracking and selection, so the resize cursor stays while tracking is on.
    if (handle == 1 || handle == 3)
        return CanvasCursor::SizeNS;
    if (handle == 2 || handle == 4)
        return CanvasCursor::SizeWE;
    return tracking || inSelection ? CanvasCursor::SizeAll : CanvasCursor::Arrow;
}

CRect TextInsertRect(const CString& text)
{
    return GetTextRect(text, false);
}
