// Text in the built-in fonts (CSurface::DrawText).
#include "BuiltinFonts.h"
#include "Surface.h"

namespace {

constexpr uint8_t kFirstDoubleByte = 160;

// The 6 x 8 cell of a byte below 160: one row byte per cell row, the five
// font columns in bits 0..4, the sixth column unlit. Bytes without a glyph
// (below 32, 128..159) give a blank cell.
void MakeCell(uint8_t code, uint8_t cell[kFont5x8CellHeight])
{
    const uint8_t* columns = GetFont5x8Glyph(code - kFont5x8FirstCode);
    for (int row = 0; row < kFont5x8CellHeight; ++row) {
        uint8_t bits = 0;
        for (int column = 0; columns && column < kFont5x8Columns; ++column)
            if (columns[column] >> row & 1)
                bits = static_cast<uint8_t>(bits | 1u << column);
        cell[row] = bits;
    }
}

} // namespace

void CSurface::DrawText(std::string_view text, const PanelRect& rect, bool invert)
{
    if (rect.IsEmpty())
        return;
    int penX = rect.left;
    const int penY = rect.top;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const PanelRect cell{penX, penY, penX + kFont5x8CellWidth - 1, penY + kFont5x8CellHeight - 1};
        if (cell.left > rect.right || cell.right < rect.left || cell.top > rect.bottom || cell.bottom < rect.top)
            return;
        const auto code = static_cast<uint8_t>(text[i]);
        if (code < kFirstDoubleByte) {
            uint8_t rows[kFont5x8CellHeight];
            MakeCell(code, rows);
            DrawBits(cell, rows, sizeof rows, invert);
            penX += kFont5x8CellWidth;
            continue;
        }
        if (i + 1 >= text.size() || static_cast<uint8_t>(text[i + 1]) < kFirstDoubleByte)
            continue; // a lone high byte
        const uint16_t* glyph = FindStatusGlyph(code, static_cast<uint8_t>(text[i + 1]));
        ++i;
        if (!glyph)
            continue; // an unknown pair takes no room
        uint8_t rows[kStatusGlyphSize * 2];
        for (int row = 0; row < kStatusGlyphSize; ++row) {
            rows[2 * row] = static_cast<uint8_t>(glyph[row]);
            rows[2 * row + 1] = static_cast<uint8_t>(glyph[row] >> 8);
        }
        const PanelRect box{penX, penY - 4, penX + kStatusGlyphSize - 1, penY - 4 + kStatusGlyphSize - 1};
        DrawBits(box, rows, sizeof rows, invert);
        penX += kStatusGlyphSize;
    }
}
