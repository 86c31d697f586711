// The alarm/event list: a rectangle in which the panel lists the active
// (and optionally past) alarms and events of the project's alarm table, one
// per line, each line optionally beginning with a serial number, a date and
// a time, and optionally scrolling sideways. It has no register address;
// its texts and font come from the alarm table. It is inserted covering the
// whole display and resized with mid-edge handles.
#pragma once

#include "FontEngine.h"
#include "GraphElement.h"

#include <cstdint>

class IClock;
struct LocalTime;

// Date orders of the list lines.
enum EventDateOrder {
    kDateDayMonthYear = 0,
    kDateMonthDayYear = 1,
    kDateYearMonthDay = 2,
    kDateMonthDay = 3,
};
// Time formats of the list lines.
enum EventTimeFormat { kTimeHourMinuteSecond = 0, kTimeHourMinute = 1 };

// Bits of the list's flags word (bits 0-7 hold the record length).
inline constexpr uint32_t kEventShowSerial = 1u << 8;
inline constexpr int kEventDateShift = 9; // 3 bits: 0 no date, else the order + 1
inline constexpr uint32_t kEventTimeHms = 1u << 12;
inline constexpr uint32_t kEventTimeHm = 1u << 13;
inline constexpr uint32_t kEventFourDigitYear = 1u << 16;
inline constexpr uint32_t kEventNoLeadingZero = 1u << 17;
inline constexpr uint32_t kEventShowHistory = 1u << 18;
inline constexpr uint32_t kEventMarquee = 1u << 19;

class CEventListGE : public CGraphElement {
public:
    // Serial number and hours:minutes on each line, over the whole display.
    CEventListGE();

    const char* GetClassName() const override { return "CEventListGE"; }
    // After the base part: version 2, the serial, date, date order, date
    // separator, four-digit year, no-leading-zero, time and time format
    // ints, then the history and marquee ints, the marquee step byte and
    // the marquee speed u16. Version 1 ends after the time format; the
    // rest then takes history and marquee off, step 12, speed 4.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part and every option; never the active handle.
    void CopyFrom(const CGraphElement& other) override;
    // The common part without bindings or tables, then a two-word record:
    // the flags word, the date separator character, the marquee step and
    // the marquee speed. The texts and their font go with the alarm table.
    void CompileForDspPrm(CByteArray& image) override;
    // Sample lines from the current date and time in the alarm table's font,
    // each padded with "#" to the element's width, as many as fit; the
    // handles when selected; then the name.
    void Draw(CRaster& dc) override;
    // No address to re-bind or move between ports.
    void RebindAddress() override {}
    void SwapPort(int, int) override {}
    // The mid-edge handle under the point (kept as the active handle).
    int HitTestResizeHandle(CPoint point) override;
    int GetActiveHandle() const override { return m_ActiveHandle; }
    // Moves one edge; the list stays at least 4 wide, 8 high and on the display.
    void ResizeByHandle(int handle, int dx, int dy) override;

    // The flags word of the compiled record.
    uint32_t GetFlagsWord() const;
    // The date separator: '.', '/', or '-' for any other value.
    char16_t GetDateSeparator() const;

    // One list line as the canvas shows it at `now`: the serial number and a
    // blank, the date and a blank, the time and a blank (each when shown),
    // then "报警内容" when `withText`.
    CString BuildSampleLine(int serial, bool withText, const LocalTime& now) const;
    // The same at the sample clock's current time.
    CString BuildSampleLine(int serial, bool withText) const;
    // Appends as many "#" as fit between the line's end and the element's
    // right edge; returns the padded line's extent. Size index 0 measures
    // the 8-pixel dot font (6 pixels a character, 8 high); 1..4 the face at
    // 12, 16, 24 or 32 pixels (another index counts as 1). An extent that
    // cannot be measured leaves the line as it is.
    TextExtent PadWithHash(CString& line, const CString& face, int sizeIndex) const;

    // The clock the sample lines read, kept by the editor context; null for
    // the computer's clock. Tests install a fixed one. Not owned.
    static void SetSampleClock(const IClock* clock);

    int m_ShowSerial = 1;
    int m_ShowDate = 0;
    int m_DateOrder = kDateYearMonthDay;
    int m_DateSeparator = 2; // 0 ".", 1 "/", 2 "-"
    int m_FourDigitYear = 0;
    int m_NoLeadingZero = 0;
    int m_ShowTime = 1;
    int m_TimeFormat = kTimeHourMinute;
    int m_ShowHistory = 0;
    int m_Marquee = 0;
    uint8_t m_MarqueeStep = 12;   // pixels
    uint16_t m_MarqueeSpeed = 4;  // units of 100 ms
    int m_ActiveHandle = 0;       // found by the last hit test; not stored

private:
    CString FormatDate(const LocalTime& now) const;
};
