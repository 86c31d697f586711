#include "CharBitmap.h"

#include "DotFonts.h"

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
