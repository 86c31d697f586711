/*
 * Converts text to GBK bytes and back, and checks what happens to characters the code page lacks,
 * broken bytes and an unknown code page name.
 */
#include "CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, GbkBothWays)
{
    ASSERT_TRUE(IsKnownCodePage(kChineseCodePage));
    const std::string gbk = "\xD6\xD0\xCE\xC4" "A";
    EXPECT_EQ(DecodeCodePage(gbk, kChineseCodePage), CString(u"中文A"));
    // Starts at the opposite of the expected result, so the check passes only if the call sets the
    // flag.
    bool lossless = false;
    EXPECT_EQ(EncodeCodePage(u"中文A", kChineseCodePage, &lossless), gbk);
    EXPECT_TRUE(lossless);
}

TEST(CodePage, UnmappableAndBrokenInput)
{
    bool lossless = true;
    // The emoji takes two UTF-16 units but gives a single question mark.
    EXPECT_EQ(EncodeCodePage(u"a\U0001F600b", kChineseCodePage, &lossless), "a?b");
    EXPECT_FALSE(lossless);
    // A lead byte without its trail byte.
    EXPECT_EQ(DecodeCodePage("A\xD6", kChineseCodePage), CString(u"A\uFFFD"));
    EXPECT_FALSE(IsKnownCodePage("NO-SUCH-CODE-PAGE"));
    EXPECT_EQ(DecodeCodePage("abc", "NO-SUCH-CODE-PAGE"), CString());
}

} // namespace
