// Test aid: reads a panel image by the rules the panel's own reader follows,
// independently of the compiler: the magic up to its zero byte, the section
// directory found through the header's offset field, screens found by
// halving over the screens index (a screen's number is the u16 at byte 8 of
// its 16-byte header record, whose first byte gives its length in 4-byte
// units), then each screen's block offsets and kinds. Element blocks and
// the records their tables reach are decoded with ImageWalker.
//
// Every read is bounds-checked; a read past the image throws ImageWalkError.
#pragma once

#include "ByteArray.h"
#include "ImageWalker.h"

#include <cstdint>
#include <vector>

struct ReadScreen {
    uint32_t offset = 0;
    uint16_t number = 0;
    uint16_t prev = 0;
    uint16_t next = 0;
    uint8_t right = 0, bottom = 0;   // the inclusive rectangle's far corner
    std::vector<uint32_t> blocks;    // one per element, in list order
    std::vector<uint16_t> kinds;
    std::vector<uint16_t> focusChain; // without the end mark
};

class PanelImageReader {
public:
    explicit PanelImageReader(const CByteArray& image) : m_Image(image), m_Walker(image) {}

    // The text at offset 0 up to its zero byte is "ZorVek".
    bool CheckMagic() const;
    // Entry `slot` of the section directory whose offset the header holds.
    uint32_t SectionOffset(int slot) const;
    // The screens index: count, then the record offsets.
    std::vector<uint32_t> ScreenIndex() const;
    // The record offset of screen `number`, 0 when the search does not find it.
    uint32_t FindScreen(uint32_t number) const;
    ReadScreen Screen(uint32_t offset) const;
    // Decodes the block at `offset` and every record its tables reach
    // (bitmaps, glyphs, texts with their character lists and glyphs);
    // returns the records decoded.
    size_t DecodeBlock(uint32_t offset) const;

    const ImageWalker& Walker() const { return m_Walker; }

private:
    // The length-prefixed record at `offset`, at most `capacity` bytes of it.
    CByteArray ReadRecord(uint32_t offset, size_t capacity) const;

    const CByteArray& m_Image;
    ImageWalker m_Walker;
};
