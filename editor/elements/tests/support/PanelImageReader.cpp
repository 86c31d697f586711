/*
 * Decodes a finished panel image back into screens, blocks and records. Screen lookups go through
 * the directory whose offset is stored at byte 20: entry 3 leads to the screens index, which
 * ScreenIndex lists and FindScreen searches. The record offset either one gives is what Screen
 * takes, and the block offsets Screen returns are what DecodeBlock takes. Nothing is cached, so
 * each call reads the image again.
 */
#include "PanelImageReader.h"

#include <algorithm>
#include <string>

bool PanelImageReader::CheckMagic() const
{
    // Reads the image directly, not through the walker, so an image that is too short gives false
    // instead of an exception.
    std::string text;
    for (size_t i = 0; i < m_Image.size() && m_Image[i] != 0; ++i)
        text += static_cast<char>(m_Image[i]);
    return text == "ZorVek";
}

uint32_t PanelImageReader::SectionOffset(int slot) const
{
    return m_Walker.U32(m_Walker.U32(20) + 4 * static_cast<size_t>(slot));
}

std::vector<uint32_t> PanelImageReader::ScreenIndex() const
{
    const uint32_t section = SectionOffset(3);
    std::vector<uint32_t> index;
    if (section == 0)
        return index;
    const uint32_t count = m_Walker.U32(section);
    for (size_t i = 0; i < count; ++i)
        index.push_back(m_Walker.U32(section + 4 + 4 * i));
    return index;
}

CByteArray PanelImageReader::ReadRecord(uint32_t offset, size_t capacity) const
{
    // A length byte of 4 means 16 bytes. A shorter record is filled up with zeros and a longer one
    // is cut, so callers can index the whole capacity without checking.
    const size_t length = 4 * static_cast<size_t>(m_Walker.U8(offset));
    const size_t copied = std::min(length, capacity);
    CByteArray record;
    for (size_t i = 0; i < copied; ++i)
        record.push_back(m_Walker.U8(offset + i));
    record.resize(capacity, 0);
    return record;
}

uint32_t PanelImageReader::FindScreen(uint32_t number) const
{
    const uint32_t section = SectionOffset(3);
    if (section == 0)
        return 0;
    // Signed, because an empty index makes `high` -1 and the loop must then not run.
    const int64_t count = m_Walker.U32(section);
    int64_t low = 0;
    int64_t high = count - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const uint32_t offset = m_Walker.U32(section + 4 + 4 * static_cast<size_t>(middle));
        // An empty slot has no number to compare with, so the search cannot choose a half and
        // gives up.
        if (offset == 0)
            return 0;
        const CByteArray header = ReadRecord(offset, 16);
        const uint32_t found = static_cast<uint32_t>(header[8] | header[9] << 8);
        if (found == number)
            return offset;
        // Halving relies on the index being in ascending order of screen number.
        if (number < found)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return 0;
}

ReadScreen PanelImageReader::Screen(uint32_t offset) const
{
    ReadScreen screen;
    screen.offset = offset;
    const CByteArray header = ReadRecord(offset, 16);
    screen.right = header[6];
    screen.bottom = header[7];
    screen.number = static_cast<uint16_t>(header[8] | header[9] << 8);
    screen.prev = static_cast<uint16_t>(header[12] | header[13] << 8);
    screen.next = static_cast<uint16_t>(header[14] | header[15] << 8);
    const uint16_t count = m_Walker.U16(offset + 18);
    // Three arrays follow each other without gaps. With 3 blocks the offsets fill bytes 20 to 31,
    // the kinds 32 to 37, and the focus chain starts at 38.
    size_t at = offset + 20;
    for (size_t i = 0; i < count; ++i, at += 4)
        screen.blocks.push_back(m_Walker.U32(at));
    for (size_t i = 0; i < count; ++i, at += 2)
        screen.kinds.push_back(m_Walker.U16(at));
    // One step more than `count`, since a chain naming every element still has its end mark after
    // it.
    for (size_t i = 0; i <= count; ++i, at += 2) {
        const uint16_t index = m_Walker.U16(at);
        if (index == 0xFFFF)
            return screen;
        screen.focusChain.push_back(index);
    }
    throw ImageWalkError("focus chain without its end mark at offset " + std::to_string(offset));
}

size_t PanelImageReader::DecodeBlock(uint32_t offset) const
{
    const WalkedBlock block = m_Walker.Block(offset);
    size_t records = 0;
    for (uint32_t table : block.tableOffsets) {
        if (table == 0)
            continue;
        for (uint32_t entry : m_Walker.Table(table)) {
            if (entry == 0)
                continue;
            switch (m_Walker.U8(entry)) {
            case 1:
                m_Walker.Bitmap(entry);
                break;
            case 7:
                m_Walker.Glyph(entry);
                break;
            default: // a text record, or the walker says what it is not
                m_Walker.TextGlyphs(entry);
                break;
            }
            // Counts visits: a record reached from two table entries counts twice.
            ++records;
        }
    }
    return records;
}
