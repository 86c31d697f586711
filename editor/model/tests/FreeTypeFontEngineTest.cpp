// The real engine with the fonts the setup script installs.
#include "CharBitmap.h"
#include "CompileDict.h"
#include "CompileRecords.h"
#include "FontFamilyFile.h"
#include "EditorContext.h"
#include "FreeTypeFontEngine.h"
#include "ImageWalker.h"
#include "PointFont.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

// The lit pixels of a glyph drawn by the engine into a large box, moved
// so that the topmost row and the leftmost column are 0: its shape,
// wherever the face puts it in the cell.
std::vector<std::pair<int, int>> Shape(const CString& face, int pointTenths, const CString& character)
{
    CCharBitmap box;
    box.SetSize(200, 200);
    EXPECT_TRUE(FontEngine().Render(face, pointTenths, character, box)) << face.ToUtf8();
    std::vector<std::pair<int, int>> lit;
    int top = box.m_Height;
    int left = box.m_Width;
    for (int y = 0; y < box.m_Height; ++y)
        for (int x = 0; x < box.m_Width; ++x)
            if (box.GetPixel(x, y)) {
                lit.emplace_back(x, y);
                top = std::min(top, y);
                left = std::min(left, x);
            }
    for (auto& [x, y] : lit) {
        x -= left;
        y -= top;
    }
    return lit;
}

std::string FileName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

TEST_F(RealFonts, StoredFacesReachTheSetupScriptsFontsByFamilyName)
{
    FreeTypeFontEngine engine;
    EXPECT_EQ(FileName(engine.PrimaryFile(u"宋体")), "wqy-zenhei.ttc");
    EXPECT_EQ(FileName(engine.PrimaryFile(u"Microsoft Sans Serif")), "LiberationSans-Regular.ttf");
    EXPECT_EQ(FileName(engine.PrimaryFile(u"Courier New")), "LiberationMono-Regular.ttf");
    // A face no installed family carries renders as the default face.
    EXPECT_EQ(engine.PrimaryFile(u"No Such Face At All"), engine.PrimaryFile(u"Microsoft Sans Serif"));
    EXPECT_EQ(engine.PrimaryFile(u""), "");
}

TEST_F(RealFonts, AFamilyIsFoundByItsNameAndItsRegularStyle)
{
    struct Case {
        const char* family;
        const char* file; // empty: not installed
        int index;
    };
    FontFamilyFile plain;
    ASSERT_TRUE(FindFontFamilyFile("WenQuanYi Zen Hei", plain));
    const Case cases[] = {
        {"Liberation Sans", "LiberationSans-Regular.ttf", 0}, // not its bold or italic files
        {"liberation serif", "LiberationSerif-Regular.ttf", 0},
        {"WenQuanYi Zen Hei", "wqy-zenhei.ttc", plain.index},
        {"文泉驿正黑", "wqy-zenhei.ttc", plain.index}, // a localized family name
        {"No Such Family", "", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        FontFamilyFile file;
        EXPECT_EQ(FindFontFamilyFile(c.family, file), *c.file != 0);
        EXPECT_EQ(FileName(file.path), c.file);
        EXPECT_EQ(file.index, c.index);
    }
    // The collection's other families are other faces of the same file.
    FontFamilyFile sharp;
    ASSERT_TRUE(FindFontFamilyFile("WenQuanYi Zen Hei Sharp", sharp));
    EXPECT_EQ(sharp.path, plain.path);
    EXPECT_NE(sharp.index, plain.index);
}

TEST_F(RealFonts, ChineseInAWesternFaceIsTheChineseStandInsGlyph)
{
    // The stand-in of "宋体" by its family name: its own cell is tall
    // enough that no glyph loses a row.
    const CString standIn = u"WenQuanYi Zen Hei Sharp";
    for (const char16_t* face : {u"Microsoft Sans Serif", u"Times New Roman", u"No Such Face"}) {
        for (int height : {12, 16, 24, 32}) {
            SCOPED_TRACE(CString(face).ToUtf8() + " " + std::to_string(height));
            CPointFont font;
            ASSERT_TRUE(GetFontPointSizeForHeight(font, face, height));
            // At 12 pixels the stand-in carries no bitmaps of the Western
            // face's em size: the Chinese is then the Song face's
            // hand-tuned glyph of the text's height.
            CPointFont chinese;
            if (height == 12)
                ASSERT_TRUE(GetFontPointSizeForHeight(chinese, u"宋体", height));
            else
                ASSERT_TRUE(chinese.Create(font.PointTenths(), standIn));
            for (const char16_t* character : {u"中", u"文", u"，"}) {
                const auto shape = Shape(face, font.PointTenths(), character);
                EXPECT_FALSE(shape.empty());
                EXPECT_EQ(shape, Shape(chinese.Face(), chinese.PointTenths(), character));
                EXPECT_EQ(GetTextExtentWithFont(font, character).cx, GetTextExtentWithFont(chinese, character).cx);
            }
        }
    }
}

TEST_F(RealFonts, ACharacterNoInstalledFaceHasIsNotDrawn)
{
    // U+FDD0 is a noncharacter: no font maps it.
    CCharBitmap glyph;
    EXPECT_FALSE(glyph.FromFont(u"Microsoft Sans Serif", 16, u"\uFDD0"));
    CPointFont font;
    ASSERT_TRUE(GetFontPointSizeForHeight(font, u"Microsoft Sans Serif", 16));
    CCharBitmap box;
    box.SetSize(40, 40);
    EXPECT_FALSE(FontEngine().Render(font.Face(), font.PointTenths(), u"\uFDD0", box));
    EXPECT_EQ(std::count(box.m_Rows.begin(), box.m_Rows.end(), 0), static_cast<long>(box.m_Rows.size()));
    // It still takes the room of the missing glyph, so the text keeps its
    // width.
    EXPECT_GT(GetTextExtentWithFont(font, u"\uFDD0").cx, 0);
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

// The text compiled into the panel's glyph records and drawn as the panel
// draws it: '#' lit.
std::vector<std::string> CompiledPicture(const CString& text, const CString& face, int height)
{
    BeginCompile();
    CByteArray image;
    const uint32_t offset = CompileText(image, text, face, height, kGlyphModeFont);
    return ImageWalker(image).TextPicture(offset);
}

// Where a 3 x 3 square of lit pixels starts, as "x,y"; empty when none does.
std::string SolidBlock(const std::vector<std::string>& picture)
{
    for (size_t y = 0; y + 3 <= picture.size(); ++y)
        for (size_t x = 0; x + 3 <= picture[y].size(); ++x) {
            bool solid = true;
            for (size_t dy = 0; dy < 3 && solid; ++dy)
                solid = picture[y + dy].compare(x, 3, "###") == 0;
            if (solid)
                return std::to_string(x) + "," + std::to_string(y);
        }
    return {};
}

TEST_F(RealFonts, ChineseAtThePanelsSmallSizesKeepsItsStrokesApart)
{
    // Western faces take the Chinese from their fallback, the others draw
    // it themselves; none of them has hand-tuned bitmaps at every one of
    // these sizes.
    for (const char16_t* face :
         {u"Arial", u"Microsoft Sans Serif", u"Times New Roman", u"黑体", u"微软雅黑", u"新宋体"}) {
        for (int height : {12, 16}) {
            SCOPED_TRACE(CString(face).ToUtf8() + " " + std::to_string(height));
            const std::vector<std::string> picture = CompiledPicture(u"警罐报警内容", face, height);
            ASSERT_EQ(picture.size(), static_cast<size_t>(height));
            EXPECT_EQ(SolidBlock(picture), "");
            EXPECT_GT(std::count(picture[height / 2].begin(), picture[height / 2].end(), '#'), 10);
        }
    }
}

TEST_F(RealFonts, TheSongFacesHandTunedGlyphsKeepTheirBytes)
{
    struct Case {
        int height;
        const char16_t* character;
        CByteArray rows;
    };
    const Case cases[] = {
        {12, u"警", {0xBF, 0x00, 0x92, 0x07, 0x7F, 0x01, 0xAA, 0x02, 0xFF, 0x07, 0x00, 0x00,
                     0xFE, 0x03, 0x00, 0x00, 0xFC, 0x01, 0x04, 0x01, 0xFC, 0x01, 0x00, 0x00}},
        {12, u"罐", {0x42, 0x01, 0xE2, 0x07, 0x5E, 0x01, 0x75, 0x07, 0x54, 0x05, 0x7F, 0x07,
                     0xE4, 0x07, 0x35, 0x01, 0xF5, 0x07, 0x3F, 0x01, 0xE1, 0x07, 0x00, 0x00}},
        {16, u"警", {0x24, 0x04, 0xFF, 0x04, 0x24, 0x7E, 0x7E, 0x23, 0x41, 0x14, 0x5E, 0x08, 0x52, 0x14, 0x5E, 0x63,
                     0xA0, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0xFC, 0x1F, 0x00, 0x00, 0xFC, 0x1F, 0x04, 0x10, 0xFC, 0x1F}},
        {16, u"罐", {0x02, 0x11, 0xC2, 0x7F, 0x1E, 0x11, 0xC5, 0x7B, 0x44, 0x4A, 0xC4, 0x7B, 0x1F, 0x05, 0x04, 0x09,
                     0x84, 0x7F, 0x95, 0x04, 0xD5, 0x3F, 0xB5, 0x04, 0x9D, 0x3F, 0x93, 0x04, 0x80, 0x7F, 0x80, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height));
        const CCharBitmap glyph = Glyph(u"宋体", c.height, c.character);
        EXPECT_EQ(glyph.m_Width, c.height);
        EXPECT_EQ(glyph.m_Height, c.height);
        EXPECT_EQ(glyph.m_Rows, c.rows);
        // A face without bitmaps of its own at that size shows the same.
        EXPECT_EQ(Glyph(u"黑体", c.height, c.character).m_Rows, c.rows);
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
