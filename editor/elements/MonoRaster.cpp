/*
 * Stores a picture as packed bits, one byte for 8 pixels. Both ways of filling it go through
 * Create, which clears the old content first, so a failed call leaves an empty picture rather than
 * the previous one.
 */
#include "MonoRaster.h"

bool CMonoRaster::Create(int width, int height)
{
    m_Rows.clear();
    m_Width = 0;
    m_Height = 0;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    m_Width = width;
    m_Height = height;
    // BytesPerRow reads m_Width, so the width has to be set before this line.
    m_Rows.assign(static_cast<size_t>(BytesPerRow()) * static_cast<size_t>(height), 0);
    return true;
}

bool CMonoRaster::FromRows(int width, int height, const CByteArray& rows)
{
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        rows.size() < static_cast<size_t>((width + 7) / 8) * static_cast<size_t>(height)) {
        // A size of 0 is refused only after the members are cleared, which empties the picture.
        Create(0, 0);
        return false;
    }
    Create(width, height);
    // Copy pixel by pixel so that padding bits of the source stay out.
    const size_t stride = static_cast<size_t>(BytesPerRow());
    // Create left all bits 0, so only lit pixels need writing.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] & (1u << (x % 8)))
                SetPixel(x, y, 1);
    return true;
}

COLORREF CMonoRaster::GetPixel(int x, int y) const
{
    if (!Contains(x, y))
        return kInvalidPixel;
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(BytesPerRow()) + static_cast<size_t>(x / 8);
    // For x = 10 this reads bit 2 of the row's second byte.
    return (m_Rows[index] >> (x % 8)) & 1u;
}

void CMonoRaster::SetPixel(int x, int y, COLORREF value)
{
    if (!Contains(x, y))
        return;
    const size_t index = static_cast<size_t>(y) * static_cast<size_t>(BytesPerRow()) + static_cast<size_t>(x / 8);
    const uint8_t bit = static_cast<uint8_t>(1u << (x % 8));
    if (value)
        m_Rows[index] |= bit;
    else
        m_Rows[index] &= static_cast<uint8_t>(~bit);
}
