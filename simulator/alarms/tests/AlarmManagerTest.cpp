// Alarms: the condition table, reading the watched registers, the active
// list with its time stamps, the buzzer and the alarm pop-up's life.
#include "TableTestImage.h"

#include "AlarmEntry.h"
#include "AlarmManager.h"
#include "DisplayManager.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr uint32_t kWord = CAlarmEntry::kFlagWord;
constexpr uint32_t kBitOn = CAlarmEntry::kFlagBitOn;
constexpr uint32_t kBuzzer = CAlarmEntry::kFlagBuzzer;

// Flags of a word alarm: the kind sits above bit 0, so WordKind(2) is 1 | 4 = 5.
constexpr uint32_t WordKind(uint32_t kind)
{
    return kWord | kind << 1;
}

// The limits are not part of a case, as the test fixes A at 100 and B at 10.
struct ConditionCase {
    uint32_t flags;
    int32_t value;
    bool active;
};

} // namespace

TEST(AlarmCondition, EveryKindAtItsBoundariesWithA100B10)
{
    // Values sit on and right beside the limits, so a < exchanged for <= shows up. Kinds 6 and 7
    // are tried below, between and above the limits. The last case carries the bits of kind 6
    // without the word flag: it still holds, because a bit alarm ignores its kind.
    const ConditionCase cases[] = {
        {WordKind(0), 99, true},   {WordKind(0), 100, false}, {WordKind(0), -32768, true},
        {WordKind(1), 10, false},  {WordKind(1), 11, true},
        {WordKind(2), 9, false},   {WordKind(2), 10, true},   {WordKind(2), 100, true}, {WordKind(2), 101, false},
        {WordKind(3), 9, true},    {WordKind(3), 10, false},  {WordKind(3), 100, false}, {WordKind(3), 101, true},
        {WordKind(4), 9, false},   {WordKind(4), 10, true},
        {WordKind(5), 100, true},  {WordKind(5), 101, false}, {WordKind(5), -1, true},
        {WordKind(6), 9, false},   {WordKind(6), 50, false},  {WordKind(6), 101, false},
        {WordKind(7), 9, false},   {WordKind(7), 50, false},  {WordKind(7), 101, false},
        // Bit alarms ignore A and B: bit 4 says which state of the bit is the alarm.
        {0, 0, true},              {0, 1, false},             {kBitOn, 0, false},       {kBitOn, 1, true},
        {kBitOn, 4, true},         {kBitOn | (WordKind(6) & ~kWord), 1, true},
    };
    for (const ConditionCase& c : cases)
        EXPECT_EQ(IsAlarmCondition(c.flags, 100, 10, c.value), c.active)
            << "flags " << c.flags << " value " << c.value;
}

TEST(AlarmCondition, ComparesSigned)
{
    // A limit of -5 with the value 0xFFFFFFF0 (-16): below as signed numbers.
    EXPECT_TRUE(IsAlarmCondition(WordKind(0), -5, 0, static_cast<int32_t>(0xFFFFFFF0)));
    // Kind 1 compares with B, so the limit moves to that argument and A is unused.
    EXPECT_FALSE(IsAlarmCondition(WordKind(1), 0, -5, -16));
}

// Common ground for the tests that run the manager: they start a table, change registers, let
// passes run with Step and then look at the active list or the shown screen. The default section
// flags 0x8001 include bit 0, the automatic pop-up; tests that pass 0x8000 leave it off, so that
// alarms do not change the screen.
class AlarmTest : public TableTest {
protected:
    // One alarm on screens 1-5 (5 the alarm screen) with the given section flags.
    void StartAlarms(std::vector<Alarm> alarms, uint16_t flags = 0x8001, uint32_t settings = 1u << 6)
    {
        builder = Screens(settings);
        AlarmSection section;
        section.flags = flags;
        section.alarms = std::move(alarms);
        StartTables(builder, Tables{section, std::nullopt, std::nullopt});
    }

    // The table indexes of the active alarms in list order, newest activation first.
    static std::vector<int> ActiveIndexes()
    {
        std::vector<int> indexes;
        const CAlarmManager& manager = GetAlarmManager();
        for (size_t n = 0; n < manager.GetActiveCount(); ++n)
            indexes.push_back(manager.GetActiveAt(n)->GetIndex());
        return indexes;
    }

    screentest::Builder builder;
};

TEST_F(AlarmTest, AWordRegisterIsTakenAsSigned16Bits)
{
    // Kind 0 with A = 0: active below zero; 0xFFFF is -1, not 65535.
    StartAlarms({{WordKind(0), 0, 0, 0, LW(3)}});
    SetLW(3, 0xFFFF);
    Step();
    EXPECT_EQ(ActiveIndexes(), std::vector<int>{0});
    // 0x7FFF is 32767, the largest signed 16-bit value, so the condition ends.
    SetLW(3, 0x7FFF);
    Step();
    EXPECT_TRUE(ActiveIndexes().empty());
}

TEST_F(AlarmTest, RangeAlarmFollowsTheRegister)
{
    StartAlarms({{WordKind(2), 100, 10, 0, LW(3)}});
    // 9 and 101 lie just outside the range and 10 and 100 on its ends. The final 55 shows that an
    // alarm which has ended can start again.
    const std::pair<uint16_t, bool> steps[] = {{9, false}, {10, true}, {100, true}, {101, false}, {55, true}};
    for (const auto& [value, active] : steps) {
        SetLW(3, value);
        Step();
        EXPECT_EQ(GetAlarmManager().GetActiveCount(), active ? 1u : 0u) << value;
    }
}

TEST_F(AlarmTest, BitPolarity)
{
    // Alarm 0 is active while LW.B 16 is 0, so already after the start;
    // alarm 1 while LW.B 17 is 1.
    StartAlarms({{0, 0, 0, 0, LWBit(16)}, {kBitOn, 0, 0, 0, LWBit(17)}});
    Step();
    EXPECT_EQ(ActiveIndexes(), std::vector<int>{0});
    // LW.B 16 is bit 0 of word 1. Setting both bits ends alarm 0 and starts alarm 1 in the same
    // pass.
    SetLW(1, 0x0003); // bits 16 and 17
    Step();
    EXPECT_EQ(ActiveIndexes(), std::vector<int>{1});
}

TEST_F(AlarmTest, AnUnreadableRegisterKeepsTheAlarmsState)
{
    // A PLC bit-style alarm: active while the PLC word is 0. Before the
    // port first answers nothing is known, so nothing is active.
    StartAlarms({{0, 0, 0, 0, PlcWord(40)}, {kBitOn, 0, 0, 0, PlcWord(41)}});
    GetDisplayManager().Idle();
    EXPECT_TRUE(ActiveIndexes().empty());
    PokePlc(41, 1);
    Step(2);
    // When both start in one pass, table order puts alarm 0 in the list first and alarm 1 then
    // goes in front of it.
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 0}));

    // Port 0 stops answering (LW246 bit 2: every exchange times out) while
    // both registers change: both alarms keep their state.
    SetLW(CPanelMemory::kWordControl, 1u << 2);
    PokePlc(40, 1);
    PokePlc(41, 0);
    Step();
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{1, 0}));
    // A failed read makes Evaluate return false, so the scan does not count as a change either.
    EXPECT_FALSE(GetAlarmManager().HasChanged());

    // With the port answering again, the values poked meanwhile take effect and end both alarms.
    SetLW(CPanelMemory::kWordControl, 0);
    Step(2);
    EXPECT_TRUE(ActiveIndexes().empty());
}

TEST_F(AlarmTest, TheActiveListRunsFromTheNewestAndStampsTheClock)
{
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}, {kBitOn, 0, 0, 0, LWBit(1)}, {kBitOn, 0, 0, 0, LWBit(2)}}, 0x8000);
    m_pHostClock->SetNow({2024, 3, 9, 14, 25, 36});
    SetLW(0, 0x0002);
    Step();
    EXPECT_TRUE(GetAlarmManager().HasChanged());
    m_pHostClock->SetNow({2024, 3, 9, 14, 26, 1});
    // Alarm 1 stays active while 0 and 2 start together. They are pushed to the front in table
    // order, which gives 2, 0, 1.
    SetLW(0, 0x0007);
    Step();
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{2, 0, 1}));
    const uint8_t* oldest = GetAlarmManager().GetActiveAt(2)->GetTimeStamp();
    // 14:25:36 on 9 March 2024 is stored as second, minute, hour, day, month and 2024 - 1900 =
    // 124. Alarm 1 keeps this stamp although the clock has moved on since.
    EXPECT_EQ(std::vector<uint8_t>(oldest, oldest + 6), (std::vector<uint8_t>{36, 25, 14, 9, 3, 124}));
    const uint8_t* newest = GetAlarmManager().GetActiveAt(0)->GetTimeStamp();
    EXPECT_EQ(std::vector<uint8_t>(newest, newest + 6), (std::vector<uint8_t>{1, 26, 14, 9, 3, 124}));

    // A pass without a flip clears the changed marker, as Scan resets it at its start.
    Step();
    EXPECT_FALSE(GetAlarmManager().HasChanged());
    SetLW(0, 0x0005); // alarm 1 ends
    Step();
    EXPECT_TRUE(GetAlarmManager().HasChanged());
    // Taking alarm 1 out leaves the order of the others as it was.
    EXPECT_EQ(ActiveIndexes(), (std::vector<int>{2, 0}));
}

TEST_F(AlarmTest, EntriesGiveTheirTextsAndTheTimeStampGlyphs)
{
    builder = Screens();
    const uint32_t glyph = builder.AddGlyph(5, 8, std::vector<uint8_t>(8, 0xFF));
    // One glyph for each of the 15 characters in "0123456789:.-/ ".
    const uint32_t stamp = builder.AddText(std::vector<uint32_t>(15, glyph));
    const uint32_t text = builder.AddText({glyph, glyph, glyph});
    AlarmSection section;
    section.stampText = stamp;
    // The second alarm has text offset 0, so its entry exists but has no text.
    section.alarms = {{kBitOn, 0, 0, 0, LWBit(0), text}, {kBitOn, 0, 0, 0, LWBit(1), 0}};
    StartTables(builder, Tables{section, std::nullopt, std::nullopt});
    const CAlarmManager& manager = GetAlarmManager();
    ASSERT_NE(manager.GetTimeStampGlyphs(), nullptr);
    EXPECT_EQ(manager.GetTimeStampGlyphs()->GetCount(), 15);
    ASSERT_NE(manager.GetEntry(0)->GetText(), nullptr);
    EXPECT_EQ(manager.GetEntry(0)->GetText()->GetCount(), 3);
    EXPECT_EQ(manager.GetEntry(1)->GetText(), nullptr);
}

TEST_F(AlarmTest, DamagedSectionsMakeNoAlarms)
{
    struct Case {
        const char* what;
        uint32_t count;
        std::vector<Alarm> alarms;
        size_t entries;
    };
    // 256 is one above kMaxAlarms. A count of 200 needs 800 bytes of offsets, which the image does
    // not have, so the table is dropped as a whole.
    const std::vector<Case> cases = {
        {"256 alarms are refused", 256, {{kBitOn, 0, 0, 0, LWBit(0)}}, 0},
        {"offsets past the image", 200, {}, 0},
        {"a valid table", 1, {{kBitOn, 0, 0, 0, LWBit(0)}}, 1},
    };
    for (const Case& c : cases) {
        CRuntime fresh;
        Prepare();
        screentest::Builder b = Screens();
        AlarmSection section;
        section.count = c.count;
        section.alarms = c.alarms;
        StartTables(b, Tables{section, std::nullopt, std::nullopt});
        EXPECT_EQ(GetAlarmManager().GetEntryCount(), c.entries) << c.what;
        // The section head is read before the table is checked, so the alarm screen is known even
        // when the alarms are refused.
        EXPECT_EQ(GetAlarmManager().GetAlarmScreen(), 5) << c.what;
        // A pass must also run with no entries.
        Step();
    }
}

TEST_F(AlarmTest, TheLongestBuzzerWins)
{
    struct Case {
        uint16_t first, second;
        uint32_t settings;
        int beeps;
    };
    // Ten ticks a second: the pass that raises the alarms and 50 more.
    const Case cases[] = {{5, 3, 1u << 6, 51}, {3, 5, 1u << 6, 51}, {3, 0, 1u << 6, 31},
                          {5, 3, (1u << 6) | (1u << 2), 0}};
    for (const Case& c : cases) {
        CRuntime fresh;
        Prepare();
        auto beeper = std::make_shared<CountingBeeper>();
        GetPanelMemory().SetBeeper(beeper);
        StartAlarms({{kBitOn | kBuzzer, 0, 0, c.first, LWBit(0)}, {kBitOn | kBuzzer, 0, 0, c.second, LWBit(1)}},
                    0x8000, c.settings);
        // Quiet passes first: a beep before any alarm would spoil the count.
        Step(5);
        SetLW(0, 3);
        // 80 passes go well beyond the longest buzz of 51, so the seconds must be back at 0 by the
        // end, also in the case without beeps.
        Step(80);
        EXPECT_EQ(beeper->beeps, c.beeps) << c.first << " and " << c.second;
        EXPECT_EQ(GetAlarmManager().GetBuzzerSeconds(), 0);
    }
}

TEST_F(AlarmTest, AnAlarmWithoutTheBuzzerFlagIsSilent)
{
    // The record names 9 seconds, but without kBuzzer the manager never takes them over.
    StartAlarms({{kBitOn, 0, 0, 9, LWBit(0)}}, 0x8000);
    SetLW(0, 1);
    Step(20);
    EXPECT_EQ(m_pBeeper->beeps, 0);
    EXPECT_EQ(GetAlarmManager().GetActiveCount(), 1u);
}

TEST_F(AlarmTest, ThePopupOpensOverTheCurrentScreenAndReturnsWhenTheListEmpties)
{
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}, {kBitOn, 0, 0, 0, LWBit(1)}});
    Step();
    // Leaving the start screen makes the later return to 2 distinct from a return to screen 1.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Step();
    ASSERT_EQ(Shown(), 2);

    SetLW(0, 1);
    Step();
    EXPECT_EQ(Shown(), 5);
    // The pop-up lies over the current screen and does not replace it.
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 2);
    EXPECT_EQ(GetAlarmManager().GetReturnScreen(), 2);
    EXPECT_TRUE(GetAlarmManager().GetFlags() & CAlarmManager::kFlagPopupOpened);

    // A second alarm while the pop-up is shown changes nothing on screen;
    // the first ending leaves the pop-up while the second is active.
    SetLW(0, 3);
    // OpenPopup refuses here, because the alarm screen is itself a special screen, and Scan marks
    // the pop-up as waiting. That mark must not outlive the closing below.
    Step();
    SetLW(0, 2);
    Step(3);
    EXPECT_EQ(Shown(), 5);

    SetLW(0, 0);
    Step();
    EXPECT_EQ(Shown(), 2);
    // 0x0300 covers bits 8 and 9, the waiting and the opened flag.
    EXPECT_EQ(GetAlarmManager().GetFlags() & 0x0300, 0);
    EXPECT_EQ(GetAlarmManager().GetReturnScreen(), 0);
    // More passes show that nothing brings the pop-up back.
    Step(3);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AlarmTest, ThePopupOpensOverTheSaverAndReturnsToIt)
{
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}});
    Step();
    GetDisplayManager().PostRequest(CDisplayManager::kPopup, 9); // the saver comes
    Step();
    ASSERT_EQ(Shown(), 9);

    SetLW(0, 1);
    Step();
    EXPECT_EQ(Shown(), 5);
    // The saver's number is kept rather than current screen 1, so closing leads back to the saver.
    EXPECT_EQ(GetAlarmManager().GetReturnScreen(), 9);

    SetLW(0, 0);
    Step();
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 1);
}

TEST_F(AlarmTest, ThePopupWaitsWhileThePasswordScreenIsShown)
{
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}});
    Step();
    // Screen 8 is the password screen: special, but not the saver, so IsPopupAllowed says no.
    GetDisplayManager().PostRequest(CDisplayManager::kPopup, 8);
    Step();
    ASSERT_EQ(Shown(), 8);

    SetLW(0, 1);
    Step(5);
    EXPECT_EQ(Shown(), 8);
    EXPECT_TRUE(GetAlarmManager().GetFlags() & CAlarmManager::kFlagPopupWaiting);
    EXPECT_FALSE(GetAlarmManager().OpenPopup()); // the alarm key is refused too

    // The password screen is left: the pop-up follows in the next pass.
    GetDisplayManager().ReturnToCurrent();
    Step();
    EXPECT_EQ(Shown(), 1);
    // The previous scan found screen 1 and could post the request; the alarm screen appears one
    // step later.
    Step();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(GetAlarmManager().GetReturnScreen(), 1);
    EXPECT_FALSE(GetAlarmManager().GetFlags() & CAlarmManager::kFlagPopupWaiting);
}

TEST_F(AlarmTest, WithoutAutomaticPopupOnlyTheAlarmKeyOpensIt)
{
    // Section flag bit 0 is clear, so Scan does not open the pop-up itself.
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}}, 0x8000);
    Step();
    SetLW(0, 1);
    Step(3);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(GetAlarmManager().GetActiveCount(), 1u);

    EXPECT_TRUE(GetAlarmManager().OpenPopup());
    Step(3);
    EXPECT_EQ(Shown(), 5);
    // Escape closes it again.
    GetAlarmManager().ClosePopup();
    // The alarm is still active: closing by hand does not need an empty list.
    Step();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(AlarmTest, ASwitchWhileThePopupIsShownFollowsWhenItCloses)
{
    StartAlarms({{kBitOn, 0, 0, 0, LWBit(0)}});
    Step();
    SetLW(0, 1);
    Step();
    ASSERT_EQ(Shown(), 5);
    // The pop-up noted screen 1 as its return when it opened. The final 3 shows that a switch
    // asked for in the meantime wins over that number.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 3);
    Step(2);
    EXPECT_EQ(Shown(), 5);
    SetLW(0, 0);
    Step(2);
    EXPECT_EQ(Shown(), 3);
}
