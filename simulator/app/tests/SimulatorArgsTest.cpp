// The arguments as the editor passes them, and the key rectangles of the
// two built-in models.
#include "SimulatorArgs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// An empty list must yield a complete record, so these values are what the program runs with when
// it is started bare.
TEST(SimulatorArgs, NoArgumentsGiveModelOneDefaults)
{
    const SimulatorArgs args = ParseSimulatorArgs({});
    EXPECT_EQ(args.model, 1);
    EXPECT_EQ(args.imagePath, "hmi.bin");
    EXPECT_EQ(args.record.skinName, "jr5043.bmp");
    EXPECT_EQ(args.record.flags, SkinModel::kFlagOutline); // no wheel
    EXPECT_EQ(args.record.keys, GetKeyTable(0));
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    // The rectangle's 138 counts from the skin's bottom, and its 192 x 64 dots are drawn doubled:
    // in the 372-line window the LCD's top is at 372 - 138 - 128 = 106.
    EXPECT_EQ(args.record.lcd, (SkinRect{93, 138, 192, 64}));
}

// The id's low five bits select the model, and a result of 0 becomes 1: 33 & 31 = 1, 63 & 31 = 31,
// and 32 & 31 = 0 gives 1. Text is read as far as it is a number, so "2abc" is 2 and "abc" is 0,
// hence 1.
TEST(SimulatorArgs, ModelIdIsMaskedAndKeptWithinTheTable)
{
    struct Case {
        const char* text;
        int model;
    } cases[] = {
        {"0", 1}, {"32", 1}, {"33", 1}, {"1", 1}, {"2", 2}, {"31", 31}, {"63", 31}, {"-1", 31},
        {"  2", 2}, {"+2", 2}, {"2abc", 2}, {"abc", 1}, {"", 1}, {"99999999999", 31},
    };
    // 99999999999 leaves 31 whether it is clamped to the largest integer or cut to its low bits,
    // so that case does not tell the two apart.
    for (const Case& c : cases)
        EXPECT_EQ(ParseSimulatorArgs({c.text}).model, c.model) << '"' << c.text << '"';
}

// The id itself is valid here, but no panel is described under it.
TEST(SimulatorArgs, AModelWithoutARecordTakesModelOnes)
{
    for (const char* id : {"3", "17", "31"}) {
        const SimulatorArgs args = ParseSimulatorArgs({id});
        EXPECT_EQ(args.record, GetBuiltinModel(1)) << id;
        // Later arguments still apply on top of the borrowed record: layout 1 switches the key
        // table while its LCD nibble stays 0.
        const SimulatorArgs withLayout = ParseSimulatorArgs({id, "x.bin", "1", "jr5043e.bmp"});
        EXPECT_EQ(withLayout.record.skinName, "jr5043e.bmp");
        EXPECT_EQ(withLayout.record.keys, GetKeyTable(1));
        EXPECT_EQ(withLayout.record.lcd, GetLcdRect(0));
    }
    // The lookup reports a missing record by an empty skin name, for ids outside the table (0, 32)
    // as for a gap in it (3). The fallback to model 1 is therefore the parser's work.
    EXPECT_TRUE(GetBuiltinModel(0).skinName.empty());
    EXPECT_TRUE(GetBuiltinModel(3).skinName.empty());
    EXPECT_TRUE(GetBuiltinModel(32).skinName.empty());
}

// The low nibble picks the key table, the next one the LCD rectangle: 17 is 0x11, 240 is 0xF0 and
// 15 is 0x0F. Key nibble 1 also adds the wheel flag.
TEST(SimulatorArgs, LayoutNibblesPickTheTablesAndTheWheel)
{
    struct Case {
        const char* model;
        const char* layout;
        uint32_t flags;
        int keyTable;
    } cases[] = {
        {"1", "0", SkinModel::kFlagOutline, 0},
        {"1", "1", SkinModel::kFlagOutline | SkinModel::kFlagWheel, 1},
        // Layout 0 does not take model 2's own wheel away.
        {"2", "0", SkinModel::kFlagOutline | SkinModel::kFlagWheel, 0},
        {"2", "1", SkinModel::kFlagOutline | SkinModel::kFlagWheel, 1},
        // Nibbles that name no table count as 0.
        {"1", "2", SkinModel::kFlagOutline, 0},
        {"1", "15", SkinModel::kFlagOutline, 0},
        {"1", "17", SkinModel::kFlagOutline | SkinModel::kFlagWheel, 1}, // LCD nibble 1, key nibble 1
        {"1", "240", SkinModel::kFlagOutline, 0},
        {"1", "-1", SkinModel::kFlagOutline, 0},
        {"1", "x", SkinModel::kFlagOutline, 0},
    };
    for (const Case& c : cases) {
        const SimulatorArgs args = ParseSimulatorArgs({c.model, "panel.bin", c.layout});
        EXPECT_EQ(args.record.flags, c.flags) << c.model << ' ' << c.layout;
        EXPECT_EQ(args.record.keys, GetKeyTable(c.keyTable)) << c.model << ' ' << c.layout;
        // The same rectangle is expected in each case, LCD nibble 1 included, so a mix-up between
        // LCD tables would not show here.
        EXPECT_EQ(args.record.lcd, (SkinRect{93, 138, 192, 64})) << c.model << ' ' << c.layout;
        EXPECT_EQ(args.record.skinName, GetBuiltinModel(std::stoi(c.model)).skinName);
    }
}

TEST(SimulatorArgs, PathAndSkinAreTakenAsGiven)
{
    // The space, the trailing "~" and the capitals must survive parsing; matching a skin's name
    // regardless of case is left to the code that opens it.
    const SimulatorArgs args = ParseSimulatorArgs({"1", "/tmp/my project/demo.bin~", "0", "JR5043E.BMP"});
    EXPECT_EQ(args.imagePath, "/tmp/my project/demo.bin~");
    EXPECT_EQ(args.record.skinName, "JR5043E.BMP");
    // An empty skin argument keeps the model's skin.
    EXPECT_EQ(ParseSimulatorArgs({"2", "a.bin", "1", ""}).record.skinName, "jr5043e.bmp");
}

// The left and top edges belong to a key, while left + width and top + height are already outside:
// key 0 starts at 64 and is 92 wide, so 155 hits and 156 misses.
TEST(KeyTables, HitTestFollowsTheRectanglesEdgesIncluded)
{
    const SkinKeyTable& keys = GetKeyTable(0);
    struct Case {
        int x, y, bit;
    } cases[] = {
        {64, 300, 0},  {155, 343, 0}, {156, 300, -1}, {63, 300, -1}, {64, 344, -1}, // key 0's corners
        {168, 300, 1}, {235, 343, 1}, {236, 300, 2},                               // 1 ends where 2 starts
        {580, 300, 6}, {661, 343, 6}, {662, 343, -1},                              // enter
        {554, 79, 9},  {593, 118, 9}, {594, 118, -1},                              // keypad "1"
        {603, 226, 7}, {652, 226, 8}, {554, 226, 18}, {691, 265, 8},
        {0, 0, -1},    {-1, -1, -1},                                               // zero rectangles never match
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTestKey(keys, c.x, c.y), c.bit) << c.x << ',' << c.y;
}

// The knob has its own rectangle, number 31, covering 572 to 671 by 128 to 227, but reports bit 6
// so that the scanner sees the enter key.
TEST(KeyTables, TheKnobActsAsTheEnterKey)
{
    const SkinKeyTable& keys = GetKeyTable(1);
    EXPECT_EQ(HitTestKey(keys, 572, 128), 6);
    EXPECT_EQ(HitTestKey(keys, 671, 227), 6);
    EXPECT_EQ(HitTestKey(keys, 622, 178), 6);
    EXPECT_EQ(HitTestKey(keys, 672, 178), -1);
    EXPECT_EQ(HitTestKey(keys, 660, 250), 7); // alarm beside the knob
    EXPECT_EQ(HitTestKey(keys, 660, 90), 8);  // clear
    EXPECT_EQ(HitTestKey(keys, 554, 79), -1); // table 1 has no keypad
    EXPECT_EQ(KeyBitOfRect(31), 6);
    EXPECT_EQ(KeyBitOfRect(30), 30);
}

TEST(KeyTables, TheLowerRectangleWinsWhereTwoOverlap)
{
    // Value-initialised, so the rectangles not set below have zero size and stay out of the
    // search.
    SkinKeyTable keys{};
    keys[3] = {10, 10, 20, 20};
    keys[1] = {25, 25, 20, 20};
    keys[31] = {0, 0, 100, 100};
    // The point lies in rectangles 1, 3 and 31 at once; the lowest index decides, not the order of
    // assignment or the size.
    EXPECT_EQ(HitTestKey(keys, 26, 26), 1);
    EXPECT_EQ(HitTestKey(keys, 12, 12), 3);
    EXPECT_EQ(HitTestKey(keys, 5, 5), 6); // only the knob
    EXPECT_EQ(HitTestKey(keys, 100, 100), -1);
    // An empty (zero-size) rectangle at the point never matches.
    keys[0] = {26, 26, 0, 0};
    // Index 0 would win over 1 if a zero-size rectangle counted as holding its own corner.
    EXPECT_EQ(HitTestKey(keys, 26, 26), 1);
}

} // namespace

// Only the sign of the movement counts, and only when the model's flags include the wheel. A delta
// of 120 is one notch of a usual mouse wheel, so 360 is three notches in one message and still
// gives one step.
TEST(KeyTables, OneWheelMessageTurnsTheEncoderOneStepOrNone)
{
    const uint32_t wheel = SkinModel::kFlagOutline | SkinModel::kFlagWheel;
    const struct {
        uint32_t flags;
        int deltaY;
        int step;
    } cases[] = {
        {wheel, 120, 1},  {wheel, 1, 1},   {wheel, 360, 1}, // one step whatever the size
        {wheel, -15, -1}, {wheel, -120, -1},
        {wheel, 0, 0},                                      // no movement (touchpad gesture start/end, sideways)
        {SkinModel::kFlagOutline, 120, 0}, {SkinModel::kFlagOutline, -120, 0}, // no encoder
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelStepOf(c.flags, c.deltaY), c.step) << c.flags << " " << c.deltaY;
}
