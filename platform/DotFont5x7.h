// The 5x7 dot-matrix shapes of printable ASCII, kept once for both programs.
//
// The editor's 8-pixel dot font is these rows in a 6x8 cell (an empty sixth
// column and eighth row); the simulator's built-in font is the same shapes
// turned into one byte per column. Keeping a single table means the panel
// and the editor's preview can never disagree about a character.
#pragma once

#include <cstdint>

constexpr int kDotFont5x7FirstCode = 32;
constexpr int kDotFont5x7GlyphCount = 96;  // codes 32..127; 127 is blank
constexpr int kDotFont5x7Rows = 7;
constexpr int kDotFont5x7Columns = 5;

// The 7 rows of `code`, top row first, bit 7 = leftmost of the 5 columns
// (bits 2..0 are always 0). Null for codes outside 32..127.
const uint8_t* DotFont5x7Rows(int code);

// The column form: 5 bytes, left column first, bit 0 = top row, bit 7 (the
// eighth row) always 0. False and all zeros for codes outside 32..127.
bool DotFont5x7ColumnBytes(int code, uint8_t columns[kDotFont5x7Columns]);
