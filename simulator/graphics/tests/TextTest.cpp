#include "BuiltinFonts.h"
#include "CString.h"
#include "CodePage.h"
#include "Surface.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The telling column bytes of the font: "A" 7C 12 11 12 7C, "0" 3E 51 49 45 3E.
TEST(BuiltinFontTest, TellingColumnBytes)
{
    const std::vector<std::pair<char, std::vector<uint8_t>>> cases = {
        {'A', {0x7C, 0x12, 0x11, 0x12, 0x7C}},
        {'0', {0x3E, 0x51, 0x49, 0x45, 0x3E}},
        {' ', {0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& [code, columns] : cases) {
        const uint8_t* glyph = GetFont5x8Glyph(code - kFont5x8FirstCode);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + kFont5x8Columns), columns) << code;
    }
    EXPECT_EQ(GetFont5x8Glyph(-1), nullptr);
    EXPECT_EQ(GetFont5x8Glyph(96), nullptr);
    // Seven rows only: the eighth row of the cell stays unlit everywhere.
    for (int i = 0; i < kFont5x8GlyphCount; ++i)
        for (int c = 0; c < kFont5x8Columns; ++c)
            EXPECT_EQ(GetFont5x8Glyph(i)[c] & 0x80, 0) << i;
}

// The ten glyphs are keyed by the GBK pairs of "超时数值无效组态错误", in that
// order, each with its own shape.
TEST(BuiltinFontTest, StatusGlyphsAreTheTenGbkPairs)
{
    const std::string gbk = EncodeCodePage(CString(u"超时数值无效组态错误"), kChineseCodePage);
    ASSERT_EQ(gbk, "\xB3\xAC\xCA\xB1\xCA\xFD\xD6\xB5\xCE\xDE\xD0\xA7\xD7\xE9\xCC\xAC\xB4\xED\xCE\xF3"s);
    std::set<std::vector<uint16_t>> shapes;
    for (int i = 0; i < kStatusGlyphCount; ++i) {
        uint8_t lead = 0, trail = 0;
        const uint16_t* rows = nullptr;
        ASSERT_TRUE(GetStatusGlyph(i, lead, trail, rows));
        EXPECT_EQ(lead, static_cast<uint8_t>(gbk[2 * i]));
        EXPECT_EQ(trail, static_cast<uint8_t>(gbk[2 * i + 1]));
        EXPECT_EQ(FindStatusGlyph(lead, trail), rows);
        std::vector<uint16_t> shape(rows, rows + kStatusGlyphSize);
        for (uint16_t row : shape)
            EXPECT_EQ(row & 0xF000, 0) << "glyph " << i << " wider than 12";
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 10u);
    uint8_t lead, trail;
    const uint16_t* rows;
    EXPECT_FALSE(GetStatusGlyph(10, lead, trail, rows));
    EXPECT_EQ(FindStatusGlyph(0xB0, 0xA1), nullptr); // 啊
    EXPECT_EQ(FindStatusGlyph(0xAC, 0xB3), nullptr); // 超 with its bytes exchanged
}

class DrawTextTest : public ::testing::Test {
protected:
    // Font glyph `code` expected at (x, y): five columns and an unlit sixth
    // column and eighth row.
    void ExpectCell(char code, int x, int y, bool invert = false)
    {
        const uint8_t* columns = GetFont5x8Glyph(code - kFont5x8FirstCode);
        for (int r = 0; r < kFont5x8CellHeight; ++r)
            for (int c = 0; c < kFont5x8CellWidth; ++c) {
                const bool lit = c < kFont5x8Columns && (columns[c] >> r & 1);
                ASSERT_EQ(m_surface.GetPixel(x + c, y + r), lit != invert) << code << " at " << c << "," << r;
            }
    }
    void ExpectStatusGlyph(const uint16_t* rows, int x, int y)
    {
        for (int r = 0; r < kStatusGlyphSize; ++r)
            for (int c = 0; c < kStatusGlyphSize; ++c)
                ASSERT_EQ(m_surface.GetPixel(x + c, y + r), (rows[r] >> c & 1) != 0) << c << "," << r;
    }
    int LitInColumns(int from, int to)
    {
        int lit = 0;
        for (int y = 0; y < m_surface.GetHeight(); ++y)
            for (int x = from; x < to; ++x)
                lit += m_surface.GetPixel(x, y);
        return lit;
    }

    CSurface m_surface{96, 24};
};

// "AB" in a rectangle 8 pixels wide: the second cell (x 6..11) still
// overlaps and is drawn whole; the third does not and drawing stops.
TEST_F(DrawTextTest, StopsWhenTheCellLeavesTheRectangle)
{
    m_surface.DrawText("ABC", {0, 0, 7, 7}, false);
    // The telling bytes of "A" as the panel shows them.
    const uint8_t a[5] = {0x7C, 0x12, 0x11, 0x12, 0x7C};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(m_surface.GetPixel(c, r), (a[c] >> r & 1) != 0) << c << "," << r;
    ExpectCell('B', 6, 0);
    EXPECT_EQ(LitInColumns(12, 96), 0);
}

TEST_F(DrawTextTest, CellsAreDrawnWholeAndInvertedWhenAsked)
{
    m_surface.DrawFrame({0, 0, 95, 23}, true, 0);
    m_surface.DrawText("0", {10, 3, 95, 23}, false);
    ExpectCell('0', 10, 3);
    m_surface.DrawText("0A", {30, 5, 95, 23}, true);
    ExpectCell('0', 30, 5, true);
    ExpectCell('A', 36, 5, true);
    EXPECT_TRUE(m_surface.GetPixel(9, 3));  // left of the cell: kept
    EXPECT_TRUE(m_surface.GetPixel(16, 3)); // right of the cell: kept
}

// The GBK pair of 超 is drawn 12 x 12 with its top 4 pixels above the cell
// and moves the pen 12 pixels.
TEST_F(DrawTextTest, KnownPairDrawnAboveTheCellAdvancingTwelve)
{
    m_surface.DrawText("\xB3\xAC" "A", {10, 6, 95, 23}, false);
    ExpectStatusGlyph(FindStatusGlyph(0xB3, 0xAC), 10, 2);
    ExpectCell('A', 22, 6);
    EXPECT_EQ(LitInColumns(0, 10), 0);
}

TEST_F(DrawTextTest, UnknownPairsAndLoneHighBytes)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"unknown pair takes no room", "\xB0\xA1" "A"},
        {"lone high byte skipped", "\xB3" "A"},
        {"high byte then a low byte", "\xFF" "A"},
    };
    for (const auto& [name, text] : cases) {
        m_surface.Clear();
        m_surface.DrawText(text, {0, 8, 95, 23}, false);
        ExpectCell('A', 0, 8);
        EXPECT_EQ(LitInColumns(6, 96), 0) << name;
    }
    m_surface.Clear();
    m_surface.DrawText("\xB3", {0, 8, 95, 23}, false);
    m_surface.DrawText("A\xB3\xAC\xB3", {0, 8, 95, 23}, false);
    ExpectCell('A', 0, 8);
    ExpectStatusGlyph(FindStatusGlyph(0xB3, 0xAC), 6, 4);
    EXPECT_EQ(LitInColumns(18, 96), 0);
}

TEST_F(DrawTextTest, ZeroByteEndsTheTextAndEdgesClip)
{
    m_surface.DrawText("A\0B"s, {0, 0, 95, 23}, false);
    EXPECT_EQ(LitInColumns(6, 96), 0);
    // Cells past every edge of the surface: clipped, never a fault.
    m_surface.Clear();
    m_surface.DrawText("\xB3\xAC" "AB", {-9, -6, 200, 100}, false);
    m_surface.DrawText("AAAAAAAAAAAAAAAAAAAA", {88, 16, 300, 30}, true);
    EXPECT_TRUE(m_surface.GetPixel(88, 16 + 7)); // inverted unlit eighth row
    // A rectangle below the cell's reach draws nothing.
    m_surface.Clear();
    m_surface.DrawText("A", {0, 8, 95, 23}, false);
    m_surface.DrawText("B", {0, 30, 95, 40}, false);
    m_surface.DrawText("B", {10, 5, 9, 23}, false);
    EXPECT_EQ(LitInColumns(6, 96), 0);
}

} // namespace
