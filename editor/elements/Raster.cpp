/*
 * Intersects rectangles and fills them row by row, clipping once so that FillSpan receives only
 * spans on the surface.
 */
#include "Raster.h"

#include <algorithm>

CRect ClipRect(const CRect& rect, const CRect& bounds)
{
    CRect clipped{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top),
                  std::min(rect.right, bounds.right), std::min(rect.bottom, bounds.bottom)};
    // Rectangles that do not meet would leave crossed edges; all such cases become one zero
    // rectangle.
    if (clipped.IsRectEmpty())
        return {};
    return clipped;
}

void CRaster::FillRect(const CRect& rect, COLORREF value)
{
    const CRect area = ClipRect(rect, GetRect());
    if (area.IsRectEmpty())
        return;
    for (int y = area.top; y < area.bottom; ++y)
        FillSpan(y, area.left, area.right, value);
}

void CRaster::FillSpan(int y, int from, int to, COLORREF value)
{
    for (int x = from; x < to; ++x)
        SetPixel(x, y, value);
}
