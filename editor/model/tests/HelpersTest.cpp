/*
 * Pins down the exact results of the editor's text, number and canvas helpers by comparing literal
 * inputs with literal outputs. The text tests cover trimming, suffixes, character counts and
 * formats from the string table; the number tests cover both directions between 64-bit values and
 * their texts; the canvas tests cover rounding, containment and text sizes. The tests are
 * independent of each other except for the text translator, which stays installed until it is
 * replaced, so the test that sets one also has to remove it.
 */
#include "CanvasScale.h"
#include "Int64Format.h"
#include "TextHelpers.h"

#include "CatalogueHome.h"
#include "StringTable.h"
#include "TranslatedText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

// GoogleTest finds PrintTo through the namespace of the argument's type. Inside the unnamed
// namespace below it would not be found, and a failed comparison would fall back to the generic
// printing.
void PrintTo(const CRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

void PrintTo(const CPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

TEST(TextHelpersTest, TrimmingRemovesBlanksAndIdeographicSpacesOnly)
{
    // The tab near the end is neither a blank nor U+3000, so trimming from the right takes the
    // last two characters and stops there. The blank and the U+3000 in front of the tab therefore
    // survive, as does the U+3000 between the letters.
    const CString text = u"\u3000 a\u3000b \u3000\t \u3000";
    EXPECT_EQ(TrimAll(u"\u3000 inner text \u3000"), u"inner text");
    EXPECT_EQ(TrimLeftAll(text), u"a\u3000b \u3000\t \u3000");
    EXPECT_EQ(TrimRightAll(text), u"\u3000 a\u3000b \u3000\t");
    EXPECT_EQ(TrimAll(text), u"a\u3000b \u3000\t");
    EXPECT_EQ(TrimAll(u" \u3000 "), u"");
    EXPECT_EQ(TrimAll(u""), u"");
}

TEST(TextHelpersTest, EndsWithAndNumberTexts)
{
    EXPECT_TRUE(EndsWith(u"plant.ZVX", u".ZVX", false));
    EXPECT_FALSE(EndsWith(u"plant.zvx", u".ZVX", false));
    EXPECT_TRUE(EndsWith(u"plant.zvx", u".ZVX", true));
    // The text is shorter than the suffix, which has to give false rather than a comparison before
    // the start of the text.
    EXPECT_FALSE(EndsWith(u"ZVX", u".ZVX", true));
    EXPECT_TRUE(EndsWith(u"any", u"", false));

    EXPECT_EQ(IntToString(-42), u"-42");
    // The default 7 comes back for the empty text, while "x", which has no digits, gives 0.
    // Leading blanks are skipped, reading ends at the first non-digit, and a number below the
    // 32-bit range saturates at the minimum.
    EXPECT_EQ(StringToIntDef(u"", 7), 7);
    EXPECT_EQ(StringToIntDef(u" 12ab", 7), 12);
    EXPECT_EQ(StringToIntDef(u"x", 7), 0);
    EXPECT_EQ(StringToIntDef(u"-99999999999", 7), std::numeric_limits<int32_t>::min());
}

TEST(TextHelpersTest, CountsOfNarrowAndWideCharacters)
{
    // Starting at -1 makes a count that is never written show up as a failure.
    int ascii = -1;
    int wide = -1;
    // The border lies between U+007F and U+0080: A, b and U+007F make three narrow characters, 中
    // and U+0080 make two wide ones.
    CountAsciiAndWide(u"A中b\u007F\u0080", ascii, wide);
    EXPECT_EQ(ascii, 3);
    EXPECT_EQ(wide, 2);
    EXPECT_EQ(CountWideChars(u"温度 ok"), 2);

    // The printable range is 32 to 126 inclusive, tested at both ends and one step outside each.
    EXPECT_FALSE(IsPrintableAscii(31));
    EXPECT_TRUE(IsPrintableAscii(u' '));
    EXPECT_TRUE(IsPrintableAscii(u'~'));
    EXPECT_FALSE(IsPrintableAscii(127));
    EXPECT_FALSE(IsPrintableAscii(u'中'));
    EXPECT_EQ(KeepPrintableAscii(u"a\tb中~\u007Fc"), u"ab~c");

    EXPECT_EQ(GetTextCellWidth(u"A中"), 3);
    EXPECT_EQ(GetTextCellWidth(u""), 0);
    // One cell for U+007F plus two for U+0080, the same border as in the counts above.
    EXPECT_EQ(GetTextCellWidth(u"\u007F\u0080"), 3);
}

TEST(TextHelpersTest, StringTableTextsAsFormats)
{
    // No translator is set yet, so the Chinese table texts themselves serve as the formats.
    EXPECT_EQ(FormatResString(243, 16), u"色彩: 16色");
    EXPECT_EQ(FormatResStringSz(239, u"泵"), u"型号名称: 泵");
    // The formats as a translation gives them.
    SetTextTranslator([](const char*, const char* source, const char*) {
        // The translation is chosen by the source text alone. An empty result means that the text
        // is unknown, and the caller then keeps the source.
        const std::string text = source;
        return text == "色彩: %d色" ? CString(u"value %d")
             : text == "型号名称: %s" ? CString(u"name %s")
             : text == "%s: 支持" ? CString(u"%d: %s")
                                  : CString();
    });
    EXPECT_EQ(LoadResString(243), u"value %d");
    EXPECT_EQ(FormatResString(243, -3), u"value -3");
    EXPECT_EQ(FormatResStringSz(239, u"泵"), u"name 泵");
    // The source text has a place for the string only; both the number and the string appear
    // because the translated format asks for both.
    EXPECT_EQ(FormatResStringIntSz(249, 4, u"x"), u"4: x");
    EXPECT_EQ(LoadResString(252), u"无校验"); // a text it does not know stays Chinese
    // An empty function removes the translator. Without this, later tests in the same process
    // would still get the translated texts.
    SetTextTranslator({});
}

TEST(Int64FormatTest, FormatsByNumberFormat)
{
    // The index into texts is the number format: 0 is octal with a leading 0, 1 unsigned decimal,
    // 2 hexadecimal with a closing H, 3 signed decimal. The row for -1 separates 1 from 3: the
    // same 32 one-bits read as 4294967295 and as -1.
    struct Case {
        int64_t value;
        const char16_t* texts[4];
    };
    const Case cases[] = {
        {255, {u"0377", u"255", u"FFH", u"255"}},
        {0, {u"00", u"0", u"0H", u"0"}},
        {-1, {u"037777777777", u"4294967295", u"FFFFFFFFH", u"-1"}},
        // Only the low 32 bits are formatted.
        {0x100000010LL, {u"020", u"16", u"10H", u"16"}},
        {0xABCDEFLL, {u"052746757", u"11259375", u"ABCDEFH", u"11259375"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        for (int format = 0; format < 4; ++format)
            EXPECT_EQ(FormatInt64ByFormat(c.value, format), c.texts[format]) << "format " << format;
    }
    // A format outside 0 to 3 gives an empty text.
    EXPECT_EQ(FormatInt64ByFormat(5, 4), u"");
    EXPECT_EQ(FormatInt64ByFormat(5, -1), u"");
}

TEST(Int64FormatTest, ParsesByNumberFormat)
{
    struct Case {
        const char16_t* text;
        int format;
        int64_t value;
    };
    // Reading stops at the first character that is no digit of the format, so octal "78" gives 7.
    // Unlike formatting, parsing keeps 64 bits. Decimal saturates at the signed maximum, whereas
    // hexadecimal saturates at all one-bits, which read as -1. An unknown format gives 0.
    const Case cases[] = {
        {u"377", 0, 255},
        {u"-17", 0, -15},
        {u"78", 0, 7},
        {u"1234567890123", 1, 1234567890123LL},
        {u"-42", 3, -42},
        {u"99999999999999999999", 1, std::numeric_limits<int64_t>::max()},
        {u"ff", 2, 255},
        {u"0xFFH", 2, 255},
        {u"FFFFFFFF", 2, 0xFFFFFFFFLL},        // no out-of-range mark
        {u"100000000", 2, 0x100000000LL},      // 64-bit, not 32
        {u"FFFFFFFFFFFFFFFF", 2, -1},          // the bit pattern
        {u"1FFFFFFFFFFFFFFFF", 2, -1},         // saturates
        {u" 1A中", 2, 26},
        {u"中1A", 2, 0},
        {u"", 2, 0},
        {u"12", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(ParseInt64ByFormat(c.text, c.format), c.value);
    }
}

TEST(CanvasScaleTest, HalvingRoundsHalvesTowardZero)
{
    // These results equal (v + 1) / 2 with the division cutting toward zero: 3 gives 4 / 2 = 2, -2
    // gives -1 / 2 = 0 and -4 gives -3 / 2 = -1.
    EXPECT_EQ(ScaleSizeHalf({3, 4}), (CPoint{2, 2}));
    EXPECT_EQ(ScaleSizeHalf({0, 1}), (CPoint{0, 1}));
    EXPECT_EQ(ScaleSizeHalf({-1, -2}), (CPoint{0, 0}));
    EXPECT_EQ(ScaleSizeHalf({-3, -4}), (CPoint{-1, -1}));
    // Quartering goes to the nearest number and takes exact halves toward zero, so 1.5 becomes 1
    // here but 2 in the halving above.
    EXPECT_EQ(ScaleSizeQuarter({6, 7}), (CPoint{1, 2}));   // 1.5 -> 1, 1.75 -> 2
    EXPECT_EQ(ScaleSizeQuarter({5, -7}), (CPoint{1, -2})); // 1.25 -> 1, -1.75 -> -2
    EXPECT_EQ(ScaleSizeQuarter({-6, 2}), (CPoint{-1, 0})); // -1.5 -> -1, 0.5 -> 0
    EXPECT_EQ(ScaleSizeTimes4({3, -2}), (CPoint{12, -8}));
    // The sum 2147483647 + 1 does not fit an int, so the expected 1 << 30 also requires that the
    // halving does not overflow.
    EXPECT_EQ(ScaleSizeHalf({std::numeric_limits<int>::max(), 0}), (CPoint{1 << 30, 0}));
}

TEST(CanvasScaleTest, RectanglesBetweenCanvasAndPanel)
{
    EXPECT_EQ(ScaleRectHalf({2, 2, 11, 9}), (CRect{1, 1, 6, 5}));
    EXPECT_EQ(ScaleRectDouble({1, 1, 6, 5}), (CRect{2, 2, 12, 10}));
    EXPECT_EQ(ScaleRectHalf({0, 0, 16, 32}), (CRect{0, 0, 8, 16}));
    // Origin and size are halved separately, and the far edge is their sum. Here the left edge 3
    // becomes 2 and the width 1 stays 1, giving a right edge of 3; halving the edge 4 directly
    // would give 2 and an empty rectangle.
    EXPECT_EQ(ScaleRectHalf({3, 5, 4, 6}), (CRect{2, 3, 3, 4}));
    EXPECT_EQ(ScaleRectDouble({-2, 3, 0, 4}), (CRect{-4, 6, 0, 8}));
    // A round trip from panel pixels comes back unchanged.
    const CRect panel{7, 3, 40, 19};
    EXPECT_EQ(ScaleRectHalf(ScaleRectDouble(panel)), panel);
}

TEST(CanvasScaleTest, ContainmentAndClamping)
{
    const CRect outer{0, 0, 128, 64};
    // Shared edges count as inside; the failing cases below each go past one edge by a single
    // unit.
    EXPECT_TRUE(IsRectInside(outer, outer));
    EXPECT_TRUE(IsRectInside(outer, {10, 10, 20, 20}));
    EXPECT_FALSE(IsRectInside(outer, {-1, 0, 10, 10}));
    EXPECT_FALSE(IsRectInside(outer, {0, 0, 129, 10}));
    EXPECT_FALSE(IsRectInside(outer, {0, 0, 10, 65}));

    // Clamping moves the rectangle and keeps its size. In the next case the right edge 140 is 12
    // past 128, so left goes from 120 to 108, and the bottom edge 70 is 6 past 64, so top goes
    // from 60 to 54.
    EXPECT_EQ(ClampRectInside(outer, {-5, 0, 15, 10}), (CRect{0, 0, 20, 10}));
    EXPECT_EQ(ClampRectInside(outer, {120, 60, 140, 70}), (CRect{108, 54, 128, 64}));
    EXPECT_EQ(ClampRectInside(outer, {10, -3, 20, 7}), (CRect{10, 0, 20, 10}));
    EXPECT_EQ(ClampRectInside(outer, {10, 10, 20, 20}), (CRect{10, 10, 20, 20}));
    // Larger than the outer rectangle: the right and bottom rules win.
    EXPECT_EQ(ClampRectInside(outer, {-10, -10, 190, 90}), (CRect{-72, -36, 128, 64}));
}

TEST(CanvasScaleTest, TextRectangles)
{
    // A cell is 8 wide and 16 high, so the three cells of this text give 24 by 16, and the flag
    // doubles both. An empty text has no width but keeps the line height.
    EXPECT_EQ(GetTextRect(u"A中", false), (CRect{0, 0, 24, 16}));
    EXPECT_EQ(GetTextRect(u"A中", true), (CRect{0, 0, 48, 32}));
    EXPECT_EQ(GetTextRect(u"", false), (CRect{0, 0, 0, 16}));
}

} // namespace
