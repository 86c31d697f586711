/*
 * Pins the conversions between numbers and their display text with tables of input, mode and
 * expected result. Formatting looks at the low 32 bits of a 64-bit value, parsing keeps the limits
 * of the converters it reproduces, and digit patterns are as long as the largest value needs.
 */
#include "ValueText.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueText, FormatByModeUsesTheLow32Bits)
{
    struct Case {
        int64_t value;
        int mode;
        const char16_t* text;
    };
    // 0x1FFFFFFFF has 32 low bits set, so signed it reads -1; 4294967296 is 2^32, whose low half
    // is 0. Mode 7 gives an empty text.
    const Case cases[] = {
        {255, kModeOctal, u"377"},       {255, kModeUnsigned, u"255"},  {255, kModeHex, u"FF"},
        {255, kModeSigned, u"255"},      {-1, kModeUnsigned, u"4294967295"}, {-1, kModeHex, u"FFFFFFFF"},
        {-1, kModeOctal, u"37777777777"}, {-1, kModeSigned, u"-1"},     {0x1FFFFFFFFLL, kModeSigned, u"-1"},
        {4294967296LL, kModeUnsigned, u"0"}, {255, 7, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatByMode(c.value, c.mode), CString(c.text)) << c.value << " mode " << c.mode;
}

TEST(ValueText, ParseByModeReproducesThe32BitConverters)
{
    struct Case {
        const char16_t* text;
        int mode;
        int64_t value;
    };
    // Parsing stops at the first character that is no digit of the mode: "1fZ" gives 0x1F and
    // octal "8" gives 0. Octal "-17" is -(8 + 7) = -15. The value FFFFFFFF itself cannot be told
    // from an overflow.
    const Case cases[] = {
        {u"FFFFFFFF", kModeHex, kHexOutOfRange},
        {u"100000000", kModeHex, kHexOutOfRange}, // overflow saturates, then marks out of range
        {u"FFFFFFFE", kModeHex, 0xFFFFFFFELL},
        {u"1fZ", kModeHex, 0x1F},
        {u"0x10", kModeHex, 16},
        {u"-1", kModeHex, kHexOutOfRange},      // the unsigned converter negates: 0xFFFFFFFF
        {u"-12", kModeSigned, -12},
        {u"  42abc", kModeUnsigned, 42},
        {u"99999999999999999999", kModeSigned, INT64_MAX},
        {u"-17", kModeOctal, -15},
        {u"777777777777", kModeOctal, INT32_MAX},   // saturates in 32 bits
        {u"-777777777777", kModeOctal, INT32_MIN},
        {u"8", kModeOctal, 0},
        {u"12", 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseByMode(c.text, c.mode), c.value) << CString(c.text).ToUtf8() << " mode " << c.mode;
}

TEST(ValueText, DigitPatternCountsDigitsOfTheLargestValue)
{
    EXPECT_EQ(MakeDigitPattern(kModeUnsigned, 255), CString(u"DDD"));
    EXPECT_EQ(MakeDigitPattern(kModeSigned, 255), CString(u"DDD"));
    EXPECT_EQ(MakeDigitPattern(kModeHex, 255), CString(u"HH"));
    EXPECT_EQ(MakeDigitPattern(kModeOctal, 255), CString(u"OOO"));
    // Zero still takes one digit.
    EXPECT_EQ(MakeDigitPattern(kModeHex, 0), CString(u"H"));
    EXPECT_EQ(MakeDigitPattern(kModeUnsigned, 65535), CString(u"DDDDD"));
}

} // namespace
