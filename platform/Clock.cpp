/*
 * Reads wall time in the local time zone, counts milliseconds on a steady clock that setting the
 * date cannot move, and works out weekdays by arithmetic alone.
 */
#include "Clock.h"

#include <chrono>
#include <ctime>
#include <thread>

LocalTime SystemClock::Now() const
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    LocalTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.weekday = parts.tm_wday;
    return t;
}

uint64_t SystemClock::Milliseconds() const
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int WeekdayOf(int year, int month, int day)
{
    // Sakamoto's method.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so a leap day ends its year: 2000-01-01
    // gives 1999 + 499 - 19 + 4 + 0 + 1 = 2484, and 2484 % 7 is 6, Saturday.
    if (month < 3)
        year -= 1;
    const int index = (month - 1) % 12;
    return (year + year / 4 - year / 100 + year / 400 + offsets[index < 0 ? 0 : index] + day) % 7;
}
