// Panel images with screens and elements for the display tests: a settings
// block (flags, start, saver and password screens), records that elements
// point to (bitmaps, glyphs, texts, indexed tables) and a screens section
// whose records and element blocks are laid out as the editor writes them.
#pragma once

#include "ByteArray.h"
#include "ProjectImage.h"
#include "TestImage.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace screentest {

// A 12-byte register record: length 3 units, port, station, register id,
// type (size in bytes), unit count, address.
struct Register {
    uint8_t port = 255;
    uint8_t station = 0;
    uint8_t regId = 255; // LW
    uint8_t type = 2;    // word
    uint16_t count = 1;
    uint32_t address = 0;
};

struct Element {
    uint16_t kind = 2;
    std::vector<uint8_t> block; // the element's block, placed at a multiple of 4
};

// An element block: rectangle, binding word (count, mask) with its register
// records, table mask with the given table offsets (bitmaps, texts; 0 =
// none), then the payload.
inline std::vector<uint8_t> Block(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom,
                                  const std::vector<Register>& registers, uint16_t mask, uint32_t bitmaps,
                                  uint32_t texts, const std::vector<uint8_t>& payload, int count = -1)
{
    CByteArray block;
    const uint8_t rect[4] = {left, top, right, bottom};
    AppendBytes(block, rect, 4);
    AppendU16(block, static_cast<uint16_t>(count < 0 ? registers.size() : count));
    AppendU16(block, mask);
    for (const Register& r : registers) {
        AppendU16(block, 3);
        AppendU8(block, r.port);
        AppendU8(block, r.station);
        AppendU8(block, r.regId);
        AppendU8(block, r.type);
        AppendU16(block, r.count);
        AppendU32(block, r.address);
    }
    AppendU32(block, (bitmaps ? 1u : 0u) | (texts ? 4u : 0u));
    if (bitmaps)
        AppendU32(block, bitmaps);
    if (texts)
        AppendU32(block, texts);
    AppendBytes(block, payload.data(), payload.size());
    return std::vector<uint8_t>(block.begin(), block.end());
}

// A word record (length 1 unit) with the given flag bits.
inline std::vector<uint8_t> Word(uint32_t flags)
{
    const uint32_t word = 1 | flags;
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

inline std::vector<uint8_t> StaticText(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint32_t texts,
                                       bool inverted = false)
{
    return Block(left, top, right, bottom, {}, 0, 0, texts, Word(inverted ? 0x1000 : 0));
}

inline std::vector<uint8_t> Picture(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint32_t bitmaps)
{
    return Block(left, top, right, bottom, {}, 0, bitmaps, 0, {});
}

class Builder {
public:
    explicit Builder(uint32_t settingsFlags = 1u << 6, uint16_t startScreen = 1, uint16_t saverScreen = 0,
                     uint16_t passwordScreen = 0)
        : m_image(testimage::Start())
    {
        testimage::BeginSection(m_image, CProjectImage::kSettings);
        AppendU32(m_image, settingsFlags);
        AppendU16(m_image, startScreen);
        AppendU16(m_image, saverScreen);
        for (uint32_t i = 8; i < 52; ++i)
            AppendU8(m_image, 0);
        AppendU16(m_image, passwordScreen);
        AppendU16(m_image, 0);
    }

    uint32_t Offset() const { return static_cast<uint32_t>(m_image.size()); }

    // A ports section with a record for each port number (as
    // testimage::AppendPortRecord writes it). Call before adding records.
    void AddPorts(const std::vector<uint8_t>& ports)
    {
        const uint32_t table = testimage::BeginSection(m_image, CProjectImage::kPorts);
        AppendU32(m_image, static_cast<uint32_t>(ports.size()));
        for (size_t i = 0; i < ports.size(); ++i)
            AppendU32(m_image, 0);
        for (size_t i = 0; i < ports.size(); ++i) {
            WriteU32At(m_image, table + 4 + 4 * static_cast<uint32_t>(i), Offset());
            testimage::AppendPortRecord(m_image, ports[i]);
        }
    }

    // A bitmap record (tag 1) of `rows` (each (width + 7) / 8 bytes).
    uint32_t AddBitmap(uint16_t width, uint16_t height, const std::vector<uint8_t>& rows)
    {
        const uint32_t at = Offset();
        AppendU8(m_image, 1);
        AppendU16(m_image, width);
        AppendU16(m_image, height);
        AppendBytes(m_image, rows.data(), rows.size());
        return at;
    }
    // A glyph record (tag 7).
    uint32_t AddGlyph(uint8_t width, uint8_t height, const std::vector<uint8_t>& rows)
    {
        const uint32_t at = Offset();
        AppendU8(m_image, 7);
        AppendU8(m_image, width);
        AppendU8(m_image, height);
        AppendBytes(m_image, rows.data(), rows.size());
        return at;
    }
    // A character list of the glyphs and the text record pointing to it.
    uint32_t AddText(const std::vector<uint32_t>& glyphs)
    {
        const uint32_t list = Offset();
        AppendU8(m_image, static_cast<uint8_t>(glyphs.size()));
        for (uint32_t glyph : glyphs)
            AppendU32(m_image, glyph);
        const uint32_t at = Offset();
        AppendU8(m_image, 6);
        AppendU32(m_image, list);
        return at;
    }
    // An indexed table (u8 count, u32 offsets).
    uint32_t AddTable(const std::vector<uint32_t>& entries)
    {
        const uint32_t at = Offset();
        AppendU8(m_image, static_cast<uint8_t>(entries.size()));
        for (uint32_t entry : entries)
            AppendU32(m_image, entry);
        return at;
    }

    // Any other record, as given.
    uint32_t AddBytes(const std::vector<uint8_t>& bytes)
    {
        const uint32_t at = Offset();
        AppendBytes(m_image, bytes.data(), bytes.size());
        return at;
    }

    // Screens must be added in ascending number. `focus` is the focus
    // chain without its end mark (Build adds 0xFFFF).
    void AddScreen(uint16_t number, const std::vector<Element>& elements, const std::vector<uint16_t>& focus = {},
                   uint16_t up = 0, uint16_t down = 0)
    {
        m_screens.push_back({number, up, down, elements, focus});
    }

    CByteArray Build()
    {
        CByteArray image = m_image;
        const uint32_t table = testimage::BeginSection(image, CProjectImage::kScreens);
        AppendU32(image, static_cast<uint32_t>(m_screens.size()));
        for (size_t i = 0; i < m_screens.size(); ++i)
            AppendU32(image, 0);
        for (size_t i = 0; i < m_screens.size(); ++i) {
            const Screen& s = m_screens[i];
            WriteU32At(image, table + 4 + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(image.size()));
            const uint8_t head[8] = {4, 0, 0, 0, 0, 0, 191, 63};
            AppendBytes(image, head, 8);
            AppendU16(image, s.number);
            AppendU16(image, 0);
            AppendU16(image, s.up);
            AppendU16(image, s.down);
            AppendU16(image, 0);
            AppendU16(image, static_cast<uint16_t>(s.elements.size()));
            const auto offsets = static_cast<uint32_t>(image.size());
            for (size_t e = 0; e < s.elements.size(); ++e)
                AppendU32(image, 0);
            for (const Element& e : s.elements)
                AppendU16(image, e.kind);
            for (uint16_t f : s.focus)
                AppendU16(image, f);
            AppendU16(image, 0xFFFF);
            for (size_t e = 0; e < s.elements.size(); ++e) {
                PadToFour(image);
                WriteU32At(image, offsets + 4 * static_cast<uint32_t>(e), static_cast<uint32_t>(image.size()));
                AppendBytes(image, s.elements[e].block.data(), s.elements[e].block.size());
            }
        }
        testimage::Finish(image);
        return image;
    }

    // Writes the image to `path` and loads it into the current runtime.
    bool Load(const std::string& path)
    {
        std::ofstream(path, std::ios::binary) << testimage::Bytes(Build());
        GetProjectImage().SetPath(path);
        return GetProjectImage().Load();
    }

private:
    struct Screen {
        uint16_t number, up, down;
        std::vector<Element> elements;
        std::vector<uint16_t> focus;
    };
    CByteArray m_image;
    std::vector<Screen> m_screens;
};

} // namespace screentest
