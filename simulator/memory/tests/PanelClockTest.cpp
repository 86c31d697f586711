#include "PanelClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

LocalTime Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    LocalTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}

void ExpectTime(const LocalTime& time, const LocalTime& expected)
{
    EXPECT_EQ(time.year, expected.year);
    EXPECT_EQ(time.month, expected.month);
    EXPECT_EQ(time.day, expected.day);
    EXPECT_EQ(time.hour, expected.hour);
    EXPECT_EQ(time.minute, expected.minute);
    EXPECT_EQ(time.second, expected.second);
}

} // namespace

TEST(PanelClockTest, SecondsCountFrom1970)
{
    EXPECT_EQ(SecondsFromLocalTime(Time(1970, 1, 1)), 0);
    EXPECT_EQ(SecondsFromLocalTime(Time(2000, 3, 1, 1, 2, 3)), 951872523);
    EXPECT_EQ(SecondsFromLocalTime(Time(1969, 12, 31, 23, 59, 59)), -1);
    ExpectTime(LocalTimeFromSeconds(-1), Time(1969, 12, 31, 23, 59, 59));
    // Leap days and the turn of a century.
    ExpectTime(LocalTimeFromSeconds(SecondsFromLocalTime(Time(2024, 2, 28, 23, 59, 59)) + 1), Time(2024, 2, 29));
    ExpectTime(LocalTimeFromSeconds(SecondsFromLocalTime(Time(2100, 2, 28, 23, 59, 59)) + 1), Time(2100, 3, 1));
    EXPECT_EQ(LocalTimeFromSeconds(SecondsFromLocalTime(Time(2030, 5, 6))).weekday, 1); // a Monday
}

TEST(PanelClockTest, OnlyRealTimesAreValid)
{
    EXPECT_TRUE(IsValidLocalTime(Time(2024, 2, 29, 23, 59, 59)));
    EXPECT_TRUE(IsValidLocalTime(Time(1900, 1, 1)));
    EXPECT_FALSE(IsValidLocalTime(Time(2023, 2, 29)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 0, 1)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 13, 1)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 4, 31)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 1, 0)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 1, 1, 24)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 1, 1, 0, 60)));
    EXPECT_FALSE(IsValidLocalTime(Time(2024, 1, 1, 0, 0, 60)));
    EXPECT_FALSE(IsValidLocalTime(Time(1600, 12, 31)));
}

TEST(PanelClockTest, SettingMovesTheOffsetAndTheHostRunsOn)
{
    auto host = std::make_shared<ManualClock>();
    host->SetNow(Time(2024, 5, 6, 7, 8, 9));
    CPanelClock clock;
    clock.SetHostClock(host);
    ExpectTime(clock.Now(), Time(2024, 5, 6, 7, 8, 9));
    EXPECT_TRUE(clock.Set(Time(2030, 1, 2, 3, 4, 5)));
    ExpectTime(clock.Now(), Time(2030, 1, 2, 3, 4, 5));
    ExpectTime(host->Now(), Time(2024, 5, 6, 7, 8, 9));
    host->SetNow(Time(2024, 5, 6, 7, 9, 14));
    ExpectTime(clock.Now(), Time(2030, 1, 2, 3, 5, 10));
    EXPECT_FALSE(clock.Set(Time(2030, 2, 30)));
    ExpectTime(clock.Now(), Time(2030, 1, 2, 3, 5, 10));
}
