// The mid-edge resize handles that the bar graph, the trend graph and the
// alarm/event list share: where they are, how a drag on one resizes the
// element, and how the canvas shows them on a selected element.
#pragma once

#include "Geometry.h"

class CGraphElement;
class CRaster;

// Handles, as HitTestResizeHandle returns them.
enum ResizeHandle {
    kHandleNone = 0,
    kHandleTop = 1,
    kHandleRight = 2,
    kHandleBottom = 3,
    kHandleLeft = 4,
};

// The handle of `rect` (panel pixels, right and bottom exclusive) under the
// point: within one pixel in each axis of the middle of the top, right,
// bottom or left edge, tested in that order; kHandleNone elsewhere. The
// middle is found by integer division.
int HitTestMidEdgeHandle(const CRect& rect, CPoint point);

// Moves the edge of `handle` by dx (left, right) or dy (top, bottom) when the
// element then stays wider than minWidth - 1 and higher than minHeight - 1
// pixels and inside the display (the editor-wide display size); otherwise
// nothing changes. Moving the top or left edge moves the element and keeps
// its opposite edge in place.
void ResizeByMidEdgeHandle(CGraphElement& element, int handle, int dx, int dy, int minWidth, int minHeight);

// Hollow 4 x 4 squares outlined in white, centred on the middles of the
// edges of the view rectangle.
void DrawMidEdgeHandles(CRaster& dc, const CRect& viewRect);
