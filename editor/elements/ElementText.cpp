/*
 * Measures text for the text elements and paints system-font text into a raster, one character at
 * a time. TextUsesDotFont picks the font road from a size index, and MeasureElementText takes that
 * choice as its dotFont flag and, on the system road, also prepares the caller's font. DrawTextAt
 * serves only the system road and needs a font that is already made.
 */
#include "ElementText.h"

#include "CharBitmap.h"
#include "DotFonts.h"
#include "FontEngine.h"
#include "PointFont.h"
#include "Raster.h"
#include "SizeIndex.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Units of the character that starts at `at`: 2 for a surrogate pair.
int CharacterLength(const CString& text, int at)
{
    // The bound is tested first, so a high surrogate ending the text counts as one unit, like any
    // unpaired half; D83D DE00 gives 2.
    if (at + 1 < text.GetLength() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]))
        return 2;
    return 1;
}

} // namespace

bool TextUsesDotFont(int sizeIndex, bool dotFontWanted)
{
    sizeIndex = ClampSizeIndex(sizeIndex);
    if (sizeIndex == 0)
        return true;
    return (sizeIndex == 1 || sizeIndex == 2) && dotFontWanted;
}

int MeasureElementText(const CString& text, int sizeIndex, bool dotFont, const CString& face, CPointFont& font)
{
    const int height = SizeIndexPixels(sizeIndex);
    // The caller's font stays untouched on this road; five characters of a glyph 8 pixels wide
    // give 40.
    if (dotFont) {
        // Far beyond any display, but never past what an int holds.
        const int64_t width = int64_t{GlyphWidth(GlyphSizeCode(height))} * text.GetLength();
        return static_cast<int>(std::min<int64_t>(width, std::numeric_limits<int>::max()));
    }
    // A failed lookup resets the font, so none from an earlier call stays in it.
    if (!GetFontPointSizeForHeight(font, face, height))
        font = CPointFont();
    return GetTextExtentOnScreen(text, font).cx;
}

void DrawTextAt(CRaster& dc, const CString& text, const CRect& rect, unsigned format, const CPointFont& font,
                COLORREF /*background*/, COLORREF textColor)
{
    // Text that starts below the surface shows nothing (and rows counted
    // from such a top could overflow).
    if (!font.IsCreated() || rect.top >= dc.Height())
        return;
    const bool clip = (format & kTextNoClip) == 0;
    int x = rect.left;
    // Stops at the surface's right edge, not the rectangle's.
    for (int at = 0; at < text.GetLength() && x < dc.Width();) {
        const int length = CharacterLength(text, at);
        const CString character = text.Mid(at, length);
        at += length;
        const TextExtent extent = GetTextExtentWithFont(font, character);
        CCharBitmap glyph;
        glyph.SetSize(extent.cx, extent.cy);
        if (FontEngine().Render(font.Face(), font.PointTenths(), character, glyph)) {
            for (int row = 0; row < glyph.m_Height; ++row) {
                for (int column = 0; column < glyph.m_Width; ++column) {
                    const CPoint point{x + column, rect.top + row};
                    if (glyph.GetPixel(column, row) && (!clip || rect.PtInRect(point)))
                        dc.SetPixel(point.x, point.y, textColor);
                }
            }
        }
        x += extent.cx;
    }
}
