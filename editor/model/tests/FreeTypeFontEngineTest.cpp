// The real engine with the fonts the setup script installs.
#include "FreeTypeFontEngine.h"
#include "PointFont.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class RealFonts : public testing::Test {
protected:
    void SetUp() override
    {
        SetFontEngine(nullptr);
        ResetPointSizeCache();
    }
};

MonoRows Glyph(const CString& face, int height, const CString& character)
{
    MonoRows rows;
    EXPECT_TRUE(RenderCharAtHeight(face, height, character, rows)) << face.ToUtf8() << " " << height;
    return rows;
}

int LitPixels(const MonoRows& rows)
{
    int lit = 0;
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x)
            lit += rows.Pixel(x, y);
    return lit;
}

TEST_F(RealFonts, StoredFacesReachInstalledFonts)
{
    FreeTypeFontEngine engine;
    EXPECT_NE(engine.PrimaryFile(u"宋体").find("wqy"), std::string::npos);
    EXPECT_NE(engine.PrimaryFile(u"Microsoft Sans Serif").find("Liberation"), std::string::npos);
}

TEST_F(RealFonts, GlyphsHaveTheWantedHeightAndTheirAdvance)
{
    for (const char16_t* face : {u"宋体", u"Microsoft Sans Serif"}) {
        for (int height : {12, 16, 24, 32}) {
            SCOPED_TRACE(CString(face).ToUtf8() + " " + std::to_string(height));
            CPointFont font;
            ASSERT_TRUE(GetFontPointSizeForHeight(font, face, height));
            EXPECT_LE(GetTextExtentWithFont(font, face).cy, height);
            const MonoRows a = Glyph(face, height, u"A");
            EXPECT_EQ(a.height, height);
            EXPECT_EQ(a.width, GetTextExtentWithFont(font, u"A").cx);
            EXPECT_GT(LitPixels(a), 0);
            // No bit beyond the width in any row's last byte.
            for (int y = 0; y < a.height && a.width % 8 != 0; ++y)
                EXPECT_EQ(a.rows[static_cast<size_t>(y * a.bytesPerRow + a.bytesPerRow - 1)] >> (a.width % 8), 0);
            // A text's width is the sum of its characters' widths.
            const int sum = GetTextExtentWithFont(font, u"A").cx + GetTextExtentWithFont(font, u"b").cx +
                            GetTextExtentWithFont(font, u"中").cx;
            EXPECT_EQ(GetTextExtentWithFont(font, u"Ab中").cx, sum);
        }
    }
}

TEST_F(RealFonts, ChineseInTheLatinFaceFallsBackPerCharacter)
{
    for (int height : {16, 24}) {
        EXPECT_GT(LitPixels(Glyph(u"宋体", height, u"中")), 10);
        EXPECT_GT(LitPixels(Glyph(u"Microsoft Sans Serif", height, u"中")), 10);
    }
}

TEST_F(RealFonts, TwoRunsGiveIdenticalBytes)
{
    const MonoRows first = Glyph(u"宋体", 16, u"文");
    ResetPointSizeCache();
    FreeTypeFontEngine other;
    SetFontEngine(&other);
    const MonoRows second = Glyph(u"宋体", 16, u"文");
    SetFontEngine(nullptr);
    EXPECT_EQ(first.rows, second.rows);
    EXPECT_EQ(first.width, second.width);
}

// A sheet of "Ab中文" in both default faces at the four system-font sizes,
// written for a person to look at.
TEST_F(RealFonts, WritesASampleSheet)
{
    const int heights[] = {12, 16, 24, 32};
    int total = 0;
    for (int h : heights)
        total += 2 * (h + 4);
    RgbImage sheet(200, total);
    int y = 0;
    for (const char16_t* face : {u"宋体", u"Microsoft Sans Serif"}) {
        for (int height : heights) {
            int x = 2;
            for (const char16_t* character : {u"A", u"b", u"中", u"文"}) {
                const MonoRows glyph = Glyph(face, height, character);
                for (int gy = 0; gy < glyph.height; ++gy)
                    for (int gx = 0; gx < glyph.width; ++gx)
                        if (glyph.Pixel(gx, gy))
                            sheet.Set(x + gx, y + gy, 0x000000);
                x += glyph.width + 2;
            }
            y += height + 4;
        }
    }
    CString error;
    EXPECT_TRUE(WritePng(CString::FromUtf8(std::getenv("KQ_BUILD_DIR")) + u"/font-sample.png", sheet, error))
        << error.ToUtf8();
}

} // namespace
