// Test aid: reads element blocks and the records they point to back out of a
// panel image, independently of the code that wrote them, so tests can state
// what an image holds instead of comparing it with a second writer.
//
// Every read is bounds-checked; reading past the image, or a record whose tag
// is not the expected one, throws ImageWalkError with the offset.
#pragma once

#include "ByteArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ImageWalkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The common part of an element block.
struct WalkedBlock {
    size_t offset = 0;
    uint8_t left = 0, top = 0, right = 0, bottom = 0; // right and bottom inclusive
    uint16_t bindingCount = 0;
    uint16_t bindingMask = 0;
    std::vector<std::array<uint8_t, 12>> regPrms;
    uint32_t tableMask = 0;
    std::vector<uint32_t> tableOffsets; // one per set mask bit, in bit order
    size_t payloadOffset = 0;           // first byte after the common part
};

// A bitmap (tag 1) or glyph (tag 7) record.
struct WalkedPicture {
    size_t offset = 0;
    uint8_t tag = 0;
    int width = 0;
    int height = 0;
    CByteArray rows;    // height x (width + 7) / 8 bytes
    size_t end = 0;     // first byte after the record

    bool Pixel(int x, int y) const;
    // Rows as text: '#' lit, '.' unlit.
    std::vector<std::string> Text() const;
};

class ImageWalker {
public:
    explicit ImageWalker(const CByteArray& image) : m_Image(image) {}

    uint8_t U8(size_t at) const;
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;

    WalkedBlock Block(size_t offset) const;
    // An indexed table: count, then the offsets.
    std::vector<uint32_t> Table(size_t offset) const;
    WalkedPicture Bitmap(size_t offset) const;
    WalkedPicture Glyph(size_t offset) const;
    // The list offset of a text record.
    uint32_t Text(size_t offset) const;
    // A character list: its glyph offsets.
    std::vector<uint32_t> CharList(size_t offset) const;
    // The glyphs of a text record in reading order; a 0 slot gives an empty
    // picture (tag 0).
    std::vector<WalkedPicture> TextGlyphs(size_t textOffset) const;
    // The text drawn as the panel draws it, glyphs side by side from the top
    // left: '#' lit, '.' unlit; as high as the highest glyph.
    std::vector<std::string> TextPicture(size_t textOffset) const;

private:
    void Need(size_t at, size_t length) const;
    WalkedPicture Picture(size_t offset, uint8_t tag) const;

    const CByteArray& m_Image;
};
