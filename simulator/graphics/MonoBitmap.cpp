/*
 * Looks up a bitmap or glyph record in the image and gives a view of its rows, which Draw hands to
 * a surface. The tag, the header and the rows are each asked for through the image, and a null at
 * any step ends the lookup with no result. The rows are not copied, so the view must not outlive
 * the image buffer.
 */
#include "MonoBitmap.h"

#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Surface.h"

namespace {

constexpr uint8_t kBitmapTag = 1;
constexpr uint8_t kGlyphTag = 7;

} // namespace

void CMonoBitmap::Draw(CSurface& surface, PanelPoint point, bool invert) const
{
    if (width > 0 && height > 0)
        surface.DrawBits(PanelRect::At(point, GetSize()), bits, Size(), invert);
}

std::optional<CMonoBitmap> GetBitmap(const CProjectImage& image, uint32_t offset)
{
    if (offset == 0)
        return std::nullopt;
    const uint8_t* tag = image.At(offset, 1);
    if (!tag)
        return std::nullopt;
    CMonoBitmap bitmap;
    uint64_t rows = 0;
    switch (*tag & 0x0F) {
    case kBitmapTag: {
        const uint8_t* header = image.At(offset, 5);
        if (!header)
            return std::nullopt;
        bitmap.width = LoadU16(header + 1);
        bitmap.height = LoadU16(header + 3);
        // Added in 64 bits, since an offset near the top of the 32-bit range would wrap round to a
        // small one.
        rows = uint64_t{offset} + 5;
        break;
    }
    case kGlyphTag: {
        const uint8_t* header = image.At(offset, 3);
        if (!header)
            return std::nullopt;
        bitmap.width = header[1];
        bitmap.height = header[2];
        rows = uint64_t{offset} + 3;
        break;
    }
    default:
        return std::nullopt;
    }
    // Rows of no bytes still need a valid position: the record ends there.
    bitmap.bits = image.At(rows, bitmap.Size());
    if (!bitmap.bits)
        return std::nullopt;
    return bitmap;
}

std::optional<CMonoBitmap> GetBitmap(uint32_t offset)
{
    return GetBitmap(GetProjectImage(), offset);
}
