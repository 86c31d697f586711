/*
 * Checks the three glyph tables for 8, 12 and 16 pixel heights, reached through the size codes 0,
 * 1 and 2. The tests cover the table shapes, a few known glyphs, the blank and unused bits, and
 * the match between the 8-pixel font and the panel's 5x7 font.
 */
#include "DotFonts.h"

#include "DotFont5x7.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies one glyph out of its table. Glyphs start at the space (32) and take one byte per row, so
// 'A' in the 8-pixel table starts at (65 - 32) * 8 = 264. Nothing is checked here: the size code
// must be 0 to 2 and the character 32 to 127.
std::vector<uint8_t> Rows(int sizeCode, int code)
{
    const uint8_t* table = GlyphTable(sizeCode);
    const int height = GlyphHeight(sizeCode);
    const uint8_t* glyph = table + (code - 32) * height;
    return {glyph, glyph + height};
}

TEST(DotFonts, SizeCodesHeightsWidthsAndTableSizes)
{
    struct Case { int height, code, width; size_t tableSize; };
    // Each table holds 96 glyphs, for codes 32 to 127: 96 * 8 = 768, 96 * 12 = 1152 and 96 * 16 =
    // 1536 bytes.
    for (const Case& c : {Case{8, 0, 6, 768}, Case{12, 1, 6, 1152}, Case{16, 2, 8, 1536}}) {
        EXPECT_EQ(GlyphSizeCode(c.height), c.code);
        EXPECT_EQ(GlyphHeight(c.code), c.height);
        EXPECT_EQ(GlyphWidth(c.code), c.width);
        EXPECT_EQ(GlyphTableSize(c.code), c.tableSize);
        EXPECT_NE(GlyphTable(c.code), nullptr);
    }
    for (int height : {0, 7, 10, 24, 32, -8})
        EXPECT_EQ(GlyphSizeCode(height), -1) << height;
    for (int code : {-1, 3, 99}) {
        EXPECT_EQ(GlyphTable(code), nullptr);
        EXPECT_EQ(GlyphHeight(code), 0);
        EXPECT_EQ(GlyphWidth(code), 0);
        EXPECT_EQ(GlyphTableSize(code), 0u);
    }
}

TEST(DotFonts, TellingRows)
{
    using Bytes = std::vector<uint8_t>;
    EXPECT_EQ(Rows(0, 'A'), (Bytes{0x20, 0x50, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x00}));
    EXPECT_EQ(Rows(0, '0'), (Bytes{0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70, 0x00}));
    EXPECT_EQ(Rows(1, 'A'), (Bytes{0x00, 0x00, 0x30, 0x10, 0x28, 0x28, 0x28, 0x7C, 0x44, 0xEC, 0x00, 0x00}));
    EXPECT_EQ(Rows(2, '0'), (Bytes{0x00, 0x00, 0x00, 0x7C, 0xC6, 0xC6, 0xCE, 0xD6, 0xD6, 0xE6, 0xC6, 0xC6, 0x7C,
                                   0x00, 0x00, 0x00}));
    for (int code = 0; code < 3; ++code)
        EXPECT_EQ(Rows(code, ' '), Bytes(static_cast<size_t>(GlyphHeight(code)), 0)) << code;
}

TEST(DotFonts, EveryGlyphStaysInsideItsWidthAndPrintablesAreNotBlank)
{
    for (int sizeCode = 0; sizeCode < 3; ++sizeCode) {
        // Dots fill a row from bit 7 down, so a width of 6 leaves the mask 0x03 that must stay
        // clear. A width of 8 leaves no spare bits.
        const uint8_t beyondWidth = static_cast<uint8_t>(0xFF >> GlyphWidth(sizeCode));
        for (int code = 32; code <= 127; ++code) {
            bool lit = false;
            for (uint8_t row : Rows(sizeCode, code)) {
                EXPECT_EQ(row & beyondWidth, 0) << "size " << sizeCode << " code " << code;
                lit = lit || row != 0;
            }
            // The space and code 127 must be blank, and all codes between them need at least one
            // dot.
            EXPECT_EQ(lit, code > 32 && code < 127) << "size " << sizeCode << " code " << code;
        }
    }
}

TEST(DotFonts, EightPixelFontIsThePanelFontTransposed)
{
    // The panel's built-in font is one byte per column, bit 0 at the top; the
    // editor's 8-pixel glyph must show exactly the same dots.
    for (int code = 32; code <= 127; ++code) {
        uint8_t columns[5];
        // Fatal, because the columns have no initial value and may not be compared unless this
        // call filled them.
        ASSERT_TRUE(DotFont5x7ColumnBytes(code, columns));
        const std::vector<uint8_t> rows = Rows(0, code);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool editor = rows[static_cast<size_t>(y)] & (0x80 >> x);
                // The panel font has only five columns, so the test on x keeps the index in range
                // and makes the sixth column count as dark. For 'A' the top row 0x20 is the dot at
                // x 2, which must be bit 0 of columns[2].
                const bool panel = x < 5 && (columns[x] & (1 << y));
                EXPECT_EQ(editor, panel) << "code " << code << " at " << x << "," << y;
            }
    }
}

}  // namespace
