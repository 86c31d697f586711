/*
 * Checks the pixel surfaces and the functions that copy between them. CMemoryCanvas holds one
 * colour per pixel and CMonoRaster one bit, and StretchMono(), StretchRaster() and DoubleRaster()
 * paint from a source into a rectangle or at a point of a canvas. Results are compared as pixel
 * lists, packed rows or text pictures. Many cases use coordinates at the limits of int, where
 * computing a width or an end point would overflow.
 */
#include "MemoryCanvas.h"
#include "MonoRaster.h"
#include "RasterBlit.h"
#include "RasterText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr COLORREF kUnlit = 0x0DBC54;
constexpr COLORREF kLit = 0x202020;

TEST(Raster, ColorRefComponents)
{
    EXPECT_EQ(ColorRefRed(kUnlit), 84);
    EXPECT_EQ(ColorRefGreen(kUnlit), 188);
    EXPECT_EQ(ColorRefBlue(kUnlit), 13);
    EXPECT_EQ(MakeColorRef(84, 188, 13), kUnlit);
    // Red and blue change places and the top byte becomes FF: 0x0DBC54 has blue 0D, green BC and
    // red 54, giving FF 54 BC 0D.
    EXPECT_EQ(ColorRefToRgb32(kUnlit), 0xFF54BC0Du);
    EXPECT_EQ(ColorRefToRgb32(0x00CCFF), 0xFFFFCC00u);  // the label colour: red 255, green 204
}

TEST(Raster, CanvasCreationBoundsAndPixelAccess)
{
    CMemoryCanvas canvas;
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {CMemoryCanvas::kMaxSide + 1, 1}, {16384, 16384}}) {
        // A refused size must leave the canvas empty, so callers can rely on width 0 and no
        // pixels. The last size has 268,435,456 pixels.
        EXPECT_FALSE(canvas.Create(w, h)) << w << "x" << h;
        EXPECT_EQ(canvas.Width(), 0);
        EXPECT_TRUE(canvas.Pixels().empty());
    }
    ASSERT_TRUE(canvas.Create(3, 2));
    EXPECT_EQ(canvas.Pixels(), std::vector<COLORREF>(6, 0));  // a new canvas is black
    canvas.SetPixel(2, 1, kLit);
    canvas.SetPixel(3, 1, kLit);
    canvas.SetPixel(-1, 0, kLit);
    canvas.SetPixel(0, INT_MIN, kLit);
    // Only (2, 1) lies inside the 3 x 2 canvas, at index 1 * 3 + 2 = 5. The other writes are
    // dropped without touching a neighbour.
    EXPECT_EQ(canvas.Pixels(), (std::vector<COLORREF>{0, 0, 0, 0, 0, kLit}));
    EXPECT_EQ(canvas.GetPixel(3, 0), kInvalidPixel);
    EXPECT_EQ(canvas.GetPixel(0, -1), kInvalidPixel);
}

TEST(Raster, FillIsClippedToTheSurface)
{
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(5, 4));
    canvas.Fill(kUnlit);
    canvas.FillRect({3, -2, 9, 2}, kLit);
    // The height of this rectangle does not fit an int, so clipping has to work on the edges and
    // not on a computed size.
    canvas.FillRect({INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX}, kLit);
    canvas.FillRect({2, 3, 1, 4}, kLit);  // inverted: empty
    EXPECT_EQ(RasterText(canvas, kLit), (std::vector<std::string>{"...##", "...##", ".....", "....."}));
}

TEST(Raster, MonoRasterUsesTheRecordRowLayout)
{
    CMonoRaster mono;
    ASSERT_TRUE(mono.Create(10, 2));
    EXPECT_EQ(mono.BytesPerRow(), 2);
    mono.SetPixel(0, 0, 1);
    // Bits fill each byte from the lowest up, so pixel 9 is bit 1 of the second byte, value 0x02.
    mono.SetPixel(9, 0, 1);
    mono.SetPixel(10, 0, 1);  // beyond the width: ignored, padding stays 0
    // Any colour other than 0 sets the bit; column 3 gives 0x08.
    mono.SetPixel(3, 1, 0x202020);
    EXPECT_EQ(mono.Rows(), (CByteArray{0x01, 0x02, 0x08, 0x00}));
    EXPECT_EQ(mono.GetPixel(9, 0), 1u);
    EXPECT_EQ(mono.GetPixel(8, 0), 0u);
    EXPECT_EQ(mono.GetPixel(10, 0), kInvalidPixel);
    mono.SetPixel(9, 0, 0);
    EXPECT_EQ(mono.Rows(), (CByteArray{0x01, 0x00, 0x08, 0x00}));
    mono.Fill(1);
    EXPECT_EQ(mono.Rows(), (CByteArray{0xFF, 0x03, 0xFF, 0x03}));
}

TEST(Raster, MonoFromRowsChecksTheBufferAndDropsPadding)
{
    CMonoRaster mono;
    EXPECT_TRUE(mono.FromRows(10, 2, {0xFF, 0xFF, 0x81, 0xFC, 0x99}));  // an extra byte is ignored
    // Ten pixels use two bits of the second byte. FF is cut to 03, and FC, whose two lowest bits
    // are clear, becomes 00.
    EXPECT_EQ(mono.Rows(), (CByteArray{0xFF, 0x03, 0x81, 0x00}));
    EXPECT_FALSE(mono.FromRows(10, 2, {0xFF, 0xFF, 0x81}));
    // A failed call also discards the picture that was held before.
    EXPECT_EQ(mono.Width(), 0);
    EXPECT_FALSE(mono.FromRows(0, 2, {}));
    EXPECT_FALSE(mono.FromRows(INT_MAX, INT_MAX, {}));
}

TEST(Raster, DoublingRepeatsEachPixelAsATwoByTwoBlock)
{
    CMonoRaster mono;
    ASSERT_TRUE(mono.FromRows(3, 2, {0x05, 0x02}));  // #.# / .#.
    CMemoryCanvas panel;
    ASSERT_TRUE(panel.Create(3, 2));
    StretchMono(mono, panel, panel.GetRect(), kLit, kUnlit);
    EXPECT_EQ(RasterText(panel, kLit), (std::vector<std::string>{"#.#", ".#."}));
    EXPECT_EQ(panel.GetPixel(1, 0), kUnlit);

    CMemoryCanvas view;
    ASSERT_TRUE(view.Create(8, 6));
    view.Fill(0xFFFFFF);
    DoubleRaster(panel, view, {1, 1});
    EXPECT_EQ(RasterText(view, kLit), (std::vector<std::string>{
                                          "........",
                                          ".##..##.",
                                          ".##..##.",
                                          "...##...",
                                          "...##...",
                                          "........",
                                      }));
    EXPECT_EQ(view.GetPixel(0, 0), 0xFFFFFFu);  // outside the target untouched
    EXPECT_EQ(view.GetPixel(3, 1), kUnlit);

    // Partly off the destination: clipped, the visible part still aligned.
    CMemoryCanvas corner;
    ASSERT_TRUE(corner.Create(3, 3));
    // Canvas column 0 shows the second half of source column 1, and columns 1 and 2 show source
    // column 2. The rows work likewise: row 0 is the second half of source row 0.
    DoubleRaster(panel, corner, {-3, -1});
    EXPECT_EQ(RasterText(corner, kLit), (std::vector<std::string>{".##", "#..", "#.."}));
    DoubleRaster(panel, corner, {INT_MAX - 1, INT_MAX - 1});  // nothing to draw, no overflow
    DoubleRaster(panel, corner, {INT_MIN, INT_MIN});
}

TEST(Raster, StretchToOtherSizesTakesTheNearestSourcePixel)
{
    CMemoryCanvas source;
    ASSERT_TRUE(source.Create(3, 1));
    source.SetPixel(0, 0, 1);
    source.SetPixel(1, 0, 2);
    source.SetPixel(2, 0, 3);
    CMemoryCanvas dest;
    ASSERT_TRUE(dest.Create(7, 2));
    StretchRaster(source, dest, {0, 0, 5, 1});  // column i takes i * 3 / 5
    StretchRaster(source, dest, {0, 1, 2, 2});  // shrinking: 0, 1
    EXPECT_EQ(dest.Pixels(), (std::vector<COLORREF>{1, 1, 2, 2, 3, 0, 0, 1, 2, 0, 0, 0, 0, 0}));
    StretchRaster(source, dest, {5, 0, 5, 2});  // empty target
    StretchRaster(source, dest, {6, 0, 2, 2});  // inverted target
    // Canvas column 0 is 2^31 columns into a target 2^32 - 1 wide. Times 3 and divided by the
    // width this is 1.5, so source column 1 is taken; the product needs more than 32 bits.
    StretchRaster(source, dest, {INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    EXPECT_EQ(dest.GetPixel(0, 0), 2u);  // the middle of an enormous target shows the middle pixel
    CMemoryCanvas empty;
    StretchRaster(empty, dest, dest.GetRect());  // an empty source draws nothing
}

}  // namespace
