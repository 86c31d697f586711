/*
 * Checks the keys and the shared state of a compile run. A key reads as formatted text but is
 * compared by its format and arguments; two dictionaries map keys to offsets, and BeginCompile()
 * clears both together with the warnings.
 */
#include "CompileDict.h"

#include <gtest/gtest.h>

namespace {

TEST(CompileDict, KeysReadAsTheirFormatButCompareByTheirParts)
{
    const CCompileKey a(u"FONT_TEXT_%s_%s_%d", {u"A_B", u"C", 12});
    // Both keys read FONT_TEXT_A_B_C_12, because the underscore is also the separator. Comparing
    // the text would take two different things for one.
    const CCompileKey b(u"FONT_TEXT_%s_%s_%d", {u"A", u"B_C", 12});
    EXPECT_EQ(a.Text(), u"FONT_TEXT_A_B_C_12");
    EXPECT_EQ(b.Text(), a.Text());
    EXPECT_NE(a, b);
    EXPECT_EQ(a, CCompileKey(u"FONT_TEXT_%s_%s_%d", {u"A_B", u"C", 12}));

    // A path that starts with "AS_CHAR" is no glyph key.
    const CCompileKey file(u"BITMAP_FILE_%s", {u"AS_CHAR/X.DAT"});
    const CCompileKey glyph(u"BITMAP_FILE_AS_CHAR%s", {u"/X.DAT"});
    EXPECT_EQ(file.Text(), glyph.Text());
    EXPECT_NE(file, glyph);

    EXPECT_EQ(CCompileKey(u"LED_%d_%d", {1, -2}).Text(), u"LED_1_-2");
    EXPECT_EQ(CCompileKey(u"100%%_%s", {u"x"}).Text(), u"100%_x");
}

TEST(CompileDict, LookupIsExactAndResetEmptiesBoth)
{
    // The state is global, so the test starts from a cleared one instead of whatever ran before
    // it.
    BeginCompile();
    const CCompileKey key(u"STATIC_TEXT_%s_%d_%s", {u"ab", 0, u""});
    GetCompileState().g_CompileDict1.SetAt(key, 40);
    uint32_t offset = 0;
    EXPECT_TRUE(GetCompileState().g_CompileDict1.Lookup(key, offset));
    EXPECT_EQ(offset, 40u);
    // The dictionaries are separate: a key set in the first is not found in the second.
    EXPECT_FALSE(GetCompileState().g_CompileDict2.Lookup(key, offset));
    EXPECT_FALSE(GetCompileState().g_CompileDict1.Lookup(CCompileKey(u"STATIC_TEXT_%s_%d_%s", {u"AB", 0, u""}), offset));
    GetCompileState().g_CompileDict2.SetAt(key, 80);
    EXPECT_TRUE(GetCompileState().g_CompileDict2.Lookup(key, offset));
    EXPECT_EQ(offset, 80u);

    AddCompileWarning(u"one");
    AddCompileWarning(u"two");
    AddCompileWarning(u"one");
    // A repeated warning is kept once, at the place where it first came.
    EXPECT_EQ(GetCompileWarnings(), (std::vector<CString>{u"one", u"two"}));

    BeginCompile();
    EXPECT_EQ(GetCompileState().g_CompileDict1.GetCount(), 0u);
    EXPECT_EQ(GetCompileState().g_CompileDict2.GetCount(), 0u);
    EXPECT_TRUE(GetCompileWarnings().empty());
}

} // namespace
