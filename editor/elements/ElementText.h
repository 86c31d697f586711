// The text of the text elements: which font road a size takes, how wide a
// text is on it, and system-font text drawn into a raster.
//
// A text element's height is one of the five sizes (SizeIndex.h). Sizes 0
// to 2 (8, 12, 16 pixels) can use the built-in dot fonts, each character
// one glyph cell wide; the others always use a system font at the exact
// pixel height, each character as wide as its advance.
#pragma once

#include "CString.h"
#include "Color.h"
#include "Geometry.h"

class CPointFont;
class CRaster;

// Whether text at this size uses the dot fonts: size index 0 always, 1 and
// 2 when the element asks for them, 3 and 4 never.
bool TextUsesDotFont(int sizeIndex, bool dotFontWanted);

// The width in pixels of `text` at the size: glyph width x characters on
// the dot-font road; otherwise the text measured in `face` at the size's
// pixel height, leaving `font` made at that height (and not made, width 0,
// when no point size of the face gives it).
int MeasureElementText(const CString& text, int sizeIndex, bool dotFont, const CString& face, CPointFont& font);

// Draw-text format bits the elements use: left- and top-aligned, no
// clipping to the rectangle, '&' drawn as itself.
inline constexpr unsigned kTextNoClip = 0x100;
inline constexpr unsigned kTextNoPrefix = 0x800;

// Draws the text in the font and colour from the rectangle's top-left
// corner, character after character, each moving on by its advance. Only
// the lit pixels of the glyphs are painted: the background is what the
// surface was filled with. With kTextNoClip a glyph may reach past the
// rectangle (the surface still clips). Characters the font cannot draw
// leave their advance blank.
void DrawTextAt(CRaster& dc, const CString& text, const CRect& rect, unsigned format, const CPointFont& font,
                COLORREF background, COLORREF textColor);
