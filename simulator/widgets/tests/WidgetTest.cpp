/*
 * Builds small panel images in memory, starts them and checks what the widgets draw and hold. Each
 * test fills a Builder, hands it to Start and calls Pass to bring the screen up to date; then it
 * counts lit pixels or asks GetWidget for the object behind an element. Panel registers are set
 * directly, whereas port data arrive only after PumpPorts and a further Pass. The last test draws
 * nothing and checks only the access rule.
 */
#include "DisplayTestRuntime.h"

#include "PanelMemory.h"
#include "PictureWidget.h"
#include "Screen.h"
#include "StaticTextWidget.h"
#include "WidgetCache.h"

using namespace displaytest;
using screentest::Block;
using screentest::Builder;
using screentest::Element;
using screentest::Register;

namespace {

// Records every picture and text the tests draw: glyph "A" is a 3 x 2
// block, glyph "B" a 2 x 2 one with only its top-left pixel; bitmaps of
// 4 x 3 pixels with 1, 2 or 3 lit rows.
struct Records {
    uint32_t glyphA, glyphB, textAB;
    uint32_t textTable;
    // Entry n lights n + 1 rows of four pixels, so a count of 4, 8 or 12 tells which entry was
    // drawn.
    uint32_t bitmapTable; // three entries
};

// The order matters: a text is built from the values AddGlyph returned, and a table from those of
// its texts or bitmaps. The two glyphs of the text light 6 + 1 = 7 pixels.
Records AddRecords(Builder& builder)
{
    Records r{};
    r.glyphA = builder.AddGlyph(3, 2, {0x07, 0x07});
    r.glyphB = builder.AddGlyph(2, 2, {0x01, 0x00});
    r.textAB = builder.AddText({r.glyphA, r.glyphB});
    r.textTable = builder.AddTable({r.textAB});
    const uint32_t one = builder.AddBitmap(4, 3, {0x0F, 0x00, 0x00});
    const uint32_t two = builder.AddBitmap(4, 3, {0x0F, 0x0F, 0x00});
    const uint32_t three = builder.AddBitmap(4, 3, {0x0F, 0x0F, 0x0F});
    r.bitmapTable = builder.AddTable({one, two, three});
    return r;
}

// Corners are inclusive, so left + 3 and top + 2 span exactly the 4 x 3 pixels of a bitmap.
Element BoundPicture(uint8_t left, uint8_t top, uint32_t bitmaps, const Register& reg, int count = -1)
{
    return {7, Block(left, top, static_cast<uint8_t>(left + 3), static_cast<uint8_t>(top + 2), {reg}, 1, bitmaps,
                     0, {}, count)};
}

} // namespace

TEST_F(DisplayTest, StaticTextAndPictureDrawTheirEntries)
{
    Builder builder;
    const Records r = AddRecords(builder);
    builder.AddScreen(1, {{2, screentest::StaticText(10, 20, 29, 29, r.textTable)},
                          {2, screentest::StaticText(40, 20, 49, 29, r.textTable, true)},
                          {7, screentest::Picture(60, 20, 63, 22, r.bitmapTable)}});
    Start(builder);
    Pass();
    // "AB": A at 10..12, B's single pixel at 13.
    EXPECT_EQ(LitCount({10, 20, 29, 29}), 7);
    EXPECT_TRUE(Lit(12, 21));
    EXPECT_TRUE(Lit(13, 20));
    EXPECT_FALSE(Lit(14, 20));
    // The inverted text: its glyph cells inverted, the rest of the element unlit.
    EXPECT_EQ(LitCount({40, 20, 44, 21}), 10 - 7);
    // The glyph cells cover 3 x 2 + 2 x 2 = 10 pixels, which leaves 3 lit once the 7 are inverted.
    // Rows 22 to 29 lie below those cells and must stay dark.
    EXPECT_EQ(LitCount({40, 22, 49, 29}), 0);
    // The picture shows entry 0: one lit row.
    EXPECT_EQ(LitCount({60, 20, 63, 22}), 4);

    // Shared kinds are not cached; they keep one object each.
    EXPECT_EQ(GetWidgetCache().Count(), 0u);
    CWidget* shared = GetWidgetKinds().GetShared(2);
    ASSERT_NE(shared, nullptr);
    // The pass visited the second text last, so the shared object still carries that element's
    // offset as its key.
    EXPECT_EQ(shared->GetKey(), static_cast<int32_t>(GetActiveScreen().GetElementAt(1)->GetOffset()));
    EXPECT_TRUE(shared->HasFlag(CVisual::kInvertText)); // read from the last block visited
    // Asking for the first text loads its block into the same object. From here on `shared`
    // describes element 0, so a pointer to a shared kind is good only until the next element of
    // that kind is looked up.
    CWidget* first = GetWidget(GetActiveScreen(), *GetActiveScreen().GetElementAt(0));
    EXPECT_EQ(first, shared);
    EXPECT_FALSE(shared->HasFlag(CVisual::kInvertText)); // nothing carried over from the other text
}

TEST_F(DisplayTest, APictureShowsTheEntryOfItsValue)
{
    Builder builder;
    const Records r = AddRecords(builder);
    Register lw0; // LW0
    builder.AddScreen(1, {BoundPicture(0, 0, r.bitmapTable, lw0)});
    Start(builder);
    GetPanelMemory().SetRegister(0, 2);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 3, 2}), 12); // entry 2: three rows
    EXPECT_EQ(GetWidgetCache().Count(), 1u); // bound: an object of its own

    // The picture drawn for value 2 must also be cleared here, not just left undrawn.
    GetPanelMemory().SetRegister(0, 5); // beyond the table: nothing
    Pass();
    EXPECT_EQ(LitCount({0, 0, 3, 2}), 0);
    GetPanelMemory().SetRegister(0, 1);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 3, 2}), 8);
}

// The block has mask 1 but a count of 3, so the widget takes no binding and the picture falls back
// to entry 0, one row of 4 pixels.
TEST_F(DisplayTest, ABindingCountOtherThanOneOrTwoMeansNoBindings)
{
    Builder builder;
    const Records r = AddRecords(builder);
    builder.AddScreen(1, {{7, Block(0, 0, 3, 2, {}, 1, r.bitmapTable, 0, {}, 3)}});
    Start(builder);
    Pass();
    CWidget* widget = GetWidget(GetActiveScreen(), *GetActiveScreen().GetElementAt(0));
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->HasBindings());
    EXPECT_EQ(widget->GetTableOffset(0), r.bitmapTable); // the table mask follows the binding word
    EXPECT_EQ(widget->GetTableOffset(3), r.bitmapTable); // index modulo 3
    EXPECT_EQ(widget->GetTableOffset(2), 0u);
    EXPECT_EQ(LitCount({0, 0, 3, 2}), 4);
}

// The mask says which slots exist, and records are handed out to those slots from the first record
// on. Mask 2 with two records puts address 3 into slot 1 and leaves 9 unused; mask 3 with one
// record fills slot 0 and leaves slot 1 null.
TEST_F(DisplayTest, BindingsFillThePresentSlotsInOrder)
{
    Builder builder;
    Register a;
    a.address = 3;
    Register b;
    b.address = 9;
    builder.AddScreen(1, {{kTestKind, Block(0, 0, 3, 3, {a, b}, 2, 0, 0, {}, 2)},
                          {kTestKind, Block(8, 0, 11, 3, {a}, 3, 0, 0, {}, 1)}});
    Start(builder);
    Pass();
    CActiveScreen& screen = GetActiveScreen();
    CWidget* onlySlot1 = GetWidget(screen, *screen.GetElementAt(0));
    ASSERT_TRUE(onlySlot1 && onlySlot1->HasBindings());
    EXPECT_EQ(onlySlot1->GetBinding(0), nullptr);
    ASSERT_NE(onlySlot1->GetBinding(1), nullptr);
    EXPECT_EQ(onlySlot1->GetBinding(1)->GetAddress().GetAddress(), 3u); // the first record
    // The state value comes back as -1 because slot 0 is empty, even though slot 1 is bound.
    EXPECT_EQ(onlySlot1->GetStateValue(), -1);
    EXPECT_TRUE(onlySlot1->HasValidData()); // nothing shown to wait for

    CWidget* oneRecord = GetWidget(screen, *screen.GetElementAt(1));
    ASSERT_TRUE(oneRecord && oneRecord->GetBinding(0));
    EXPECT_EQ(oneRecord->GetBinding(1), nullptr);
}

// A damaged record naming 65,535 registers of 15 bytes (about 1 MB) costs a
// poll only what the element shows: one register.
TEST_F(DisplayTest, ARequestIsNeverLargerThanItsElementUses)
{
    Builder builder;
    builder.AddPorts({0});
    Register huge;
    huge.port = 0;
    huge.station = 3;
    huge.regId = 1;
    huge.type = 0xFF;
    huge.count = 65535;
    huge.address = 40;
    Register words = huge;
    words.type = 2;
    words.address = 200;
    builder.AddScreen(1, {{kTestKind, Block(0, 0, 7, 7, {huge}, 1, 0, 0, {})},
                          {kTestKind, Block(8, 0, 15, 7, {words}, 1, 0, 0, {})}});
    Start(builder);
    Pass();
    CActiveScreen& screen = GetActiveScreen();
    CWidget* first = GetWidget(screen, *screen.GetElementAt(0));
    CWidget* second = GetWidget(screen, *screen.GetElementAt(1));
    ASSERT_TRUE(first && first->GetBinding(0) && second && second->GetBinding(0));
    // The count is cut from 65535 to what the element uses: one register of 15 bytes for type
    // 0xFF, two registers of 2 bytes each for type 2.
    EXPECT_EQ(first->GetBinding(0)->GetAddress().GetCount(), 1);
    EXPECT_EQ(first->GetBinding(0)->GetByteLength(), 15u);
    EXPECT_EQ(second->GetBinding(0)->GetAddress().GetCount(), 2);
    EXPECT_EQ(second->GetBinding(0)->GetByteLength(), 4u);
    for (const RequestKey& key : GetCommPort(0).GetBlockKeys())
        EXPECT_LE(key.length, 2u);

    // The port has to answer first; the Pass after it then finds the data in place.
    PumpPorts(8);
    Pass();
    EXPECT_TRUE(first->HasValidData());
    EXPECT_TRUE(second->HasValidData());
}

TEST_F(DisplayTest, AnUnansweredElementIsDrawnOnlyAfterItsDataArrive)
{
    Builder builder;
    builder.AddPorts({0});
    Register plc;
    plc.port = 0;
    plc.station = 3;
    plc.regId = 1;
    plc.address = 40;
    builder.AddScreen(1, {{kTestKind, Block(0, 0, 7, 7, {plc}, 1, 0, 0, {})}});
    Start(builder);
    Pass();
    CWidget* widget = GetWidget(GetActiveScreen(), *GetActiveScreen().GetElementAt(0));
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->HasValidData());
    EXPECT_EQ(LitCount({0, 0, 7, 7}), 0);
    EXPECT_EQ(GetCommPort(0).GetBlockCount(), 1u); // its request is polled
    // A second pass without pumping the port shows that time alone does not make the element
    // appear.
    Pass();
    EXPECT_EQ(LitCount({0, 0, 7, 7}), 0);

    PumpPorts(8); // the port reads the block
    Pass();
    EXPECT_TRUE(widget->HasValidData());
    EXPECT_EQ(widget->GetStateValue(), 0);
    EXPECT_EQ(LitCount({0, 0, 7, 7}), 64);
}

// With filling off the elements draw no lit pixels, so the 64 counted are the 8 x 8 area of the
// focused one, inverted. The list {1} names the element that takes the focus, MoveFocus(1) lands
// on it, and MoveFocus(0) leaves nothing focused.
TEST_F(DisplayTest, TheFocusedElementIsInvertedInModeZero)
{
    Builder builder(1u << 6); // focus mode 0
    builder.AddScreen(1, {TestElement(0, 0, 7, 7), TestElement(10, 0, 17, 7)}, {1});
    CTestWidget::bFill = false;
    Start(builder);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 17, 7}), 0);
    GetActiveScreen().MoveFocus(1);
    Pass();
    EXPECT_EQ(LitCount({10, 0, 17, 7}), 64);
    EXPECT_EQ(LitCount({0, 0, 7, 7}), 0);
    GetActiveScreen().MoveFocus(0);
    Pass();
    EXPECT_EQ(LitCount({0, 0, 17, 7}), 0);
}

TEST_F(DisplayTest, TheFocusFrameFlashesEverySixTicksInModeOne)
{
    Builder builder((1u << 6) | (1u << 4)); // focus mode 1
    builder.AddScreen(1, {TestElement(10, 10, 17, 17)}, {0});
    CTestWidget::bFill = false;
    Start(builder);
    Pass();
    GetActiveScreen().MoveFocus(1);
    std::vector<bool> frame;
    for (int tick = 0; tick < 24; ++tick) {
        Pass();
        frame.push_back(Lit(10, 10));
        // Opposite corners must agree in each tick, so the frame appears and vanishes as a whole.
        EXPECT_EQ(Lit(10, 10), Lit(17, 17));
        EXPECT_FALSE(Lit(12, 12)); // a frame one pixel wide
    }
    // The phase changes exactly every six ticks.
    int changes = 0;
    for (size_t i = 1; i < frame.size(); ++i)
        changes += frame[i] != frame[i - 1];
    // Among 24 samples, a change every six ticks gives four changes only when the first comes at
    // index 1 to 5; at index 6 there would be three. An extra Pass before the loop could therefore
    // alter this count.
    EXPECT_EQ(changes, 4) << ::testing::PrintToString(frame);
    // This check alone would also accept a flash every two ticks, since three changes in six ticks
    // invert the state too. The count above rules that out, as it would then be 11 or 12.
    for (size_t i = 6; i < frame.size(); ++i)
        EXPECT_NE(frame[i], frame[i - 6]);
}

TEST_F(DisplayTest, AccessRecordsCompareTheUserLevel)
{
    Builder builder;
    Start(builder);
    // Read as a little-endian word, byte 1 holds bits 8 to 15, so 3 << 2 there puts 3 into bits 10
    // to 15 and leaves bit 8 clear.
    const uint8_t level3[4] = {1, 3 << 2, 0, 0}; // level 3 in bits 10-15
    const uint8_t refused[4] = {1, 1, 0, 0}; // bit 8
    // Without a record there is no restriction.
    EXPECT_TRUE(IsAccessAllowed(nullptr));
    EXPECT_FALSE(IsAccessAllowed(level3));
    GetDisplayManager().SetUserLevel(3);
    EXPECT_TRUE(IsAccessAllowed(level3));
    GetDisplayManager().SetUserLevel(8);
    // The level bits of this record are 0, which level 8 would satisfy, so the refusal comes from
    // bit 8 alone.
    EXPECT_FALSE(IsAccessAllowed(refused));
}
