/*
 * Checks how CCharBitmap takes a glyph from the dot fonts and how it sizes its row buffer.
 * FromDotFont() turns a character and a pixel height into rows with the leftmost dot in bit 0, and
 * SetSize() derives the byte counts from width and height.
 */
#include "CharBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(CharBitmap, EightPixelAIsTheTableRowsMirrored)
{
    CCharBitmap glyph;
    ASSERT_TRUE(glyph.FromDotFont(u'A', 8));
    EXPECT_EQ(glyph.m_Width, 6);
    EXPECT_EQ(glyph.m_Height, 8);
    EXPECT_EQ(glyph.m_BytesPerRow, 1);
    EXPECT_EQ(glyph.m_Size, 8);
    // The font table keeps the leftmost dot in bit 7, the glyph in bit 0, so each byte is
    // reversed: the table's 0x20 becomes 0x04 and 0x50 becomes 0x0A.
    EXPECT_EQ(glyph.m_Rows, (CByteArray{0x04, 0x0A, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x00}));
}

TEST(CharBitmap, OtherSizesAndTheirShapes)
{
    CCharBitmap glyph;
    ASSERT_TRUE(glyph.FromDotFont(u'A', 12));
    EXPECT_EQ(glyph.m_Width, 6);
    EXPECT_EQ(glyph.m_Height, 12);
    EXPECT_EQ(glyph.m_Rows, (CByteArray{0x00, 0x00, 0x0C, 0x08, 0x14, 0x14, 0x14, 0x3E, 0x22, 0x37, 0x00, 0x00}));
    ASSERT_TRUE(glyph.FromDotFont(u'0', 16));
    EXPECT_EQ(glyph.m_Width, 8);
    EXPECT_EQ(glyph.m_Height, 16);
    EXPECT_EQ(glyph.m_Size, 16);
    EXPECT_EQ(glyph.m_Rows, (CByteArray{0x00, 0x00, 0x00, 0x3E, 0x63, 0x63, 0x73, 0x6B, 0x6B, 0x67, 0x63, 0x63, 0x3E,
                                        0x00, 0x00, 0x00}));
    ASSERT_TRUE(glyph.FromDotFont(u' ', 16));
    EXPECT_EQ(glyph.m_Rows, CByteArray(16, 0));
}

TEST(CharBitmap, CharactersOutsidePrintableAsciiAndUnknownHeightsFail)
{
    CCharBitmap glyph;
    ASSERT_TRUE(glyph.FromDotFont(u'~', 8));
    const CByteArray tilde = glyph.m_Rows;
    // 0x1F and 0x7F sit just outside the accepted range, which runs from the space to the tilde.
    for (char16_t ch : {u'\0', u'\x1F', u'\x7F', u'\x80', u'\xFF', u'中'})
        for (int height : {8, 12, 16})
            EXPECT_FALSE(glyph.FromDotFont(ch, height)) << int(ch) << " at " << height;
    for (int height : {0, 10, 24, 32, -1})
        EXPECT_FALSE(glyph.FromDotFont(u'A', height)) << height;
    // A failed request leaves the previous glyph intact.
    EXPECT_EQ(glyph.m_Rows, tilde);
    EXPECT_EQ(glyph.m_Height, 8);
}

TEST(CharBitmap, SetSizeRoundsRowsUpToWholeBytes)
{
    // Bytes per row are the width divided by 8, rounded up: 17 pixels need 3 bytes, and 5 rows
    // make 15. A zero or negative width gives no bytes at all, while a negative height keeps the
    // row length and empties the buffer.
    struct Case { int width, height, bytesPerRow, size; };
    for (const Case& c : {Case{1, 1, 1, 1}, Case{8, 3, 1, 3}, Case{9, 2, 2, 4}, Case{10, 3, 2, 6}, Case{17, 5, 3, 15},
                          Case{0, 4, 0, 0}, Case{-3, 4, 0, 0}, Case{5, -1, 1, 0}}) {
        CCharBitmap glyph;
        glyph.SetSize(c.width, c.height);
        EXPECT_EQ(glyph.m_BytesPerRow, c.bytesPerRow) << c.width << "x" << c.height;
        EXPECT_EQ(glyph.m_Size, c.size) << c.width << "x" << c.height;
        EXPECT_EQ(glyph.m_Rows, CByteArray(static_cast<size_t>(c.size), 0));
    }
}

}  // namespace
