/*
 * Scales pictures by walking the destination pixels and looking up one source pixel for each. The
 * public functions all end in the Stretch template, which handles size checks and clipping, and
 * they differ in how a source value becomes a colour. DoubleRaster first builds a target rectangle
 * twice the source size and hands it to StretchRaster.
 */
#include "RasterBlit.h"

#include <algorithm>

namespace {

template <class PixelOf>
void Stretch(const CRaster& source, CRaster& dest, const CRect& target, PixelOf pixelOf)
{
    const int64_t targetWidth = static_cast<int64_t>(target.right) - target.left;
    const int64_t targetHeight = static_cast<int64_t>(target.bottom) - target.top;
    if (targetWidth <= 0 || targetHeight <= 0 || source.Width() < 1 || source.Height() < 1)
        return;
    // Clipping narrows the loops, but the lookups still measure from the unclipped target. With
    // target.left = -2, a target width of 6 and a source 3 wide, x = 0 reads column (0 + 2) * 3 /
    // 6 = 1.
    const int64_t left = std::max<int64_t>(target.left, 0);
    const int64_t top = std::max<int64_t>(target.top, 0);
    const int64_t right = std::min<int64_t>(target.right, dest.Width());
    const int64_t bottom = std::min<int64_t>(target.bottom, dest.Height());
    for (int64_t y = top; y < bottom; ++y) {
        const int sourceY = static_cast<int>((y - target.top) * source.Height() / targetHeight);
        for (int64_t x = left; x < right; ++x) {
            const int sourceX = static_cast<int>((x - target.left) * source.Width() / targetWidth);
            dest.SetPixel(static_cast<int>(x), static_cast<int>(y), pixelOf(source.GetPixel(sourceX, sourceY)));
        }
    }
}

}  // namespace

void StretchRaster(const CRaster& source, CRaster& dest, const CRect& target)
{
    Stretch(source, dest, target, [](COLORREF value) { return value; });
}

void StretchMono(const CMonoRaster& source, CRaster& dest, const CRect& target, COLORREF lit, COLORREF unlit)
{
    Stretch(source, dest, target, [lit, unlit](COLORREF value) { return value ? lit : unlit; });
}

void DoubleRaster(const CRaster& source, CRaster& dest, CPoint origin)
{
    const int64_t right = static_cast<int64_t>(origin.x) + 2 * static_cast<int64_t>(source.Width());
    const int64_t bottom = static_cast<int64_t>(origin.y) + 2 * static_cast<int64_t>(source.Height());
    // A target that would not fit in int coordinates is cut at the largest one.
    const CRect target{origin.x, origin.y, static_cast<int>(std::min<int64_t>(right, INT32_MAX)),
                       static_cast<int>(std::min<int64_t>(bottom, INT32_MAX))};
    // A cut target would change the scale, so it is dropped whole. With origin.x = 2147483600 and
    // a source 100 wide, the cut leaves a width of 47 against 200, and nothing is drawn.
    if (target.right - static_cast<int64_t>(target.left) != right - origin.x ||
        target.bottom - static_cast<int64_t>(target.top) != bottom - origin.y)
        return;  // beyond every surface anyway
    StretchRaster(source, dest, target);
}
