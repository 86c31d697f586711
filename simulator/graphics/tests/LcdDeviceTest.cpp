/*
 * Drives a CLcdDevice through a CSurface laid over its frame buffer and checks the colour picture
 * the device makes from it. Pixels written to the surface reach the picture at the next Render
 * call, which doubles them in both directions. The checks read that picture either raw, through
 * PixelAt, or as the RgbImage that RenderLcdPicture returns.
 */
#include "BuiltinFonts.h"
#include "LcdDevice.h"
#include "LcdPicture.h"
#include "Runtime.h"
#include "Surface.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Three bytes per pixel, returned in memory order. Row 0 is the first row in memory, which shows
// the bottom line of the LCD.
std::vector<uint8_t> PixelAt(const CLcdDevice& device, int row, int column)
{
    const uint8_t* p = device.GetRendered().data() + row * device.GetRenderedStride() + 3 * column;
    return {p[0], p[1], p[2]};
}

const std::vector<uint8_t> kLit = {32, 32, 32};
// Blue comes first: these bytes are 0D BC 54 in hex, the colour the RgbImage in FontSheetPicture
// reports as 0x54BC0D.
const std::vector<uint8_t> kUnlitBacklightOn = {13, 188, 84};
const std::vector<uint8_t> kUnlitBacklightOff = {64, 64, 64};

TEST(LcdDeviceTest, InitTakesTheModelsSize)
{
    CRuntime runtime;
    CLcdDevice& device = GetLcdDevice();
    EXPECT_EQ(device.GetBitCount(), 0);
    EXPECT_EQ(device.Render(), nullptr);
    EXPECT_TRUE(device.IsBacklightOn());

    ASSERT_TRUE(device.Init(192, 64));
    EXPECT_EQ(device.GetBitCount(), 1);
    // 192 pixels take 24 bytes a row, times 64 rows. A rendered row is 2 * 192 pixels of 3 bytes,
    // 1152 in all.
    EXPECT_EQ(device.GetFrameBufferSize(), 1536u);
    EXPECT_EQ(device.GetRenderedStride(), 1152);
    EXPECT_EQ(device.GetRenderedHeight(), 128);

    // A refused size must leave the device as it was before Init, with no bit count and nothing to
    // render.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 64}, {192, 0}, {-1, 64}, {2000, 64}}) {
        CLcdDevice other;
        EXPECT_FALSE(other.Init(w, h)) << w << "x" << h;
        EXPECT_EQ(other.GetBitCount(), 0);
        EXPECT_EQ(other.Render(), nullptr);
    }
}

// The top-left LCD pixel lands in the last two rows of the bottom-up
// picture, the bottom-right one in the first two; every pixel is doubled.
TEST(LcdDeviceTest, RenderDoublesBottomUpWithTheBacklightColours)
{
    CLcdDevice device;
    ASSERT_TRUE(device.Init(192, 64));
    CSurface display(192, 64, device.GetFrameBuffer(), device.GetFrameBufferSize());
    display.SetPixel(0, 0, true);
    display.SetPixel(191, 63, true);
    display.SetPixel(5, 10, true);
    ASSERT_NE(device.Render(), nullptr);
    ASSERT_EQ(device.GetRendered().size(), 1152u * 128u);
    for (int row : {126, 127})
        for (int column : {0, 1})
            EXPECT_EQ(PixelAt(device, row, column), kLit) << row << "," << column;
    EXPECT_EQ(PixelAt(device, 127, 2), kUnlitBacklightOn);
    EXPECT_EQ(PixelAt(device, 125, 0), kUnlitBacklightOn);
    for (int row : {0, 1})
        for (int column : {382, 383})
            EXPECT_EQ(PixelAt(device, row, column), kLit);
    EXPECT_EQ(PixelAt(device, 2, 383), kUnlitBacklightOn);
    // LCD (5, 10): output rows 2 * (63 - 10) and the next, columns 10 and 11.
    for (int row : {106, 107})
        for (int column : {10, 11})
            EXPECT_EQ(PixelAt(device, row, column), kLit);

    // A new backlight state is checked after another Render; only the unlit colour differs, lit
    // pixels stay the same.
    device.SetBacklight(false);
    device.Render();
    EXPECT_EQ(PixelAt(device, 127, 2), kUnlitBacklightOff);
    EXPECT_EQ(PixelAt(device, 127, 0), kLit);
    int lit = 0;
    for (int row = 0; row < 128; ++row)
        for (int column = 0; column < 384; ++column)
            lit += PixelAt(device, row, column) == kLit;
    // Three LCD pixels of 2 x 2 output pixels each, so nothing else in the picture is lit.
    EXPECT_EQ(lit, 12);
}

// The whole 5x8 font and the ten 12-pixel glyphs on the LCD, saved enlarged
// as KQ_BUILD_DIR/simulator_fonts.png for a person to look at.
TEST(LcdDeviceTest, FontSheetPicture)
{
    CRuntime runtime;
    CLcdDevice& device = GetLcdDevice();
    ASSERT_TRUE(device.Init(192, 64));
    CSurface display(192, 64, device.GetFrameBuffer(), device.GetFrameBufferSize());
    for (int line = 0; line < 3; ++line) {
        std::string text;
        // 32 cells of 6 pixels fill the 192-pixel width exactly, so the three lines hold 96 codes.
        for (int i = 0; i < 32; ++i)
            text += static_cast<char>(kFont5x8FirstCode + 32 * line + i);
        display.DrawText(text, {0, 2 + 10 * line, 191, 9 + 10 * line}, false);
    }
    // Ten byte pairs, each 12 pixels wide, cover x 2 to 121 and leave room for the inverted text
    // at 130. Their boxes start 4 rows above the rectangle, at y 34, clear of the font line that
    // ends at 29.
    display.DrawText("\xB3\xAC\xCA\xB1\xCA\xFD\xD6\xB5\xCE\xDE\xD0\xA7\xD7\xE9\xCC\xAC\xB4\xED\xCE\xF3",
                     {2, 38, 191, 45}, false);
    display.DrawText("ABC 0123", {130, 38, 191, 45}, true);
    display.DrawText("\xCA\xFD \xD6\xB5 \xCE\xDE \xD0\xA7 ", {2, 54, 191, 61}, false);

    const RgbImage picture = RenderLcdPicture(device);
    ASSERT_EQ(picture.width, 384);
    ASSERT_EQ(picture.height, 128);
    // The picture is top-down: "!" (code 33) has its top dot at LCD (8, 2).
    EXPECT_EQ(picture.Get(16, 4), 0x202020u);
    EXPECT_EQ(picture.Get(0, 0), 0x54BC0Du);

    // The variable must be set, otherwise the test fails here and no picture is written.
    const char* buildDir = std::getenv("KQ_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const CString path = CString::FromUtf8(std::string(buildDir) + "/simulator_fonts.png");
    CString error;
    ASSERT_TRUE(WritePng(path, picture, error)) << error.ToUtf8();
    EXPECT_TRUE(std::filesystem::exists(std::string(buildDir) + "/simulator_fonts.png"));
}

} // namespace
