// The screen canvas's geometry as plain functions: where the canvas shows a
// panel pixel, how the mouse becomes a panel point, how drags step, how the
// arrange commands place elements and which areas a change repaints.
//
// The canvas shows panel pixel (x, y) at canvas pixels (2x, 2y) to
// (2x + 1, 2y + 1). Halving rounds to the nearest integer with halves toward
// zero (canvas 2k - 1 and 2k give panel k); every other division truncates
// toward zero. Rectangles are left, top, right, bottom with exclusive right
// and bottom edges. No Qt here.
#pragma once

#include "CString.h"
#include "Geometry.h"

#include <vector>

class CGraphElement;

// A canvas point in panel pixels: each coordinate c becomes (c + 1) / 2
// rounded as above.
CPoint CanvasToPanel(CPoint canvas);
// The panel display shown by a canvas client rectangle.
CRect DisplayRectFromClient(const CRect& client);
// Each coordinate to the nearest multiple of 4 (a remainder of 2 goes toward
// zero).
CPoint SnapTo4(CPoint point);
// The smallest rectangle holding both.
CRect UnionRect(const CRect& a, const CRect& b);
// The normalised rectangle between two corners.
CRect NormalizedRect(CPoint a, CPoint b);
// Both corners of the rectangle, (left, top) and (right - 1, bottom - 1), lie
// in the display: the rule every move of the selection keeps.
bool IsInsideDisplay(const CRect& display, const CRect& rect);

// The offset a drag from `start` to `point` (panel pixels) gives a
// selection whose union is `bounds`: the pointer's movement truncated toward
// zero to steps of 4, then the bounds so moved kept inside the display by
// moving them back.
CPoint DragOffset(const CRect& bounds, CPoint start, CPoint point, const CRect& display);

// The canvas area a change of `rect` repaints: doubled when it is in panel
// pixels, then grown by 6 canvas pixels on every side.
CRect RepaintArea(const CRect& rect, bool canvasPixels);
// The canvas area of an element shown at `viewRect`: the element and its
// label (from its left, 20 above its top, 80 wide, down to 10 below its
// top), grown as RepaintArea does.
CRect ElementRepaintArea(const CRect& viewRect);
// The same for an element as it is now, also covering the whole of its name
// label however wide the name is.
CRect ElementRepaintArea(const CGraphElement& element);

// Alignment modes: edges or centres made equal to the reference's.
enum AlignMode {
    kAlignLeft = 0,
    kAlignHCenter = 1,
    kAlignRight = 2,
    kAlignTop = 3,
    kAlignVCenter = 4,
    kAlignBottom = 5,
};
// Where `rect` goes, keeping its size, when aligned to `reference` (the
// anchor): its new top-left corner. Centres: reference left + (reference
// width - width) / 2, likewise vertically.
CPoint AlignedTopLeft(const CRect& rect, const CRect& reference, int mode);

// Equal spacing of the rectangles (in selection order) along one axis: the
// new top-left corner of each, in the same order, or nothing when there are
// fewer than three or no room (the gap would be 0 or less). The element with
// the smallest left (top) edge and, of the others, the one with the largest
// right (bottom) edge stay; the rest are placed in order of their left (top)
// edges with equal gaps, the rounding remainder going into the last gap.
// Ties keep selection order.
std::vector<CPoint> SpacedTopLefts(const std::vector<CRect>& rects, bool vertical);

// Centring modes of the selection in the display.
enum CenterMode { kCenterHorizontal = 0, kCenterVertical = 1, kCenterBoth = 2 };
// The offset that centres `bounds` in the display: (display left + display
// right) / 2 - (bounds left + bounds right) / 2, each half truncated, and
// likewise vertically; mode 0 keeps dy 0, mode 1 dx 0.
CPoint CenterOffset(const CRect& display, const CRect& bounds, int mode);

// A band (canvas pixels, normalised) takes an element when both corners of
// the element's view rectangle lie in it.
bool IsInsideBand(const CRect& band, const CRect& viewRect);

// The mouse cursor over the canvas.
enum class CanvasCursor { Arrow, SizeAll, SizeNS, SizeWE };
// From the handle of the single selected element under the pointer (1 top,
// 2 right, 3 bottom, 4 left, 0 none), the tracking flag and whether the
// pointer lies in a selected element.
CanvasCursor ChooseCanvasCursor(int handle, bool tracking, bool inSelection);

// The insert outline of a text: 8 panel pixels per narrow character, 16 per
// wide one, 16 high, at (0, 0).
CRect TextInsertRect(const CString& text);
