// Text of the text elements (dynamic text, and any kind with the same
// character sizes): the five character sizes, which of them use the
// built-in dot fonts, and how wide a text is and how it is drawn in either
// kind of font. A system font is the face at the point size whose cell is
// exactly the character height.
#pragma once

#include "CString.h"
#include "Raster.h"

// Character size indexes 0..4: 8, 12, 16, 24 and 32 pixels high.
inline constexpr int kTextSizeCount = 5;
// The size a stored index outside 0..4 is taken as.
inline constexpr int kDefaultTextSizeIndex = 2;

// The index itself when it is 0..4, else kDefaultTextSizeIndex.
int CheckedTextSizeIndex(int sizeIndex);
// The pixel height of a character size (of the checked index).
int TextSizeHeight(int sizeIndex);
// Whether a character size draws with the built-in dot fonts: index 0
// always, 1 and 2 with the dot-font option, 3 and 4 never.
bool TextSizeUsesDotFont(int sizeIndex, bool dotFontOption);

// Width in pixels of `text` at `pixelHeight`: with the dot font the number
// of characters times the glyph width of that height (6, 6, 8), else the sum
// of the characters' advances in `face` (0 when the face gives no font of
// that height).
int MeasureElementText(const CString& text, int pixelHeight, bool dotFont, const CString& face);

// Draws `text` in `color` from the surface's top-left corner: with the dot
// font of `pixelHeight`, or character by character with `face` at that
// height, each advancing by its width. Only lit pixels are drawn; nothing
// outside the surface.
void DrawElementText(CRaster& canvas, const CString& text, int pixelHeight, bool dotFont, const CString& face,
                     COLORREF color);
