// Draws every glyph of the three dot fonts and of the panel's column-form
// font into one sheet, checks the sheet against the glyph bitmaps, and writes
// it enlarged to KQ_BUILD_DIR/dot_fonts.png for a person to look at.
#include "CharBitmap.h"
#include "DotFont5x7.h"
#include "DotFonts.h"
#include "GlyphDrawing.h"
#include "MemoryCanvas.h"
#include "PngWriter.h"
#include "RasterBlit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kUnlit = 0x0DBC54;
constexpr COLORREF kLit = 0x202020;
constexpr COLORREF kGrid = 0x808080;
constexpr int kPerRow = 16;
// The division drops any remainder, so the layout counts on a code count that is a multiple of 16;
// leftover codes would land below the height reserved for their band.
constexpr int kRows = kDotFontCodeCount / kPerRow;
constexpr int kScale = 4;

// Band 0..2: the dot fonts of size codes 0..2; band 3: the panel's font
// drawn from its column bytes in a 6 x 8 cell.
struct Band {
    int cellWidth, cellHeight, top;
};

// Finds a band's place by adding up the bands above it. Cells are one pixel larger than the glyph
// each way, which leaves room for a grid line, and 3 further pixels part the bands: band 1 starts
// at 1 + kRows * (GlyphHeight(0) + 1) + 3.
Band BandOf(int band)
{
    int top = 1;
    for (int b = 0; b <= band; ++b) {
        const int code = b < 3 ? b : 0;
        const Band current{GlyphWidth(code) + 1, GlyphHeight(code) + 1, top};
        if (b == band)
            return current;
        top += current.cellHeight * kRows + 3;
    }
    return {};
}

// The index counts from the font's first code, not from 0. Index 17, for example, is column 1 of
// row 1: x = 1 + cellWidth, y = top + cellHeight.
CPoint CellOrigin(const Band& band, int code)
{
    const int index = code - kDotFontFirstCode;
    return {1 + (index % kPerRow) * band.cellWidth, band.top + (index / kPerRow) * band.cellHeight};
}

TEST(FontSheet, AllFontsDrawnPackBackToTheirGlyphsAndAreWrittenOut)
{
    const Band last = BandOf(3);
    CMemoryCanvas sheet;
    // Band 2 sets the width for the whole sheet, so no other band may have wider cells.
    ASSERT_TRUE(sheet.Create(1 + kPerRow * BandOf(2).cellWidth, last.top + last.cellHeight * kRows + 1));
    sheet.Fill(kGrid);
    for (int band = 0; band < 4; ++band) {
        const Band b = BandOf(band);
        for (int code = kDotFontFirstCode; code < kDotFontFirstCode + kDotFontCodeCount; ++code) {
            const CPoint at = CellOrigin(b, code);
            // Stops one pixel short of the cell on the right and at the bottom, where the grid
            // colour stays visible.
            sheet.FillRect({at.x, at.y, at.x + b.cellWidth - 1, at.y + b.cellHeight - 1}, kUnlit);
            if (band < 3) {
                // DrawGlyph draws relative to the surface, so draw into a cell canvas.
                CMemoryCanvas cell;
                ASSERT_TRUE(cell.Create(b.cellWidth - 1, b.cellHeight - 1));
                cell.Fill(kUnlit);
                DrawGlyph(cell, 0, 0, static_cast<char16_t>(code), kLit, band);
                StretchRaster(cell, sheet, {at.x, at.y, at.x + cell.Width(), at.y + cell.Height()});
            } else {
                uint8_t columns[5];
                ASSERT_TRUE(DotFont5x7ColumnBytes(code, columns));
                for (int x = 0; x < 5; ++x)
                    for (int y = 0; y < 8; ++y)
                        if (columns[x] & (1 << y))
                            sheet.SetPixel(at.x + x, at.y + y, kLit);
            }
        }
    }

    for (int band = 0; band < 4; ++band) {
        const Band b = BandOf(band);
        // Band 3 is held against the glyphs of size code 0, so the column-form font has to match
        // the smallest dot font pixel for pixel.
        const int sizeCode = band < 3 ? band : 0;
        for (int code = kDotFontFirstCode; code <= 126; ++code) {
            const CPoint at = CellOrigin(b, code);
            CByteArray packed;
            // The same rectangle as the unlit fill: a grid line inside it would change the packed
            // bits.
            PackDcToBits(sheet, {at.x, at.y, at.x + b.cellWidth - 1, at.y + b.cellHeight - 1}, kUnlit, packed);
            CCharBitmap glyph;
            ASSERT_TRUE(glyph.FromDotFont(static_cast<char16_t>(code), GlyphHeight(sizeCode)));
            EXPECT_EQ(packed, glyph.m_Rows) << "band " << band << " code " << code;
        }
    }

    CMemoryCanvas large;
    ASSERT_TRUE(large.Create(sheet.Width() * kScale, sheet.Height() * kScale));
    StretchRaster(sheet, large, large.GetRect());
    RgbImage picture(large.Width(), large.Height());
    for (int y = 0; y < large.Height(); ++y)
        for (int x = 0; x < large.Width(); ++x)
            picture.Set(x, y, ColorRefToRgb32(large.GetPixel(x, y)) & 0xFFFFFF);
    CString error;
    ASSERT_TRUE(WritePng(CString::FromUtf8(std::getenv("KQ_BUILD_DIR")) + u"/dot_fonts.png", picture, error))
        << error.ToUtf8();
}

}  // namespace
