/*
 * Drives function keys from compiled screen to visible effect: a test builds screens, starts the
 * panel on them, sends key events or screen requests, runs passes and then reads registers, the
 * shown screen or lit pixels. The tests on key actions share the layout of ActionScreens, where
 * nearly each key has a register word of its own. Panel memory, key scanner, display manager and
 * active screen are reached through global accessors, so the order is start values, event, Pass,
 * check. A Click covers a whole key stroke, while Hold and Release split it so that passes can be
 * counted in between.
 */
#include "KeyTestRuntime.h"

#include "FuncKeyWidget.h"

using namespace keytest;
using displaytest::TestElement;
using screentest::Builder;
using FK = CFuncKeyWidget;

namespace {

// Registers are unsigned 16-bit words; the cast makes a stored 0xFFFD compare as -3 instead of
// 65533.
int16_t Signed(int n)
{
    return static_cast<int16_t>(GetPanelMemory().GetRegister(n));
}

bool Bit(int word, int bit)
{
    return (GetPanelMemory().GetRegister(word) >> bit) & 1;
}

// Screen 1 holds one key per action on panel registers; screen 2 and the
// password screen 8 are plain.
Builder ActionScreens()
{
    // LWBit takes a flat bit address, word times 16 plus bit, so 25 * 16 + 3 is bit 3 of LW25.
    // Params are unsigned, so a limit of -5 is passed as its two's complement. For the adding and
    // subtracting keys they are the step and the limit; the repeating ones add the delay before
    // the first step and the ticks between steps.
    Builder builder;
    builder.AddScreen(1, {
                             FuncKey({.keyCode = 10, .code = FK::kAdd, .params = {5, 100}, .reg = LW(20)}),
                             FuncKey({.keyCode = 11, .code = FK::kAddWrap, .params = {1, 9}, .reg = LW(21)}),
                             FuncKey({.keyCode = 12, .code = FK::kRepeatAdd, .params = {1, 1000, 10, 2}, .reg = LW(22)}),
                             FuncKey({.keyCode = 13,
                                      .code = FK::kRepeatSubtract,
                                      .params = {2, static_cast<uint32_t>(-5), 10, 2},
                                      .bits = FK::kImmediate,
                                      .reg = LW(23)}),
                             FuncKey({.keyCode = 14, .code = FK::kMomentary, .reg = LWBit(24 * 16)}),
                             FuncKey({.keyCode = 15, .code = FK::kBitOn, .reg = LWBit(25 * 16 + 3)}),
                             FuncKey({.keyCode = 16, .code = FK::kBitOff, .reg = LWBit(25 * 16 + 3)}),
                             FuncKey({.keyCode = 17, .code = FK::kBitInvert, .reg = LWBit(25 * 16 + 4)}),
                             FuncKey({.keyCode = 18, .code = FK::kSetWord, .params = {1234}, .reg = LW(26)}),
                             FuncKey({.keyCode = 19, .code = FK::kSubtract, .params = {3, static_cast<uint32_t>(-5)},
                                      .reg = LW(27)}),
                             FuncKey({.keyCode = 0, .code = FK::kSetWord, .params = {9}, .reg = LW(28)}),
                             FuncKey({.keyCode = 20, .code = FK::kJump, .params = {2}}),
                             FuncKey({.keyCode = 21, .code = FK::kRepeatAddWrap, .params = {1, 2, 3, 1}, .reg = LW(29)}),
                         });
    // Codes 20 and 21 are used on screen 1 as well, with other actions: which action a click runs
    // depends on the screen shown.
    builder.AddScreen(2, {FuncKey({.keyCode = 20, .code = FK::kPrevious}),
                          FuncKey({.keyCode = 21, .code = FK::kAlarmList}),
                          FuncKey({.keyCode = 22, .code = FK::kPasswordScreen})});
    builder.AddScreen(8, {TestElement(0, 0, 7, 7)});
    return builder;
}

// Sends the press alone, so the key stays down over the following passes until Release is called
// with the same code.
void Hold(int code)
{
    GetKeyScanner().PressKey(code);
}

void Release(int code)
{
    GetKeyScanner().ReleaseKey(code);
}

} // namespace

class FuncKeyTest : public KeyTest {};

// Runs each key from a chosen start value, on both sides of its limit. A step that would go past
// the limit is dropped as a whole rather than cut to fit: 98 + 5 leaves 98, not 100. Only the
// wrapping key changes the value there, to 0.
TEST_F(FuncKeyTest, AddAndSubtractStopAtTheirLimitsAndWrap)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    CPanelMemory& memory = GetPanelMemory();
    struct Case {
        int key, word;
        int16_t before, after;
    };
    const Case cases[] = {
        {10, 20, 98, 98},  // 98 + 5 above 100: nothing written
        {10, 20, 95, 100}, // up to the limit
        {11, 21, 9, 0},    // wraps to 0 above 9
        {11, 21, 3, 4},
        {19, 27, 0, -3},   // signed: down to -5
        {19, 27, -3, -3},  // -6 below -5: nothing written
        {18, 26, 7, 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " on " << c.before);
        // Set anew for each case, because several cases share a word and must not start from the
        // result of the one before.
        memory.SetRegister(c.word, static_cast<uint16_t>(c.before));
        Click(c.key);
        EXPECT_EQ(Signed(c.word), c.after);
    }
}

// Starts with bits 0 and 15 set, so a write of the whole word instead of one bit would show. Bit 3
// adds 0x0008 and gives 0x8009; bit 4 adds 0x0010 and gives 0x8011, and a second invert takes it
// away again.
TEST_F(FuncKeyTest, BitActionsSetClearAndInvert)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    GetPanelMemory().SetRegister(25, 0x8001);
    Click(15);
    EXPECT_EQ(Word(25), 0x8009);
    Click(16);
    EXPECT_EQ(Word(25), 0x8001);
    Click(17);
    EXPECT_EQ(Word(25), 0x8011);
    Click(17);
    EXPECT_EQ(Word(25), 0x8001);
}

// Records the register after each pass, so the timing of the steps is checked and not only their
// number.
TEST_F(FuncKeyTest, ARepeatingKeyStepsAfterItsDelayThenAtItsSpeed)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    Hold(12);
    Pass(); // the press: nothing yet (no immediate bit)
    EXPECT_EQ(Word(22), 0);
    std::vector<int> values;
    for (int tick = 1; tick <= 16; ++tick) {
        Pass();
        values.push_back(Word(22));
    }
    // The first step 10 ticks after the press, then one every 2 ticks.
    EXPECT_EQ(values, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4}));
    // The value is taken after the pass that follows the release. The 20 further passes are longer
    // than the delay of 10 and the interval of 2, so a key still repeating would have moved it.
    Release(12);
    Pass();
    const int released = Word(22);
    Pass(10);
    Pass(10);
    EXPECT_EQ(Word(22), released);
}

// With the immediate bit the first step comes with the press itself and the delay counts from
// there: -2 at once, still -2 after nine more ticks, -4 on the tenth.
TEST_F(FuncKeyTest, TheImmediateBitStepsOnTheKeyDown)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    Hold(13);
    Pass();
    EXPECT_EQ(Signed(23), -2);
    Pass(9);
    EXPECT_EQ(Signed(23), -2);
    Pass();
    EXPECT_EQ(Signed(23), -4);
    Pass(2);
    EXPECT_EQ(Signed(23), -4); // -6 is below the limit of -5
    Release(13);
    Pass();

    // A repeating wrap: 0, 1, 2, then 0 again.
    Hold(21);
    // Key 21 has a delay of 3 and an interval of 1 and no immediate bit. The first pass takes the
    // press, the next two only wait, the fourth makes the first step, and from then on each pass
    // makes one.
    std::vector<int> values;
    for (int i = 0; i < 8; ++i) {
        Pass();
        values.push_back(Word(29));
    }
    EXPECT_EQ(values, (std::vector<int>{0, 0, 0, 1, 2, 0, 1, 2}));
    Release(21);
    Pass();
}

// While the momentary key is down its bit is 1 and a requested screen change is held back.
// Switching at once would take the key off the screen before its release could clear the bit.
TEST_F(FuncKeyTest, AMomentaryKeyHoldsItsBitAndTheScreen)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    Hold(14);
    Pass();
    EXPECT_TRUE(Bit(24, 0));
    EXPECT_TRUE(GetActiveScreen().IsMomentaryHeld());
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Pass(3);
    EXPECT_EQ(Shown(), 1); // the change waits
    EXPECT_TRUE(Bit(24, 0));
    Release(14);
    // One pass is enough for both: the release clears the bit and the waiting request is carried
    // out without being posted again.
    Pass();
    EXPECT_FALSE(Bit(24, 0));
    EXPECT_EQ(Shown(), 2);
}

TEST_F(FuncKeyTest, JumpPreviousPasswordAndAlarmKeys)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    CRecordingAlarms alarms;
    Click(20);
    EXPECT_EQ(Shown(), 2);
    Click(21);
    EXPECT_EQ(alarms.opened, 1);
    Click(22);
    EXPECT_EQ(Shown(), 8);
    // The password screen lies over screen 2 without becoming the current one, which is why escape
    // leads back to 2.
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 2);
    EXPECT_FALSE(GetLoginState().IsPending());
    Click(kKeyEscape);
    EXPECT_EQ(Shown(), 2);
    // Going back reaches screen 1, not 8: the password screen shown in between does not count as
    // the previous screen.
    Click(20); // previous
    EXPECT_EQ(Shown(), 1);
}

// Code 0 marks elements that no key runs. Screen 1 has such an element that would set LW28 to 9,
// so a match on code 0 would show in the register as well as in the lookup.
TEST_F(FuncKeyTest, AKeyCodeOfZeroNeverMatches)
{
    Builder builder = ActionScreens();
    StartWith(builder, {});
    GetKeyScanner().Dispatch({PanelEvent::kPress, 0});
    Pass();
    EXPECT_EQ(Word(28), 0);
    CActiveScreen& screen = GetActiveScreen();
    EXPECT_EQ(screen.FindByKeyEvent({PanelEvent::kPress, 0}), nullptr);
    // The lookup finds a key by its release event too, not just by its press.
    auto* key = dynamic_cast<CFuncKeyWidget*>(screen.FindByKeyEvent({PanelEvent::kRelease, 18}));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetActionCode(), FK::kSetWord);
    // Parameters are counted from 1, so this is the first entry of params.
    EXPECT_EQ(key->GetParam(1), 1234);
}

// Bit 0 of LW30 and LW33 belongs to entering and bit 1 to leaving. LW30 starts at 0 and LW33 at 3,
// so entering gives 1 and 2, leaving gives 2 and 1, and an action that did not run leaves the
// start value.
TEST_F(FuncKeyTest, EnterAndLeaveActionsFollowTheSkipBit)
{
    Builder builder;
    builder.AddScreen(1, {FuncKey({.keyCode = 0, .code = FK::kBitOnEnter, .reg = LWBit(30 * 16)}),
                          FuncKey({.keyCode = 0, .code = FK::kBitOnLeave, .reg = LWBit(30 * 16 + 1)}),
                          FuncKey({.keyCode = 0, .code = FK::kSetOnEnter, .params = {71}, .reg = LW(31)}),
                          FuncKey({.keyCode = 0, .code = FK::kSetOnLeave, .params = {72}, .reg = LW(32)}),
                          FuncKey({.keyCode = 5, .code = FK::kBitOffEnter, .reg = LWBit(33 * 16)}),
                          FuncKey({.keyCode = 5, .code = FK::kBitOffLeave, .reg = LWBit(33 * 16 + 1)})});
    builder.AddScreen(2, {TestElement(0, 0, 7, 7)});
    builder.AddScreen(8, {TestElement(0, 0, 7, 7)});
    CPanelMemory& memory = GetPanelMemory();
    // Must be set before the start, since showing the first screen already runs its enter actions.
    memory.SetRegister(33, 3);
    StartWith(builder, {});
    EXPECT_EQ(Word(30), 1); // entered: bit 0 on
    EXPECT_EQ(Word(31), 71);
    EXPECT_EQ(Word(32), 0);
    EXPECT_EQ(Word(33), 2); // entered: bit 0 off
    Click(5);               // key actions of these codes: none
    EXPECT_EQ(Word(33), 2);

    // Brings the four words back to their start values before a step, so that only the actions of
    // that step are seen.
    auto reset = [&memory] {
        for (int n = 30; n <= 33; ++n)
            memory.SetRegister(n, n == 33 ? 3 : 0);
    };
    struct Step {
        const char* name;
        int kind, screen;
        uint16_t lw30, lw31, lw32, lw33;
    };
    CDisplayManager& manager = GetDisplayManager();
    for (uint16_t skip : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "LW246 = " << skip);
        memory.SetRegister(246, skip);
        const bool skipped = skip != 0;
        // The steps depend on their order: each starts on the screen the one before it ended on,
        // and the last returns to screen 1, where the next skip value begins.
        const Step steps[] = {
            // Left for a pop-up: leave actions unless skipped.
            {"pop-up", CDisplayManager::kPopup, 8, uint16_t(skipped ? 0 : 2), 0, uint16_t(skipped ? 0 : 72),
             uint16_t(skipped ? 3 : 1)},
            // Entered by a return: enter actions unless skipped.
            {"return", CDisplayManager::kReturn, 1, uint16_t(skipped ? 0 : 1), uint16_t(skipped ? 0 : 71), 0,
             uint16_t(skipped ? 3 : 2)},
            // Plain switches always act.
            {"switch away", CDisplayManager::kSwitch, 2, 2, 0, 72, 1},
            {"switch back", CDisplayManager::kSwitch, 1, 1, 71, 0, 2},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            reset();
            manager.PostRequest(step.kind, step.screen);
            Pass();
            // Stops here if the change did not happen, as the register checks would then say
            // nothing about the actions.
            ASSERT_EQ(Shown(), step.screen);
            EXPECT_EQ(Word(30), step.lw30);
            EXPECT_EQ(Word(31), step.lw31);
            EXPECT_EQ(Word(32), step.lw32);
            EXPECT_EQ(Word(33), step.lw33);
        }
    }
}

// Compares the same picture drawn plainly and inverted: row 0 lit and row 1 dark on the first key,
// the reverse on the second. The focus key has no picture, so its rectangle stays dark until focus
// mode draws the cursor there.
TEST_F(FuncKeyTest, KeysDrawTheirPictureAndTheFocusKeyItsCursor)
{
    Builder builder;
    // An 8 x 8 picture whose top row is lit.
    const uint32_t glyph = builder.AddGlyph(8, 8, {0xFF, 0, 0, 0, 0, 0, 0, 0});
    const uint32_t table = builder.AddTable({builder.AddText({glyph})});
    builder.AddScreen(1,
                      {FuncKey({.keyCode = 2, .code = FK::kJump, .params = {1}, .texts = table, .rect = {0, 0, 7, 7}}),
                       FuncKey({.keyCode = 3,
                                .code = FK::kJump,
                                .params = {1},
                                .bits = FK::kInverted,
                                .texts = table,
                                .rect = {10, 0, 17, 7}}),
                       {1, FuncKey({.keyCode = 0, .code = FK::kFocusKey, .rect = {20, 0, 27, 7}}).block}},
                      {2});
    Settings settings;
    settings.flags |= 2u << 4; // no focus mark: only the cursor shows
    CRecordingEntry entry;
    StartWith(builder, settings);
    EXPECT_TRUE(Lit(0, 0));
    EXPECT_FALSE(Lit(0, 1));
    EXPECT_FALSE(Lit(10, 0)); // inverted
    EXPECT_TRUE(Lit(10, 1));
    EXPECT_EQ(LitCount({20, 0, 27, 7}), 0);

    CActiveScreen& screen = GetActiveScreen();
    EXPECT_NE(screen.FindAtPoint({1, 1, 2, 2}), nullptr);
    EXPECT_EQ(screen.FindAtPoint({21, 1, 22, 2}), nullptr); // never the focus key

    // Enter on the focused focus key starts focus mode; while the blink
    // phase is off its rectangle is the cursor.
    Click(kKeyRight);
    Click(kKeyEnter);
    // Element 2, counted from 0, is the focus key and the single entry in the screen's focus list.
    EXPECT_EQ(entry.focusKey, screen.GetElementAt(2)->GetKey());
    // The cursor fills the whole rectangle, 8 x 8 = 64 pixels.
    EXPECT_EQ(LitCount({20, 0, 27, 7}), 64);
    entry.blinkOn = true;
    // Marks the rectangle for redrawing, so that the next pass paints it for the new blink phase.
    GetDisplayManager().InvalidateDisplayRect({20, 0, 27, 7});
    Pass();
    EXPECT_EQ(LitCount({20, 0, 27, 7}), 0);
}

// Gives screen 8 a key on the escape code itself, so closing the screen and running the key's
// action compete for one click. The way the screen was opened decides: a pop-up closes, a
// switched-to screen runs the action and stays.
TEST_F(FuncKeyTest, EscapeOnASpecialScreenPassesItsKeysBy)
{
    Builder builder;
    builder.AddScreen(1, {TestElement(0, 0, 7, 7)});
    builder.AddScreen(8, {FuncKey({.keyCode = kKeyEscape, .code = FK::kSetWord, .params = {1}, .reg = LW(40)})});
    StartWith(builder, {});
    CDisplayManager& manager = GetDisplayManager();
    manager.PostRequest(CDisplayManager::kPopup, 8);
    Pass();
    ASSERT_TRUE(GetActiveScreen().IsSpecialScreen());
    Click(kKeyEscape);
    EXPECT_EQ(Shown(), 1); // closed, and the key's action did not run
    EXPECT_EQ(Word(40), 0);

    // Shown as the current screen it is not special: the key takes escape.
    manager.PostRequest(CDisplayManager::kSwitch, 8);
    Pass();
    Click(kKeyEscape);
    EXPECT_EQ(Shown(), 8);
    EXPECT_EQ(Word(40), 1);
}
