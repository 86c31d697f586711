// The three built-in dot fonts of text elements: 8, 12 and 16 pixels high.
//
// Each table holds the 96 codes 32..127 in order (127 is blank and never
// looked up), one byte per row, top row first, bit 7 = leftmost pixel, only
// the leftmost glyph-width bits used. Row j of code c is byte
// (c - 32) x rows + j.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kDotFontFirstCode = 32;
constexpr int kDotFontCodeCount = 96;

// 8 -> 0, 12 -> 1, 16 -> 2; -1 for any other height (no dot font).
int GlyphSizeCode(int pixelHeight);
// 8, 12, 16 for size codes 0..2; 0 for any other code.
int GlyphHeight(int sizeCode);
// 6, 6, 8 for size codes 0..2; 0 for any other code.
int GlyphWidth(int sizeCode);
// The table of a size code (768, 1152 or 1536 bytes); null for any other code.
const uint8_t* GlyphTable(int sizeCode);
size_t GlyphTableSize(int sizeCode);

// The characters the dot fonts draw: printable ASCII, 32..126.
inline bool IsDotFontCharacter(char32_t ch) { return ch >= 32 && ch <= 126; }
