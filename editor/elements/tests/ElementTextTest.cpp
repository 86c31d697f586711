/*
 * Checks how element text is measured and painted, in dot glyphs or through a font engine. A
 * substitute engine with 3-pixel boxes stays installed throughout each test, so widths and pixels
 * can be worked out by hand. Both tests pass a CPointFont along: measuring or the size search
 * fills it, and drawing then uses it.
 */
#include "ElementText.h"

#include "CharBitmap.h"
#include "FontEngine.h"
#include "MemoryCanvas.h"
#include "PointFont.h"
#include "RasterText.h"
#include "TestFontEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Every character a lit box 3 pixels wide; the cell one pixel per point;
// "?" cannot be drawn.
class BoxEngine : public SolidGlyphFontEngine {
public:
    bool CanCreate(const CString&, int) override { return true; }
    bool Measure(const CString&, int pointTenths, const CString& text, TextExtent& extent) override
    {
        extent.cx = 3 * text.GetLength();
        extent.cy = pointTenths / 10;
        return true;
    }
    bool Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box) override
    {
        if (character == u"?")
            return false;
        return SolidGlyphFontEngine::Render(face, pointTenths, character, box);
    }
};

class ElementTextTest : public testing::Test {
protected:
    BoxEngine m_Engine;
    ScopedFontEngine m_UseEngine{m_Engine};
};

TEST_F(ElementTextTest, WidthsOnBothRoads)
{
    CPointFont font;
    // Four characters of 6 pixels give 24 for size indexes 0 and 1, and four of 8 pixels give 32
    // for index 2. With the dot flag off the engine answers instead: 4 x 3 = 12.
    EXPECT_EQ(MeasureElementText(u"ABCD", 0, true, u"Face", font), 24);
    EXPECT_EQ(MeasureElementText(u"ABCD", 1, true, u"Face", font), 24);
    EXPECT_EQ(MeasureElementText(u"ABCD", 2, true, u"Face", font), 32);
    EXPECT_EQ(MeasureElementText(u"ABCD", 2, false, u"Face", font), 12);
    // Index 2 asks for 16 pixels, and the engine's cell is the tenths divided by 10.
    EXPECT_EQ(font.PointTenths(), 160);
    // A face with no size leaves no font behind.
    EXPECT_EQ(MeasureElementText(u"ABCD", 3, false, u"", font), 0);
    EXPECT_FALSE(font.IsCreated());
}

TEST_F(ElementTextTest, DrawTextAtPaintsOnlyLitPixelsAndClipsUnlessAskedNot)
{
    CPointFont font;
    // The 2 is a height in pixels here, not a size index, so the boxes are two rows high.
    ASSERT_TRUE(GetFontPointSizeForHeight(font, u"Face", 2));
    struct Case {
        unsigned format;
        std::vector<std::string> rows;
    };
    // "A?B" from (1, 1) in a rectangle 5 wide: boxes at x 1..3 and 7..9,
    // the undrawable character leaving its advance blank.
    const Case cases[] = {
        {kTextNoClip | kTextNoPrefix, {"..........", ".###...###", ".###...###", ".........."}},
        {kTextNoPrefix, {"..........", ".###......", ".###......", ".........."}},
    };
    for (const Case& c : cases) {
        CMemoryCanvas canvas;
        ASSERT_TRUE(canvas.Create(10, 4));
        canvas.Fill(0);
        // The rectangle ends before x 6, so "B", starting at 7, appears only with kTextNoClip.
        DrawTextAt(canvas, u"A?B", {1, 1, 6, 4}, c.format, font, 0, 0xFFFFFF);
        EXPECT_EQ(RasterText(canvas, 0xFFFFFF), c.rows) << c.format;
    }
    // Far off the surface nothing is drawn and nothing overflows.
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(4, 4));
    canvas.Fill(0);
    DrawTextAt(canvas, u"AB", {INT_MIN, INT_MIN, 0, 0}, kTextNoClip, font, 0, 0xFFFFFF);
    EXPECT_EQ(RasterText(canvas, 0xFFFFFF), std::vector<std::string>(4, "...."));
    DrawTextAt(canvas, u"AB", {INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX}, kTextNoClip, font, 0, 0xFFFFFF);
    EXPECT_EQ(RasterText(canvas, 0xFFFFFF), std::vector<std::string>(4, "...."));
}

} // namespace
