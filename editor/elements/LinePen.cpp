#include "LinePen.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int64_t kDotOn = 3;
constexpr int64_t kDotPeriod = 6;

// Coordinates differ by up to 2^32, so products of two differences need more
// than 64 bits.
__extension__ typedef __int128 Wide;

// round(along x minor / major) with halves away from the start, for
// 0 <= along <= major, minor <= major and major > 0.
int64_t RoundedMinor(int64_t along, int64_t minor, int64_t major)
{
    return static_cast<int64_t>((2 * static_cast<Wide>(minor) * along + major) / (2 * static_cast<Wide>(major)));
}

// The steps t in [0, count) for which start + sign * t lies in [0, limit),
// as a half-open range [first, last).
void VisibleSteps(int64_t start, int sign, int64_t count, int64_t limit, int64_t& first, int64_t& last)
{
    if (sign > 0) {
        first = std::max<int64_t>(0, -start);
        last = std::min<int64_t>(count, limit - start);
    } else {
        first = std::max<int64_t>(0, start - limit + 1);
        last = std::min<int64_t>(count, start + 1);
    }
    if (last < first)
        last = first;
}

}  // namespace

void CLinePen::MoveTo(CPoint point)
{
    m_Position = point;
    m_PatternPosition = 0;
}

void CLinePen::Plot(int x, int y, int64_t step)
{
    if (m_Pen.style == PenStyle::Solid || (m_PatternPosition + step) % kDotPeriod < kDotOn)
        m_Raster.SetPixel(x, y, m_Pen.color);
    else if (m_Pen.gapColor)
        m_Raster.SetPixel(x, y, *m_Pen.gapColor);
}

void CLinePen::LineTo(CPoint point)
{
    const int64_t x0 = m_Position.x;
    const int64_t y0 = m_Position.y;
    const int64_t dx = static_cast<int64_t>(point.x) - x0;
    const int64_t dy = static_cast<int64_t>(point.y) - y0;
    const int64_t adx = std::llabs(dx);
    const int64_t ady = std::llabs(dy);
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    // One pixel per step along the longer axis; the end point is not drawn.
    const int64_t steps = std::max(adx, ady);
    int64_t first = 0;
    int64_t last = 0;
    // Only the steps whose major coordinate is on the surface are visited, so
    // a line far beyond the surface costs no more than one across it.
    if (adx >= ady) {
        VisibleSteps(x0, sx, steps, m_Raster.Width(), first, last);
        for (int64_t t = first; t < last; ++t) {
            const int64_t y = y0 + sy * RoundedMinor(t, ady, adx);
            if (y >= 0 && y < m_Raster.Height())
                Plot(static_cast<int>(x0 + sx * t), static_cast<int>(y), t);
        }
    } else {
        VisibleSteps(y0, sy, steps, m_Raster.Height(), first, last);
        for (int64_t t = first; t < last; ++t) {
            const int64_t x = x0 + sx * RoundedMinor(t, adx, ady);
            if (x >= 0 && x < m_Raster.Width())
                Plot(static_cast<int>(x), static_cast<int>(y0 + sy * t), t);
        }
    }
    m_PatternPosition += steps;
    m_Position = point;
}

void DrawRectOutline(CRaster& raster, const CRect& rect, const CPen& pen)
{
    CLinePen line(raster, pen);
    line.MoveTo({rect.left, rect.top});
    line.LineTo({rect.right, rect.top});
    line.LineTo({rect.right, rect.bottom});
    line.LineTo({rect.left, rect.bottom});
    line.LineTo({rect.left, rect.top});
}
