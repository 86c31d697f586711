// The panel's clock: the computer's local time shifted by an offset that
// the simulator keeps. Setting the panel's time moves the offset; the
// computer's own clock is never changed.
#pragma once

#include "Clock.h"

#include <cstdint>
#include <memory>

class CPanelClock {
public:
    // Reads the computer's clock (SystemClock) until another is given.
    CPanelClock();

    // The clock the panel's time is taken from (tests give a ManualClock).
    void SetHostClock(std::shared_ptr<IClock> clock);
    IClock& GetHostClock() const { return *m_pHost; }

    // The host's time plus the offset, with its weekday.
    LocalTime Now() const;
    // Moves the offset so that Now() gives `time` at this moment. A time
    // that is not a real date and time of the years 1601 to 30827 is
    // refused: false, and nothing changes.
    bool Set(const LocalTime& time);
    int64_t GetOffsetSeconds() const { return m_nOffset; }

private:
    std::shared_ptr<IClock> m_pHost;
    int64_t m_nOffset = 0;
};

// Dates as seconds counted from 1970-01-01 00:00:00, without time zones:
// the offset is the difference of two such counts.
int64_t SecondsFromLocalTime(const LocalTime& time);
LocalTime LocalTimeFromSeconds(int64_t seconds);
// True for a real date and time (1601-30827, the range of the panel's
// former desktop clock).
bool IsValidLocalTime(const LocalTime& time);
