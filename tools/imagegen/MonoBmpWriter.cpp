/*
 * Holds a picture as one flag per pixel, row after row from the top, and packs it into a complete
 * bitmap file in memory.
 */
#include "MonoBmpWriter.h"

#include "BmpHeaders.h"

#include <algorithm>

// Negative sides become 0. The flags are sized from the two members before them, so the
// declaration order matters.
MonoPicture::MonoPicture(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_lit(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), false)
{
}

void MonoPicture::Set(int x, int y, bool lit)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_lit[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = lit;
}

bool MonoPicture::IsLit(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    return m_lit[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

CByteArray EncodeMonoBmp(const MonoPicture& picture)
{
    // Bytes per row, rounded up to whole 32-bit words: 12 pixels take 4 bytes, 33 take 8.
    const uint32_t stride = ((static_cast<uint32_t>(picture.Width()) + 31) / 32) * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(picture.Height());
    CByteArray out;
    AppendBmpHeaders(out, picture.Width(), picture.Height(), 1, imageSize, 2);
    AppendU32(out, 0x00000000); // entry 0: black, lit
    AppendU32(out, 0x00FFFFFF); // entry 1: white, unlit
    for (int y = picture.Height() - 1; y >= 0; --y) {
        // Padding bits stay 0. The leftmost pixel is the top bit: an unlit x = 10 sets 0x20 in
        // byte 1.
        CByteArray row(stride, 0);
        for (int x = 0; x < picture.Width(); ++x)
            if (!picture.IsLit(x, y))
                row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80u >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
