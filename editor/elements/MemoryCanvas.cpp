/*
 * Keeps a colour surface as one row-major vector and limits its writes to a clip rectangle. Create
 * must succeed before there is anything to draw on, since until then size and clip are empty. The
 * clip never reaches past the surface, so the writing methods test only the clip and still index
 * inside the vector.
 */
#include "MemoryCanvas.h"

#include <algorithm>
#include <cstddef>

bool CMemoryCanvas::Create(int width, int height)
{
    m_Pixels.clear();
    m_Width = 0;
    m_Height = 0;
    m_Clip = {};
    // The area limit binds before the side limit does: 16384 x 1024 is exactly kMaxPixels and
    // passes, 16384 x 1025 fails.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > kMaxPixels)
        return false;
    m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    m_Width = width;
    m_Height = height;
    m_Clip = GetRect();
    return true;
}

COLORREF CMemoryCanvas::GetPixel(int x, int y) const
{
    if (!Contains(x, y))
        return kInvalidPixel;
    return m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)];
}

void CMemoryCanvas::SetPixel(int x, int y, COLORREF value)
{
    if (x >= m_Clip.left && y >= m_Clip.top && x < m_Clip.right && y < m_Clip.bottom)
        m_Pixels[static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x)] = value;
}

void CMemoryCanvas::FillSpan(int y, int from, int to, COLORREF value)
{
    if (y < m_Clip.top || y >= m_Clip.bottom)
        return;
    from = std::max(from, m_Clip.left);
    to = std::min(to, m_Clip.right);
    if (from >= to)
        return;
    const auto start = m_Pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(m_Width) +
                                                                 static_cast<size_t>(from));
    // Filling through the iterator needs both ends clipped first, as nothing is checked per pixel
    // here.
    std::fill(start, start + (to - from), value);
}

void CMemoryCanvas::SetRow(int x, int y, const COLORREF* values, int count)
{
    if (y < m_Clip.top || y >= m_Clip.bottom)
        return;
    const int from = std::max(x, m_Clip.left);
    const int to = std::min(x + count, m_Clip.right);
    if (from >= to)
        return;
    // The source skips what the clip cuts off on the left: with x = -3 and a clip from 0, copying
    // starts at values + 3.
    std::copy(values + (from - x), values + (to - x),
              m_Pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * static_cast<size_t>(m_Width) +
                                                        static_cast<size_t>(from)));
}
