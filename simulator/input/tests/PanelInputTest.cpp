// The window's key-state word and wheel counter as the key scanner sees
// them: every change recorded in order, with the event it makes.
#include "PanelInput.h"
#include "Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Change = CPanelInput::KeyChange;

std::vector<Change> TakeAll(CPanelInput& input)
{
    std::vector<Change> changes;
    Change change;
    while (input.TakeKeyChange(change))
        changes.push_back(change);
    return changes;
}

void ExpectChange(const Change& change, uint32_t word, int kind, int code)
{
    EXPECT_EQ(change.word, word);
    EXPECT_EQ(change.kind, kind);
    EXPECT_EQ(change.code, code);
}

TEST(PanelInput, AClickBetweenTwoPassesGivesPressThenRelease)
{
    CRuntime runtime;
    CPanelInput& input = GetPanelInput();
    input.SetKeyState(0x40); // enter: bit 6, code 7
    input.SetKeyState(0);
    EXPECT_EQ(input.GetKeyState(), 0u);
    const std::vector<Change> changes = TakeAll(input);
    ASSERT_EQ(changes.size(), 2u);
    ExpectChange(changes[0], 0x40, CPanelInput::kPress, 7);
    ExpectChange(changes[1], 0, CPanelInput::kRelease, 7);
    Change none;
    EXPECT_FALSE(input.TakeKeyChange(none));
}

TEST(PanelInput, EventsFollowTheLowestChangedBit)
{
    CRuntime runtime;
    CPanelInput& input = GetPanelInput();
    input.SetKeyState(0x01);       // code 1 pressed
    input.SetKeyState(0x01);       // no change: nothing recorded
    input.SetKeyState(0x01 | 0x8); // code 4 added
    input.SetKeyState(0x8 | 0x4);  // code 3 added, code 1 gone: a press of 3
    input.SetKeyState(0x8);        // code 3 released
    input.SetKeyState(0x80000000); // code 32 added, code 4 gone: a press of 32
    const std::vector<Change> changes = TakeAll(input);
    ASSERT_EQ(changes.size(), 5u);
    ExpectChange(changes[0], 0x01, CPanelInput::kPress, 1);
    ExpectChange(changes[1], 0x09, CPanelInput::kPress, 4);
    ExpectChange(changes[2], 0x0C, CPanelInput::kPress, 3);
    ExpectChange(changes[3], 0x08, CPanelInput::kRelease, 3);
    ExpectChange(changes[4], 0x80000000, CPanelInput::kPress, 32);
}

TEST(PanelInput, AFullRecordDropsTheOldestAndKeepsTheNewest)
{
    CRuntime runtime;
    CPanelInput& input = GetPanelInput();
    const size_t clicks = CPanelInput::kMaxChanges; // twice as many changes as kept
    for (size_t i = 0; i < clicks; ++i) {
        input.SetKeyState(0x2);
        input.SetKeyState(0);
    }
    EXPECT_EQ(input.GetPendingChangeCount(), CPanelInput::kMaxChanges);
    const std::vector<Change> changes = TakeAll(input);
    ASSERT_EQ(changes.size(), CPanelInput::kMaxChanges);
    ExpectChange(changes.front(), 0x2, CPanelInput::kPress, 2);
    ExpectChange(changes.back(), 0, CPanelInput::kRelease, 2); // the key ends up released
}

TEST(PanelInput, WheelCountsOneStepPerMessageAndSaturates)
{
    CRuntime runtime;
    CPanelInput& input = GetPanelInput();
    input.AddWheelStep(120);
    input.AddWheelStep(1);
    input.AddWheelStep(0); // zero counts as a step down
    input.AddWheelStep(-360);
    input.AddWheelStep(-1);
    EXPECT_EQ(input.GetWheelSteps(), -1);
    EXPECT_EQ(input.TakeWheelStep(), -1);
    EXPECT_EQ(input.TakeWheelStep(), 0);
    for (int i = 0; i < 40000; ++i)
        input.AddWheelStep(1);
    EXPECT_EQ(input.GetWheelSteps(), 32767);
    EXPECT_EQ(input.TakeWheelStep(), 1);
    EXPECT_EQ(input.GetWheelSteps(), 32766);
    for (int i = 0; i < 80000; ++i)
        input.AddWheelStep(-1);
    EXPECT_EQ(input.GetWheelSteps(), -32768);
}

TEST(PanelInput, EachRuntimeStartsWithoutKeys)
{
    {
        CRuntime first;
        GetPanelInput().SetKeyState(0x10);
        GetPanelInput().AddWheelStep(1);
    }
    CRuntime second;
    EXPECT_EQ(GetPanelInput().GetKeyState(), 0u);
    EXPECT_EQ(GetPanelInput().GetPendingChangeCount(), 0u);
    EXPECT_EQ(GetPanelInput().GetWheelSteps(), 0);
}

} // namespace
