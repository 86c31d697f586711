// Rectangle helpers of the canvas: containment, alignment of one rectangle to
// another and the offset that centres one on another. Centres are
// (low + high) / 2 rounded toward zero.
#pragma once

#include "Geometry.h"

// True when the inner rectangle's top-left point and its point
// (right - 1, bottom - 1) both lie in the outer rectangle.
bool RectInRect(const CRect& outer, const CRect& inner);

// Moves `rect` without resizing it: 0 left edges equal, 1 horizontal centres
// equal, 2 right edges equal, 3 top edges equal, 4 vertical centres equal,
// 5 bottom edges equal; other codes leave it alone.
void AlignRectInRect(CRect& rect, const CRect& reference, int code);

// 0 left, 1 right, 2 top, 3 bottom, 4 width, 5 height; 0 for other codes.
int GetRectPart(const CRect& rect, int code);

// The offset that moves the centre of `rect` onto the centre of `reference`:
// code 0 horizontally only (cy = 0), 1 vertically only (cx = 0), others both.
CSize GetCentringOffset(const CRect& rect, const CRect& reference, int code);
