/*
 * Turns a stored character size index into a pixel height and a font choice, and measures and
 * draws text from those two results. The index is checked on every lookup, while measuring and
 * drawing take the height and dot-font flag as given, so both need the same pair for a width to
 * match its picture.
 */
#include "ElementTextRendering.h"

#include "CharBitmap.h"
#include "DotFonts.h"
#include "GlyphDrawing.h"
#include "PointFont.h"

#include <array>

namespace {

constexpr std::array<int, kTextSizeCount> kTextSizeHeights = {8, 12, 16, 24, 32};

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

int CheckedTextSizeIndex(int sizeIndex)
{
    // Both -1 and 5 become index 2, which TextSizeHeight turns into 16 pixels.
    return sizeIndex >= 0 && sizeIndex < kTextSizeCount ? sizeIndex : kDefaultTextSizeIndex;
}

int TextSizeHeight(int sizeIndex)
{
    return kTextSizeHeights[static_cast<size_t>(CheckedTextSizeIndex(sizeIndex))];
}

bool TextSizeUsesDotFont(int sizeIndex, bool dotFontOption)
{
    const int index = CheckedTextSizeIndex(sizeIndex);
    if (index == 0)
        return true;
    // A stored index out of range has become 2 by now, so it follows the option.
    return index <= 2 && dotFontOption;
}

int MeasureElementText(const CString& text, int pixelHeight, bool dotFont, const CString& face)
{
    if (text.IsEmpty())
        return 0;
    if (dotFont)
        return GlyphWidth(GlyphSizeCode(pixelHeight)) * text.GetLength();
    // The font is local, so each measurement in a face looks it up again.
    CPointFont font;
    if (!GetFontPointSizeForHeight(font, face, pixelHeight))
        return 0;
    return GetTextExtentOnScreen(text, font).cx;
}

void DrawElementText(CRaster& canvas, const CString& text, int pixelHeight, bool dotFont, const CString& face,
                     COLORREF color)
{
    if (dotFont) {
        DrawGlyphText(canvas, text, color, GlyphSizeCode(pixelHeight));
        return;
    }
    const std::u16string& units = text.Str();
    int x = 0;
    for (size_t i = 0; i < units.size() && x < canvas.Width();) {
        // A character outside the basic plane is drawn as one.
        const size_t length =
            IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]) ? 2 : 1;
        CCharBitmap glyph;
        // A character that yields no glyph takes no room: x stays, and the next one is drawn in
        // its place.
        if (glyph.FromFont(face, pixelHeight, CString(std::u16string_view(units).substr(i, length)))) {
            PaintBits(glyph.m_Width, glyph.m_Height, glyph.m_Rows, canvas,
                      {x, 0, x + glyph.m_Width, glyph.m_Height}, color);
            x += glyph.m_Width;
        }
        // Outside the glyph test, so that a failed character is still passed and the loop ends.
        i += length;
    }
}
