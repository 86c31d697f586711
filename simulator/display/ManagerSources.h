// The widget sources of a running panel: the event lists draw the alarm
// manager's active list, the trend graphs the trend sampler's rings.
//
// One object of the runtime; made after both managers, it goes before
// them, and it clears its registration in the runtime's CWidgetSources on
// its way out (a source set later in its place, by a test, stays).
#pragma once

#include "WidgetSources.h"

class CManagerSources : public IAlarmLines, public ITrendSamples {
public:
    // Reaches the alarm manager, the trend sampler and the widget sources
    // first, then registers as both sources.
    CManagerSources();
    ~CManagerSources() override;
    CManagerSources(const CManagerSources&) = delete;
    CManagerSources& operator=(const CManagerSources&) = delete;

    // IAlarmLines
    int GetActiveCount() const override;
    bool GetActive(int n, uint32_t& textOffset, AlarmStamp& stamp) const override;
    uint32_t GetStampTextOffset() const override;
    bool HasChanged() const override;

    // ITrendSamples
    uint32_t GetSampleCount(int index) const override;
    bool GetSample(int index, int n, uint8_t* destination, size_t length) const override;
};

// Makes the current runtime's manager sources (once) and sets them.
void UseManagerSources();
