// The point-size search against a fake engine whose cell height is a known
// function of the point size.
#include "CharBitmap.h"
#include "EditorContext.h"
#include "PointFont.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes the search predictable: the height depends on the point size alone, and the face name is
// ignored. Sizes of zero or less are refused, which gives a shrinking search its end.
class FakeEngine : public IFontEngine {
public:
    explicit FakeEngine(std::function<int(int)> heightOf) : m_heightOf(std::move(heightOf)) {}

    bool CanCreate(const CString&, int pointTenths) override
    {
        ++creates;
        return pointTenths > 0;
    }
    bool Measure(const CString&, int pointTenths, const CString& text, TextExtent& extent) override
    {
        // Five pixels per character, so a single glyph is 5 wide in the bitmap test.
        extent.cx = 5 * text.GetLength();
        extent.cy = m_heightOf(pointTenths);
        return true;
    }
    bool Render(const CString&, int, const CString&, CCharBitmap& box) override
    {
        box.SetPixel(0, 0);
        return true;
    }

    // Counts attempts to create a font; the cache tests use it to tell a search from a lookup.
    int creates = 0;

private:
    std::function<int(int)> m_heightOf;
};

class PointSizeSearch : public testing::Test {
protected:
    // The engines are locals of the tests, so the global pointer must be reset before it can be
    // used after their end.
    void TearDown() override { SetFontEngine(nullptr); }

    CEditorContext m_Context;
};

TEST_F(PointSizeSearch, FindsTheSizeByTheRule)
{
    struct Case {
        const char* what;
        std::function<int(int)> heightOf;
        int height;
        int tenths;
    };
    // The search starts at ten tenths per pixel of height, so height 12 starts at 120. With n / 8
    // that gives 15, and it shrinks to 103, the first size giving 12. With n / 12 it gives 10 and
    // grows to 144. In the last case 130 gives 12 and 140 jumps to 14, past 13, so one step back
    // leaves 139, whose height is 12.
    const Case cases[] = {
        {"match at the start", [](int n) { return n / 10; }, 12, 120},
        {"too tall: shrink to the first size not above", [](int n) { return n / 8; }, 12, 103},
        {"too short: grow until reached", [](int n) { return n / 12; }, 12, 144},
        {"grew past it: step back once", [](int n) { return (n / 20) * 2; }, 13, 139},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEngine engine(c.heightOf); // point sizes are found afresh for each engine
        SetFontEngine(&engine);
        CPointFont font;
        ASSERT_TRUE(GetFontPointSizeForHeight(font, u"Face", c.height));
        EXPECT_EQ(font.PointTenths(), c.tenths);
        EXPECT_EQ(GetFontPointSizeOnScreen(u"Face", c.height), c.tenths);
    }
}

TEST_F(PointSizeSearch, SecondRequestUsesTheCache)
{
    FakeEngine engine([](int n) { return n / 8; });
    SetFontEngine(&engine);
    CPointFont font;
    ASSERT_TRUE(GetFontPointSizeForHeight(font, u"Face", 12));
    const int searched = engine.creates;
    EXPECT_GT(searched, 1);
    CPointFont again;
    ASSERT_TRUE(GetFontPointSizeForHeight(again, u"Face", 12));
    EXPECT_EQ(engine.creates, searched + 1) << "a cached size is one font creation";
    EXPECT_EQ(again.PointTenths(), 103);
    // Another height or face is a new search.
    ASSERT_TRUE(GetFontPointSizeForHeight(again, u"Other", 12));
    // The cached request brought the count to searched + 1. One more would be another cache hit,
    // so the count must rise by at least two for a real search.
    EXPECT_GT(engine.creates, searched + 2);
}

TEST_F(PointSizeSearch, FaceThatStopsGrowingFailsAndIsRemembered)
{
    // The height stops at 20 and can't reach 24, so the search has to give up by itself instead of
    // growing forever.
    FakeEngine engine([](int n) { return std::min(n / 10, 20); });
    SetFontEngine(&engine);
    CPointFont font;
    EXPECT_FALSE(GetFontPointSizeForHeight(font, u"Capped", 24));
    const int searched = engine.creates;
    EXPECT_FALSE(GetFontPointSizeForHeight(font, u"Capped", 24));
    EXPECT_EQ(engine.creates, searched) << "a remembered failure makes no font";
    EXPECT_EQ(GetFontPointSizeOnScreen(u"Capped", 24), 0);
}

TEST_F(PointSizeSearch, ShrinkingToNothingFails)
{
    // Too tall at each size, so the search shrinks until the engine refuses to create the font.
    FakeEngine engine([](int) { return 50; });
    SetFontEngine(&engine);
    CPointFont font;
    EXPECT_FALSE(GetFontPointSizeForHeight(font, u"Huge", 8));
    EXPECT_FALSE(GetFontPointSizeForHeight(font, u"", 8));
    EXPECT_FALSE(GetFontPointSizeForHeight(font, u"Huge", 0));
}

TEST_F(PointSizeSearch, FromFontUsesTheFoundSize)
{
    FakeEngine engine([](int n) { return n / 10; });
    SetFontEngine(&engine);
    CCharBitmap glyph;
    ASSERT_TRUE(glyph.FromFont(u"Face", 16, u"W"));
    EXPECT_EQ(glyph.m_Width, 5);
    // Height 16 is found at 160 tenths, where n / 10 gives 16 exactly.
    EXPECT_EQ(glyph.m_Height, 16);
    EXPECT_EQ(glyph.m_BytesPerRow, 1);
    EXPECT_TRUE(glyph.GetPixel(0, 0));
    CCharBitmap none;
    EXPECT_FALSE(none.FromFont(u"", 16, u"W"));
}

} // namespace
