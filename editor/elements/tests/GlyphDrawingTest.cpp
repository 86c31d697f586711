/*
 * Checks glyph drawing and the conversion between packed one-bit rows and pixels by painting into
 * memory canvases and comparing the results. Glyph tests compare with a hand-drawn picture, a
 * blank canvas, or the same glyphs drawn singly or unclipped. Row tests compare with literal
 * pixels or bytes, or send random rows through PaintBits and back through PackDcToBits. Packed
 * rows hold the leftmost pixel in bit 0 and start on a byte boundary, so a row takes (width + 7) /
 * 8 bytes. Rectangles are given as left, top, right and bottom, the last two exclusive.
 */
#include "GlyphDrawing.h"

#include "DotFonts.h"
#include "MemoryCanvas.h"
#include "MonoRaster.h"
#include "RasterText.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

// COLORREF keeps red in the low byte, so this is red 0x54, green 0xBC, blue 0x0D. It is both the
// default fill and the background handed to PackDcToBits; the two must agree, or untouched pixels
// would pack as lit.
constexpr COLORREF kUnlit = 0x0DBC54;
constexpr COLORREF kLit = 0x202020;

// Uses EXPECT because a fatal ASSERT returns without a value and does not compile in a function
// that returns one.
CMemoryCanvas MakeCanvas(int width, int height, COLORREF fill = kUnlit)
{
    CMemoryCanvas canvas;
    EXPECT_TRUE(canvas.Create(width, height));
    canvas.Fill(fill);
    return canvas;
}

TEST(GlyphDrawing, DrawsOnlyTheSetBitsAtThePoint)
{
    CMemoryCanvas canvas = MakeCanvas(8, 9);
    // The cell starts at (1, 1), so the letter covers x 1 to 5 and y 1 to 7, and the blank border
    // around it reveals a wrong offset.
    DrawGlyph(canvas, 1, 1, u'A', kLit, 0);
    EXPECT_EQ(RasterText(canvas, kLit), (std::vector<std::string>{
                                            "........",
                                            "...#....",
                                            "..#.#...",
                                            ".#...#..",
                                            ".#...#..",
                                            ".#####..",
                                            ".#...#..",
                                            ".#...#..",
                                            "........",
                                        }));
    // The unset bits kept the background.
    EXPECT_EQ(canvas.GetPixel(2, 1), kUnlit);
    EXPECT_EQ(canvas.GetPixel(0, 0), kUnlit);
}

TEST(GlyphDrawing, CharactersWithoutAGlyphAndUnknownSizesDrawNothing)
{
    // U+001F and U+007F sit just before the space and just after '~', where an off-by-one in the
    // range check would show.
    for (char16_t ch : {u'\x1F', u'\x7F', u'中'}) {
        CMemoryCanvas canvas = MakeCanvas(16, 16);
        DrawGlyph(canvas, 0, 0, ch, kLit, 2);
        EXPECT_EQ(canvas.Pixels(), MakeCanvas(16, 16).Pixels()) << int(ch);
    }
    CMemoryCanvas canvas = MakeCanvas(16, 16);
    // The size codes in use are 0 to 2, so 3 and -1 are the nearest values on either side.
    DrawGlyph(canvas, 0, 0, u'A', kLit, 3);
    DrawGlyphText(canvas, u"AB", kLit, -1);
    EXPECT_EQ(canvas.Pixels(), MakeCanvas(16, 16).Pixels());
}

TEST(GlyphDrawing, GlyphsAreClippedAtEveryEdge)
{
    // A glyph cut by an edge must show exactly the part of the whole glyph
    // that lies on the surface: compare with the glyph drawn whole into a
    // larger surface with a margin.
    constexpr int kWidth = 11;
    constexpr int kHeight = 13;
    constexpr int kMargin = 20;
    for (int sizeCode = 0; sizeCode < 3; ++sizeCode) {
        for (char16_t ch : {u'@', u'W', u'0', u'g'}) {
            // Size code 2 is 8 pixels wide, so x = -7 leaves one column on the surface; kWidth - 1
            // leaves only the first column and kWidth none.
            for (int x : {-7, -3, -1, 0, 5, kWidth - 3, kWidth - 1, kWidth}) {
                for (int y : {-15, -4, -1, 0, 2, kHeight - 5, kHeight - 1, kHeight}) {
                    CMemoryCanvas clipped = MakeCanvas(kWidth, kHeight);
                    DrawGlyph(clipped, x, y, ch, kLit, sizeCode);
                    CMemoryCanvas whole = MakeCanvas(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
                    // The margin must exceed the largest negative offset: y = -15 becomes row 5
                    // here, so nothing is cut from the reference glyph.
                    DrawGlyph(whole, x + kMargin, y + kMargin, ch, kLit, sizeCode);
                    for (int py = 0; py < kHeight; ++py)
                        for (int px = 0; px < kWidth; ++px)
                            ASSERT_EQ(clipped.GetPixel(px, py), whole.GetPixel(px + kMargin, py + kMargin))
                                << "size " << sizeCode << " char " << char(ch) << " at " << x << "," << y;
                }
            }
        }
    }
    // Points far outside, where x + column would overflow an int.
    CMemoryCanvas canvas = MakeCanvas(8, 8);
    // From INT_MAX - 3, column 3 still lands on INT_MAX and column 4 is the first whose sum does
    // not fit.
    for (int far : {INT_MIN, INT_MIN + 3, INT_MAX - 3, INT_MAX})
        DrawGlyph(canvas, far, far, u'M', kLit, 2);
    EXPECT_EQ(canvas.Pixels(), MakeCanvas(8, 8).Pixels());
}

TEST(GlyphDrawing, TextAdvancesByTheGlyphWidthWhateverTheCharacter)
{
    for (int sizeCode = 0; sizeCode < 3; ++sizeCode) {
        const int advance = GlyphWidth(sizeCode);
        EXPECT_EQ(advance, sizeCode == 2 ? 8 : 6);
        const int height = GlyphHeight(sizeCode);
        // A space, a control character and a Chinese character draw nothing
        // but still take their cell.
        CMemoryCanvas text = MakeCanvas(6 * advance, height);
        // A hex escape swallows every hex digit behind it. The Chinese character ends \x01 here; a
        // '0' in its place would become part of the escape and change the count of six cells.
        DrawGlyphText(text, u"A \x01中0~", kLit, sizeCode);
        CMemoryCanvas expected = MakeCanvas(6 * advance, height);
        DrawGlyph(expected, 0, 0, u'A', kLit, sizeCode);
        DrawGlyph(expected, 4 * advance, 0, u'0', kLit, sizeCode);
        DrawGlyph(expected, 5 * advance, 0, u'~', kLit, sizeCode);
        EXPECT_EQ(text.Pixels(), expected.Pixels()) << sizeCode;
    }
}

TEST(GlyphDrawing, PackTenPixelsWideGivesTwoBytesPerRowWithZeroPadding)
{
    CMemoryCanvas canvas = MakeCanvas(12, 4);
    canvas.FillRect({1, 0, 11, 1}, kLit);  // row 0: all 10 pixels lit
    canvas.SetPixel(1, 1, kLit);            // row 1: first and last pixel
    canvas.SetPixel(10, 1, kLit);
    canvas.SetPixel(11, 1, kLit);           // outside the rectangle
    canvas.SetPixel(9, 2, 0x123456);        // any colour but the background
    // The stale byte shows that packing replaces the old contents instead of appending to them.
    CByteArray rows = {0xEE};
    // Ten columns need two bytes. In row 1, x = 10 is column 9, which is bit 1 of the second byte,
    // hence 0x02; in row 2, x = 9 is column 8, hence 0x01 there.
    PackDcToBits(canvas, {1, 0, 11, 3}, kUnlit, rows);
    EXPECT_EQ(rows, (CByteArray{0xFF, 0x03, 0x01, 0x02, 0x00, 0x01}));
}

TEST(GlyphDrawing, PackOfAnEmptyOrOffSurfaceRectangle)
{
    CMemoryCanvas canvas = MakeCanvas(4, 4, kLit);
    CByteArray rows = {1, 2, 3};
    PackDcToBits(canvas, {2, 2, 2, 5}, kUnlit, rows);
    EXPECT_TRUE(rows.empty());
    // Right is less than left, so the width is negative and must count as empty.
    PackDcToBits(canvas, {3, 1, 1, 3}, kUnlit, rows);
    EXPECT_TRUE(rows.empty());
    // Pixels off the surface count as background, never as lit.
    PackDcToBits(canvas, {-2, 3, 6, 5}, kUnlit, rows);
    EXPECT_EQ(rows, (CByteArray{0x3C, 0x00}));
    PackDcToBits(canvas, {INT_MIN, 0, INT_MAX, 1}, kUnlit, rows);
    EXPECT_TRUE(rows.empty());  // beyond the size limit
}

TEST(GlyphDrawing, PaintThenPackGivesTheRowsBackForOddWidths)
{
    // A constant seed repeats the same rows on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int width : {1, 3, 7, 8, 9, 10, 15, 17, 23}) {
        for (int height : {1, 2, 5}) {
            const int stride = (width + 7) / 8;
            CByteArray rows(static_cast<size_t>(stride * height));
            for (uint8_t& b : rows)
                b = static_cast<uint8_t>(random());
            CByteArray clean = rows;
            // Clears the padding bits of each last byte: width 10 gives the mask (1 << 2) - 1 = 3.
            // Multiples of 8 are skipped because their mask would be 0 and erase eight real
            // pixels.
            for (int r = 0; r < height; ++r)
                if (width % 8)
                    clean[static_cast<size_t>(r * stride + stride - 1)] &= static_cast<uint8_t>((1u << (width % 8)) - 1);

            CMemoryCanvas canvas = MakeCanvas(width + 5, height + 4);
            const CRect rect{2, 3, 2 + width, 3 + height};
            PaintBits(width, height, rows, canvas, rect, kLit);  // padding bits are never painted
            CByteArray packed;
            PackDcToBits(canvas, rect, kUnlit, packed);
            EXPECT_EQ(packed, clean) << width << "x" << height;
            // Nothing outside the rectangle was touched.
            canvas.FillRect(rect, kUnlit);
            EXPECT_EQ(canvas.Pixels(), MakeCanvas(width + 5, height + 4).Pixels()) << width << "x" << height;

            // The same on a 1-bit picture, whose lit value is 1.
            CMonoRaster mono;
            ASSERT_TRUE(mono.Create(width, height));
            PaintBits(width, height, rows, mono, mono.GetRect(), 1);
            EXPECT_EQ(mono.Rows(), clean);
        }
    }
}

TEST(GlyphDrawing, PaintIsClippedToTheRectangleAndTheSurface)
{
    const CByteArray rows(2 * 4, 0xFF);  // 10 x 4, all set
    CMemoryCanvas canvas = MakeCanvas(8, 6);
    // The bitmap is cut, not scaled: its columns 2 to 4 land on x 0 to 2 and its first three rows
    // on y 1 to 3.
    PaintBits(10, 4, rows, canvas, {-2, 1, 3, 4}, kLit);
    EXPECT_EQ(RasterText(canvas, kLit), (std::vector<std::string>{
                                            "........",
                                            "###.....",
                                            "###.....",
                                            "###.....",
                                            "........",
                                            "........",
                                        }));
    // A buffer shorter than the size paints only its whole rows.
    canvas = MakeCanvas(8, 6);
    // A row takes two bytes, so three bytes hold one whole row and the odd byte is ignored.
    PaintBits(10, 4, CByteArray(3, 0xFF), canvas, {0, 0, 8, 6}, kLit);
    EXPECT_EQ(RasterText(canvas, kLit)[0], "########");
    EXPECT_EQ(RasterText(canvas, kLit)[1], "........");
    // Extreme rectangles and sizes neither crash nor paint.
    canvas = MakeCanvas(8, 6);
    // One row of INT_MAX pixels needs far more than the eight bytes supplied, so there is no whole
    // row to paint.
    PaintBits(INT_MAX, INT_MAX, rows, canvas, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kLit);
    PaintBits(0, 4, rows, canvas, {0, 0, 8, 6}, kLit);
    PaintBits(10, -1, rows, canvas, {0, 0, 8, 6}, kLit);
    EXPECT_EQ(canvas.Pixels(), MakeCanvas(8, 6).Pixels());
}

}  // namespace
