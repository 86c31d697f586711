/*
 * Draws dot-font characters on a surface and converts between surfaces and packed 1-bit rows.
 * DrawGlyphText places characters through DrawGlyph, while PackDcToBits and PaintBits share one
 * row layout and must change together. Pixels outside the surface are skipped, so callers may pass
 * positions that lie partly off it.
 */
#include "GlyphDrawing.h"

#include "DotFonts.h"

#include <algorithm>

void DrawGlyph(CRaster& canvas, int x, int y, char16_t character, COLORREF color, int sizeCode)
{
    const uint8_t* table = GlyphTable(sizeCode);
    if (!table || !IsDotFontCharacter(character))
        return;
    const int width = GlyphWidth(sizeCode);
    const int height = GlyphHeight(sizeCode);
    // A glyph takes one byte per pixel row, and glyphs follow each other from code 32. In an
    // 8-high font, "A" (65) starts at byte (65 - 32) * 8 = 264.
    const uint8_t* glyph = table + (character - kDotFontFirstCode) * height;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            // Font bytes have their leftmost pixel in the top bit, the opposite of the packed rows
            // below.
            if (!(glyph[j] & (0x80 >> i)))
                continue;
            const int64_t px = static_cast<int64_t>(x) + i;
            const int64_t py = static_cast<int64_t>(y) + j;
            if (px >= 0 && py >= 0 && px < canvas.Width() && py < canvas.Height())
                canvas.SetPixel(static_cast<int>(px), static_cast<int>(py), color);
        }
    }
}

void DrawGlyphText(CRaster& canvas, const CString& text, COLORREF color, int sizeCode)
{
    const int advance = GlyphWidth(sizeCode);
    // A zero width marks an unknown size code; nothing could be drawn and x would never advance.
    if (advance == 0)
        return;
    int x = 0;
    for (char16_t ch : text.Str()) {
        // Everything further right is off the surface.
        if (x >= canvas.Width())
            break;
        DrawGlyph(canvas, x, 0, ch, color, sizeCode);
        x += advance;
    }
}

void PackDcToBits(const CRaster& canvas, const CRect& rect, COLORREF background, CByteArray& rows)
{
    rows.clear();
    const int64_t width = static_cast<int64_t>(rect.right) - rect.left;
    const int64_t height = static_cast<int64_t>(rect.bottom) - rect.top;
    if (width <= 0 || height <= 0 || width * height > kMaxPackPixels)
        return;
    // Rounds up to whole bytes: 10 columns need 2 bytes a row, and column 9 is bit 1 of the
    // second.
    const int64_t stride = (width + 7) / 8;
    rows.assign(static_cast<size_t>(stride * height), 0);
    for (int64_t row = 0; row < height; ++row) {
        for (int64_t column = 0; column < width; ++column) {
            const int64_t x = rect.left + column;
            const int64_t y = rect.top + row;
            if (x < 0 || y < 0 || x >= canvas.Width() || y >= canvas.Height())
                continue;
            if (canvas.GetPixel(static_cast<int>(x), static_cast<int>(y)) != background)
                rows[static_cast<size_t>(row * stride + column / 8)] |= static_cast<uint8_t>(1u << (column % 8));
        }
    }
}

void PaintBits(int width, int height, const CByteArray& rows, CRaster& canvas, const CRect& rect, COLORREF color)
{
    if (width <= 0 || height <= 0)
        return;
    const int64_t stride = (static_cast<int64_t>(width) + 7) / 8;
    const CRect area = ClipRect(rect, canvas.GetRect());
    if (area.IsRectEmpty())
        return;
    // Only the rows and columns that land inside the clip area are visited.
    const int64_t firstRow = std::max<int64_t>(0, static_cast<int64_t>(area.top) - rect.top);
    const int64_t lastRow = std::min<int64_t>(height, static_cast<int64_t>(area.bottom) - rect.top);
    // Columns count from the rectangle's own left edge, not the clip's: with rect.left at -3,
    // painting starts at column 3.
    const int64_t firstColumn = std::max<int64_t>(0, static_cast<int64_t>(area.left) - rect.left);
    const int64_t lastColumn = std::min<int64_t>(width, static_cast<int64_t>(area.right) - rect.left);
    for (int64_t row = firstRow; row < lastRow; ++row) {
        // A row is painted only when all its bytes are present; the first incomplete one ends the
        // painting, as later rows lie further on.
        if (static_cast<uint64_t>((row + 1) * stride) > rows.size())
            return;
        for (int64_t column = firstColumn; column < lastColumn; ++column)
            if (rows[static_cast<size_t>(row * stride + column / 8)] & (1u << (column % 8)))
                canvas.SetPixel(static_cast<int>(rect.left + column), static_cast<int>(rect.top + row), color);
    }
}
