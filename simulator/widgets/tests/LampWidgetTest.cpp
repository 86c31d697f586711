#include "KindsTestRuntime.h"

#include "LampWidget.h"
#include "PanelMemory.h"

using namespace widgettest;
using screentest::Block;
using screentest::Builder;
using screentest::Word;

namespace {

// A 4 x 3 lamp at (left, 0) bound to bit `bit` of LW0: the off picture
// has one lit row (4 pixels), the on picture three (12 pixels).
screentest::Element Lamp(Builder& builder, uint32_t flags, uint8_t left = 0, uint32_t bit = 0)
{
    const uint32_t off = builder.AddBitmap(4, 3, {0x0F, 0x00, 0x00});
    const uint32_t on = builder.AddBitmap(4, 3, {0x0F, 0x0F, 0x0F});
    return {0, Block(left, 0, static_cast<uint8_t>(left + 3), 2, {LwBit(bit)}, 1, builder.AddTable({off, on}), 0,
                     Word(flags))};
}

constexpr uint32_t kFlash = CLampWidget::kFlashing;
constexpr uint32_t kWhileOn = CLampWidget::kFlashWhileOn;
constexpr uint32_t kNegative = CLampWidget::kNegative;

uint32_t Interval(uint32_t ticks)
{
    return ticks << 16;
}

} // namespace

TEST_F(KindsTest, ALampShowsTheEntryOfItsBitAndNegativeLogicTurnsItRound)
{
    struct Case {
        uint32_t flags;
        uint32_t bit; // LW0 holds 2: bit 0 is 0, bit 1 is 1
        int lit;
        int32_t state;
    };
    const Case cases[] = {
        {0, 0, 4, 0},
        {0, 1, 12, 1},
        {kNegative, 0, 12, 1},
        {kNegative, 1, 4, 0},
    };
    Builder builder;
    std::vector<screentest::Element> lamps;
    for (size_t i = 0; i < std::size(cases); ++i)
        lamps.push_back(Lamp(builder, cases[i].flags, static_cast<uint8_t>(8 * i), cases[i].bit));
    builder.AddScreen(1, lamps);
    Start(builder);
    GetPanelMemory().SetRegister(0, 2);
    Pass();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int left = static_cast<int>(8 * i);
        EXPECT_EQ(LitCount({left, 0, left + 3, 2}), cases[i].lit) << i;
        ASSERT_NE(WidgetAt(i), nullptr);
        EXPECT_EQ(WidgetAt(i)->GetStateValue(), cases[i].state) << i;
    }
}

// Interval 5, flashing while the bit is 1: shown and hidden in turn, five
// ticks each, while the bit is 1; shown steadily once it is 0.
TEST_F(KindsTest, AFlashingLampTogglesEveryIntervalWhileItsBitHoldsAndStaysShownAfter)
{
    Builder builder;
    builder.AddScreen(1, {Lamp(builder, kFlash | kWhileOn | Interval(5))});
    Start(builder);
    GetPanelMemory().SetRegister(0, 1);
    std::vector<int> changes;
    bool shown = true;
    for (int tick = 1; tick <= 40; ++tick) {
        Pass();
        const int lit = LitCount({0, 0, 3, 2});
        ASSERT_TRUE(lit == 0 || lit == 12) << tick; // the on picture or nothing
        if ((lit != 0) != shown) {
            shown = lit != 0;
            changes.push_back(tick);
        }
    }
    ASSERT_GE(changes.size(), 6u);
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_EQ(changes[i] - changes[i - 1], 5) << i;

    // Catch it hidden, then clear the bit: it comes back and stays.
    while (LitCount({0, 0, 3, 2}) != 0)
        Pass();
    GetPanelMemory().SetRegister(0, 0);
    for (int tick = 0; tick < 20; ++tick) {
        Pass();
        EXPECT_EQ(LitCount({0, 0, 3, 2}), 4) << tick;
    }
}

TEST_F(KindsTest, ALampFlashingWhileItsBitIsZeroIsSteadyAtOne)
{
    Builder builder;
    builder.AddScreen(1, {Lamp(builder, kFlash | Interval(2))});
    Start(builder);
    GetPanelMemory().SetRegister(0, 1);
    for (int tick = 0; tick < 10; ++tick) {
        Pass();
        EXPECT_EQ(LitCount({0, 0, 3, 2}), 12) << tick;
    }
    GetPanelMemory().SetRegister(0, 0);
    int hidden = 0;
    for (int tick = 0; tick < 10; ++tick) {
        Pass();
        hidden += LitCount({0, 0, 3, 2}) == 0;
    }
    EXPECT_GE(hidden, 4);
    EXPECT_LE(hidden, 6);
}
