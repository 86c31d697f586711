// What the event list and the trend graph draw comes from other managers
// (the alarm manager's active list, the trend sampler's rings). The
// elements see them only through the two small read-only interfaces here,
// which the current runtime's CWidgetSources hands out; without a source
// the event list shows no alarm and a trend draws no line.
//
// The sources are borrowed: whoever sets one keeps it alive while the
// runtime's screens are shown, and clears it (null) before it goes.
#pragma once

#include <cstddef>
#include <cstdint>

// A time stamp as the panel clock gives it: second, minute, hour, day,
// month, year - 1900 (modulo 256).
struct AlarmStamp {
    uint8_t bytes[6] = {0, 0, 0, 0, 0, 0};

    int Second() const { return bytes[0]; }
    int Minute() const { return bytes[1]; }
    int Hour() const { return bytes[2]; }
    int Day() const { return bytes[3]; }
    int Month() const { return bytes[4]; }
    int Year() const { return 1900 + bytes[5]; }
};

// The alarm lines to show: the active alarms, newest first.
class IAlarmLines {
public:
    virtual ~IAlarmLines() = default;

    virtual int GetActiveCount() const = 0;
    // Active alarm n (0 = the newest): the image offset of its text record
    // and its time stamp. False when n is outside the list.
    virtual bool GetActive(int n, uint32_t& textOffset, AlarmStamp& stamp) const = 0;
    // The image offset of the text record whose glyphs are the characters
    // of "0123456789:.-/ ", in which time stamps are drawn; 0 when none.
    virtual uint32_t GetStampTextOffset() const = 0;
    // Whether the active list changed in the newest scan.
    virtual bool HasChanged() const = 0;
};

// The samples of the trend sources, by source index.
class ITrendSamples {
public:
    virtual ~ITrendSamples() = default;

    // Samples taken so far by source `index` (grows by one per sample); 0
    // for an unknown source.
    virtual uint32_t GetSampleCount(int index) const = 0;
    // Sample n of source `index` (0 = the newest) into `destination`, at
    // most `length` bytes; false when the source does not hold it.
    virtual bool GetSample(int index, int n, uint8_t* destination, size_t length) const = 0;
};

class CWidgetSources {
public:
    IAlarmLines* GetAlarmLines() const { return m_pAlarmLines; }
    void SetAlarmLines(IAlarmLines* lines) { m_pAlarmLines = lines; }
    ITrendSamples* GetTrendSamples() const { return m_pTrendSamples; }
    void SetTrendSamples(ITrendSamples* samples) { m_pTrendSamples = samples; }

private:
    IAlarmLines* m_pAlarmLines = nullptr;
    ITrendSamples* m_pTrendSamples = nullptr;
};

// The sources of the current runtime.
CWidgetSources& GetWidgetSources();
