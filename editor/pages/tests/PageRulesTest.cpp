// The rules of the page controls and panes that need no widget: what a
// numeric field accepts per data mode, what it shows, what leaving it puts
// right; the decimal edit's characters and changes; the stretch a change of
// text replaces; the number-text trims; pane ranges.
#include "DecimalTextRules.h"
#include "NumEditRules.h"
#include "PaneRanges.h"
#include "TextChange.h"
#include "ValueText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

TEST(NumEditRulesTest, AllowedCharactersPerMode)
{
    EXPECT_EQ(Utf8(NumEditAllowedChars(kModeOctal, u"x")), "01234567");
    EXPECT_EQ(Utf8(NumEditAllowedChars(kModeUnsigned, u"x")), "0123456789");
    EXPECT_EQ(Utf8(NumEditAllowedChars(kModeHex, u"x")), "0123456789abcdefABCDEF");
    EXPECT_EQ(Utf8(NumEditAllowedChars(kModeSigned, u"x")), "-0123456789");
    // Another mode keeps what was allowed before.
    EXPECT_EQ(Utf8(NumEditAllowedChars(7, u"01")), "01");
}

TEST(NumEditRulesTest, TextsWhileTyping)
{
    struct Case {
        const char16_t* text;
        int mode;
        int64_t maximum;
        NumTextVerdict verdict;
    };
    using V = NumTextVerdict;
    const Case cases[] = {
        {u"", kModeUnsigned, 255, V::Accept},
        {u"0", kModeUnsigned, 255, V::Accept},
        {u"255", kModeUnsigned, 255, V::Accept},
        {u"256", kModeUnsigned, 255, V::RefuseOutOfRange},
        {u"99999999999999999999", kModeUnsigned, 255, V::RefuseOutOfRange},
        // Leading zeros: refused silently, before the range is looked at.
        {u"05", kModeUnsigned, 255, V::Refuse},
        {u"00", kModeUnsigned, 255, V::Refuse},
        {u"0999", kModeUnsigned, 255, V::Refuse},
        {u"0H", kModeHex, 255, V::Accept},
        {u"0A", kModeHex, 255, V::Refuse},
        // Octal keeps one leading zero.
        {u"07", kModeOctal, 0777, V::Accept},
        {u"00", kModeOctal, 0777, V::Accept},
        {u"007", kModeOctal, 0777, V::Refuse},
        {u"0777", kModeOctal, 0777, V::Accept},
        {u"1000", kModeOctal, 0777, V::RefuseOutOfRange},
        // Signs.
        {u"-", kModeSigned, 100, V::Accept},
        {u"-5", kModeSigned, 100, V::Accept},
        {u"-0", kModeSigned, 100, V::Refuse},
        {u"-05", kModeSigned, 100, V::Refuse},
        {u"5-", kModeSigned, 100, V::Refuse},
        {u"101", kModeSigned, 100, V::RefuseOutOfRange},
        // Hexadecimal: values above 32 bits count as out of range.
        {u"FFFF", kModeHex, 0xFFFF, V::Accept},
        {u"1FFFF", kModeHex, 0xFFFF, V::RefuseOutOfRange},
        {u"FFFFFFFF", kModeHex, 0xFFFFFFFFLL, V::RefuseOutOfRange},
        // "H" only as the last character.
        {u"1H", kModeHex, 255, V::Accept},
        {u"1H2", kModeHex, 255, V::Refuse},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNumEditText(c.text, c.mode, c.maximum), c.verdict) << Utf8(c.text) << " mode " << c.mode;
}

TEST(NumEditRulesTest, RangeMessageWritesTheBoundsInTheMode)
{
    EXPECT_EQ(Utf8(NumEditRangeMessage(kModeUnsigned, 0, 255)), "输入越界,可输入范围 ( 0-255 )");
    EXPECT_EQ(Utf8(NumEditRangeMessage(kModeHex, 0, 0xFFFF)), "输入越界,可输入范围 ( 0-FFFF )");
    EXPECT_EQ(Utf8(NumEditRangeMessage(kModeOctal, 1, 0777)), "输入越界,可输入范围 ( 1-777 )");
    EXPECT_EQ(Utf8(NumEditRangeMessage(kModeSigned, -100, 100)), "输入越界,可输入范围 ( -100-100 )");
    EXPECT_EQ(Utf8(NumEditRangeCaption()), "输入越界");
}

TEST(NumEditRulesTest, HexLettersInUpperCase)
{
    EXPECT_EQ(Utf8(UpperCaseHexLetters(u"0abcdefx")), "0ABCDEFx");
}

TEST(NumEditRulesTest, ShownValue)
{
    struct Case {
        int64_t value;
        NumEditRange range;
        int64_t shown;
    };
    const Case cases[] = {
        {100, {0, 255, 0}, 100},
        {255, {0, 255, 0}, 255},
        {300, {0, 255, 0}, 0},
        {300, {0, 255, 500}, 255},
        {-1, {0, 255, 7}, 7},
        {-1, {10, 255, 0}, 10},
        {INT64_MIN, {-5, 5, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumEditShownValue(c.value, c.range), c.shown) << c.value;
}

TEST(NumEditRulesTest, StepsStayInTheRange)
{
    const NumEditRange range{0, 255, 0};
    EXPECT_EQ(NumEditStepped(10, 1, range), std::optional<int64_t>(11));
    EXPECT_EQ(NumEditStepped(10, -1, range), std::optional<int64_t>(9));
    EXPECT_EQ(NumEditStepped(255, 1, range), std::nullopt);
    EXPECT_EQ(NumEditStepped(0, -1, range), std::nullopt);
    EXPECT_EQ(NumEditStepped(250, 10, range), std::nullopt);
}

TEST(NumEditRulesTest, TextValue)
{
    EXPECT_EQ(NumEditTextValue(u"", kModeUnsigned, 7), 7);
    EXPECT_EQ(NumEditTextValue(u"17", kModeOctal, 0), 15);
    EXPECT_EQ(NumEditTextValue(u"1F", kModeHex, 0), 31);
    EXPECT_EQ(NumEditTextValue(u"-12", kModeSigned, 0), -12);
}

TEST(NumEditRulesTest, LeavingTheField)
{
    struct Case {
        const char16_t* text;
        int mode;
        NumEditRange range;
        const char* after; // null: the text stays
    };
    const Case cases[] = {
        {u"", kModeUnsigned, {0, 255, 0}, "0"},
        {u"", kModeUnsigned, {5, 5, 0}, nullptr},
        {u"", kModeUnsigned, {10, 20, 0}, "10"},
        {u"-", kModeSigned, {-10, 10, 0}, "0"},
        {u"-", kModeSigned, {5, 10, 0}, "5"},
        {u"3", kModeUnsigned, {5, 100, 0}, "5"},
        {u"-20", kModeSigned, {-10, 10, 0}, "-10"},
        {u"50", kModeUnsigned, {5, 100, 0}, nullptr},
        {u"0", kModeUnsigned, {1, 65535, 1}, "1"},
        {u"10", kModeOctal, {16, 64, 0}, "20"},
    };
    for (const Case& c : cases) {
        const auto after = NumEditTextOnLeave(c.text, c.mode, c.range);
        if (c.after)
            EXPECT_EQ(after ? Utf8(*after) : "(stays)", c.after) << Utf8(c.text);
        else
            EXPECT_FALSE(after) << Utf8(c.text);
    }
}

TEST(DecimalTextRulesTest, Trims)
{
    struct Case {
        const char16_t* text;
        const char* trimmed;
        const char* truncated;
    };
    const Case cases[] = {
        {u"12.500", "12.5", "12"},
        {u"12.000", "12", "12"},
        {u"1200", "1200", "1200"},
        {u"12.5", "12.5", "12"},
        {u"-0.050", "-0.05", "-0"},
        {u"0.0", "0", "0"},
        {u"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(TrimTrailingZeros(c.text)), c.trimmed) << Utf8(c.text);
        EXPECT_EQ(Utf8(TruncateAtPoint(c.text)), c.truncated) << Utf8(c.text);
    }
}

TEST(DecimalTextRulesTest, CharactersTheDecimalEditTakes)
{
    struct Case {
        const char16_t* text;
        int caret;
        char16_t ch;
        int places;
        bool digitsOnly;
        bool accepted;
    };
    const Case cases[] = {
        // Two places after the point.
        {u"12.34", 5, u'5', 2, false, false},
        {u"12.34", 1, u'5', 2, false, true},
        {u"12.34", 2, u'5', 2, false, true},
        {u"12.3", 4, u'4', 2, false, true},
        {u"12", 2, u'.', 2, false, true},
        {u"12", 0, u'.', 2, false, false},
        {u"-12", 1, u'.', 2, false, false},
        {u"-12", 2, u'.', 2, false, true},
        {u"12.3", 2, u'.', 2, false, false},
        {u"12", 1, u'.', 0, false, false},
        // The minus only in front, once.
        {u"12", 0, u'-', 2, false, true},
        {u"-12", 0, u'-', 2, false, false},
        {u"12", 1, u'-', 2, false, false},
        // No digit before the minus.
        {u"-12", 0, u'3', 2, false, false},
        {u"-12", 1, u'3', 2, false, true},
        // Digits only.
        {u"12", 2, u'5', 2, true, true},
        {u"12", 0, u'-', 2, true, false},
        {u"12", 2, u'.', 2, true, false},
        // Anything else, backspace always.
        {u"12", 2, u'a', 2, false, false},
        {u"12", 2, u' ', 2, false, false},
        {u"12.34", 5, u'\b', 2, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterEditAccepts(c.text, c.caret, c.ch, c.places, c.digitsOnly), c.accepted)
            << Utf8(c.text) << " caret " << c.caret << " char " << static_cast<int>(c.ch);
}

// Typing can reach a text in any order: a point typed last in front of
// digits is the one way to more places than allowed.
TEST(DecimalTextRulesTest, TextsTheDecimalEditCouldHaveTyped)
{
    struct Case {
        const char16_t* text;
        int places;
        bool digitsOnly;
        bool typable;
    };
    const Case cases[] = {
        {u"", 2, false, true},
        {u"-", 2, false, true},
        {u"-12.5", 2, false, true},
        {u"12.", 2, false, true},
        {u"1.234", 2, false, true},
        {u"-.5", 2, false, false},
        {u".5", 2, false, false},
        {u"-", 2, true, false},
        {u"12", 2, true, true},
        {u"1.5", 0, false, false},
        {u"1.2.3", 2, false, false},
        {u"1-2", 2, false, false},
        {u"--1", 2, false, false},
        {u"1 ", 2, false, false},
        {u"1\b", 2, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterEditTextAccepted(c.text, c.places, c.digitsOnly), c.typable)
            << Utf8(c.text) << " places " << c.places << (c.digitsOnly ? " digits only" : "");
}

// Every change of the decimal edit: what it puts in is checked where it goes
// and the text it makes must be one typing could make.
TEST(DecimalTextRulesTest, ChangesTheDecimalEditTakes)
{
    struct Case {
        const char16_t* name;
        const char16_t* text;
        TextChange change;
        int places;
        bool accepted;
    };
    const Case cases[] = {
        // Typed or pasted over a selection.
        {u"minus over the first digit of 1.5", u"1.5", {0, 1, u"-"}, 2, false},
        {u"digit over the first digit of 1.5", u"1.5", {0, 1, u"2"}, 2, true},
        {u"minus over 12 of 12.5", u"12.5", {0, 2, u"-"}, 2, false},
        {u"digit over 12 of -12.5", u"-12.5", {1, 2, u"3"}, 2, true},
        {u"point over the fraction and a digit", u"12.5", {1, 3, u"."}, 2, true},
        {u"point over the minus and a digit", u"-12.5", {0, 2, u"."}, 2, false},
        {u"digit over the minus", u"-12", {0, 1, u"4"}, 2, true},
        // Pasted at the caret.
        {u"-.5 into nothing", u"", {0, 0, u"-.5"}, 2, false},
        {u"-1.55 into nothing", u"", {0, 0, u"-1.55"}, 2, true},
        {u"1.555 with two places", u"", {0, 0, u"1.555"}, 2, false},
        {u"a backspace character", u"1", {1, 0, u"\b"}, 2, false},
        // Typed at the caret, as the characters' own rule has it.
        {u"digit past the places", u"1.23", {4, 0, u"4"}, 2, false},
        {u"digit before the point", u"1.23", {0, 0, u"4"}, 2, true},
        {u"point in front of three digits", u"1234", {1, 0, u"."}, 2, true},
        {u"digit in front of the minus", u"-1", {0, 0, u"2"}, 2, false},
        // Removed.
        {u"the digit after the minus", u"-1.5", {1, 1, {}}, 2, false},
        {u"the digit before the point", u"1.5", {0, 1, {}}, 2, false},
        {u"the point", u"1.5", {1, 1, {}}, 2, true},
        {u"the minus", u"-1.5", {0, 1, {}}, 2, true},
        {u"everything", u"-1.5", {0, 4, {}}, 2, true},
        {u"a place of more than allowed", u"1.255", {4, 1, {}}, 1, true},
        // A text that could not have been typed may be shortened, not added to.
        {u"shortening a text with a point but no places", u"1.55", {3, 1, {}}, 0, true},
        {u"adding to a text with a point but no places", u"1.5", {0, 0, u"2"}, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterEditChangeAccepted(c.text, c.change, c.places, false), c.accepted) << Utf8(c.name);
    // With digits only, a minus never comes in, a digit does.
    EXPECT_FALSE(RegisterEditChangeAccepted(u"12", {0, 1, u"-"}, 2, true));
    EXPECT_TRUE(RegisterEditChangeAccepted(u"12", {0, 1, u"3"}, 2, true));
}

TEST(TextChangeTest, TheOneStretchBetweenTwoTexts)
{
    struct Case {
        const char16_t* before;
        const char16_t* after;
        TextChange change;
    };
    const Case cases[] = {
        {u"-1.5", u"-.5", {1, 1, {}}},
        {u"1.5", u"2.5", {0, 1, u"2"}},
        {u"12", u"1.2", {1, 0, u"."}},
        {u"", u"-1", {0, 0, u"-1"}},
        {u"-1.5", u"", {0, 4, {}}},
        {u"12.5", u"1.", {1, 3, u"."}},
        // Repeated characters: as far right as the stretch can go.
        {u"1.55", u"1.5", {3, 1, {}}},
        {u"155", u"1555", {3, 0, u"5"}},
    };
    for (const Case& c : cases) {
        const TextChange change = ChangeBetween(c.before, c.after);
        EXPECT_EQ(change.start, c.change.start) << Utf8(c.before) << " -> " << Utf8(c.after);
        EXPECT_EQ(change.removed, c.change.removed) << Utf8(c.before) << " -> " << Utf8(c.after);
        EXPECT_EQ(Utf8(change.inserted), Utf8(c.change.inserted)) << Utf8(c.before) << " -> " << Utf8(c.after);
        EXPECT_EQ(Utf8(ChangedText(c.before, change)), Utf8(c.after));
    }
    EXPECT_TRUE(ChangeBetween(u"1.5", u"1.5").IsNone());
}

TEST(PaneRangesTest, RangesFollowTheDisplayAndTheElement)
{
    EXPECT_EQ(PositionRange(192, 40), (PaneRange{0, 152}));
    EXPECT_EQ(PositionRange(64, 64), (PaneRange{0, 0}));
    EXPECT_EQ(SizeRange(192, 100, 8), (PaneRange{8, 92}));
    EXPECT_EQ(SizeRange(64, 40, 16), (PaneRange{16, 24}));
    EXPECT_EQ(FocusOrderRange(), (PaneRange{1, 65535}));
    EXPECT_EQ(FocusSizeRange(192, 0), (PaneRange{4, 192}));
}

// The focus pane keeps the key on the display: its width reaches the right
// edge from the key's left, its height the bottom edge from its top; the
// range never inverts.
TEST(PaneRangesTest, FocusSizeStopsAtTheDisplayEdge)
{
    struct Case {
        int display;
        int start;
        PaneRange range;
    };
    const Case cases[] = {
        {192, 0, {4, 192}}, {192, 100, {4, 92}}, {64, 40, {4, 24}}, {64, 60, {4, 4}},
        {64, 62, {4, 4}},   {64, 64, {4, 4}},    {192, 188, {4, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusSizeRange(c.display, c.start), c.range) << c.display << " from " << c.start;
}

// The picture page's size: from 16, or from a smaller picture's own size,
// to the room to the edge; never inverted.
TEST(PaneRangesTest, PictureSizeFromSixteenOrTheSmallerSize)
{
    struct Case {
        int display;
        int start;
        int size;
        PaneRange range;
    };
    const Case cases[] = {
        {192, 100, 32, {16, 92}}, {64, 40, 20, {16, 24}}, // the usual range
        {192, 0, 8, {8, 192}},    {64, 0, 15, {15, 64}},  // a small picture keeps its size
        {192, 180, 8, {8, 12}},                           // less room than 16
        {192, 180, 12, {12, 12}}, {64, 60, 20, {16, 16}}, // no room to grow: never inverted
        {64, 0, 0, {1, 64}},                              // an empty picture steps from 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureSizeRange(c.display, c.start, c.size, 16), c.range)
            << c.display << " from " << c.start << " size " << c.size;
}

TEST(PaneRangesTest, ValuesBeyondTheMaximum)
{
    struct Case {
        int value;
        int maximum;
        int result;
    };
    const Case cases[] = {
        {170, 152, 152},
        {152, 152, 152},
        {0, 152, 0},
        // Compared as unsigned numbers: a negative value is beyond too.
        {-5, 152, 152},
        // An element larger than the display has no room: nothing moves.
        {10, -8, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampAboveMaximum(c.value, c.maximum), c.result) << c.value << " max " << c.maximum;
}

TEST(PaneRangesTest, FieldValues)
{
    EXPECT_EQ(PaneFieldValue(u"", 4), 4);
    EXPECT_EQ(PaneFieldValue(u"0", 4), 0);
    EXPECT_EQ(PaneFieldValue(u"123", 4), 123);
    EXPECT_EQ(PaneFieldValue(u"99999999999", 4), INT_MAX);
}

} // namespace
