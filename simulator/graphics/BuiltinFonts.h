// The runtime's own fonts, used for the texts the panel makes itself
// (system messages, communication errors, "No Alarm", time stamps):
//   - the 5x8 font: bytes 32..127, five column bytes each (left column
//     first, bit 0 the top row), drawn in a 6 x 8 cell;
//   - ten 12 x 12 glyphs for the characters of "超时数值无效组态错误", found by
//     their GBK byte pairs: 12 rows, top first, each a 16-bit word whose
//     bit i is column i.
#pragma once

#include <cstdint>

constexpr int kFont5x8FirstCode = 32;
constexpr int kFont5x8GlyphCount = 96;
constexpr int kFont5x8Columns = 5;
constexpr int kFont5x8CellWidth = 6;
constexpr int kFont5x8CellHeight = 8;

constexpr int kStatusGlyphCount = 10;
constexpr int kStatusGlyphSize = 12;

// The five column bytes of glyph `index` (byte - 32); null outside 0..95.
const uint8_t* GetFont5x8Glyph(int index);

// The 12 rows of the glyph of the GBK pair (lead, trail); null when it is
// not one of the ten.
const uint16_t* FindStatusGlyph(uint8_t lead, uint8_t trail);

// Glyph i (0..9) of the ten, in the order of "超时数值无效组态错误": its GBK
// pair and rows. False outside 0..9.
bool GetStatusGlyph(int i, uint8_t& lead, uint8_t& trail, const uint16_t*& rows);
