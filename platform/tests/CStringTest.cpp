/*
 * Pins the behaviour of CString, which counts and indexes in UTF-16 units: conversion to and from
 * UTF-8, slicing, searching, trimming and formatting. Out-of-range arguments give clamped or empty
 * results and a failed search gives -1. Formatting follows the Windows sizes, where a long has 32
 * bits, whatever the width of the argument passed.
 */
#include "CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, Utf8RoundTripCountsUtf16Units)
{
    const CString text = CString::FromUtf8("a中\xF0\x9F\x98\x80");
    EXPECT_EQ(text.GetLength(), 4); // 'a', one CJK unit, a surrogate pair
    EXPECT_EQ(text.ToUtf8(), "a中\xF0\x9F\x98\x80");
    // Broken UTF-8 and lone surrogates become U+FFFD.
    EXPECT_EQ(CString::FromUtf8("a\xFF" "b\xE4\xB8").Str(), std::u16string(u"a\uFFFDb\uFFFD"));
    // These three bytes would encode the surrogate 0xD800, which UTF-8 does not permit; the whole
    // sequence yields one U+FFFD, not one for each byte.
    EXPECT_EQ(CString::FromUtf8("\xED\xA0\x80").Str(), std::u16string(u"\uFFFD"));
    EXPECT_EQ(CString(std::u16string(1, char16_t(0xD800))).ToUtf8(), "\xEF\xBF\xBD");
}

TEST(CString, SlicesClampOutOfRangeArguments)
{
    const CString text(u"abcdef");
    EXPECT_EQ(text.Left(2), CString(u"ab"));
    EXPECT_EQ(text.Left(99), text);
    EXPECT_EQ(text.Left(-1), CString());
    EXPECT_EQ(text.Right(2), CString(u"ef"));
    EXPECT_EQ(text.Mid(4), CString(u"ef"));
    EXPECT_EQ(text.Mid(1, 2), CString(u"bc"));
    EXPECT_EQ(text.Mid(9, 2), CString());
    // A negative start is moved to 0 and the count is kept, so two characters come back rather
    // than none.
    EXPECT_EQ(text.Mid(-3, 2), CString(u"ab"));
}

TEST(CString, FindReplaceTrimAndCase)
{
    CString text(u"  a\\b\\c \t");
    // Indexes count the untrimmed text: two spaces, then 'a' at 2 and the first backslash at 3.
    EXPECT_EQ(text.Find(u'\\'), 3);
    EXPECT_EQ(text.ReverseFind(u'\\'), 5);
    EXPECT_EQ(text.Find(u"b\\"), 4);
    EXPECT_EQ(text.Find(u'z'), -1);
    EXPECT_EQ(text.Find(u'a', 99), -1);
    text.Trim();
    EXPECT_EQ(text, CString(u"a\\b\\c"));
    // Replace changes the text in place and returns the number of replacements, so the next call
    // finds the slashes made here.
    EXPECT_EQ(text.Replace(u'\\', u'/'), 2);
    EXPECT_EQ(text.Replace(u"/", u"::"), 2);
    EXPECT_EQ(text, CString(u"a::b::c"));
    CString wide(u"\u3000x\u3000");
    // The characters to strip are passed as a set, here a space and the ideographic space U+3000.
    wide.Trim(u" \u3000");
    EXPECT_EQ(wide, CString(u"x"));
    EXPECT_EQ(CString(u"Lib.CFG").CompareNoCase(u"lib.cfg"), 0);
    EXPECT_LT(CString(u"abc").CompareNoCase(u"ABD"), 0);
    EXPECT_GT(CString(u"abcd").CompareNoCase(u"ABC"), 0);
    EXPECT_EQ(CString(u"aÄz").MakeUpper(), CString(u"AÄZ")); // ASCII only, as in the C locale
}

TEST(CStringFormat, ConversionsWithWindowsSizes)
{
    struct Case {
        CString got;
        const char16_t* want;
    };
    // Arguments are cut to the size the conversion names: 4294967297 is 2^32 + 1, so %ld prints 1,
    // and 65537 under %hd and 257 under %hhu also leave 1. With %.1f, 2.25 is an exact tie and
    // rounds to the even digit, 2.2.
    const Case cases[] = {
        {CString::Format(u"%d|%5d|%-5d|%05d|%.2d", 7, -7, 7, -7, 5), u"7|   -7|7    |-0007|05"},
        {CString::Format(u"%u %lu", -1, -1L), u"4294967295 4294967295"},
        {CString::Format(u"%X %lXH %x %o", 255, -1L, 0xABCu, 8), u"FF FFFFFFFFH abc 10"},
        {CString::Format(u"%ld", 4294967297LL), u"1"},
        {CString::Format(u"%lld %I64d", 4294967297LL, -4294967297LL), u"4294967297 -4294967297"},
        {CString::Format(u"%s-%s-%hs", CString(u"中"), u"x", "y"), u"中-x-y"},
        {CString::Format(u"%c%c", u'A', 0x4E2D), u"A中"},
        {CString::Format(u"%d%%", 50), u"50%"},
        {CString::Format(u"%.2f|%8.3f|%f", 3.14159, -2.5, 1.0), u"3.14|  -2.500|1.000000"},
        {CString::Format(u"%g %e", 0.0001, 12345.678), u"0.0001 1.234568e+04"},
        {CString::Format(u"%*d|%.*f", 4, 3, 1, 2.25), u"   3|2.2"},
        {CString::Format(u"%hd %hhu", 65537, 257), u"1 1"},
        {CString::Format(u"%d %s", 1), u"1 "}, // missing arguments format as zero or empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, CString(c.want)) << c.got.ToUtf8();
}

} // namespace
