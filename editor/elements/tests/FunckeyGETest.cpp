/*
 * Tests the function key element from its settings through to its compiled bytes, its stored form
 * and its drawing. Most tests set up a key, then compare the compiled image with bytes worked out
 * by hand or walk its blocks, tables, texts and glyphs by offset. The fixture gives them a
 * temporary program folder for key pictures and a sink that records messages. The stored-form
 * tests share one set of field values, written by one helper, spelled out as bytes by a second and
 * checked by a third, so a change to one of these needs the other two changed as well. The last
 * two tests leave the fixture and use the pictures in the source tree.
 */
#include "FunckeyGE.h"

#include "EditorContext.h"
#include "EditorState.h"
#include "ElementBytes.h"
#include "ElementFixture.h"
#include "HardwareInfo.h"
#include "ImageWalker.h"
#include "MemoryCanvas.h"
#include "Messages.h"
#include "PngWriter.h"
#include "RasterText.h"
#include "ScopedProgramFolder.h"
#include "TempFolder.h"
#include "TestBmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes each word as four bytes, low byte first: 0x00001001 becomes 01 10 00 00.
Bytes Le(std::initializer_list<uint32_t> words)
{
    Bytes bytes;
    for (uint32_t word : words)
        AppendU32(bytes, word);
    return bytes;
}

class FunckeyTest : public ElementTest {
protected:
    // A key picture in the program folder's component folder.
    void WritePicture(const CString& name, const std::vector<std::string>& rows) const
    {
        const std::filesystem::path path = m_Folder.Path() / "lib/component/funckey" / name.ToUtf8();
        // Does nothing when the folder is already there, so a test can write several pictures in a
        // row.
        std::filesystem::create_directories(path.parent_path());
        WriteTestFile(path.string(), MakeTestBmp(rows));
    }

    // What follows the common part: the action record and the access word,
    // then whatever tables the block appended.
    static Bytes Payload(CFunckeyGE& key, size_t length)
    {
        // Compiles the key into an image of its own, so its block is at offset 0, and lets the
        // walker find where the variable-length common part ends.
        const Bytes image = Compiled(key);
        const WalkedBlock block = ImageWalker(image).Block(0);
        const auto from = image.begin() + static_cast<std::ptrdiff_t>(block.payloadOffset);
        // An ASSERT cannot be used in a function that returns a value. The test goes on after a
        // failure here, so the min() below shortens the slice instead of running past the end of
        // the image.
        EXPECT_LE(block.payloadOffset + length, image.size());
        return Bytes(from, from + static_cast<std::ptrdiff_t>(std::min(length, image.size() - block.payloadOffset)));
    }

    // The order of these members matters: m_Home needs the path of m_Folder, and m_Sink refers to
    // m_Messages. Members are destroyed in reverse, so each of the two goes before the object it
    // was built from.
    TempFolder m_Folder;
    ScopedProgramFolder m_Home{m_Folder.Path().string()};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Sink{m_Messages};
};

// --- Data, sizes and focus order ------------------------------------------

TEST_F(FunckeyTest, NewKeyTakesTheModelsFirstKeyAndTheDefaults)
{
    {
        // Built before the model's key list is filled, which is why this key gets no code.
        CFunckeyGE key;
        EXPECT_EQ(key.GetKind(), kKindFunckey);
        EXPECT_EQ(key.GetKeyCode(), kNoKeyCode); // no model loaded
        key.SetNumber(4);
        EXPECT_EQ(key.GetName(), u"FK4");
    }
    // The list has to be set before the next key is constructed, since the constructor picks the
    // code. ESC with id 6 comes first and is taken, though SET has the lower id.
    GetEditorState().HardwareInfo().m_Keys = {{6, u"ESC"}, {1, u"SET"}};
    CFunckeyGE key;
    EXPECT_EQ(key.GetKeyCode(), 6);
    EXPECT_EQ(key.m_Reserved, 5);
    EXPECT_EQ(key.m_bEnabled, 0);
    EXPECT_EQ(key.GetActionKind(), kActionJump);
    EXPECT_EQ(key.m_SizeIndex, 2);
    EXPECT_EQ(key.GetWidth(), 16);
    EXPECT_EQ(key.GetHeight(), 16);
    EXPECT_EQ(key.m_Addr.m_nDataKind, kAddrBit);
    EXPECT_EQ(key.m_JumpFrame.m_JumpKind, kJumpToScreen);
    EXPECT_EQ(key.m_JumpFrame.m_Screen, 1);
    EXPECT_EQ(key.m_WordSet.m_Delay, 1);
    EXPECT_EQ(key.m_WordSet.m_Speed, 1);
}

// The indices 0 to 4 stand for sides of 8, 12, 16, 24 and 32 pixels. A hand doubles the width and
// leaves the height alone, so index 4 with a hand is 64 x 32.
TEST_F(FunckeyTest, SizeFollowsTheSizeIndexAndTheHand)
{
    struct Case {
        int index;
        bool hand;
        int width;
        int height;
    };
    const Case cases[] = {
        {0, false, 8, 8},   {1, false, 12, 12}, {2, false, 16, 16}, {3, false, 24, 24}, {4, false, 32, 32},
        {0, true, 16, 8},   {2, true, 32, 16},  {4, true, 64, 32},
        // A stored index outside the list sizes the key as the default 16.
        {5, false, 16, 16}, {-1, true, 32, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + (c.hand ? " hand" : ""));
        CFunckeyGE key;
        key.SetKeyCode(1);
        key.SetHand(c.hand);
        key.SetSizeIndex(c.index);
        // An index outside the list is kept as it was set; just the size falls back. Index -1 with
        // a hand still reads -1 while the key measures 32 x 16.
        EXPECT_EQ(key.m_SizeIndex, c.index);
        EXPECT_EQ(key.GetWidth(), c.width);
        EXPECT_EQ(key.GetHeight(), c.height);
    }

    // The focus key keeps the size it was given.
    CFunckeyGE focus;
    // With this code in place, neither a size index, nor a hand, nor a direct UpdateSize() may
    // touch the rectangle.
    focus.SetKeyCode(kFocusKeyCode);
    focus.SetRect({0, 0, 50, 20});
    focus.SetSizeIndex(0);
    focus.SetHand(true);
    focus.UpdateSize();
    EXPECT_EQ(focus.GetRect(), (CRect{0, 0, 50, 20}));
}

// A key that grows past the right or bottom edge of the 192 x 64 display is pushed back by the
// excess. From (176, 56), a size of 64 x 32 would reach (240, 88), so the key moves to (128, 32).
TEST_F(FunckeyTest, GrowingKeyStaysOnTheDisplay)
{
    CFunckeyGE key;
    key.SetKeyCode(1);
    key.SetSizeIndex(0);
    key.MoveTo({180, 56}); // 8 x 8 fits: right edge 188, bottom 64
    key.SetHand(true);     // 16 wide would reach 196
    EXPECT_EQ(key.GetRect(), (CRect{176, 56, 192, 64}));
    key.SetSizeIndex(4); // 64 x 32
    EXPECT_EQ(key.GetRect(), (CRect{128, 32, 192, 64}));
    // Shrinking holds the top left corner; the key does not return to where it stood before it
    // grew.
    key.SetHand(false);
    EXPECT_EQ(key.GetRect(), (CRect{128, 32, 160, 64}));
}

// The order is worked out on reading. A hidden key or one without a code has none, whatever is
// stored; any other key gives its stored order, or 1 when none is stored. The focus key follows
// the same rule as an ordinary key.
TEST_F(FunckeyTest, FocusOrderRule)
{
    struct Case {
        int code;
        bool hidden;
        int stored;
        int order;
    };
    const Case cases[] = {
        {5, false, 3, 3},
        {5, false, kNoFocusOrder, 1},
        {kFocusKeyCode, false, 7, 7},
        {kFocusKeyCode, false, kNoFocusOrder, 1},
        {kNoKeyCode, false, 3, kNoFocusOrder},
        {5, true, 3, kNoFocusOrder},
        {kFocusKeyCode, true, 3, kNoFocusOrder},
        {kNoKeyCode, true, kNoFocusOrder, kNoFocusOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.hidden ? " hidden " : " ") + std::to_string(c.stored));
        CFunckeyGE key;
        key.SetKeyCode(c.code);
        key.SetHidden(c.hidden);
        key.SetFocusOrder(c.stored);
        EXPECT_EQ(key.GetFocusOrder(), c.order);
        // Reading must not write the derived order back, so the stored one is there again when the
        // key is shown or gets a code.
        EXPECT_EQ(key.m_FocusOrder, c.stored);
    }
}

// --- Action record and access word -----------------------------------------

TEST_F(FunckeyTest, JumpKeyMatchesTheVector)
{
    CFunckeyGE key;
    key.SetKeyCode(5);
    key.m_JumpFrame.m_Screen = 12;
    // From the low end: record length in words (2), action (0x00 for a jump to a screen), then the
    // key code (5) from bit 16 up.
    EXPECT_EQ(key.BuildActionWord(), 0x00050002u);
    // Three words: the action word, the screen number as its operand, and the access word, which
    // is 1 without a password.
    EXPECT_EQ(Payload(key, 12), (Bytes{0x02, 0x00, 0x05, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}));
}

// The second byte holds the action in its high digit (0 jump, 1 bit, 2 word) and the mode in its
// low digit. The operands depend on the mode: a jump to a screen carries the screen, a word set
// its value, add and subtract the value and limit, increase and decrease also delay and speed.
// Other jumps and the bit actions carry none. A stored mode outside its list compiles as mode 0 of
// the same action.
TEST_F(FunckeyTest, ActionRecordsOfEveryKind)
{
    struct Case {
        const char* label;
        int action;
        int mode; // jump kind, bit mode or word mode
        Bytes record;
    };
    // Code 7 keys; word keys with value 1, limit 100, delay 3, speed 2.
    const Case cases[] = {
        {"jump to 12", kActionJump, kJumpToScreen, {0x02, 0x00, 0x07, 0x00, 0x0C, 0, 0, 0}},
        {"jump back", kActionJump, kJumpBack, {0x01, 0x01, 0x07, 0x00}},
        {"jump password", kActionJump, kJumpPassword, {0x01, 0x02, 0x07, 0x00}},
        {"jump alarms", kActionJump, kJumpAlarmList, {0x01, 0x03, 0x07, 0x00}},
        {"stored jump kind 9", kActionJump, 9, {0x02, 0x00, 0x07, 0x00, 0x0C, 0, 0, 0}},
        {"bit ON", kActionBit, 0, {0x01, 0x10, 0x07, 0x00}},
        {"bit OFF", kActionBit, 1, {0x01, 0x11, 0x07, 0x00}},
        {"bit invert", kActionBit, 2, {0x01, 0x12, 0x07, 0x00}},
        {"bit momentary", kActionBit, 3, {0x01, 0x13, 0x07, 0x00}},
        {"bit ON on entry", kActionBit, 4, {0x01, 0x14, 0x07, 0x00}},
        {"bit ON on leaving", kActionBit, 5, {0x01, 0x15, 0x07, 0x00}},
        {"bit OFF on entry", kActionBit, 6, {0x01, 0x16, 0x07, 0x00}},
        {"bit OFF on leaving", kActionBit, 7, {0x01, 0x17, 0x07, 0x00}},
        {"stored bit mode 8", kActionBit, 8, {0x01, 0x10, 0x07, 0x00}},
        {"word set", kActionWord, 0, {0x02, 0x20, 0x07, 0x00, 1, 0, 0, 0}},
        {"word add", kActionWord, 1, {0x03, 0x21, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0}},
        {"word subtract", kActionWord, 2, {0x03, 0x22, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0}},
        {"word increase", kActionWord, 3,
         {0x05, 0x23, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}},
        {"word decrease", kActionWord, 4,
         {0x05, 0x24, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}},
        {"word set on entry", kActionWord, 5, {0x02, 0x25, 0x07, 0x00, 1, 0, 0, 0}},
        {"word set on leaving", kActionWord, 6, {0x02, 0x26, 0x07, 0x00, 1, 0, 0, 0}},
        {"word add with wrap", kActionWord, 7, {0x03, 0x27, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0}},
        {"word increase with wrap", kActionWord, 8,
         {0x05, 0x28, 0x07, 0x00, 1, 0, 0, 0, 100, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}},
        {"stored word mode 9", kActionWord, 9, {0x02, 0x20, 0x07, 0x00, 1, 0, 0, 0}},
        // An action kind outside the list compiles as the jump it defaults to.
        {"stored action 3", 3, kJumpToScreen, {0x02, 0x00, 0x07, 0x00, 0x0C, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFunckeyGE key;
        key.SetKeyCode(7);
        key.SetActionKind(c.action);
        key.m_JumpFrame.m_Screen = 12;
        // The mode goes into the bit and word settings whatever the action is, so a case also
        // shows that settings of the actions not chosen stay out of the record.
        key.m_JumpFrame.m_JumpKind = c.action == kActionJump ? c.mode : kJumpToScreen;
        key.m_BitSet.m_Mode = c.mode;
        key.m_WordSet.m_Mode = c.mode;
        key.m_WordSet.m_Value = 1;
        key.m_WordSet.m_Limit = 100;
        key.m_WordSet.m_Delay = 3;
        key.m_WordSet.m_Speed = 2;
        Bytes expected = c.record;
        // The access word follows directly after the record, so finding it at this place also
        // proves that the record is no longer than expected.
        const Bytes access = {0x01, 0x00, 0x00, 0x00};
        expected.insert(expected.end(), access.begin(), access.end());
        EXPECT_EQ(Payload(key, expected.size()), expected);
        // The low byte counts the action word itself: the 20 bytes of an increase record give 5.
        EXPECT_EQ(key.BuildActionWord() & 0xFF, c.record.size() / 4);
    }
}

TEST_F(FunckeyTest, WordKeyMatchesTheVector)
{
    CFunckeyGE key;
    key.SetKeyCode(7);
    key.SetActionKind(kActionWord);
    key.m_WordSet.m_Mode = kWordIncrease;
    key.m_WordSet.m_Value = 1;
    key.m_WordSet.m_Limit = 100;
    key.m_WordSet.m_Delay = 3;
    key.m_WordSet.m_Speed = 2;
    // Adds 0x80 to the byte that holds the key code, which turns 0x07 into 0x87 in the expected
    // record.
    key.m_WordSet.m_bImmediate = 1;
    EXPECT_EQ(Payload(key, 20), (Bytes{0x05, 0x23, 0x87, 0x00, 1, 0, 0, 0, 100, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0}));
}

// Above the action byte lie the key code in bits 16 to 21, reverse in bit 22, immediate in bit 23
// and keep level in bit 24. Code 63 with all three flags fills 0x01FF. A code is cut to its six
// bits: 69 is 0x45 and leaves 5, where the uncut value would set the reverse bit, and -1 leaves
// 63.
TEST_F(FunckeyTest, FlagsOfTheActionWord)
{
    struct Case {
        const char* label;
        int code;
        bool reverse;
        bool immediate;
        bool keep;
        uint32_t word;
    };
    const Case cases[] = {
        {"plain", 5, false, false, false, 0x00050002},
        {"reversed", 5, true, false, false, 0x00450002},
        // The word action's immediate flag goes in whatever the action.
        {"immediate on a jump key", 5, false, true, false, 0x00850002},
        {"keep level", 5, false, false, true, 0x01050002},
        {"all", 63, true, true, true, 0x01FF0002},
        // The key code has six bits.
        {"code 69", 69, false, false, false, 0x00050002},
        {"code -1", -1, false, false, false, 0x003F0002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFunckeyGE key;
        key.SetKeyCode(c.code);
        key.SetReverse(c.reverse);
        key.m_WordSet.m_bImmediate = c.immediate ? 1 : 0;
        key.m_KeepLevel = c.keep ? 1 : 0;
        EXPECT_EQ(key.BuildActionWord(), c.word);
    }
}

// The screen is held in a signed 16-bit field but must be widened without its sign. 40000 is
// 0x9C40 and compiles to 40 9C 00 00; widened as -25536 it would end in FF FF.
TEST_F(FunckeyTest, ScreensAbove32767JumpAsUnsigned)
{
    CFunckeyGE key;
    key.SetKeyCode(5);
    key.m_JumpFrame.m_Screen = static_cast<int16_t>(40000); // stored as -25536
    EXPECT_EQ(Payload(key, 8), (Bytes{0x02, 0x00, 0x05, 0x00, 0x40, 0x9C, 0x00, 0x00}));
    key.m_JumpFrame.m_Screen = static_cast<int16_t>(65534);
    EXPECT_EQ(Payload(key, 8), (Bytes{0x02, 0x00, 0x05, 0x00, 0xFE, 0xFF, 0x00, 0x00}));
}

// The level sits in bits 10 to 15 above a constant 1 in bit 0: level 8 gives 0x2000 + 1. Six bits
// are kept, so 63 is the highest level that survives and 64 compiles like no password.
TEST_F(FunckeyTest, AccessWordCarriesThePasswordLevel)
{
    struct Case {
        int level;
        uint32_t word;
    };
    const Case cases[] = {{0, 0x00000001}, {1, 0x00000401}, {8, 0x00002001}, {63, 0x0000FC01}, {64, 0x00000001}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CFunckeyGE key;
        key.SetKeyCode(kNoKeyCode);
        key.SetActionKind(kActionBit);
        key.SetPasswordLevel(c.level);
        // The first word is a bit action without a key: length 1, action 0x10, code 0.
        EXPECT_EQ(Payload(key, 8), Le({0x00001001, c.word}));
    }
}

// --- Block layout ------------------------------------------------------------

TEST_F(FunckeyTest, JumpKeyBlockWithItsPictureByHand)
{
    // FUNCKEY5_0_8.dat, 3 x 2: lit (0,0), (2,0), (1,1); lit pixels are 0 in
    // the file.
    WritePicture(u"FUNCKEY5_0_8.dat", {"#.#", ".#."});
    CFunckeyGE key;
    key.SetKeyCode(5);
    key.SetSizeIndex(0);
    key.MoveTo({10, 20});
    key.m_JumpFrame.m_Screen = 12;
    // Right and bottom are the last pixels inside the key, so 8 pixels from 10 end at 17. Offsets
    // count from the start of the image. The block takes 28 bytes; the table, text and glyph list
    // after it take 5 bytes each, a leading byte and a four-byte offset, which puts them at 28, 33
    // and 38 and the glyph at 43. The second picture row is 1 0 1 in the file, 0xA0 with padding,
    // 0x05 mirrored and 0xFA inverted.
    const Bytes expected = {
        0x0A, 0x14, 0x11, 0x1B,       // 10, 20, 17, 27
        0x00, 0x00, 0x00, 0x00,       // no binding
        0x04, 0x00, 0x00, 0x00,       // text table
        0x1C, 0x00, 0x00, 0x00,       // table at 28
        0x02, 0x00, 0x05, 0x00,       // jump, code 5
        0x0C, 0x00, 0x00, 0x00,       // screen 12
        0x01, 0x00, 0x00, 0x00,       // no password
        0x01, 0x21, 0x00, 0x00, 0x00, // 28: one entry, the text at 33
        0x06, 0x26, 0x00, 0x00, 0x00, // 33: text, list at 38
        0x01, 0x2B, 0x00, 0x00, 0x00, // 38: one glyph at 43
        // 43: the picture as a glyph. File row "#.#" is 0 1 0 and zero
        // padding (0x40); mirrored 0x02, inverted 0xFD. ".#." likewise 0xFA.
        0x07, 0x03, 0x02, 0xFD, 0xFA,
    };
    const Bytes image = Compiled(key);
    EXPECT_EQ(image, expected);
    EXPECT_TRUE(m_Messages.Records().empty());
}

TEST_F(FunckeyTest, HandKeyListsTheHandGlyphFirst)
{
    // The picture names are made of the key code, the state and the side in pixels. Index 1 asks
    // for 12, whatever the real size of the bitmap; the glyphs below keep the sizes of these small
    // files.
    WritePicture(u"FUNCKEY3_0_12.dat", {"#.", ".#"});
    WritePicture(u"HAND_0_12.dat", {"###"});
    CFunckeyGE key;
    key.SetKeyCode(3);
    key.SetSizeIndex(1);
    key.SetHand(true);
    const Bytes image = Compiled(key);
    const ImageWalker walker(image);
    const WalkedBlock block = walker.Block(0);
    // Index 1 with a hand is 24 x 12, so the last pixel inside is (23, 11).
    EXPECT_EQ(block.right, 23);
    EXPECT_EQ(block.bottom, 11);
    ASSERT_EQ(block.tableOffsets.size(), 1u);
    const std::vector<uint32_t> table = walker.Table(block.tableOffsets[0]);
    ASSERT_EQ(table.size(), 1u);
    const std::vector<WalkedPicture> glyphs = walker.TextGlyphs(table[0]);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].Text(), (std::vector<std::string>{"###"}));
    EXPECT_EQ(glyphs[1].Text(), (std::vector<std::string>{"#.", ".#"}));
    // The text sets the glyphs side by side with their tops in line. The hand is 3 pixels wide and
    // one high, so the second row starts with three unlit pixels before the key's own row.
    EXPECT_EQ(walker.TextPicture(table[0]), (std::vector<std::string>{"####.", "....#"}));
}

// The binding and the text table follow separate rules. A bit or word action binds the address
// even without a key code, while the focus key never does. The table needs an ordinary key code,
// and hiding the key removes neither of the two.
TEST_F(FunckeyTest, BindingAndTablePresenceRules)
{
    struct Case {
        const char* label;
        int code;
        int action;
        bool hidden;
        uint16_t bindings;
        uint16_t mask;
        uint32_t tables;
    };
    const Case cases[] = {
        {"jump", 5, kActionJump, false, 0, 0, kTextTableBit},
        {"bit", 5, kActionBit, false, 1, 2, kTextTableBit},
        {"word", 5, kActionWord, false, 1, 2, kTextTableBit},
        {"no key, word", kNoKeyCode, kActionWord, false, 1, 2, 0},
        {"no key, jump", kNoKeyCode, kActionJump, false, 0, 0, 0},
        {"focus key, bit", kFocusKeyCode, kActionBit, false, 0, 0, 0},
        {"focus key, word", kFocusKeyCode, kActionWord, false, 0, 0, 0},
        {"hidden bit", 5, kActionBit, true, 1, 2, kTextTableBit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFunckeyGE key;
        key.SetKeyCode(c.code);
        key.SetActionKind(c.action);
        key.SetHidden(c.hidden);
        key.m_Addr.m_nAddress = 9;
        const Bytes image = Compiled(key);
        const WalkedBlock block = ImageWalker(image).Block(0);
        EXPECT_EQ(block.bindingCount, c.bindings);
        EXPECT_EQ(block.bindingMask, c.mask);
        if (c.bindings == 1) {
            // The parameters in the block have to be those the key's address gives for itself.
            const RegPrm prm = key.m_Addr.GetRegPrm();
            EXPECT_TRUE(std::equal(prm.begin(), prm.end(), block.regPrms.at(0).begin()));
        }
        EXPECT_EQ(block.tableMask, c.tables);
        EXPECT_EQ(block.tableOffsets.size(), c.tables ? 1u : 0u);
    }
}

TEST_F(FunckeyTest, FocusKeyCompilesItsOwnWordOnly)
{
    CFunckeyGE key;
    key.SetKeyCode(kFocusKeyCode);
    key.SetRect({4, 2, 54, 22});
    key.SetActionKind(kActionWord);
    key.SetReverse(true);
    key.m_KeepLevel = 1;
    key.m_WordSet.m_bImmediate = 1;
    key.SetPasswordLevel(2);
    // The focus word is fixed: length 1 and 0xF0 in the action byte. The word action, reverse,
    // keep level and immediate settings above leave no trace in it.
    EXPECT_EQ(key.BuildActionWord(), 0x0000F001u);
    // Without a table there is no offset word, and without operands the record is one word, so the
    // block is 20 bytes long. The password level still counts: 2 << 10 plus 1 is 0x0801.
    const Bytes expected = {
        0x04, 0x02, 0x35, 0x15, // its own size: 4, 2, 53, 21
        0x00, 0x00, 0x00, 0x00, // no binding
        0x00, 0x00, 0x00, 0x00, // no table
        0x01, 0xF0, 0x00, 0x00, // focus
        0x01, 0x08, 0x00, 0x00, // level 2
    };
    EXPECT_EQ(Compiled(key), expected);
}

// The block keeps the length and layout of a visible key, but nothing follows it. The picture
// exists on disk, so the zero offset comes from the hidden state and not from a missing file.
TEST_F(FunckeyTest, HiddenKeyKeepsItsTableBitWithOffsetZero)
{
    WritePicture(u"FUNCKEY5_0_16.dat", {"#"});
    CFunckeyGE key;
    key.SetKeyCode(5);
    key.SetHidden(true);
    const Bytes expected = {
        0x00, 0x00, 0x0F, 0x0F, //
        0x00, 0x00, 0x00, 0x00, //
        0x04, 0x00, 0x00, 0x00, // text table ...
        0x00, 0x00, 0x00, 0x00, // ... at 0
        0x02, 0x00, 0x05, 0x00, //
        0x01, 0x00, 0x00, 0x00, // screen 1
        0x01, 0x00, 0x00, 0x00, //
    };
    EXPECT_EQ(Compiled(key), expected);
    // No entry may be left in the dictionary by a key that stores nothing.
    EXPECT_EQ(GetCompileState().g_CompileDict2.GetCount(), 0u);
}

TEST_F(FunckeyTest, KeysShareTablesTextsAndGlyphs)
{
    WritePicture(u"FUNCKEY5_0_16.dat", {"##"});
    WritePicture(u"HAND_0_16.dat", {"#"});
    WritePicture(u"FUNCKEY6_0_16.dat", {"#.#"});
    CByteArray image;
    // Appends a block to the shared image and returns the offset of its table. The start is noted
    // before compiling, because tables and glyphs may follow the block and the next one starts
    // after them.
    const auto compile = [&image](int code, bool hand, bool reverse) {
        CFunckeyGE key;
        key.SetKeyCode(code);
        key.SetHand(hand);
        key.SetReverse(reverse);
        const size_t at = image.size();
        key.CompileForDspPrm(image);
        return ImageWalker(image).Block(at).tableOffsets.at(0);
    };
    const uint32_t first = compile(5, false, false);
    const size_t size = image.size();
    // Reversed, the key uses the same normal picture and so the same table.
    EXPECT_EQ(compile(5, false, true), first);
    // Just the block is added: 16 bytes of common part with its table offset, 8 of jump record and
    // 4 of access word. One more byte would mean that a table, text or glyph was stored again.
    EXPECT_EQ(image.size(), size + 28);
    const uint32_t withHand = compile(5, true, false);
    const uint32_t other = compile(6, false, false);
    EXPECT_NE(withHand, first);
    EXPECT_NE(other, first);
    // Made after the last compile, when the image has stopped growing.
    const ImageWalker walker(image);
    // Follows the chain from a table to its first text and on to that text's glyph offsets.
    const auto glyphOffsets = [&walker](uint32_t table) { return walker.CharList(walker.Text(walker.Table(table)[0])); };
    const std::vector<uint32_t> plain = glyphOffsets(first);
    const std::vector<uint32_t> handed = glyphOffsets(withHand);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(handed.size(), 2u);
    // The key's picture is stored once for both texts.
    EXPECT_EQ(handed[1], plain[0]);
    // A different picture must get a glyph of its own, or both keys would show the same symbol.
    EXPECT_NE(glyphOffsets(other)[0], plain[0]);
}

// The table, text and glyph list are still written when the bitmap cannot be loaded; the one glyph
// offset is 0. Index 3 asks for the 24-pixel file, and that full path appears in the single
// message.
TEST_F(FunckeyTest, MissingPictureLeavesAnEmptySlotAndSaysSo)
{
    CFunckeyGE key;
    key.SetKeyCode(9);
    key.SetSizeIndex(3);
    const Bytes image = Compiled(key);
    const ImageWalker walker(image);
    const uint32_t table = walker.Block(0).tableOffsets.at(0);
    EXPECT_EQ(walker.CharList(walker.Text(walker.Table(table)[0])), (std::vector<uint32_t>{0}));
    ASSERT_EQ(m_Messages.Records().size(), 1u);
    EXPECT_EQ(m_Messages.Records()[0].text,
              u"[CGraphElement::LoadSingleColorBitmap]Can not open file: " +
                  FunckeyComponentPath(u"FUNCKEY9_0_24.dat"));
}

// --- Stored form -------------------------------------------------------------

void MakeStoredKey(CFunckeyGE& key)
{
    // Size index and hand come before MoveTo(), so the final size is known when the key is placed:
    // 48 x 24 at (10, 20) ends at (58, 44), inside the display. The values differ from one another
    // where possible, so that swapped fields show up.
    key.SetNumber(3);
    key.m_bEnabled = 1;
    key.m_Reserved = 5;
    key.SetKeyCode(7);
    key.SetActionKind(kActionWord);
    key.SetSizeIndex(3);
    key.SetPasswordLevel(4);
    key.SetHand(true);
    key.m_KeepLevel = 1;
    key.MoveTo({10, 20});
    key.m_Addr.Init(kAddrWord, true);
    key.m_Addr.m_nAddress = 42;
    // A negative screen and, further down, a negative value check that the sign survives storing.
    key.m_JumpFrame.m_Screen = -2;
    key.m_JumpFrame.m_JumpKind = kJumpAlarmList;
    key.m_BitSet.m_Mode = 6;
    key.m_WordSet.m_Mode = kWordIncreaseWrap;
    key.m_WordSet.m_Value = -5;
    key.m_WordSet.m_Limit = 300;
    key.m_WordSet.m_Delay = 15;
    key.m_WordSet.m_Speed = 9;
    key.m_WordSet.m_bImmediate = 1;
}

// The key's own fields of MakeStoredKey() in the stored form of `version`.
Bytes StoredKeyFields(const CFunckeyGE& key, int version)
{
    // Version first, then enabled 1, reserved 5, key code 7, word action 2, size index 3, password
    // level 4 and hand 1, each as a full word in the order the key stores them.
    Bytes bytes = Le({static_cast<uint32_t>(version), 1, 5, 7, 2, 3, 4, 1, 0});
    // Version 2 adds the keep level here, between the flags and the address, so a reader must know
    // the version before it can find the address.
    if (version >= 2)
        AppendU32(bytes, 1);
    CClassRegistry registry;
    CArchive address(registry);
    // The address bytes come from CAddr itself, written from a copy because the key is const here.
    // Its layout is therefore taken over and not spelled out.
    CAddr copy = key.m_Addr;
    copy.Serialize(address);
    bytes.insert(bytes.end(), address.Bytes().begin(), address.Bytes().end());
    // The screen takes two bytes and the other fields four, which makes the jump part 10 bytes
    // long, the bit part 8 and the word part 28. 300 is 0x012C, stored as 2C 01.
    const Bytes actions = {
        0x01, 0, 0, 0, 0xFE, 0xFF, 0x03, 0, 0, 0,       // jump: version, screen -2 (i16), alarm list
        0x01, 0, 0, 0, 0x06, 0, 0, 0,                   // bit: version, mode 6
        0x01, 0, 0, 0, 0x08, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, // word: version, mode 8, value -5
        0x2C, 0x01, 0, 0, 0x0F, 0, 0, 0, 0x09, 0, 0, 0, 0x01, 0, 0, 0, // 300, 15, 9, immediate
    };
    bytes.insert(bytes.end(), actions.begin(), actions.end());
    return bytes;
}

// The qualified call skips the override in CFunckeyGE, so just the base class's bytes are written.
// Their number tells the other tests where the key's own fields start.
Bytes BasePart(CFunckeyGE& key)
{
    CClassRegistry registry;
    CArchive ar(registry);
    key.CGraphElement::Serialize(ar);
    return ar.Bytes();
}

// Counterpart of MakeStoredKey(). The keep level is a parameter because a version-1 form gives
// back 0 whatever the source held. The key must not be hidden.
void ExpectStoredKey(const CFunckeyGE& key, int keepLevel)
{
    EXPECT_EQ(key.GetName(), u"FK3");
    EXPECT_EQ(key.GetRect(), (CRect{10, 20, 58, 44}));
    EXPECT_EQ(key.m_bEnabled, 1);
    EXPECT_EQ(key.m_Reserved, 5);
    EXPECT_EQ(key.GetKeyCode(), 7);
    EXPECT_EQ(key.GetActionKind(), kActionWord);
    EXPECT_EQ(key.m_SizeIndex, 3);
    EXPECT_EQ(key.GetPasswordLevel(), 4);
    EXPECT_TRUE(key.HasHand());
    EXPECT_FALSE(key.IsHidden());
    EXPECT_EQ(key.m_KeepLevel, keepLevel);
    EXPECT_EQ(key.m_Addr.m_nDataKind, kAddrWord);
    EXPECT_EQ(key.m_Addr.m_nAddress, 42);
    EXPECT_EQ(key.m_JumpFrame.m_Screen, -2);
    EXPECT_EQ(key.m_JumpFrame.m_JumpKind, kJumpAlarmList);
    EXPECT_EQ(key.m_BitSet.m_Mode, 6);
    EXPECT_EQ(key.m_WordSet.m_Mode, kWordIncreaseWrap);
    EXPECT_EQ(key.m_WordSet.m_Value, -5);
    EXPECT_EQ(key.m_WordSet.m_Limit, 300);
    EXPECT_EQ(key.m_WordSet.m_Delay, 15);
    EXPECT_EQ(key.m_WordSet.m_Speed, 9);
    EXPECT_EQ(key.m_WordSet.m_bImmediate, 1);
}

TEST_F(FunckeyTest, StoresVersion2WithTheActionsInPlace)
{
    CFunckeyGE key;
    MakeStoredKey(key);
    // The three actions stand as plain fields after the address, with no class tags between them.
    EXPECT_EQ(StoredForm(key), Concat({BasePart(key), StoredKeyFields(key, 2)}));
}

TEST_F(FunckeyTest, ReadsBothVersionsThroughItsClassName)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        CFunckeyGE source;
        MakeStoredKey(source);
        source.m_KeepLevel = 1; // a version-1 file cannot hold it
        // The size of the base part marks where the key's own fields begin, the part given in the
        // wanted version.
        CArchive in(registry, TaggedFormWithFields(registry, source, BasePart(source).size(),
                                                   StoredKeyFields(source, version)));
        const std::unique_ptr<CGraphElement> element = ReadObjectOf<CGraphElement>(in);
        // Catches a reader that takes the wrong number of words: the version-1 form is four bytes
        // shorter than version 2.
        EXPECT_EQ(in.Remaining(), 0u);
        const auto* key = dynamic_cast<const CFunckeyGE*>(element.get());
        ASSERT_NE(key, nullptr);
        ExpectStoredKey(*key, version >= 2 ? 1 : 0);
    }
}

// The key stores its actions in place, but the classes can also be written and read as objects by
// name. The jump makes the full round trip; for the other two the registered name is checked.
TEST_F(FunckeyTest, ActionClassesAreRegistered)
{
    CClassRegistry registry;
    RegisterElementClasses(registry);
    CJumpFrame jump;
    jump.m_Screen = 300;
    jump.m_JumpKind = kJumpBack;
    CArchive out(registry);
    out.WriteObject(&jump);
    CArchive in(registry, out.Bytes());
    const std::unique_ptr<CJumpFrame> read = ReadObjectOf<CJumpFrame>(in);
    EXPECT_EQ(read->m_Screen, 300);
    EXPECT_EQ(read->m_JumpKind, kJumpBack);
    EXPECT_EQ(read->Clone()->m_Screen, 300);
    EXPECT_TRUE(registry.Contains("CBitSet"));
    EXPECT_TRUE(registry.Contains("CWordSet"));
}

TEST_F(FunckeyTest, ACutStoredFormIsAnArchiveError)
{
    CFunckeyGE key;
    MakeStoredKey(key);
    const Bytes stored = StoredForm(key);
    CClassRegistry registry;
    const size_t base = BasePart(key).size();
    // Cuts in the middle of four different fields: the version word, the keep level (bytes 36 to
    // 39 of the key's fields), the mode of the bit action, which ends 28 bytes before the end, and
    // the final immediate flag.
    for (size_t cut : {base + 2, base + 38, stored.size() - 30, stored.size() - 1}) {
        CArchive in(registry, Head(stored, cut));
        CFunckeyGE loaded;
        EXPECT_THROW(loaded.Serialize(in), CArchiveException) << cut;
    }
}

// A clone takes the settings, including reverse and hidden, but not the identity: its id is -1 and
// it has no focus order, though the source had 4.
TEST_F(FunckeyTest, CopyAndCloneTakeEveryKeyField)
{
    CFunckeyGE source;
    MakeStoredKey(source);
    source.SetReverse(true);
    source.SetHidden(true);
    source.SetFocusOrder(4);
    const std::unique_ptr<CGraphElement> clone = source.Clone();
    const auto* key = dynamic_cast<const CFunckeyGE*>(clone.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetId(), -1);
    EXPECT_EQ(key->m_FocusOrder, kNoFocusOrder);
    EXPECT_TRUE(key->IsReverse());
    EXPECT_TRUE(key->IsHidden());
    // ExpectStoredKey() wants a visible key. The cast is legal because the cloned object itself is
    // not const.
    const_cast<CFunckeyGE*>(key)->SetHidden(false);
    ExpectStoredKey(*key, 1);
    EXPECT_EQ(key->m_Addr.GetRegPrm(), source.m_Addr.GetRegPrm());
}

TEST_F(FunckeyTest, AddressFollowsPortSwaps)
{
    CFunckeyGE key;
    key.m_Addr.m_nPort = 0;
    key.m_Addr.m_strRegName = u"M";
    // Moves an address on port 0 to port 2.
    key.SwapPort(0, 2);
    EXPECT_EQ(key.m_Addr.m_nPort, 2);
    // Marks port 2 as reset. The key is on that port after the swap, so rebinding sends its
    // address to the internal port and replaces the register name.
    GetEditorState().g_bPortReset[2] = 1;
    key.RebindAddress();
    EXPECT_EQ(key.m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(key.m_Addr.m_strRegName, u"LW.B");
}

// --- Canvas --------------------------------------------------------------------

class FunckeyDrawing : public FunckeyTest {
protected:
    void SetUp() override
    {
        FunckeyTest::SetUp();
        // Larger than the 32 x 16 view of an 8-pixel key with a hand, so drawing outside the key
        // shows up as a changed pixel.
        m_Canvas.Create(40, 20);
        m_Canvas.Fill(kBlank);
        // One-pixel pictures: a lit hand, an unlit key, and lit pictures of
        // the reversed and hidden key, stretched over their whole area.
        WritePicture(u"HAND_0_8.dat", {"#"});
        WritePicture(u"HAND_1_8.dat", {"."});
        WritePicture(u"FUNCKEY2_0_8.dat", {"."});
        WritePicture(u"FUNCKEY2_1_8.dat", {"#"});
        WritePicture(u"FUNCKEY2_2_8.dat", {"#."});
    }

    // Rows of text with '#' wherever the canvas has the given colour.
    std::vector<std::string> Lit() const { return RasterText(m_Canvas, kLcdLitColor); }
    std::vector<std::string> Unlit() const { return RasterText(m_Canvas, kLcdUnlitColor); }

    // Must differ from both LCD colours, or an undrawn pixel could not be told from a drawn one.
    static constexpr COLORREF kBlank = 0x123456;
    CMemoryCanvas m_Canvas;
};

TEST_F(FunckeyDrawing, HandFillsTheLeftHalfAndTheKeyTheRight)
{
    CFunckeyGE key;
    key.SetKeyCode(2);
    key.SetSizeIndex(0);
    key.SetHand(true);
    // The view shows each display pixel as 2 x 2, so the 16 x 8 key at (1, 1) covers 32 x 16 from
    // (2, 2). The hand ends, and the key's picture starts, at x = 2 + 16 = 18.
    key.MoveTo({1, 1}); // view (2, 2) - (34, 18)
    key.Draw(m_Canvas);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = y >= 2 && y < 18 && x >= 2 && x < 34;
            const COLORREF expected = !inside ? kBlank : (x < 18 ? kLcdLitColor : kLcdUnlitColor);
            ASSERT_EQ(m_Canvas.GetPixel(x, y), expected) << x << "," << y;
        }
}

// The middle number of a picture name is the state: 0 normal, 1 reversed, 2 hidden. The test
// pictures have opposite colours in states 0 and 1, so a wrong choice shows in a single pixel.
TEST_F(FunckeyDrawing, ReversedAndHiddenKeysUseTheirOwnPictures)
{
    CFunckeyGE key;
    key.SetKeyCode(2);
    key.SetSizeIndex(0);
    key.SetHand(true);
    key.SetReverse(true);
    key.Draw(m_Canvas); // view (0, 0) - (32, 16)
    EXPECT_EQ(m_Canvas.GetPixel(0, 0), kLcdUnlitColor);  // HAND_1
    EXPECT_EQ(m_Canvas.GetPixel(31, 15), kLcdLitColor);  // FUNCKEY2_1

    m_Canvas.Fill(kBlank);
    CFunckeyGE hidden;
    hidden.SetKeyCode(2);
    hidden.SetSizeIndex(0);
    hidden.SetHidden(true);
    hidden.SetReverse(true); // hidden wins
    hidden.Draw(m_Canvas);   // FUNCKEY2_2, 2 x 1, over 16 x 16
    // The two-pixel picture is stretched to 16 columns: 0 to 7 lit, 8 to 15 unlit. Column 16 lies
    // outside the key.
    EXPECT_EQ(m_Canvas.GetPixel(0, 0), kLcdLitColor);
    EXPECT_EQ(m_Canvas.GetPixel(7, 15), kLcdLitColor);
    EXPECT_EQ(m_Canvas.GetPixel(8, 0), kLcdUnlitColor);
    EXPECT_EQ(m_Canvas.GetPixel(16, 0), kBlank);
}

TEST_F(FunckeyDrawing, MissingPictureLeavesItsAreaUndrawn)
{
    CFunckeyGE key;
    key.SetKeyCode(2);
    // Asks for files ending in _12, while SetUp() wrote the _8 ones.
    key.SetSizeIndex(1); // no 12-pixel pictures
    key.SetHand(true);
    key.Draw(m_Canvas);
    for (const std::string& row : Lit())
        EXPECT_EQ(row.find('#'), std::string::npos);
    for (const std::string& row : Unlit())
        EXPECT_EQ(row.find('#'), std::string::npos);
    // Drawing stays silent about a missing picture; compiling the same key would record a message.
    EXPECT_TRUE(m_Messages.Records().empty());
}

TEST_F(FunckeyDrawing, FocusKeyAndKeyWithoutCodeShowABlueDottedOutline)
{
    for (int code : {kFocusKeyCode, kNoKeyCode}) {
        SCOPED_TRACE(code);
        m_Canvas.Fill(kBlank);
        CFunckeyGE key;
        key.SetKeyCode(code);
        // Doubled in the view, this is (2, 2) to (14, 10). The key without a code becomes 8 x 8 at
        // the same corner, so its view ends at (18, 18).
        key.SetRect({1, 1, 7, 5}); // the focus key's own size; a code-0 key is resized
        if (code == kNoKeyCode)
            key.SetSizeIndex(0);
        key.Draw(m_Canvas);
        // COLORREF keeps blue in its high byte, so this is pure blue.
        const std::vector<std::string> blue = RasterText(m_Canvas, 0xFF0000);
        int dots = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                if (blue[y][x] != '#') {
                    // Whatever is not blue has to be background still: the outline has no fill,
                    // and its gaps are left undrawn.
                    EXPECT_EQ(m_Canvas.GetPixel(x, y), kBlank) << x << "," << y;
                    continue;
                }
                ++dots;
                const CRect view = key.GetViewRect();
                // The dots may lie on the right and bottom coordinates of the view, one pixel
                // further than a fill of that rectangle would reach.
                EXPECT_TRUE(x == view.left || x == view.right || y == view.top || y == view.bottom)
                    << x << "," << y;
            }
        EXPECT_GT(dots, 4);
        // Dotted: three dots, then a gap.
        EXPECT_NE(blue[2][4], blue[2][5]);
    }
}

// --- The shipped pictures --------------------------------------------------------

std::string SourceDir()
{
    return std::getenv("KQ_SOURCE_DIR");
}

// Every key of the shipped panel models has its pictures in every state and
// size, each as large as the key, and so has the hand.
TEST(FunckeyPictures, ShippedModelsHaveEveryPicture)
{
    // No fixture here, so the test sets up its own editor context, message sink and program
    // folder; the folder is the source tree.
    CEditorContext context;
    RecordingMessageSink messages;
    ScopedMessageSink sink(messages);
    ScopedProgramFolder home(SourceDir());
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/lib/hardware")) {
        if (entry.path().extension() != ".CFG")
            continue;
        CHardwareInfo info;
        ASSERT_TRUE(info.LoadFromFile(CString::FromUtf8(entry.path().string())));
        ++models;
        for (const HardwareKeyEntry& key : info.m_Keys) {
            // These two codes are drawn as an outline and have no picture files.
            if (key.m_nId == kNoKeyCode || key.m_nId == kFocusKeyCode)
                continue;
            // The states are normal, reversed and hidden. With the sizes, that makes three times
            // kFunckeySizeCount files for one key.
            for (int state = 0; state < 3; ++state)
                for (int index = 0; index < kFunckeySizeCount; ++index) {
                    const int side = FunckeyPixelSize(index);
                    uint16_t width = 0, height = 0;
                    int size = 0;
                    CByteArray rows;
                    const CString path = FunckeyComponentPath(FunckeyImageName(key.m_nId, state, side));
                    ASSERT_TRUE(LoadSingleColorBitmap(path, width, height, size, rows))
                        << path.ToUtf8();
                    EXPECT_EQ(width, side);
                    EXPECT_EQ(height, side);
                }
        }
    }
    // Keeps the test from passing on a folder where no model was found. Adding a model means
    // raising this number.
    EXPECT_EQ(models, 2);
    // The hand is checked in two states, normal and reversed.
    for (int state = 0; state < 2; ++state)
        for (int index = 0; index < kFunckeySizeCount; ++index) {
            const int side = FunckeyPixelSize(index);
            uint16_t width = 0, height = 0;
            int size = 0;
            CByteArray rows;
            ASSERT_TRUE(LoadSingleColorBitmap(FunckeyComponentPath(HandImageName(state, side)), width,
                                                             height, size, rows));
            EXPECT_EQ(width, side);
            EXPECT_EQ(height, side);
        }
    EXPECT_TRUE(messages.Records().empty());
}

// Draws the shipped keys on a panel-sized canvas and writes it enlarged to
// KQ_BUILD_DIR/function_keys.png for a person to look at: a row per size
// with every key, then reversed and hidden keys, hand keys and focus keys.
TEST(FunckeyPictures, PanelPictureForAPerson)
{
    CEditorContext context;
    GetEditorState().g_bShowElementLabels = 0;
    ScopedProgramFolder home(SourceDir());
    // Room for 19 keys of the largest size, 32 pixels plus a gap of 2, and a margin of 4. The five
    // rows end at 2 + 92 + 5 * 3 = 109, and the last row of up to 32 pixels still fits into the
    // height of 150.
    constexpr int kWidth = 19 * 34 + 4;
    constexpr int kHeight = 150;
    CMemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(2 * kWidth, 2 * kHeight));
    canvas.Fill(0xE0E0E0);
    int top = 2;
    const auto place = [&canvas](CFunckeyGE& key, int left, int y) {
        // The move has to be the last change to a key. Setting its size or hand afterwards would
        // push it back inside the 192 x 64 display, and this sheet is far larger.
        key.MoveTo({left, y});
        const CRect view = key.GetViewRect();
        canvas.FillRect(view, kLcdUnlitColor); // the LCD behind the key
        key.Draw(canvas);
    };
    for (int index = 0; index < kFunckeySizeCount; ++index) {
        const int side = FunckeyPixelSize(index);
        for (int code = 1; code <= 19; ++code) {
            CFunckeyGE key;
            key.SetKeyCode(code);
            key.SetSizeIndex(index);
            place(key, 2 + (code - 1) * (side + 2), top);
        }
        top += side + 3;
    }
    int left = 2;
    for (int index = 0; index < kFunckeySizeCount; ++index) {
        for (int variant = 0; variant < 4; ++variant) {
            // Variant 0 is a plain key 7, 1 is reversed, 2 hidden, and 3 reversed with a hand. For
            // side s they take 5 * s + 8 pixels, so after the five sizes left is 502 and the two
            // outlined keys still fit to the right.
            CFunckeyGE key;
            key.SetKeyCode(variant == 0 ? 7 : 1);
            key.SetSizeIndex(index);
            key.SetReverse(variant == 1 || variant == 3);
            key.SetHidden(variant == 2);
            key.SetHand(variant >= 3);
            place(key, left, top);
            left += key.GetWidth() + 2;
        }
    }
    CFunckeyGE focus;
    focus.SetKeyCode(kFocusKeyCode);
    // Sized by hand, since a size index has no effect on the focus key.
    focus.SetRect({left + 2, top, left + 42, top + 14});
    focus.Draw(canvas);
    CFunckeyGE none;
    none.SetKeyCode(kNoKeyCode);
    none.SetSizeIndex(4);
    none.MoveTo({left + 48, top});
    none.Draw(canvas);

    // The shipped pictures were found: both LCD colours appear on the keys.
    bool lit = false;
    // Blue comes from the dotted outlines of the last two keys and needs no file. The lit colour
    // is the one that proves pictures were loaded, as place() itself fills with the unlit colour.
    bool blue = false;
    for (COLORREF pixel : canvas.Pixels()) {
        lit = lit || pixel == kLcdLitColor;
        blue = blue || pixel == 0xFF0000;
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(blue);

    RgbImage picture(canvas.Width(), canvas.Height());
    // The mask leaves the 24 colour bits and drops the top byte before the pixel goes into the
    // picture.
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            picture.Set(x, y, ColorRefToRgb32(canvas.GetPixel(x, y)) & 0xFFFFFF);
    CString error;
    ASSERT_TRUE(WritePng(CString::FromUtf8(std::getenv("KQ_BUILD_DIR")) + u"/function_keys.png", picture, error))
        << error.ToUtf8();
}

} // namespace
