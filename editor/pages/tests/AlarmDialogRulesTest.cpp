// The alarm dialogs' rules that need no widget: list row texts, the flags
// word, what the entry dialog enables, the checks of its OK and what it
// stores, the history area and the English-only texts.
#include "AddrListText.h"
#include "AlarmDialogRules.h"
#include "CatalogueHome.h"
#include "DataTransferRules.h"
#include "EditorState.h"
#include "Messages.h"
#include "ProjectProcedures.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr int kAddrProtocol = 40; // the fixture catalogue's address sample

CAlarmItem Entry(int kind, int port, const char16_t* name, int address, int bit = 0, const char16_t* text = u"t")
{
    CAlarmItem item;
    item.m_Addr.Init(kind, true);
    item.m_Addr.m_nPort = port;
    item.m_Addr.m_strRegName = name;
    item.m_Addr.m_nAddress = address;
    item.m_Addr.m_nBit = bit;
    item.m_Addr.m_bBitInWord = kind == kAddrBit ? 1 : 0;
    item.m_strText = text;
    return item;
}

class AlarmRowTextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int port = 0; port < 3; ++port)
            ASSERT_TRUE(LoadPortPLCConfig(port, true, kAddrProtocol));
    }

    ScopedCatalogueHome m_home{ProjectFixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

TEST_F(AlarmRowTextsTest, PortAndRegisterColumnsFollowTheRadixesOfTheRegisterType)
{
    struct Case {
        CAlarmItem item;
        const char16_t* port;
        const char16_t* reg;
    };
    const Case cases[] = {
        // Panel registers: the word in decimal, a bit's number in hexadecimal.
        {Entry(kAddrWord, kInternalPort, u"LW", 100), u"LOCAL", u"LW100"},
        {Entry(kAddrWord, kInternalPort, u"RW", 511), u"LOCAL", u"RW511"},
        {Entry(kAddrBit, kInternalPort, u"LW.B", 3, 15), u"LOCAL", u"LW.B3.F"},
        {Entry(kAddrBit, kInternalPort, u"RW.B", 12, 10), u"LOCAL", u"RW.B12.A"},
        // PLC registers: the type's radix, the sub-address only where the
        // type has one.
        {Entry(kAddrWord, 0, u"D", 1000), u"COM0", u"D1000"},
        {Entry(kAddrBit, 1, u"X", 15), u"COM1", u"X17"},
        {Entry(kAddrBit, 0, u"D.B", 12, 5), u"COM0", u"D.B12.5"},
        {Entry(kAddrBit, 2, u"V.B", 7, 9), u"COM2", u"V.B7.11"},
        // A type the protocol no longer has: the address in decimal.
        {Entry(kAddrWord, 0, u"Q", 12), u"COM0", u"Q12"},
    };
    for (const Case& c : cases) {
        const std::array<CString, 4> texts = AlarmRowTexts(7, c.item);
        EXPECT_EQ(texts[0], CString(u"7"));
        EXPECT_EQ(texts[1], CString(c.port)) << CString(c.reg).ToUtf8();
        EXPECT_EQ(texts[2], CString(c.reg));
        EXPECT_EQ(texts[3], CString(u"t"));
    }
}

// The alarm list and the data-transfer list write a register alike: one
// address text for both, whatever the address holds (a damaged file may
// give a negative number; it reads as the unsigned 32-bit value, as a
// decimal register type's address does).
TEST_F(AlarmRowTextsTest, AlarmAndTransferListsWriteAnAddressAlike)
{
    struct Case {
        CAlarmItem entry;
        const char16_t* text;
    };
    const Case cases[] = {
        {Entry(kAddrWord, kInternalPort, u"RW", 300), u"RW300"},
        {Entry(kAddrBit, kInternalPort, u"LW.B", 255, 11), u"LW.B255.B"},
        // X counts in octal and has no bit part.
        {Entry(kAddrBit, 1, u"X", 63), u"X77"},
        {Entry(kAddrBit, 0, u"D.B", 12, 5), u"D.B12.5"},
        {Entry(kAddrWord, 0, u"Q", 12), u"Q12"},
        {Entry(kAddrWord, kInternalPort, u"LW", -1), u"LW4294967295"},
        {Entry(kAddrBit, kInternalPort, u"RW.B", -2, 3), u"RW.B4294967294.3"},
        {Entry(kAddrWord, 0, u"Q", -5), u"Q4294967291"},
    };
    for (const Case& c : cases) {
        CDataTransferItem task;
        task.m_SourceAddr = c.entry.m_Addr;
        const CString alarmText = AlarmRowTexts(0, c.entry)[2];
        EXPECT_EQ(alarmText, CString(c.text));
        EXPECT_EQ(AddrListText(c.entry.m_Addr), CString(c.text));
        EXPECT_EQ(TransferRowTexts(task, 0)[2], alarmText) << alarmText.ToUtf8();
    }
}

TEST(AlarmFlagsTest, PackedAsTypeComparisonTriggerAndBuzzer)
{
    struct Case {
        AlarmEntryChoice choice;
        uint32_t flags;
    };
    const Case cases[] = {
        {{false, kAlarmLess, false, false}, 0x00},
        {{false, kAlarmLess, true, false}, 0x10},
        {{true, kAlarmGreater, false, false}, 0x03},
        {{true, kAlarmLessEqual, false, true}, 0x2B},
        {{true, kAlarmNotEqual, true, true}, 0x37},
        {{false, kAlarmGreaterEqual, true, true}, 0x38},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackAlarmFlags(c.choice), c.flags);
        const AlarmEntryChoice back = UnpackAlarmFlags(c.flags);
        EXPECT_EQ(back.wordAddress, c.choice.wordAddress);
        EXPECT_EQ(back.comparison, c.choice.comparison);
        EXPECT_EQ(back.triggerOn, c.choice.triggerOn);
        EXPECT_EQ(back.buzzer, c.choice.buzzer);
    }
}

TEST(AlarmFlagsTest, EnablingFollowsTypeComparisonRangeAndBuzzer)
{
    struct Case {
        bool word;
        int comparison;
        bool range;
        bool buzzer;
        // onOff, comparison, value, rangeCheck, limits, buzzerSeconds, range after
        AlarmEntryEnabling expected;
    };
    const Case cases[] = {
        // A bit entry: only the radios (and the buzzer time with the buzzer).
        {false, kAlarmEqual, true, false, {true, false, false, false, false, false, true}},
        {false, kAlarmLess, false, true, {true, false, false, false, false, true, false}},
        // A word entry: no radios; the value without a range.
        {true, kAlarmLess, false, false, {false, true, true, false, false, false, false}},
        {true, kAlarmEqual, false, false, {false, true, true, true, false, false, false}},
        // The range with "==" and "<>": limits instead of the value.
        {true, kAlarmEqual, true, false, {false, true, false, true, true, false, true}},
        {true, kAlarmNotEqual, true, true, {false, true, false, true, true, true, true}},
        // ">" and the others clear the range.
        {true, kAlarmGreater, true, false, {false, true, true, false, false, false, false}},
        {true, kAlarmLessEqual, true, false, {false, true, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const AlarmEntryEnabling s = AlarmEntryStates({c.word, c.comparison, true, c.buzzer}, c.range);
        const AlarmEntryEnabling& e = c.expected;
        const auto line = ::testing::Message() << "word " << c.word << " comparison " << c.comparison;
        EXPECT_EQ(s.onOff, e.onOff) << line;
        EXPECT_EQ(s.comparison, e.comparison) << line;
        EXPECT_EQ(s.value, e.value) << line;
        EXPECT_EQ(s.rangeCheck, e.rangeCheck) << line;
        EXPECT_EQ(s.limits, e.limits) << line;
        EXPECT_EQ(s.buzzerSeconds, e.buzzerSeconds) << line;
        EXPECT_EQ(s.range, e.range) << line;
    }
}

// The entry dialog's number fields, all of them in use (no choice enables
// both the value and the limits; the checks take each on its own).
AlarmEntryEnabling EveryNumberField()
{
    AlarmEntryEnabling used;
    used.value = used.limits = used.buzzerSeconds = true;
    return used;
}

TEST(AlarmEntryCheckTest, FirstFailingCheckDecides)
{
    using V = AlarmEntryVerdict;
    struct Case {
        AlarmEntryTexts texts;
        V verdict;
    };
    const Case cases[] = {
        {{u"Pump", u"0", u"0", u"1", u"0"}, V::Accept},
        {{u"Pump", u"-2147483648", u"-2147483648", u"2147483647", u"10"}, V::Accept},
        // Equal limits pass; a lower limit above the upper one does not.
        {{u"Pump", u"0", u"5", u"5", u"0"}, V::Accept},
        {{u"Pump", u"0", u"6", u"5", u"0"}, V::LowerAboveUpper},
        {{u"Pump", u"0", u"-1", u"-2", u"0"}, V::LowerAboveUpper},
        // Empty number fields read 0.
        {{u"Pump", u"", u"", u"", u"3"}, V::Accept},
        // Empty or blank text, even when all else is valid.
        {{u"", u"0", u"0", u"1", u"0"}, V::EmptyText},
        {{u"  \r\n ", u"0", u"0", u"1", u"0"}, V::EmptyText},
        // Outside 32-bit numbers, long digit strings included.
        {{u"Pump", u"2147483648", u"0", u"1", u"0"}, V::OutOfInt32},
        {{u"Pump", u"0", u"-2147483649", u"1", u"0"}, V::OutOfInt32},
        {{u"Pump", u"0", u"0", u"99999999999999999999999", u"0"}, V::OutOfInt32},
        {{u"Pump", u"-99999999999999999999999", u"0", u"1", u"0"}, V::OutOfInt32},
        // The buzzer time first: 0 to 10 only, an empty field is no number.
        {{u"", u"2147483648", u"6", u"5", u"11"}, V::BuzzerOutOfRange},
        {{u"Pump", u"0", u"0", u"1", u""}, V::BuzzerOutOfRange},
        {{u"Pump", u"0", u"0", u"1", u"99999999999"}, V::BuzzerOutOfRange},
        // Then the text before the numbers.
        {{u"", u"2147483648", u"6", u"5", u"10"}, V::EmptyText},
        {{u"Pump", u"2147483648", u"6", u"5", u"10"}, V::OutOfInt32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAlarmEntry(c.texts, EveryNumberField()), c.verdict)
            << c.texts.text.ToUtf8() << " / " << c.texts.value.ToUtf8() << " / " << c.texts.lower.ToUtf8() << " / "
            << c.texts.upper.ToUtf8() << " / " << c.texts.buzzerSeconds.ToUtf8();
}

// OK checks only the fields the entry's choice uses (those it enables): a
// bit entry neither its value nor its limits, a word entry the value or
// the limits by its range, the buzzer time only with the buzzer on. The
// text is checked always.
TEST(AlarmEntryCheckTest, OnlyTheFieldsTheChoiceUsesAreChecked)
{
    using V = AlarmEntryVerdict;
    struct Case {
        const char* what;
        AlarmEntryChoice choice;
        bool range;
        AlarmEntryTexts texts;
        V verdict;
    };
    const AlarmEntryChoice bit{false, kAlarmEqual, true, false};
    const AlarmEntryChoice word{true, kAlarmEqual, true, false};
    const AlarmEntryChoice wordBuzzer{true, kAlarmEqual, true, true};
    const AlarmEntryChoice wordGreater{true, kAlarmGreater, true, false};
    const Case cases[] = {
        {"bit: value and limits unused", bit, false, {u"Pump", u"2147483648", u"6", u"5", u"0"}, V::Accept},
        {"bit: the range flag left over", bit, true, {u"Pump", u"0", u"6", u"5", u"0"}, V::Accept},
        {"word: limits unused", word, false, {u"Pump", u"7", u"6", u"99999999999", u"0"}, V::Accept},
        {"word: the value used", word, false, {u"Pump", u"2147483648", u"0", u"1", u"0"}, V::OutOfInt32},
        {"range: the value unused", word, true, {u"Pump", u"2147483648", u"0", u"1", u"0"}, V::Accept},
        {"range: the limits used", word, true, {u"Pump", u"0", u"6", u"5", u"0"}, V::LowerAboveUpper},
        {"range: a limit outside", word, true, {u"Pump", u"0", u"-2147483649", u"5", u"0"}, V::OutOfInt32},
        {"'>' clears the range", wordGreater, true, {u"Pump", u"3", u"6", u"5", u"0"}, V::Accept},
        {"buzzer off: its time unused", word, false, {u"Pump", u"0", u"0", u"1", u"11"}, V::Accept},
        {"buzzer off: an empty time", word, false, {u"Pump", u"0", u"0", u"1", u""}, V::Accept},
        {"buzzer on: its time used", wordBuzzer, false, {u"Pump", u"0", u"0", u"1", u"11"}, V::BuzzerOutOfRange},
        {"the text always", bit, false, {u" ", u"0", u"0", u"1", u"0"}, V::EmptyText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAlarmEntry(c.texts, AlarmEntryStates(c.choice, c.range)), c.verdict) << c.what;
}

// What OK stores: the number a field holds when it reads as a valid one,
// else the number the dialog held (a field it did not check may hold
// anything).
TEST(AlarmEntryCheckTest, FieldsThatHoldNoValidNumberKeepTheHeldOne)
{
    struct Case {
        const char* what;
        AlarmEntryTexts texts;
        AlarmEntryNumbers stored;
    };
    const AlarmEntryNumbers held{4, -1, 9, 2};
    const Case cases[] = {
        {"all valid", {u"t", u"-5", u"-20", u"80", u"10"}, {-5, -20, 80, 10}},
        {"empty value and limits read 0", {u"t", u"", u"", u"", u"3"}, {0, 0, 0, 3}},
        {"limits taken as typed, lower above upper", {u"t", u"0", u"6", u"5", u"0"}, {0, 6, 5, 0}},
        {"value outside 32 bits", {u"t", u"2147483648", u"0", u"1", u"0"}, {4, 0, 1, 0}},
        {"limits outside 32 bits", {u"t", u"0", u"-2147483649", u"99999999999999999999", u"0"}, {0, -1, 9, 0}},
        {"buzzer time 11", {u"t", u"0", u"0", u"1", u"11"}, {0, 0, 1, 2}},
        {"buzzer time empty", {u"t", u"0", u"0", u"1", u""}, {0, 0, 1, 2}},
        {"buzzer time -1", {u"t", u"0", u"0", u"1", u"-1"}, {0, 0, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmNumbersToStore(c.texts, held), c.stored) << c.what;
}

TEST(AlarmHistoryTest, KeptHistoryMustFitBelowRw512)
{
    struct Case {
        int start;
        int count;
        bool fits;
    };
    const Case cases[] = {
        {500, 10, false}, // 132 bytes > 24
        {0, 60, true},    // 732 <= 1024
        {0, 0, true},
        {511, 0, false},  // 12 > 2
        {506, 0, true},   // 12 <= 12
        {506, 1, false},
        {470, 6, true},   // 84 <= 84
        {470, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlarmHistoryFits(c.start, c.count), c.fits) << c.start << "/" << c.count;
}

TEST(AlarmEnglishOnlyTest, NonAsciiTextsAreFoundAndStripped)
{
    std::vector<CAlarmItem> items(3);
    items[0].m_strText = u"Pump 1";
    items[1].m_strText = u"泵 2 停止";
    items[2].m_strText = u"Tank\x00e9";
    EXPECT_TRUE(AnyNonAsciiText(items));
    EXPECT_EQ(StripNonAsciiTexts(items), 2);
    EXPECT_EQ(items[0].m_strText, CString(u"Pump 1"));
    EXPECT_EQ(items[1].m_strText, CString(u" 2 "));
    EXPECT_EQ(items[2].m_strText, CString(u"Tank"));
    EXPECT_FALSE(AnyNonAsciiText(items));
    EXPECT_EQ(StripNonAsciiTexts(items), 0);
}

TEST(AlarmDuplicateTest, SameEntryFoundExceptItself)
{
    std::vector<CAlarmItem> items = {Entry(kAddrWord, kInternalPort, u"LW", 1), Entry(kAddrWord, kInternalPort, u"LW", 2)};
    EXPECT_EQ(FindSameAlarmItem(items, items[1]), 1);
    EXPECT_EQ(FindSameAlarmItem(items, items[1], 1), -1);
    CAlarmItem other = items[1];
    other.m_strText = u"u";
    EXPECT_EQ(FindSameAlarmItem(items, other), -1);
    EXPECT_EQ(FindSameAlarmItem(items, Entry(kAddrWord, kInternalPort, u"LW", 1), 1), 0);
}

} // namespace
