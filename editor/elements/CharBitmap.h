// One character as 1-bit rows, ready to become a glyph record: rows top-down,
// bytes-per-row bytes each, bit 0 of a byte the leftmost pixel, set = lit.
//
// Glyphs come from the built-in dot fonts here; the system-font road fills a
// CCharBitmap the same way (SetSize, then the rows) from a rendered canvas
// with PackDcToBits.
#pragma once

#include "ByteArray.h"

class CCharBitmap {
public:
    int m_Width = 0;
    int m_Height = 0;
    int m_BytesPerRow = 0;
    int m_Size = 0;
    CByteArray m_Rows;

    // Bytes per row = (width + 7) / 8, size = bytes per row x height; the rows
    // become that many zero bytes. Negative sides count as 0.
    void SetSize(int width, int height);

    // The glyph of a character 32..126 in the dot font of that pixel height
    // (8, 12 or 16), each table byte bit-mirrored into its row. False, and the
    // bitmap unchanged, for any other character or height.
    bool FromDotFont(char16_t character, int pixelHeight);
};
