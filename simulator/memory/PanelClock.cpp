/*
 * Turns calendar times into a plain count of seconds and back, and builds the panel's clock on
 * that count. The clock stores no time of its own: Now adds the offset to the host's count, and
 * Set stores the difference between the wanted count and the host's. Carries over midnight, month
 * ends and leap days therefore fall out of the conversions.
 */
#include "PanelClock.h"

#include <utility>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back
// (H. Hinnant's civil-date algorithms).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // January and February count as the end of the year before, so a leap day is the last day of
    // its year.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
    // April, 61 for May.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 is a 29 February and gives 1459 /
    // 365 = 3; undivided by this step it would give year 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, as it indexes the table.
    return month == 2 && leap ? 29 : days[month - 1];
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    // Rounds down where C++ rounds towards zero: -1 second gives day -1, leaving 86399 seconds,
    // which is 23:59:59 on 1969-12-31.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

} // namespace

int64_t SecondsFromLocalTime(const LocalTime& time)
{
    return DaysFromCivil(time.year, time.month, time.day) * 86400 + int64_t{time.hour} * 3600 +
           int64_t{time.minute} * 60 + time.second;
}

LocalTime LocalTimeFromSeconds(int64_t seconds)
{
    const int64_t days = FloorDiv(seconds, 86400);
    const int64_t rest = seconds - days * 86400;
    LocalTime time;
    CivilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest / 60 % 60);
    time.second = static_cast<int>(rest % 60);
    time.weekday = WeekdayOf(time.year, time.month, time.day);
    return time;
}

bool IsValidLocalTime(const LocalTime& time)
{
    if (time.year < 1601 || time.year > 30827 || time.month < 1 || time.month > 12)
        return false;
    // The month has been checked by now, which DaysInMonth relies on.
    if (time.day < 1 || time.day > DaysInMonth(time.year, time.month))
        return false;
    return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 && time.second >= 0 &&
           time.second <= 59;
}

CPanelClock::CPanelClock() : m_pHost(std::make_shared<SystemClock>()) {}

void CPanelClock::SetHostClock(std::shared_ptr<IClock> clock)
{
    // A null clock is ignored, so m_pHost can always be dereferenced.
    if (clock)
        m_pHost = std::move(clock);
}

LocalTime CPanelClock::Now() const
{
    return LocalTimeFromSeconds(SecondsFromLocalTime(m_pHost->Now()) + m_nOffset);
}

bool CPanelClock::Set(const LocalTime& time)
{
    if (!IsValidLocalTime(time))
        return false;
    // With the host at 10:00:00, setting 12:30:00 gives an offset of 9000; five host seconds later
    // Now gives 12:30:05.
    m_nOffset = SecondsFromLocalTime(time) - SecondsFromLocalTime(m_pHost->Now());
    return true;
}
