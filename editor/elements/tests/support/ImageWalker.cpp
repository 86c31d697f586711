/*
 * Reads a compiled image back into plain structures by following the offsets stored in it. The
 * number readers and the block and picture copies check their range through Need(), so a wrong
 * offset that leads out of the image ends in an ImageWalkError. A text is reached in steps: its
 * record gives the offset of a character list, whose entries are the offsets of the glyph
 * pictures. The pictures can then be turned into rows of '#' and '.' for comparison.
 */
#include "ImageWalker.h"

#include <algorithm>

namespace {

std::string At(size_t offset)
{
    return " at offset " + std::to_string(offset);
}

} // namespace

// Rows are padded to whole bytes and the lowest bit is the leftmost pixel: x = 10 is bit 2 of the
// row's second byte. Points outside the picture read as unset, which TextPicture() relies on for
// glyphs of unequal height.
bool WalkedPicture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const size_t stride = static_cast<size_t>((width + 7) / 8);
    return (rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] >> (x % 8)) & 1;
}

std::vector<std::string> WalkedPicture::Text() const
{
    std::vector<std::string> text;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += Pixel(x, y) ? '#' : '.';
        text.push_back(row);
    }
    return text;
}

void ImageWalker::Need(size_t at, size_t length) const
{
    // Written as a subtraction so that a huge offset cannot wrap around and pass: in a 10-byte
    // image, 4 bytes at 8 fail because 4 > 2.
    if (at > m_Image.size() || length > m_Image.size() - at)
        throw ImageWalkError("read of " + std::to_string(length) + " bytes past the image" + At(at));
}

uint8_t ImageWalker::U8(size_t at) const
{
    Need(at, 1);
    return m_Image[at];
}

uint16_t ImageWalker::U16(size_t at) const
{
    Need(at, 2);
    return static_cast<uint16_t>(m_Image[at] | (m_Image[at + 1] << 8));
}

uint32_t ImageWalker::U32(size_t at) const
{
    Need(at, 4);
    return static_cast<uint32_t>(m_Image[at]) | (static_cast<uint32_t>(m_Image[at + 1]) << 8) |
           (static_cast<uint32_t>(m_Image[at + 2]) << 16) | (static_cast<uint32_t>(m_Image[at + 3]) << 24);
}

WalkedBlock ImageWalker::Block(size_t offset) const
{
    WalkedBlock block;
    block.offset = offset;
    block.left = U8(offset);
    block.top = U8(offset + 1);
    block.right = U8(offset + 2);
    block.bottom = U8(offset + 3);
    block.bindingCount = U16(offset + 4);
    block.bindingMask = U16(offset + 6);
    // A larger count means that the offset does not lead to a block, so the walk stops before
    // reading bindings from unrelated bytes.
    if (block.bindingCount > 2)
        throw ImageWalkError("binding count " + std::to_string(block.bindingCount) + At(offset));
    size_t at = offset + 8;
    for (int i = 0; i < block.bindingCount; ++i) {
        Need(at, 12);
        std::array<uint8_t, 12> regPrm{};
        std::copy_n(m_Image.begin() + static_cast<std::ptrdiff_t>(at), 12, regPrm.begin());
        block.regPrms.push_back(regPrm);
        at += 12;
    }
    block.tableMask = U32(at);
    at += 4;
    // Offsets are stored for the set bits alone, lowest bit first, so an index into tableOffsets
    // is not a bit number: with mask 5, entry 0 belongs to bit 0 and entry 1 to bit 2.
    for (int bit = 0; bit < 32; ++bit) {
        if (block.tableMask & (1u << bit)) {
            block.tableOffsets.push_back(U32(at));
            at += 4;
        }
    }
    // The payload follows directly; with one binding and two tables it starts 8 + 12 + 4 + 8 = 32
    // bytes into the block.
    block.payloadOffset = at;
    return block;
}

std::vector<uint32_t> ImageWalker::Table(size_t offset) const
{
    const uint8_t count = U8(offset);
    std::vector<uint32_t> entries;
    // The entries follow the one-byte count without padding, so entry 2 lies at offset + 9.
    for (size_t i = 0; i < count; ++i)
        entries.push_back(U32(offset + 1 + 4 * i));
    return entries;
}

WalkedPicture ImageWalker::Picture(size_t offset, uint8_t tag) const
{
    WalkedPicture picture;
    picture.offset = offset;
    picture.tag = U8(offset);
    if (picture.tag != tag)
        throw ImageWalkError("tag " + std::to_string(picture.tag) + " where " + std::to_string(tag) +
                             " was expected" + At(offset));
    size_t at = offset + 1;
    // Tag 1 has 16-bit width and height; the other pictures have one byte for each, which moves
    // the start of the rows by two bytes.
    if (tag == 1) {
        picture.width = U16(at);
        picture.height = U16(at + 2);
        at += 4;
    } else {
        picture.width = U8(at);
        picture.height = U8(at + 1);
        at += 2;
    }
    // A picture of 12 x 16 takes 2 bytes a row, 32 in all. The range is checked before the copy
    // because the iterators below do no checking of their own.
    const size_t length = static_cast<size_t>((picture.width + 7) / 8) * static_cast<size_t>(picture.height);
    Need(at, length);
    picture.rows.assign(m_Image.begin() + static_cast<std::ptrdiff_t>(at),
                        m_Image.begin() + static_cast<std::ptrdiff_t>(at + length));
    picture.end = at + length;
    return picture;
}

WalkedPicture ImageWalker::Bitmap(size_t offset) const
{
    return Picture(offset, 1);
}

WalkedPicture ImageWalker::Glyph(size_t offset) const
{
    return Picture(offset, 7);
}

uint32_t ImageWalker::Text(size_t offset) const
{
    if (U8(offset) != 6)
        throw ImageWalkError("not a text record" + At(offset));
    return U32(offset + 1);
}

std::vector<uint32_t> ImageWalker::CharList(size_t offset) const
{
    return Table(offset);
}

std::vector<WalkedPicture> ImageWalker::TextGlyphs(size_t textOffset) const
{
    std::vector<WalkedPicture> glyphs;
    // An entry of 0 points to no glyph; a default picture takes its place so that the later glyphs
    // keep their positions in the list.
    for (uint32_t glyph : CharList(Text(textOffset)))
        glyphs.push_back(glyph ? Glyph(glyph) : WalkedPicture());
    return glyphs;
}

std::vector<std::string> ImageWalker::TextPicture(size_t textOffset) const
{
    const std::vector<WalkedPicture> glyphs = TextGlyphs(textOffset);
    int height = 0;
    for (const WalkedPicture& glyph : glyphs)
        height = std::max(height, glyph.height);
    // The glyphs are set side by side and aligned at the top. One of height 8 beside one of height
    // 16 adds dots to rows 8 to 15, so the rows stay equally long. Without glyphs the result is
    // empty.
    std::vector<std::string> rows(static_cast<size_t>(height));
    for (const WalkedPicture& glyph : glyphs)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                rows[static_cast<size_t>(y)] += glyph.Pixel(x, y) ? '#' : '.';
    return rows;
}
