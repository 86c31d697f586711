#include "MonoBmpWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(MonoBmpWriter, ThreeByTwoPictureHasTheExactBytes)
{
    MonoPicture picture(3, 2);
    picture.Set(0, 0);
    picture.Set(2, 1);
    picture.Set(9, 9); // outside: ignored
    const CByteArray expected = {
        'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x3E, 0, 0, 0,            // file header: 70 bytes, data at 62
        0x28, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 1, 0,             // 40-byte header, 3 x 2, 1 plane, 1 bit
        0, 0, 0, 0, 8, 0, 0, 0, 0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0,    // no compression, 8 bytes, 96 dpi
        2, 0, 0, 0, 0, 0, 0, 0,                                        // two colours
        0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0,                               // black (lit), white (unlit)
        0xC0, 0, 0, 0,                                                 // bottom row: x=2 lit -> 110.....
        0x60, 0, 0, 0,                                                 // top row: x=0 lit -> 011.....
    };
    EXPECT_EQ(EncodeMonoBmp(picture), expected);
}

} // namespace
