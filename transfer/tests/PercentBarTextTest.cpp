// The text and the filled width of the percent progress bar.
#include "PercentBarText.h"

#include <gtest/gtest.h>

// Runs fixed tables of ranges and positions through PercentBarText and PercentBarFill, which share
// the arguments lower, upper and position. Both hold the position inside the range and cut
// fractions off instead of rounding, and an empty range gives no text and no fill. The text is the
// status followed by the percentage, which is left out while it is 0. A failing row prints its
// arguments, since the rows have no names.
TEST(PercentBarText, TextTable)
{
    struct Case {
        const char16_t* status;
        int lower, upper, position;
        const char16_t* text;
    };
    const Case cases[] = {
        {u"擦除FLASH", 0, 100, 0, u"擦除FLASH"},
        {u"擦除FLASH", 0, 100, 50, u"擦除FLASH50%"},
        {u"下载用户数据:", 0, 3, 1, u"下载用户数据:33%"},   // 33.3 truncated
        {u"下载用户数据:", 0, 3, 2, u"下载用户数据:66%"},   // 66.6 truncated
        {u"下载用户数据:", 0, 3, 3, u"下载用户数据:100%"},
        {u"x", 0, 10, 25, u"x100%"},                         // beyond the end: at most 100
        {u"x", 10, 20, 5, u"x"},                             // before the start counts as 0
        {u"", 0, 100, 0, u""},
        {u"", 0, 100, 1, u"1%"},
        {u"", 0, 200, 1, u""},                               // 0.5 % is 0 %
        {u"", -50, 50, 0, u"50%"},
        {u"x", 5, 5, 5, u""},                                // empty range: nothing drawn
        {u"x", 9, 5, 7, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentBarText(c.status, c.lower, c.upper, c.position), CString(c.text))
            << CString(c.status).ToUtf8() << " " << c.lower << ".." << c.upper << " @" << c.position;
}

TEST(PercentBarText, FillTable)
{
    struct Case {
        int lower, upper, position, width, fill;
    };
    // The fill comes from the position itself, not from the whole percentage: 65534 of 65535 at
    // width 1000 is 999.98, cut to 999, while 99 percent would give 990.
    const Case cases[] = {
        {0, 100, 0, 300, 0},   {0, 100, 50, 300, 150}, {0, 3, 1, 100, 33},  {0, 3, 2, 100, 66},
        {0, 3, 3, 100, 100},   {0, 100, 150, 300, 300}, {10, 20, 0, 300, 0}, {0, 0, 0, 300, 0},
        {0, 100, 50, 0, 0},    {0, 65535, 65534, 1000, 999},
        // No overflow on the widest range.
        {-2147483647 - 1, 2147483647, 0, 1000, 500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentBarFill(c.lower, c.upper, c.position, c.width), c.fill)
            << c.lower << ".." << c.upper << " @" << c.position << " w" << c.width;
}
