// Register fields for the entry tests, laid out as the editor compiles
// them: the common part with one register (binding mask 1) and the text
// table, the format record (word, then the bounds), the access record.
//
// Every character set is drawn with glyphs that can be read back from the
// display: glyph i is 5 x 2 pixels, its top row the number i + 1 in bits
// 0-4 and its bottom row unlit, so an inverted cell (the entry's cursor)
// shows a lit bottom row.
#pragma once

#include "DisplayTestRuntime.h"
#include "ValueFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace fieldtest {

inline constexpr int kCell = 5;

inline uint32_t Word(int type, int total, int decimals, uint32_t flags = 0)
{
    return static_cast<uint32_t>(type) << 8 | static_cast<uint32_t>(total) << 24 |
           static_cast<uint32_t>(decimals) << 28 | flags;
}

// The indexed table of one text with the glyphs of the type's set.
inline uint32_t AddCharacterSet(screentest::Builder& builder, int type)
{
    std::vector<uint32_t> glyphs;
    const std::string_view set = GetCharacterSet(type);
    for (size_t i = 0; i < set.size(); ++i)
        glyphs.push_back(builder.AddGlyph(kCell, 2, {static_cast<uint8_t>(i + 1), 0}));
    return builder.AddTable({builder.AddText(glyphs)});
}

// The payload: the format record (its length set in the word's low byte)
// and the access record with `access` above its length byte.
inline std::vector<uint8_t> Payload(uint32_t word, const std::vector<uint32_t>& bounds, uint32_t access = 0)
{
    std::vector<uint8_t> payload;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32((word & ~0xFFu) | static_cast<uint32_t>(1 + bounds.size()));
    for (uint32_t b : bounds)
        u32(b);
    u32(access | 1u);
    return payload;
}

// A field of `cells` characters at (left, top), bound to `reg`.
inline screentest::Element Field(uint8_t left, uint8_t top, int cells, const screentest::Register& reg,
                                 uint32_t charset, uint32_t word, const std::vector<uint32_t>& bounds = {},
                                 uint32_t access = 0)
{
    return {4, screentest::Block(left, top, static_cast<uint8_t>(left + cells * kCell - 1),
                                 static_cast<uint8_t>(top + 1), {reg}, 1, 0, charset, Payload(word, bounds, access))};
}

inline screentest::Register LW(uint32_t address)
{
    screentest::Register r;
    r.address = address;
    return r;
}

// Reads `cells` character cells from (x, y) on the display: " " for an
// empty cell, a "[c]" around the character of an inverted cell.
inline std::string ReadCells(int type, int x, int y, int cells)
{
    const std::string_view set = GetCharacterSet(type);
    CSurface& display = *GetDisplayManager().GetSurface();
    std::string text;
    for (int c = 0; c < cells; ++c) {
        int top = 0;
        int bottom = 0;
        for (int i = 0; i < kCell; ++i) {
            top |= display.GetPixel(x + c * kCell + i, y) << i;
            bottom |= display.GetPixel(x + c * kCell + i, y + 1) << i;
        }
        const bool inverted = bottom == (1 << kCell) - 1;
        const int index = (inverted ? ~top & 0x1F : top) - 1;
        const char ch = index >= 0 && index < static_cast<int>(set.size()) ? set[index] : ' ';
        text += inverted ? std::string("[") + ch + "]" : std::string(1, ch);
    }
    return text;
}

} // namespace fieldtest
