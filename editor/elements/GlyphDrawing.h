// Dot-font text on a surface, and the packing of a surface into 1-bit rows
// (and back) in the record layout: each row starts on a new byte, bit 0 of a
// byte is the leftmost of its 8 pixels, a set bit is lit.
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "Raster.h"

// Lights the set pixels of the glyph of `character` in the dot font of
// `sizeCode` with its top-left corner at (x, y); unset pixels and pixels off
// the surface are left alone. Characters outside 32..126 and unknown size
// codes draw nothing.
void DrawGlyph(CRaster& canvas, int x, int y, char16_t character, COLORREF color, int sizeCode);

// Draws the text from the surface's top-left corner, moving right by the
// font's glyph width (6, 6, 8) after every character, drawn or not.
void DrawGlyphText(CRaster& canvas, const CString& text, COLORREF color, int sizeCode);

// Packs the rectangle's pixels into `rows` (emptied first), top row first,
// 8 pixels to a byte from bit 0; a pixel whose value differs from
// `background` is a set bit, and a pixel off the surface is unset. The end of
// a row is padded with zero bits. An empty rectangle, or one of more than
// kMaxPackPixels pixels, gives no bytes.
constexpr long long kMaxPackPixels = 64LL * 1024 * 1024;
void PackDcToBits(const CRaster& canvas, const CRect& rect, COLORREF background, CByteArray& rows);

// The reverse: paints each set bit of `width` x `height` rows in `color` at
// (rect.left + column, rect.top + row) when that point lies inside `rect`
// (and on the surface); nothing else is touched. Rows missing at the end of
// a short buffer paint nothing.
void PaintBits(int width, int height, const CByteArray& rows, CRaster& canvas, const CRect& rect, COLORREF color);
