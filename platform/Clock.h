// Time as the programs see it: the wall clock, a monotonic millisecond count
// and sleeping. Code that waits or reads the time takes an IClock so tests
// run on a ManualClock without real waits.
#pragma once

#include <cstdint>

struct LocalTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 6; // 0 = Sunday
};

class IClock {
public:
    virtual ~IClock() = default;
    virtual LocalTime Now() const = 0;
    virtual uint64_t Milliseconds() const = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// The computer's clock in the local time zone.
class SystemClock : public IClock {
public:
    LocalTime Now() const override;
    uint64_t Milliseconds() const override;
    void Sleep(uint32_t milliseconds) override;
};

// A clock that moves only when told to; Sleep advances it.
class ManualClock : public IClock {
public:
    LocalTime Now() const override { return m_now; }
    uint64_t Milliseconds() const override { return m_milliseconds; }
    void Sleep(uint32_t milliseconds) override { m_milliseconds += milliseconds; }

    void SetNow(const LocalTime& now) { m_now = now; }
    void Advance(uint64_t milliseconds) { m_milliseconds += milliseconds; }

private:
    LocalTime m_now;
    uint64_t m_milliseconds = 0;
};

// The day of the week (0 = Sunday) of a Gregorian date.
int WeekdayOf(int year, int month, int day);
