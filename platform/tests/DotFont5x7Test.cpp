/*
 * Checks a 5 by 7 dot font that is offered in two forms: seven row bytes with the leftmost dot in
 * bit 7, and five column bytes with the top dot in bit 0. A few glyphs are compared with literal
 * bytes, then the codes 32 to 127 are checked for stray dots and for agreement between the forms.
 */
#include "DotFont5x7.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

std::array<uint8_t, 5> Columns(int code)
{
    std::array<uint8_t, 5> columns{};
    // An EXPECT is used because the fatal ASSERT macros cannot stand in a function that returns a
    // value.
    EXPECT_TRUE(DotFont5x7ColumnBytes(code, columns.data())) << code;
    return columns;
}

TEST(DotFont5x7, TellingGlyphsInRowAndColumnForm)
{
    const uint8_t* a = DotFont5x7Rows('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 7), (std::vector<uint8_t>{0x20, 0x50, 0x88, 0x88, 0xF8, 0x88, 0x88}));
    const uint8_t* zero = DotFont5x7Rows('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(zero, zero + 7), (std::vector<uint8_t>{0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70}));

    // The first column of 'A' collects bit 7 of its rows: clear in rows 0 and 1, set in rows 2 to
    // 6, which gives 0x7C.
    EXPECT_EQ(Columns('A'), (std::array<uint8_t, 5>{0x7C, 0x12, 0x11, 0x12, 0x7C}));
    EXPECT_EQ(Columns('0'), (std::array<uint8_t, 5>{0x3E, 0x51, 0x49, 0x45, 0x3E}));
    EXPECT_EQ(Columns(' '), (std::array<uint8_t, 5>{}));
    EXPECT_EQ(Columns(127), (std::array<uint8_t, 5>{}));
}

TEST(DotFont5x7, EveryGlyphStaysInsideFiveColumnsAndSevenRows)
{
    for (int code = 32; code <= 127; ++code) {
        const uint8_t* rows = DotFont5x7Rows(code);
        ASSERT_NE(rows, nullptr) << code;
        int lit = 0;
        for (int r = 0; r < kDotFont5x7Rows; ++r) {
            // The five dots occupy bits 7 to 3, so the low three bits must stay clear.
            EXPECT_EQ(rows[r] & 0x07, 0) << "code " << code << " row " << r;
            lit += rows[r] != 0;
        }
        // Codes 32 and 127 are left out because their glyphs are blank.
        if (code > 32 && code < 127) {
            EXPECT_GT(lit, 0) << "printable code " << code << " is blank";
        }
        for (uint8_t column : Columns(code))
            EXPECT_EQ(column & 0x80, 0) << "code " << code << " uses the eighth row";
    }
}

TEST(DotFont5x7, ColumnFormIsTheTransposeOfTheRows)
{
    for (int code = 32; code <= 127; ++code) {
        const uint8_t* rows = DotFont5x7Rows(code);
        const auto columns = Columns(code);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_EQ((rows[r] >> (7 - c)) & 1, (columns[c] >> r) & 1) << code;
    }
}

TEST(DotFont5x7, CodesOutsideTheTableHaveNoGlyph)
{
    for (int code : {-1, 0, 31, 128, 255, 0x4E2D}) {
        EXPECT_EQ(DotFont5x7Rows(code), nullptr) << code;
        // Filled with non-zero values to show that a failed call still clears the five columns.
        uint8_t columns[5] = {1, 2, 3, 4, 5};
        EXPECT_FALSE(DotFont5x7ColumnBytes(code, columns)) << code;
        for (uint8_t c : columns)
            EXPECT_EQ(c, 0);
    }
}

}  // namespace
