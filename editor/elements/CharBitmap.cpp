/*
 * Builds a glyph's pixel rows, either by copying a dot-font table or by handing this bitmap to the
 * font engine. Both ways go through SetSize, which clears the rows, so one object can hold one
 * character after another.
 */
#include "CharBitmap.h"

#include "DotFonts.h"
#include "PointFont.h"

void CCharBitmap::SetSize(int width, int height)
{
    m_Width = width > 0 ? width : 0;
    m_Height = height > 0 ? height : 0;
    m_BytesPerRow = (m_Width + 7) / 8;
    m_Size = m_BytesPerRow * m_Height;
    m_Rows.assign(static_cast<size_t>(m_Size), 0);
}

bool CCharBitmap::FromDotFont(char16_t character, int pixelHeight)
{
    const int code = GlyphSizeCode(pixelHeight);
    if (!IsDotFontCharacter(character) || code < 0)
        return false;
    SetSize(GlyphWidth(code), GlyphHeight(code));
    // Width 6 or 8: one byte per row.
    const uint8_t* glyph = GlyphTable(code) + (character - kDotFontFirstCode) * m_Height;
    for (int j = 0; j < m_Height; ++j)
        m_Rows[static_cast<size_t>(j)] = ReverseBits(glyph[j]);
    return true;
}

bool CCharBitmap::FromFont(const CString& face, int pixelHeight, const CString& character)
{
    CPointFont font;
    if (!GetFontPointSizeForHeight(font, face, pixelHeight))
        return false;
    // From here the former pixels are gone, even when Render then returns false.
    SetSize(GetTextExtentWithFont(font, character).cx, pixelHeight);
    return FontEngine().Render(font.Face(), font.PointTenths(), character, *this);
}

bool CCharBitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return false;
    // With a width of 12 a row takes 2 bytes, so pixel (10, 2) is bit 2 of byte 2 * 2 + 1 = 5.
    return (m_Rows[static_cast<size_t>(y * m_BytesPerRow + x / 8)] >> (x % 8)) & 1;
}

void CCharBitmap::SetPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    m_Rows[static_cast<size_t>(y * m_BytesPerRow + x / 8)] |= static_cast<uint8_t>(1u << (x % 8));
}
