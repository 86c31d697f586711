// Bitmap and glyph records of the image, read in place:
//   bitmap record: u8 tag (low nibble 1), u16 width, u16 height, rows;
//   glyph record:  u8 tag (low nibble 7), u8 width, u8 height, rows;
// rows top first, (width + 7) / 8 bytes each, bit 0 leftmost, 1 = lit.
// A record counts only when its header and all its rows lie inside the
// image; the bits past the width at the end of a row carry no meaning.
#pragma once

#include "PanelGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class CProjectImage;
class CSurface;

class CMonoBitmap {
public:
    int width = 0;
    int height = 0;
    const uint8_t* bits = nullptr; // inside the image buffer

    size_t Size() const { return static_cast<size_t>(height) * ((static_cast<size_t>(width) + 7) / 8); }
    PanelSize GetSize() const { return {width, height}; }
    // Draws it with its own size, its top-left corner at `point`.
    void Draw(CSurface& surface, PanelPoint point, bool invert) const;
};

// The bitmap or glyph record at `offset` of the image; nothing for offset
// 0, another tag or a record that does not fit the image.
std::optional<CMonoBitmap> GetBitmap(const CProjectImage& image, uint32_t offset);
// The same in the current runtime's image.
std::optional<CMonoBitmap> GetBitmap(uint32_t offset);
