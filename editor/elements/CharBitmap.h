// One character as 1-bit rows, ready to become a glyph record: rows top-down,
// bytes-per-row bytes each, bit 0 of a byte the leftmost pixel, set = lit.
//
// Glyphs come from the built-in dot fonts or from a system font rasterised
// at an exact pixel height.
#pragma once

#include "ByteArray.h"
#include "CString.h"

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

    // The character (one UTF-16 unit or a surrogate pair) in `face` at the
    // point size whose cell is `pixelHeight` high: as wide as its advance,
    // `pixelHeight` high, drawn at the top-left. False when no point size
    // gives the height or the character cannot be drawn.
    bool FromFont(const CString& face, int pixelHeight, const CString& character);

    // Pixels outside the bitmap read as unlit and are not written.
    bool GetPixel(int x, int y) const;
    void SetPixel(int x, int y);
};
