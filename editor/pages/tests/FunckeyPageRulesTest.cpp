// The function-key page's rules that need no widget: the word pane per mode,
// the tenths lists, the enabling per key.
#include "FunckeyGE.h"
#include "FunckeyPageRules.h"
#include "StringTable.h"

#include <gtest/gtest.h>

namespace {

// Labels are compared as loaded text rather than as string ids, so a renumbered string table still
// passes while a changed wording fails. The checks are EXPECTs, so a failing mode does not stop
// the modes after it.
TEST(FunckeyPageRulesTest, WordPaneShowsWhatEachModeUses)
{
    struct Case {
        int mode;
        const char16_t* valueLabel;
        const char16_t* limitLabel; // null: hidden
        bool timing;
    };
    const Case cases[] = {
        {0, u"设置值:", nullptr, false},   {1, u"加数:", u"上限:", false},   {2, u"减数:", u"下限:", false},
        {3, u"递加值:", u"上限:", true},   {4, u"递减值:", u"下限:", true}, {5, u"设置值:", nullptr, false},
        {6, u"设置值:", nullptr, false},   {7, u"加数:", u"上限:", false},   {8, u"递加值:", u"上限:", true},
        // A mode no list offers (a damaged file) shows what mode 0 shows.
        {9, u"设置值:", nullptr, false},   {-1, u"设置值:", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const WordModeLayout layout = WordModeLayoutFor(c.mode);
        EXPECT_EQ(LoadStringId(layout.valueLabel), CString(c.valueLabel));
        // A hidden limit has to be reported in two ways that agree: showLimit is false and the
        // label id is 0, as for mode 5.
        EXPECT_EQ(layout.showLimit, c.limitLabel != nullptr);
        if (c.limitLabel)
            EXPECT_EQ(LoadStringId(layout.limitLabel), CString(c.limitLabel));
        else
            EXPECT_EQ(layout.limitLabel, 0u);
        EXPECT_EQ(layout.showTiming, c.timing);
    }
}

TEST(FunckeyPageRulesTest, TenthsItemsReadAsSecondsAndStandForTenths)
{
    const struct {
        int index;
        const char* text;
        int tenths;
    } cases[] = {{0, "0.1 sec", 1}, {8, "0.9 sec", 9}, {9, "1.0 sec", 10}, {14, "1.5 sec", 15}};
    for (const auto& c : cases) {
        EXPECT_EQ(TenthsItemText(c.index).ToUtf8(), c.text);
        // Index 0 stands for 0.1 second, so the value is the index plus one: index 14 gives 15
        // tenths, and 15 tenths lead back to index 14.
        EXPECT_EQ(TenthsFromItem(c.index), c.tenths);
        EXPECT_EQ(ItemFromTenths(c.tenths), c.index);
    }
    // Index 14 is 15 tenths, so a count of 15 makes 1.5 seconds the last item.
    EXPECT_EQ(kTenthsItemCount, 15);
}

TEST(FunckeyPageRulesTest, EnablingPerKeyHiddenAndAction)
{
    struct Case {
        const char* label;
        int code;
        bool hidden;
        int action;
        FunckeyEnabling expected; // function, size, hand, hidden, reverse, address
    };
    // The focus key's code outweighs the hidden flag and the action. Otherwise the address follows
    // the action, on for bit and word, off for jump and the unlisted 7, while hiding a key turns
    // off size, hand and reverse.
    const Case cases[] = {
        {"focus key: nothing", kFocusKeyCode, false, kActionWord, {false, false, false, false, false, false}},
        {"focus key, hidden", kFocusKeyCode, true, kActionBit, {false, false, false, false, false, false}},
        {"no code: size only", kNoKeyCode, false, kActionJump, {true, true, false, false, false, false}},
        {"no code, bit", kNoKeyCode, true, kActionBit, {true, true, false, false, false, true}},
        {"key, jump", 5, false, kActionJump, {true, true, true, true, true, false}},
        {"key, bit", 5, false, kActionBit, {true, true, true, true, true, true}},
        {"key, word", 5, false, kActionWord, {true, true, true, true, true, true}},
        {"hidden key", 5, true, kActionWord, {true, false, false, true, false, true}},
        {"stored kind outside the list", 5, false, 7, {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        // The six flags are compared as one struct, so the label is what identifies the failing
        // row.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FunckeyEnablingFor(c.code, c.hidden, c.action), c.expected);
    }
}

} // namespace
