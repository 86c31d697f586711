/*
 * Lists the active alarms from a shared alarm source, one under another, starting at a scroll
 * position kept here. Refresh keeps that position inside the list when the source reports a
 * change, and OnScroll moves it one line at a time. DrawContent asks the source for each alarm,
 * has BuildPrefix write the number, date and time as text, converts this with ToStampIndex to
 * glyph numbers and draws it before the alarm's text. The source may be absent, which counts as an
 * empty list.
 */
#include "EventListWidget.h"

#include "GlyphString.h"
#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Surface.h"
#include "WidgetSources.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kNoGlyph = 255;

std::string Number(const char* format, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

bool CEventListWidget::Load(uint32_t offset)
{
    m_nFlags = 0;
    m_cSeparator = 0;
    m_nScroll = 0;
    if (!CWidget::Load(offset))
        return false;
    uint8_t words[8];
    if (GetProjectImage().ReadRecord(words, sizeof words) == 0)
        return false;
    m_nFlags = LoadU32(words);
    m_cSeparator = static_cast<char>(words[4]);
    return true;
}

// A negative count also becomes 0, so callers can subtract 1 and compare without further checks.
int CEventListWidget::GetActiveCount() const
{
    const IAlarmLines* lines = GetWidgetSources().GetAlarmLines();
    return lines ? std::max(lines->GetActiveCount(), 0) : 0;
}

bool CEventListWidget::Refresh()
{
    const IAlarmLines* lines = GetWidgetSources().GetAlarmLines();
    // If 10 alarms shrink to 4 while the position is 7, it becomes 3.
    if (lines && lines->HasChanged()) {
        // An empty list keeps the position at 0, not at -1.
        m_nScroll = std::clamp(m_nScroll, 0, std::max(GetActiveCount() - 1, 0));
        Invalidate();
    }
    return CWidget::Refresh();
}

int CEventListWidget::OnScroll(int direction)
{
    // The last alarm may become the top line but no further: with 5 alarms the position stops at
    // 4, and an empty list does not move.
    if (direction == 2 && m_nScroll < GetActiveCount() - 1) {
        ++m_nScroll;
        Invalidate();
        return 1;
    }
    if (direction == 3 && m_nScroll > 0) {
        --m_nScroll;
        Invalidate();
        return 1;
    }
    return 0;
}

// Flags 0x2900 (numbering, date form 4, time form 2) with separator '-', number 2 and a stamp of 5
// March 09:07 give "3 03-05 09:07 ". Each part ends in a blank, and a form outside the known ones
// adds nothing.
std::string CEventListWidget::BuildPrefix(uint32_t flags, char separator, int number, const AlarmStamp& stamp)
{
    std::string prefix;
    if (flags & kNumbered)
        prefix += Number("%d ", number + 1);
    const int dateForm = static_cast<int>((flags >> 9) & 7);
    if (dateForm >= 1 && dateForm <= 4) {
        const std::string year = (flags & kFourDigitYear) ? Number("%04d", stamp.Year())
                                                          : Number("%02d", stamp.Year() % 100);
        const char* dayFormat = (flags & kNoLeadingZero) ? "%d" : "%02d";
        const std::string month = Number(dayFormat, stamp.Month());
        const std::string day = Number(dayFormat, stamp.Day());
        const std::string* parts[3] = {};
        switch (dateForm) {
        case 1:
            parts[0] = &day, parts[1] = &month, parts[2] = &year;
            break;
        case 2:
            parts[0] = &month, parts[1] = &day, parts[2] = &year;
            break;
        case 3:
            parts[0] = &year, parts[1] = &month, parts[2] = &day;
            break;
        default:
            // The third part stays null, which drops the year and its separator.
            parts[0] = &month, parts[1] = &day;
            break;
        }
        prefix += *parts[0];
        prefix += separator;
        prefix += *parts[1];
        if (parts[2]) {
            prefix += separator;
            prefix += *parts[2];
        }
        prefix += ' ';
    }
    const int timeForm = static_cast<int>((flags >> 12) & 7);
    char time[16];
    if (timeForm == 1) {
        std::snprintf(time, sizeof time, "%02d:%02d:%02d ", stamp.Hour(), stamp.Minute(), stamp.Second());
        prefix += time;
    } else if (timeForm == 2) {
        std::snprintf(time, sizeof time, "%02d:%02d ", stamp.Hour(), stamp.Minute());
        prefix += time;
    }
    return prefix;
}

// Glyph numbers are one above the position in kStampChars: "12:05 " becomes 2, 3, 11, 1, 6, 15.
// The result has one byte for each prefix character.
std::string CEventListWidget::ToStampIndex(const std::string& prefix)
{
    const std::string_view chars(kStampChars);
    std::string index;
    for (const char c : prefix) {
        const size_t at = c == '\0' ? std::string_view::npos : chars.find(c);
        index += static_cast<char>(at == std::string_view::npos ? kNoGlyph : static_cast<int>(at) + 1);
    }
    return index;
}

void CEventListWidget::DrawContent(CSurface& surface)
{
    const IAlarmLines* lines = GetWidgetSources().GetAlarmLines();
    const int count = GetActiveCount();
    if (!lines || count == 0) {
        surface.DrawText(kNoAlarm, {0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1}, false);
        return;
    }
    const std::unique_ptr<CGlyphString> stampGlyphs = ::GetGlyphString(lines->GetStampTextOffset());
    const int stampWidth = stampGlyphs ? stampGlyphs->GetSize().cx : 0;
    int y = 0;
    for (int n = m_nScroll; n < count && y < surface.GetHeight(); ++n) {
        uint32_t textOffset = 0;
        AlarmStamp stamp;
        if (!lines->GetActive(n, textOffset, stamp))
            break;
        const std::string prefix = BuildPrefix(m_nFlags, m_cSeparator, n, stamp);
        if (stampGlyphs)
            stampGlyphs->Draw(surface, {0, y}, false, ToStampIndex(prefix));
        const std::unique_ptr<CGlyphString> text = ::GetGlyphString(textOffset);
        if (!text)
            continue;
        // The text starts after one glyph width per prefix character, so a 6-character prefix at
        // width 8 puts it at x 48; without stamp glyphs the width is 0 and it starts at the left
        // edge.
        text->Draw(surface, {stampWidth * static_cast<int>(prefix.size()), y}, false);
        y += text->GetSize().cy;
    }
}
