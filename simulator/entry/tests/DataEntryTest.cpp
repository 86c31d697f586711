/*
 * Drives the panel's one shared data entry with key events and checks its text, cursor, flags and
 * the register write that ends it. A test starts an entry with a length, an initial text, a
 * target, a value format and a register. Keys then edit the text, and Enter parses it and writes
 * the value to the register, while Escape drops it. A refused value leaves the entry open with its
 * text unchanged. Because the entry is global, its state carries over from one start to the next
 * within a test, so the order of the steps matters.
 */
#include "DataEntry.h"

#include "DisplayTestRuntime.h"
#include "FieldTestImage.h"
#include "PanelMemory.h"
#include "StatusLine.h"

using namespace displaytest;
using fieldtest::Word;

namespace {

// Has to be nonzero, because Start refuses target 0. The same number comes back as the value of
// the repaint request after Enter.
constexpr int32_t kTarget = 100;

// Sends the press straight to the entry and drops OnKey's result. Tests that check whether a key
// is taken call OnKey themselves.
void Press(int code)
{
    GetDataEntry().OnKey({PanelEvent::kPress, code});
}

// Types a text of digits, "-" and "." on the keypad.
void Keys(std::string_view keys)
{
    // The arrow keys are written as "<", ">", "^" and "v". A decimal point is typed with "-" once
    // the cursor has left position 0, as the key does both jobs.
    for (const char c : keys) {
        // Relies on the key codes for 1 to 9 being consecutive.
        if (c >= '1' && c <= '9')
            Press(CDataEntry::kKeyOne + (c - '1'));
        else if (c == '0')
            Press(CDataEntry::kKeyZero);
        else if (c == '-')
            Press(CDataEntry::kKeyMinus);
        else if (c == '<')
            Press(CDataEntry::kKeyLeft);
        else if (c == '>')
            Press(CDataEntry::kKeyRight);
        else if (c == '^')
            Press(CDataEntry::kKeyUp);
        else if (c == 'v')
            Press(CDataEntry::kKeyDown);
    }
}

// Starts with cursor 0 and a default register reference, so it suits tests that do not press
// Enter. Those that check the written value call Start with a real register.
void StartEntry(uint32_t word, int length, std::string_view text = "")
{
    GetDataEntry().Start(length, 0, text, kTarget, CValueFormat(word), CAddressRef());
}

// Puts an image with one empty screen on the display and runs one pass before the test body, so
// the entry is tested with no field behind its target.
class DataEntryTest : public DisplayTest {
protected:
    DataEntryTest()
    {
        screentest::Builder builder;
        builder.AddScreen(1, {});
        Start(builder);
        Pass();
    }
};

} // namespace

TEST_F(DataEntryTest, TheFirstTypedCharacterReplacesTheText)
{
    // The cursor starts at 0 with the old text in replace mode: "7" discards "123" and moves the
    // cursor to 1, after which "89" is appended.
    StartEntry(Word(0, 6, 0), 6, "123");
    CDataEntry& entry = GetDataEntry();
    EXPECT_TRUE(entry.IsActive());
    EXPECT_TRUE(entry.IsTarget(kTarget));
    EXPECT_EQ(entry.GetText(), "123");
    Keys("7");
    EXPECT_EQ(entry.GetTypedText(), "7");
    EXPECT_EQ(entry.GetCursor(), 1);
    Keys("89");
    EXPECT_EQ(entry.GetTypedText(), "789");
}

// Each row starts an entry, types the keys and compares the shown text and the cursor. The word
// carries type, total and decimals, and the decimals decide whether a point may be typed or cycled
// to.
TEST_F(DataEntryTest, KeySequencesTable)
{
    struct Case {
        const char* name;
        uint32_t word;
        int length;
        const char* initial;
        const char* keys;
        const char* text; // as shown
        int cursor;
    };
    // Some rows traced: with length 4, the fifth key of "12345" pushes out the "1" and the cursor
    // stays at 4. "<" at 0 jumps to 4, which shows "12" padded to "1200", and a further "<" goes
    // to 2, not 3. With length 6, "<<7" goes 0, 6, 4 and puts the 7 behind two zeros: "12007". In
    // "--5" the first minus is the sign and the second the point. Going up from 9 passes A-F
    // (hex), minus (signed, position 0), point (with decimals) and the empty place before 0.
    const Case cases[] = {
        {"a full text scrolls", Word(0, 4, 0), 4, "", "12345", "2345", 4},
        {"scrolling keeps typing at the end", Word(0, 4, 0), 4, "", "123456", "3456", 4},
        {"minus at position 0", Word(0, 5, 2), 5, "", "-1", "-1", 2},
        {"minus at position 2 becomes a point", Word(0, 5, 2), 5, "", "12-3", "12.3", 4},
        {"minus refused without decimals", Word(0, 5, 0), 5, "", "12-3", "123", 3},
        {"unsigned takes no minus", Word(1, 5, 0), 5, "", "-5", "5", 1},
        {"float takes a minus", Word(3, 5, 1), 5, "", "--5", "-.5", 3},
        {"cursor left from 0 goes to the end", Word(0, 4, 0), 4, "12", "<", "1200", 4},
        {"left from the end moves two", Word(0, 4, 0), 4, "12", "<<", "12", 2},
        {"then one", Word(0, 4, 0), 4, "12", "<<<", "12", 1},
        {"right wraps from the end to 0", Word(0, 4, 0), 4, "12", "<>", "12", 0},
        {"right moves one", Word(0, 4, 0), 4, "12", ">>>", "120", 3},
        {"a move ends replacing: typing overwrites", Word(0, 4, 0), 4, "1234", "><9", "9234", 1},
        {"typing past the end pads with zeros", Word(0, 6, 0), 6, "12", "<<7", "12007", 5},
        {"cycling up", Word(1, 4, 0), 4, "5", "^", "6", 0},
        {"cycling down", Word(1, 4, 0), 4, "5", "v", "4", 0},
        {"unsigned 9 up skips letters, signs and the empty place", Word(1, 4, 0), 4, "9", "^", "0", 0},
        {"unsigned 0 down wraps to 9", Word(1, 4, 0), 4, "0", "v", "9", 0},
        {"signed 9 up gives the minus at 0", Word(0, 4, 0), 4, "9", "^", "-", 0},
        {"and the minus up passes the empty place", Word(0, 4, 0), 4, "9", "^^", "0", 0},
        {"the point with decimals", Word(1, 4, 1), 4, "9", "^", ".", 0},
        {"hex F down is E", Word(2, 4, 0), 4, "F", "v", "E", 0},
        {"hex 9 up is A", Word(2, 4, 0), 4, "9", "^", "A", 0},
        {"minus away from 0 is skipped", Word(0, 4, 0), 4, "19", ">^", "10", 1},
        {"cycling at the text's end adds a character", Word(0, 4, 0), 4, "1", ">^", "10", 1},
        {"a character outside the cycle stays", Word(0, 4, 0), 4, "*", "^", "*", 0},
    };
    for (const Case& c : cases) {
        // Starting over a running entry replaces it, so no Reset is needed between rows.
        StartEntry(c.word, c.length, c.initial);
        Keys(c.keys);
        EXPECT_EQ(GetDataEntry().GetText(), c.text) << c.name;
        EXPECT_EQ(GetDataEntry().GetCursor(), c.cursor) << c.name;
    }
}

TEST_F(DataEntryTest, ClearEmptiesTheText)
{
    // The cursor is moved to 1 first, so that its return to 0 is seen to come from Clear. Clear
    // empties the text but does not end the entry.
    StartEntry(Word(0, 4, 0), 4, "12");
    Keys(">");
    Press(CDataEntry::kKeyClear);
    EXPECT_EQ(GetDataEntry().GetText(), "");
    EXPECT_EQ(GetDataEntry().GetCursor(), 0);
    EXPECT_TRUE(GetDataEntry().IsActive());
}

TEST_F(DataEntryTest, PasswordTextShowsOnlyTheCharacterUnderTheCursor)
{
    // GetText gives the masked text and GetEnteredText the real one. After "123" the cursor is at
    // 3, behind the last digit, so nothing is revealed. With length 5 the text is not full, and
    // each "<" moves by one: to 2 ("**3"), then to 1 ("*2*").
    StartEntry(Word(1, 5, 0, CValueFormat::kPassword), 5);
    Keys("123");
    EXPECT_EQ(GetDataEntry().GetText(), "***");
    EXPECT_EQ(GetDataEntry().GetEnteredText(), "123");
    Keys("<");
    EXPECT_EQ(GetDataEntry().GetText(), "**3");
    Keys("<");
    EXPECT_EQ(GetDataEntry().GetText(), "*2*");
    Keys("v"); // the digit itself cycles, unseen
    EXPECT_EQ(GetDataEntry().GetEnteredText(), "113");
}

TEST_F(DataEntryTest, OnlyPressesOfTheEntrysKeysAreTaken)
{
    CDataEntry& entry = GetDataEntry();
    // Has to come before StartEntry, as it checks the answer of an entry that is not running.
    EXPECT_FALSE(entry.OnKey({PanelEvent::kPress, CDataEntry::kKeyOne})); // not active
    StartEntry(Word(0, 4, 0), 4);
    EXPECT_FALSE(entry.OnKey({PanelEvent::kRelease, CDataEntry::kKeyOne}));
    EXPECT_FALSE(entry.OnKey({PanelEvent::kPress, 1}));  // SET
    EXPECT_FALSE(entry.OnKey({PanelEvent::kPress, 20})); // no such key
    // Escape and Enter are left out because they end the entry, and the keys after them would then
    // be refused.
    for (int code = 2; code <= 19; ++code) {
        if (code != CDataEntry::kKeyEscape && code != CDataEntry::kKeyEnter) {
            EXPECT_TRUE(entry.OnKey({PanelEvent::kPress, code})) << code;
        }
    }
    EXPECT_TRUE(entry.IsActive());
}

// A refused Start leaves the entry inactive, so each of the first three attempts is checked from
// the same state. Length 0, length 33 and target 0 are refused.
TEST_F(DataEntryTest, StartRefusesWhatIsOutsideTheModel)
{
    CDataEntry& entry = GetDataEntry();
    StartEntry(Word(0, 0, 0), 0);
    EXPECT_FALSE(entry.IsActive());
    entry.Start(33, 0, "", kTarget, CValueFormat(Word(0, 4, 0)), CAddressRef());
    EXPECT_FALSE(entry.IsActive());
    entry.Start(4, 0, "", 0, CValueFormat(Word(0, 4, 0)), CAddressRef());
    EXPECT_FALSE(entry.IsActive());
    // Oversized arguments are cut instead of refused: "123456" becomes "123" and cursor 9 becomes
    // 3, both limited by length 3.
    entry.Start(3, 9, "123456", kTarget, CValueFormat(Word(0, 3, 0)), CAddressRef());
    EXPECT_EQ(entry.GetTypedText(), "123");
    EXPECT_EQ(entry.GetCursor(), 3);
    entry.Reset();
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(entry.GetCursor(), CDataEntry::kInactiveCursor);
    EXPECT_EQ(entry.GetTarget(), 0);
}

TEST_F(DataEntryTest, TheCursorBlinksEveryFourTicks)
{
    StartEntry(Word(0, 4, 0), 4);
    CDataEntry& entry = GetDataEntry();
    // Takes any redraw left by the start, so that the one expected after the loop comes from the
    // ticks.
    entry.TakeRedraw();
    std::vector<bool> phases;
    // One pass is one tick of the blink counter, and the phase is sampled after each.
    for (int tick = 0; tick < 16; ++tick) {
        Pass();
        phases.push_back(entry.HasFlag(CDataEntry::kBlinkPhase));
    }
    int changes = 0;
    for (size_t i = 1; i < phases.size(); ++i)
        changes += phases[i] != phases[i - 1];
    // Sixteen samples have 15 neighbouring pairs. A change every four ticks gives four changes
    // there when the first falls within the first three pairs, for example at samples 2, 6, 10 and
    // 14.
    EXPECT_EQ(changes, 4) << ::testing::PrintToString(phases);
    // Samples four ticks apart must differ, which fixes the spacing of the changes and not just
    // their number.
    for (size_t i = 4; i < phases.size(); ++i)
        EXPECT_NE(phases[i], phases[i - 4]);
    // Taking the redraw also clears it, hence true and then false with no pass in between.
    EXPECT_TRUE(entry.TakeRedraw());
    EXPECT_FALSE(entry.TakeRedraw());
}

TEST_F(DataEntryTest, EnterWritesTheValueAndEnds)
{
    CDataEntry& entry = GetDataEntry();
    // The last argument of the reference is the panel register number, read back below with
    // GetRegister(7).
    entry.Start(6, 0, "", kTarget, CValueFormat(Word(0, 6, 2)), CAddressRef(0, 255, 0, 255, 2, 1, 7));
    Keys("-1-5"); // "-1.5"
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(entry.IsActive());
    // The register holds the number without its point: with two decimals "-1.5" counts as -1.50
    // and is stored as -150. The cast is needed because GetRegister gives the 16 bits unsigned.
    EXPECT_EQ(static_cast<int16_t>(GetPanelMemory().GetRegister(7)), -150);
    // The target is asked to repaint.
    ASSERT_FALSE(GetDisplayManager().GetRequests().empty());
    EXPECT_EQ(GetDisplayManager().GetRequests().back().kind, CDisplayManager::kRepaint);
    EXPECT_EQ(GetDisplayManager().GetRequests().back().value, kTarget);
}

TEST_F(DataEntryTest, EnterWithWhatTheFieldShows)
{
    // The cursor moved past the text: the zeros shown up to it are written.
    CDataEntry& entry = GetDataEntry();
    entry.Start(4, 0, "", kTarget, CValueFormat(Word(0, 4, 0)), CAddressRef(0, 255, 0, 255, 2, 1, 7));
    // Typing leaves the cursor at 2, and the two moves take it to 3 and 4, adding a zero each
    // time.
    Keys("12>>");
    EXPECT_EQ(entry.GetText(), "1200");
    Press(CDataEntry::kKeyEnter);
    EXPECT_EQ(GetPanelMemory().GetRegister(7), 1200);
}

TEST_F(DataEntryTest, InvalidInputRaisesDataInvalidAndStays)
{
    CDataEntry& entry = GetDataEntry();
    // A known value in the register lets the checks below tell "not written" from "written as 0".
    GetPanelMemory().SetRegister(7, 33);
    // The bounds are raw 4095 to 0 and display 100 to 0. The range check bit is not set, so 150 is
    // refused by the display range of the scaling alone.
    entry.Start(4, 0, "", kTarget, CValueFormat(Word(0, 4, 0, CValueFormat::kScaled), 4095, 0, 100, 0),
                CAddressRef(0, 255, 0, 255, 2, 1, 7));
    Keys("150");
    Press(CDataEntry::kKeyEnter);
    EXPECT_TRUE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
    EXPECT_TRUE(entry.IsActive());
    EXPECT_EQ(entry.GetText(), "150");
    EXPECT_EQ(GetPanelMemory().GetRegister(7), 33);
    // Escape ends it without writing.
    Press(CDataEntry::kKeyEscape);
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(GetPanelMemory().GetRegister(7), 33);
}

// An empty text is not invalid input: Enter ends the entry as Escape would, without a write and
// without the message.
TEST_F(DataEntryTest, EnterOnAnEmptyTextWritesNothing)
{
    CDataEntry& entry = GetDataEntry();
    GetPanelMemory().SetRegister(7, 33);
    entry.Start(4, 0, "", kTarget, CValueFormat(Word(0, 4, 0)), CAddressRef(0, 255, 0, 255, 2, 1, 7));
    Press(CDataEntry::kKeyEnter);
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(GetPanelMemory().GetRegister(7), 33);
    EXPECT_FALSE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
}

TEST_F(DataEntryTest, EnterEndsTheEntryWhetherOrNotThePortTakesTheWrite)
{
    // Enter parses the text and writes the value through the register's
    // port; a value that parses always ends the entry and repaints the
    // target, even when the port takes no write.
    struct Case {
        const char* name;
        CAddressRef reg;
        bool written; // LW7 holds the value afterwards
    };
    const Case cases[] = {
        {"panel register", CAddressRef(0, 255, 0, 255, 2, 1, 7), true},
        {"panel register outside the panel's memory", CAddressRef(0, 255, 0, 255, 2, 1, 300), false},
        {"PLC register of a port never started", CAddressRef(0x0003, 0, 1, 3, 0x22, 1, 7), false},
        {"PLC register of port 1, never started", CAddressRef(0x0003, 1, 1, 3, 0x22, 1, 7), false},
    };
    CDataEntry& entry = GetDataEntry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each row, since the first row writes 5 into this register.
        GetPanelMemory().SetRegister(7, 33);
        // Requests of earlier rows stay in the list, so the check is for exactly one more than
        // before this entry.
        const size_t requests = GetDisplayManager().GetRequests().size();
        entry.Start(4, 0, "", kTarget, CValueFormat(Word(0, 4, 0)), c.reg);
        Keys("5");
        Press(CDataEntry::kKeyEnter);
        EXPECT_FALSE(entry.IsActive());
        EXPECT_EQ(GetPanelMemory().GetRegister(7), c.written ? 5 : 33);
        EXPECT_FALSE(GetStatusLine().IsRaised(CStatusLine::kMessageDataInvalid));
        ASSERT_EQ(GetDisplayManager().GetRequests().size(), requests + 1);
        EXPECT_EQ(GetDisplayManager().GetRequests().back().kind, CDisplayManager::kRepaint);
        EXPECT_EQ(GetDisplayManager().GetRequests().back().value, kTarget);
    }
}
