// Alarm/event list (element kind 10): the active alarms, newest first,
// one line each from the scroll position on: an optional prefix (line
// number, date, time) in the time-stamp glyphs of the alarm section, then
// the alarm's own text. "No Alarm" in the built-in font while none is
// active. Payload: a record of two u32: the flags word (bit 8 numbering,
// bits 9-11 date form, bits 12-14 time form, bit 16 four-digit year, bit 17
// day and month without a leading zero) and a word whose low byte is the
// date separator.
//
// Date forms: 1 day-month-year, 2 month-day-year, 3 year-month-day, 4
// month-day; time forms: 1 hours:minutes:seconds, 2 hours:minutes.
#pragma once

#include "Widget.h"

#include <string>

struct AlarmStamp;

class CEventListWidget : public CWidget {
public:
    static constexpr uint32_t kNumbered = 1u << 8;
    static constexpr uint32_t kFourDigitYear = 1u << 16;
    static constexpr uint32_t kNoLeadingZero = 1u << 17;
    static constexpr char kNoAlarm[] = "No Alarm";
    // The characters of the time-stamp glyphs, glyph i for character i.
    static constexpr char kStampChars[] = "0123456789:.-/ ";

    bool Load(uint32_t offset) override;
    // When the active list changed: the scroll position is kept within it
    // and the element redrawn. Then the default refresh.
    bool Refresh() override;
    // 2 scrolls one line down the list, 3 one line up; returns 1 when the
    // position moved.
    int OnScroll(int direction) override;
    void DrawContent(CSurface& surface) override;

    int GetScrollPosition() const { return m_nScroll; }
    uint32_t GetFlags() const { return m_nFlags; }
    char GetSeparator() const { return m_cSeparator; }

    // The prefix of the line of list position `number` (0-based) as text.
    static std::string BuildPrefix(uint32_t flags, char separator, int number, const AlarmStamp& stamp);
    // The prefix as time-stamp glyph numbers + 1; a character without a
    // glyph becomes 255, which draws nothing.
    static std::string ToStampIndex(const std::string& prefix);

private:
    int GetActiveCount() const;

    uint32_t m_nFlags = 0;
    char m_cSeparator = 0;
    int m_nScroll = 0;
};
