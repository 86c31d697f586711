/*
 * Checks the PNG encoder from two sides: the fixed bytes at both ends of its output, and the
 * pixels that DecodePng reads back with libpng. The compressed data between them is judged by its
 * size and its decoded picture, so a different deflate packing would still pass. The last test
 * covers pictures without pixels, which the encoder and the file writer must both refuse.
 */
#include "PngWriter.h"
#include "PngReading.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PngWriter, TwoByOnePictureHasTheExactHeaderAndItsPixels)
{
    RgbImage image(2, 1, 0x000000);
    image.Set(1, 0, 0xFF8000);
    image.Set(5, 5, 0x123456); // outside: ignored
    EXPECT_EQ(image.Get(1, 0), 0xFF8000u);
    // Signature, then IHDR: 2 x 1, 8-bit RGB, deflate, no filter method, no interlace.
    const std::vector<uint8_t> expectedStart = {
        0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
        0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R', 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
        0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD,
    };
    const std::vector<uint8_t> expectedEnd = {0x00, 0x00, 0x00, 0x00, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const std::vector<uint8_t> png = EncodePng(image);
    // Guards the iterator arithmetic below: begin() + 33 and end() - 12 would leave a shorter
    // vector.
    ASSERT_GT(png.size(), expectedStart.size() + expectedEnd.size());
    // 33 bytes are the 8-byte signature plus the IHDR chunk: 4 length, 4 type, 13 data, 4 CRC.
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 33), expectedStart);
    EXPECT_EQ(std::vector<uint8_t>(png.end() - 12, png.end()), expectedEnd);

    const std::optional<RgbImage> back = DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->height, 1);
    EXPECT_EQ(back->pixels, (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xFF, 0x80, 0x00}));
}

// A doubled 192 x 64 display with a little text: about 148 KB when written
// without compression.
TEST(PngWriter, LcdPictureIsCompressed)
{
    RgbImage lcd(384, 128, 0xC8D7A0);
    for (int x = 10; x < 200; x += 3)
        for (int y = 20; y < 36; ++y)
            lcd.Set(x, y, 0x202020);
    const std::vector<uint8_t> png = EncodePng(lcd);
    // The raw pixels take 384 * 128 * 3 = 147456 bytes.
    EXPECT_LT(png.size(), 4096u);
    const std::optional<RgbImage> back = DecodePng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, lcd.pixels);
}

TEST(PngWriter, PictureWithoutPixelsIsRefusedAndNothingIsWritten)
{
    TempFolder folder;
    const CString path = CString::FromUtf8((folder.Path() / "empty.png").string());
    // No size at all, then each side zero alone, so checking one dimension is not enough.
    for (const RgbImage& image : {RgbImage(0, 0), RgbImage(5, 0), RgbImage(0, 5)}) {
        EXPECT_TRUE(EncodePng(image).empty());
        CString error;
        EXPECT_FALSE(WritePng(path, image, error));
        EXPECT_NE(error.ToUtf8().find("empty.png"), std::string::npos) << error.ToUtf8();
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
    }
}

} // namespace
