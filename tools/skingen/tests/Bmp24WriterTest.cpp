// The 24-bit bitmap form, against bytes worked out by hand.
#include "Bmp24Writer.h"

#include <gtest/gtest.h>

namespace {

TEST(Bmp24Writer, TwoByTwoPictureByteForByte)
{
    // Top row red, green; bottom row blue, white. Rows of 6 bytes are padded
    // to 8 and stored bottom-up, each pixel as blue, green, red.
    RgbImage picture(2, 2);
    picture.Set(0, 0, 0xFF0000);
    picture.Set(1, 0, 0x00FF00);
    picture.Set(0, 1, 0x0000FF);
    picture.Set(1, 1, 0xFFFFFF);
    const CByteArray expected = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, // file size 54 + 16, pixels at 54
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,            // header size, width, height
        1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,           // planes, 24 bits, no compression, 16 bytes
        0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 3780 per metre, no palette
        0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,             // bottom row: blue, white, padding
        0, 0, 0xFF, 0, 0xFF, 0, 0, 0,                   // top row: red, green, padding
    };
    EXPECT_EQ(EncodeBmp24(picture), expected);
}

TEST(Bmp24Writer, RowsOfAWidthOfFourNeedNoPadding)
{
    const CByteArray bytes = EncodeBmp24(RgbImage(4, 3, 0x102030));
    ASSERT_EQ(bytes.size(), 54u + 36u);
    EXPECT_EQ(bytes[2], 90);
    EXPECT_EQ(bytes[54], 0x30);
    EXPECT_EQ(bytes[55], 0x20);
    EXPECT_EQ(bytes[56], 0x10);
    EXPECT_EQ(bytes[54 + 35], 0x10);
}

} // namespace
