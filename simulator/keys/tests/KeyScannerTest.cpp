#include "KeyTestRuntime.h"

using namespace keytest;
using displaytest::TestElement;
using screentest::Builder;

namespace {

// Screens 1 to 4 (1: Up 2, Down 3) with focusable test elements, password
// screen 8 and saver screen 9.
Builder Screens()
{
    Builder builder;
    builder.AddScreen(1, {TestElement(0, 0, 7, 7), TestElement(10, 0, 17, 7), TestElement(20, 0, 27, 7)}, {0, 2},
                      2, 3);
    for (uint16_t number : {2, 3, 4, 8, 9})
        builder.AddScreen(number, {TestElement(0, 0, 7, 7)});
    return builder;
}

struct KeyEvent {
    int kind;
    int code;
    bool operator==(const KeyEvent&) const = default;
};

std::vector<KeyEvent> Keys(const CRecordingEntry& entry)
{
    std::vector<KeyEvent> keys;
    for (const PanelEvent& e : entry.keys)
        keys.push_back({e.kind, e.value});
    return keys;
}

constexpr int kPress = PanelEvent::kPress;
constexpr int kRelease = PanelEvent::kRelease;

} // namespace

class KeyScannerTest : public KeyTest {
protected:
    CRecordingEntry entry;
};

TEST_F(KeyScannerTest, HeldKeysGiveOnePressEachAndTheLowestReleasedBit)
{
    Builder builder = Screens();
    StartWith(builder, {});
    entry.take = true;
    CKeyScanner& keys = GetKeyScanner();

    keys.SetKeyState(1u << 2); // code 3
    Pass();
    keys.SetKeyState(1u << 2 | 1u << 4); // code 5 added while 3 is held
    Pass();
    keys.SetKeyState(1u << 2 | 1u << 4 | 1u << 6);
    Pass();
    keys.SetKeyState(1u << 2); // 5 and 7 released together: the lowest
    Pass();
    keys.SetKeyState(0);
    Pass();
    Pass(); // no change, no event
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{
                               {kPress, 3}, {kPress, 5}, {kPress, 7}, {kRelease, 5}, {kRelease, 3}}));
    EXPECT_EQ(beeper->beeps, 3); // one per press
}

TEST_F(KeyScannerTest, AClickShorterThanOnePassIsNotLost)
{
    Builder builder = Screens();
    StartWith(builder, {});
    entry.take = true;
    CKeyScanner& keys = GetKeyScanner();
    keys.SetKeyState(1u << 9); // down and up between two passes
    keys.SetKeyState(0);
    keys.SetKeyState(1u << 10);
    keys.SetKeyState(0);
    EXPECT_EQ(keys.GetPendingCount(), 4u);
    for (int i = 0; i < 4; ++i)
        Pass();
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{{kPress, 10}, {kRelease, 10}, {kPress, 11}, {kRelease, 11}}));

    // A flood of changes keeps the newest state.
    for (uint32_t i = 0; i < 200; ++i)
        keys.SetKeyState(i % 2 ? 0 : 1u << 3);
    keys.SetKeyState(1u << 5);
    EXPECT_EQ(keys.GetPendingCount(), CKeyScanner::kMaxPendingStates);
    for (size_t i = 0; i < CKeyScanner::kMaxPendingStates; ++i)
        Pass();
    EXPECT_EQ(keys.GetLastState(), 1u << 5);
}

TEST_F(KeyScannerTest, AChangeOfSeveralBitsGivesOneEventForTheLowest)
{
    Builder builder = Screens();
    StartWith(builder, {});
    entry.take = true;
    CKeyScanner& keys = GetKeyScanner();
    keys.SetKeyState(0x01);       // code 1 pressed
    keys.SetKeyState(0x01);       // no change: nothing queued
    keys.SetKeyState(0x01 | 0x8); // code 4 added
    keys.SetKeyState(0x8 | 0x4);  // code 3 added, code 1 gone: a press of 3
    keys.SetKeyState(0x8);        // code 3 released
    keys.SetKeyState(0x80000000); // code 32 added, code 4 gone: a press of 32
    EXPECT_EQ(keys.GetPendingCount(), 5u);
    EXPECT_EQ(keys.GetKeyState(), 0x80000000u);
    for (int i = 0; i < 5; ++i)
        Pass();
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{{kPress, 1}, {kPress, 4}, {kPress, 3}, {kRelease, 3}, {kPress, 32}}));
    EXPECT_EQ(keys.GetLastState(), 0x80000000u);
}

TEST_F(KeyScannerTest, AFloodKeepsTheFirstChangesAndEndsOnTheNewestState)
{
    Builder builder = Screens();
    StartWith(builder, {});
    entry.take = true;
    CKeyScanner& keys = GetKeyScanner();
    // Twice as many changes as are kept: the queue is full with the first
    // ones, its last place follows the window's word.
    for (size_t i = 0; i < CKeyScanner::kMaxPendingStates; ++i) {
        keys.SetKeyState(1u << 1);
        keys.SetKeyState(0);
    }
    EXPECT_EQ(keys.GetPendingCount(), CKeyScanner::kMaxPendingStates);
    for (size_t i = 0; i < CKeyScanner::kMaxPendingStates; ++i)
        Pass();
    EXPECT_EQ(keys.GetPendingCount(), 0u);
    ASSERT_EQ(entry.keys.size(), CKeyScanner::kMaxPendingStates);
    EXPECT_EQ(Keys(entry).front(), (KeyEvent{kPress, 2}));
    EXPECT_EQ(Keys(entry).back(), (KeyEvent{kRelease, 2})); // the key ends up released
    EXPECT_EQ(keys.GetLastState(), 0u);
}

TEST_F(KeyScannerTest, TheWheelCounterSaturatesAtItsSixteenBitLimits)
{
    Builder builder = Screens();
    StartWith(builder, {});
    CKeyScanner& keys = GetKeyScanner();
    for (int i = 0; i < 40000; ++i)
        keys.AddWheelStep(1);
    EXPECT_EQ(keys.GetWheelSteps(), 32767);
    for (int i = 0; i < 80000; ++i)
        keys.AddWheelStep(-1);
    EXPECT_EQ(keys.GetWheelSteps(), -32768);
    entry.active = true; // each step goes to the entry, all in one pass
    Pass();
    EXPECT_EQ(keys.GetWheelSteps(), 0);
    EXPECT_EQ(entry.keys.size(), 32768u);
}

TEST(KeyScannerRuntime, EachRuntimeStartsWithoutKeys)
{
    {
        CRuntime first;
        GetKeyScanner().SetKeyState(0x10);
        GetKeyScanner().AddWheelStep(1);
    }
    CRuntime second;
    EXPECT_EQ(GetKeyScanner().GetKeyState(), 0u);
    EXPECT_EQ(GetKeyScanner().GetPendingCount(), 0u);
    EXPECT_EQ(GetKeyScanner().GetWheelSteps(), 0);
}

TEST_F(KeyScannerTest, TheBuzzerBitMutesTheBeep)
{
    Builder builder = Screens();
    Settings settings;
    settings.flags |= kSettingsBuzzerOff;
    StartWith(builder, settings);
    entry.take = true;
    Click(4);
    EXPECT_EQ(entry.keys.size(), 2u);
    EXPECT_EQ(beeper->beeps, 0);
}

TEST_F(KeyScannerTest, TheWheelGoesToARunningEntryElseMovesTheFocus)
{
    Builder builder = Screens();
    StartWith(builder, {});
    CKeyScanner& keys = GetKeyScanner();
    CActiveScreen& screen = GetActiveScreen();

    // Without an entry: +1 forward along the chain (elements 0, 2), -1 back.
    keys.AddWheelStep(120);
    Pass();
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(0));
    keys.AddWheelStep(1);
    Pass();
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(2));
    keys.AddWheelStep(-120);
    Pass();
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(0));
    EXPECT_TRUE(entry.keys.empty());

    // With an entry: -1 is key 2, +1 key 5, one per step of the counter
    // (a delta of 0 counts as -1); the focus stays.
    entry.active = true;
    keys.AddWheelStep(-1);
    keys.AddWheelStep(0);
    keys.AddWheelStep(1);
    EXPECT_EQ(keys.GetWheelSteps(), -1);
    Pass();
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{{kPress, 2}}));
    EXPECT_EQ(keys.GetWheelSteps(), 0);
    keys.AddWheelStep(5);
    keys.AddWheelStep(5);
    Pass();
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{{kPress, 2}, {kPress, 5}, {kPress, 5}}));
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(0));
}

TEST_F(KeyScannerTest, SystemKeysSwitchScreensAndMoveTheFocus)
{
    Builder builder = Screens();
    StartWith(builder, {});
    CDisplayManager& manager = GetDisplayManager();
    CActiveScreen& screen = GetActiveScreen();

    Click(kKeyRight);
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(0));
    Click(kKeyRight);
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(2));
    Click(kKeyLeft);
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(0));
    Click(kKeyEscape);
    EXPECT_EQ(screen.GetFocusedRef(), nullptr);

    Click(kKeyDown);
    EXPECT_EQ(Shown(), 3);
    manager.GoPrevious();
    Pass();
    Click(kKeyUp);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(manager.GetPreviousScreen(), 1);
    // Every key still went by the data entry first, which took none.
    EXPECT_EQ(entry.keys.size(), 12u);
}

TEST_F(KeyScannerTest, TheSetKeyCancelsTheEntryAndStartsAWalk)
{
    Builder builder = Screens();
    StartWith(builder, {});
    Click(kKeySet);
    // Escape to the entry first; the test elements are not editable, so the
    // walk runs out of the chain.
    ASSERT_GE(entry.keys.size(), 2u);
    EXPECT_EQ(Keys(entry)[0], (KeyEvent{kPress, kKeySet}));
    EXPECT_EQ(Keys(entry)[1], (KeyEvent{kPress, kKeyEscape}));
    EXPECT_EQ(GetActiveScreen().GetFocusedRef(), nullptr);
    EXPECT_TRUE(GetDisplayManager().GetMode() & CDisplayManager::kSetWalk);
    Click(kKeyEscape);
    EXPECT_FALSE(GetDisplayManager().GetMode() & CDisplayManager::kSetWalk);
}

TEST_F(KeyScannerTest, AlarmKeysReachTheAlarmManager)
{
    Builder builder = Screens();
    StartWith(builder, {});
    CRecordingAlarms alarms;
    Click(kKeyAlarm);
    EXPECT_EQ(alarms.opened, 1);
    EXPECT_EQ(alarms.closed, 0);
}

TEST_F(KeyScannerTest, TheSaverOpensAfterItsMinutesAndAKeyOnlyWakes)
{
    Builder builder = Screens();
    Settings settings;
    settings.saverMinutes = 1;
    StartWith(builder, settings); // one tick so far
    entry.take = true;
    CDisplayManager& manager = GetDisplayManager();
    Pass(598);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(GetLcdDevice().IsBacklightOn());
    Pass(1); // 600 ticks without a key
    EXPECT_EQ(Shown(), 9);
    EXPECT_FALSE(GetLcdDevice().IsBacklightOn());
    EXPECT_EQ(GetSystemSettings().GetRememberedScreen(), 1);
    EXPECT_EQ(manager.GetCurrentScreen(), 1); // a pop-up
    Pass(2000);
    EXPECT_EQ(Shown(), 9); // once asleep, the time no longer runs

    GetKeyScanner().SetKeyState(1u << 3);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(GetLcdDevice().IsBacklightOn());
    EXPECT_FALSE(GetSystemSettings().IsAsleep());
    EXPECT_EQ(beeper->beeps, 0);
    GetKeyScanner().SetKeyState(0);
    Pass();
    // The press was swallowed; its release arrives as a release only.
    EXPECT_EQ(Keys(entry), (std::vector<KeyEvent>{{kRelease, 4}}));

    // The time restarted with the key.
    Pass(598);
    EXPECT_EQ(Shown(), 1);
    Pass(2);
    EXPECT_EQ(Shown(), 9);
    // A wheel step wakes too, without moving anything.
    GetKeyScanner().AddWheelStep(1);
    Pass();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(GetActiveScreen().GetFocusedRef(), nullptr);
}

TEST_F(KeyScannerTest, TheBacklightOnlySaverKeepsTheScreen)
{
    Builder builder = Screens();
    Settings settings;
    settings.saverMinutes = 1;
    settings.flags |= kSettingsSaverBacklightOnly;
    StartWith(builder, settings);
    int repaints = 0;
    GetPanelMemory().SetRepaintHandler([&repaints] { ++repaints; });
    Pass(599);
    EXPECT_EQ(Shown(), 1);
    EXPECT_FALSE(GetLcdDevice().IsBacklightOn());
    EXPECT_TRUE(GetSystemSettings().IsAsleep());
    EXPECT_GE(repaints, 1);

    // A switch while asleep goes through and becomes the screen to wake on.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 4);
    Pass();
    EXPECT_EQ(Shown(), 4);
    EXPECT_EQ(GetSystemSettings().GetRememberedScreen(), 4);
    Click(kKeyDown); // wakes only: no switch to screen 4's Down screen
    EXPECT_EQ(Shown(), 4);
    EXPECT_TRUE(GetLcdDevice().IsBacklightOn());
}

TEST_F(KeyScannerTest, NoSaverWithZeroMinutes)
{
    Builder builder = Screens();
    StartWith(builder, {});
    Pass(100000);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(GetLcdDevice().IsBacklightOn());
}
