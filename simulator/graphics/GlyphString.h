// A text record of the image, drawn glyph by glyph: the record (u8 tag with
// low nibble 6, u32 offset of a character list) leads to the character list
// (u8 count n, n u32 offsets of glyph records). Glyphs are drawn left to
// right, each moving the pen by its width; a slot whose glyph record is
// missing or unusable draws nothing and takes no room.
#pragma once

#include "MonoBitmap.h"
#include "PanelGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class CProjectImage;
class CSurface;

class CGlyphString {
public:
    // `count` slots at listOffset + 1; the caller has checked they lie in the image.
    CGlyphString(const CProjectImage& image, int count, uint32_t listOffset);

    int GetCount() const { return m_nCount; }
    uint32_t GetListOffset() const { return m_nListOffset; }

    // Glyph i; nothing when i is outside the list or its record is unusable.
    std::optional<CMonoBitmap> GetGlyph(int i) const;
    // Width and height of glyph 0; (0, 0) when it is missing.
    PanelSize GetSize() const;
    // The sum of all glyph widths (16 bits, as the panel adds them) and
    // the height of glyph 0.
    PanelSize GetTotalSize() const;

    // Draws every glyph in list order from `origin`; returns the glyph count.
    int Draw(CSurface& surface, PanelPoint origin, bool invert) const;
    // Draws, for each byte c of `indexText` up to a zero byte, glyph c - 1;
    // returns the glyph count.
    int Draw(CSurface& surface, PanelPoint origin, bool invert, std::string_view indexText) const;

private:
    // Draws glyph i at the pen and moves the pen by its width.
    void DrawGlyph(CSurface& surface, int i, PanelPoint& pen, bool invert) const;

    const CProjectImage& m_image;
    int m_nCount;
    uint32_t m_nListOffset;
};

// The text record at `offset`; null for offset 0, another tag, or a
// character list that does not lie inside the image.
std::unique_ptr<CGlyphString> GetGlyphString(const CProjectImage& image, uint32_t offset);
// The same in the current runtime's image.
std::unique_ptr<CGlyphString> GetGlyphString(uint32_t offset);
