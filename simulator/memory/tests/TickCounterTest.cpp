/*
 * Checks a counter that keeps one stamp per slot: Elapsed compares the count with the slot's stamp
 * and moves the stamp only when it answers true. The counter belongs to the current runtime, so a
 * CRuntime must exist before GetTickCounter is called.
 */
#include "Runtime.h"
#include "TickCounter.h"

#include <gtest/gtest.h>

TEST(TickCounterTest, ElapsedRestampsOnlyWhenDue)
{
    CRuntime runtime;
    CTickCounter& ticks = GetTickCounter();
    EXPECT_FALSE(ticks.Elapsed(CTickCounter::kSlotClock, 10));
    for (int i = 0; i < 9; ++i)
        ticks.Tick();
    EXPECT_FALSE(ticks.Elapsed(CTickCounter::kSlotClock, 10));
    ticks.Tick();
    // The tenth tick makes the distance 10 - 0 reach the limit; the stamp becomes 10, so the
    // repeated call below sees a distance of 0.
    EXPECT_TRUE(ticks.Elapsed(CTickCounter::kSlotClock, 10));
    EXPECT_EQ(ticks.GetStamp(CTickCounter::kSlotClock), 10u);
    EXPECT_FALSE(ticks.Elapsed(CTickCounter::kSlotClock, 10));
    // Slots are independent.
    EXPECT_TRUE(ticks.Elapsed(CTickCounter::kSlotStatusBlink, 4));
    EXPECT_EQ(ticks.GetStamp(CTickCounter::kSlotStatusBlink), 10u);
    // n = 0 just restamps.
    ticks.Tick();
    EXPECT_TRUE(ticks.Elapsed(CTickCounter::kSlotClock, 0));
    EXPECT_EQ(ticks.GetStamp(CTickCounter::kSlotClock), 11u);
    // No such slot.
    EXPECT_FALSE(ticks.Elapsed(5, 0));
    EXPECT_FALSE(ticks.Elapsed(-1, 0));
    EXPECT_EQ(ticks.GetStamp(5), 0u);
}

TEST(TickCounterTest, EachRuntimeCountsFromZero)
{
    CRuntime first;
    GetTickCounter().Tick();
    {
        CRuntime second;
        EXPECT_EQ(GetTickCounter().GetCount(), 0u);
    }
    EXPECT_EQ(GetTickCounter().GetCount(), 1u);
}
