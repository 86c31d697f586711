/*
 * Reads a text record from the project image and draws its glyphs as a row of bitmaps.
 * GetGlyphString checks the record and its whole offset list before it builds an object; after
 * that, glyphs are looked up in the image again whenever they are measured or drawn. Both Draw
 * forms go through DrawGlyph, which carries the pen from one glyph to the next.
 */
#include "GlyphString.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

namespace {

constexpr uint8_t kTextTag = 6;

} // namespace

// Keeps a reference to the image, which must therefore outlive this object.
CGlyphString::CGlyphString(const CProjectImage& image, int count, uint32_t listOffset)
    : m_image(image), m_nCount(count), m_nListOffset(listOffset)
{
}

std::optional<CMonoBitmap> CGlyphString::GetGlyph(int i) const
{
    if (i < 0 || i >= m_nCount)
        return std::nullopt;
    // The count byte comes first, so slot 2 starts at list offset + 9. The sum is made in 64 bits
    // so that a large offset cannot wrap round.
    const uint8_t* slot = m_image.At(uint64_t{m_nListOffset} + 1 + 4 * static_cast<uint64_t>(i), 4);
    if (!slot)
        return std::nullopt;
    return GetBitmap(m_image, LoadU32(slot));
}

PanelSize CGlyphString::GetSize() const
{
    const auto glyph = GetGlyph(0);
    return glyph ? glyph->GetSize() : PanelSize{};
}

PanelSize CGlyphString::GetTotalSize() const
{
    uint16_t width = 0;
    for (int i = 0; i < m_nCount; ++i)
        if (const auto glyph = GetGlyph(i))
            width = static_cast<uint16_t>(width + glyph->width);
    return {width, GetSize().cy};
}

void CGlyphString::DrawGlyph(CSurface& surface, int i, PanelPoint& pen, bool invert) const
{
    const auto glyph = GetGlyph(i);
    if (!glyph)
        return;
    glyph->Draw(surface, pen, invert);
    pen.x += glyph->width;
}

int CGlyphString::Draw(CSurface& surface, PanelPoint origin, bool invert) const
{
    PanelPoint pen = origin;
    for (int i = 0; i < m_nCount; ++i)
        DrawGlyph(surface, i, pen, invert);
    return m_nCount;
}

int CGlyphString::Draw(CSurface& surface, PanelPoint origin, bool invert, std::string_view indexText) const
{
    PanelPoint pen = origin;
    for (const char c : indexText) {
        if (c == '\0')
            break;
        // The cast precedes the subtraction so that byte 0x80 gives glyph 127, even where char is
        // signed.
        DrawGlyph(surface, static_cast<uint8_t>(c) - 1, pen, invert);
    }
    return m_nCount;
}

std::unique_ptr<CGlyphString> GetGlyphString(const CProjectImage& image, uint32_t offset)
{
    if (offset == 0)
        return nullptr;
    const uint8_t* record = image.At(offset, 5);
    // Only the low nibble counts: a tag byte of 0x16 passes as well as 0x06.
    if (!record || (record[0] & 0x0F) != kTextTag)
        return nullptr;
    const uint32_t list = LoadU32(record + 1);
    const uint8_t* count = list ? image.At(list, 1) : nullptr;
    if (!count || !image.At(uint64_t{list} + 1, 4 * uint64_t{*count}))
        return nullptr;
    return std::make_unique<CGlyphString>(image, *count, list);
}

std::unique_ptr<CGlyphString> GetGlyphString(uint32_t offset)
{
    return GetGlyphString(GetProjectImage(), offset);
}
