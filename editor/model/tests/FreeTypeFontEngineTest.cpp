// The real engine with the fonts the setup script installs.
#include "CharBitmap.h"
#include "EditorContext.h"
#include "FreeTypeFontEngine.h"
#include "PointFont.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class RealFonts : public testing::Test {
protected:
    void SetUp() override { SetFontEngine(nullptr); }

    CEditorContext m_Context;
};

CCharBitmap Glyph(const CString& face, int height, const CString& character)
{
    CCharBitmap glyph;
    EXPECT_TRUE(glyph.FromFont(face, height, character)) << face.ToUtf8() << " " << height;
    return glyph;
}

int LitPixels(const CCharBitmap& glyph)
{
    int lit = 0;
    for (int y = 0; y < glyph.m_Height; ++y)
        for (int x = 0; x < glyph.m_Width; ++x)
            lit += glyph.GetPixel(x, y);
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
            const CCharBitmap a = Glyph(face, height, u"A");
            EXPECT_EQ(a.m_Height, height);
            EXPECT_EQ(a.m_Width, GetTextExtentWithFont(font, u"A").cx);
            EXPECT_GT(LitPixels(a), 0);
            // No bit beyond the width in any row's last byte.
            for (int y = 0; y < a.m_Height && a.m_Width % 8 != 0; ++y)
                EXPECT_EQ(a.m_Rows[static_cast<size_t>(y * a.m_BytesPerRow + a.m_BytesPerRow - 1)] >> (a.m_Width % 8),
                          0);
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
    const CCharBitmap first = Glyph(u"宋体", 16, u"文");
    FreeTypeFontEngine other; // point sizes are found afresh for it
    SetFontEngine(&other);
    const CCharBitmap second = Glyph(u"宋体", 16, u"文");
    SetFontEngine(nullptr);
    EXPECT_EQ(first.m_Rows, second.m_Rows);
    EXPECT_EQ(first.m_Width, second.m_Width);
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
                const CCharBitmap glyph = Glyph(face, height, character);
                for (int gy = 0; gy < glyph.m_Height; ++gy)
                    for (int gx = 0; gx < glyph.m_Width; ++gx)
                        if (glyph.GetPixel(gx, gy))
                            sheet.Set(x + gx, y + gy, 0x000000);
                x += glyph.m_Width + 2;
            }
            y += height + 4;
        }
    }
    CString error;
    EXPECT_TRUE(WritePng(CString::FromUtf8(std::getenv("KQ_BUILD_DIR")) + u"/font-sample.png", sheet, error))
        << error.ToUtf8();
}

} // namespace
