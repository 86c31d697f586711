// Rectangle and size helpers between the canvas, which shows the panel at
// twice its size, and panel pixels. Rectangles are left, top, right, bottom
// with exclusive right and bottom edges.
//
// Halving rounds to the nearest integer with halves toward zero.
#pragma once

#include "CString.h"
#include "Geometry.h"

// The inner rectangle's edges all lie within the outer's.
bool IsRectInside(const CRect& outer, const CRect& inner);
// Moves `rect`, keeping its size, back inside `outer`: right when it sticks
// out at the left, left when it sticks out at the right, then the same
// vertically. A rectangle larger than `outer` ends flush with its right or
// bottom edge.
CRect ClampRectInside(const CRect& outer, CRect rect);

// Each coordinate becomes (v + 1) / 2 rounded.
CPoint ScaleSizeHalf(CPoint point);
// Each coordinate becomes v / 4 rounded.
CPoint ScaleSizeQuarter(CPoint point);
CPoint ScaleSizeTimes4(CPoint point);
// Canvas pixels to panel pixels: the top-left corner halved as above, the
// width and height as (extent + 1) / 2 rounded.
CRect ScaleRectHalf(const CRect& rect);
// Panel pixels to canvas pixels: top-left corner, width and height doubled.
CRect ScaleRectDouble(const CRect& rect);

// The box of a text on an 8 x 16 cell grid (16 x 32 when doubled), one cell
// per narrow character and two per wide one.
CRect GetTextRect(const CString& text, bool doubled);
