// Stand-ins for the alarm manager and the trend sampler as the event list
// and the trend graph see them (WidgetSources.h): lists the test fills.
#pragma once

#include "WidgetSources.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace widgettest {

class FakeAlarmLines : public IAlarmLines {
public:
    struct Line {
        uint32_t text = 0;
        AlarmStamp stamp;
    };

    std::vector<Line> lines; // newest first
    uint32_t stampText = 0;
    bool changed = false;

    int GetActiveCount() const override { return static_cast<int>(lines.size()); }
    bool GetActive(int n, uint32_t& textOffset, AlarmStamp& stamp) const override
    {
        if (n < 0 || n >= GetActiveCount())
            return false;
        textOffset = lines[n].text;
        stamp = lines[n].stamp;
        return true;
    }
    uint32_t GetStampTextOffset() const override { return stampText; }
    bool HasChanged() const override { return changed; }
};

class FakeTrendSamples : public ITrendSamples {
public:
    // Stores a sample of source `index` as its newest.
    void Add(int index, const std::vector<uint8_t>& sample)
    {
        Source& source = m_sources[index];
        source.samples.insert(source.samples.begin(), sample);
        ++source.taken;
    }

    uint32_t GetSampleCount(int index) const override
    {
        const auto found = m_sources.find(index);
        return found == m_sources.end() ? 0 : found->second.taken;
    }
    bool GetSample(int index, int n, uint8_t* destination, size_t length) const override
    {
        const auto found = m_sources.find(index);
        if (found == m_sources.end() || n < 0 || n >= static_cast<int>(found->second.samples.size()))
            return false;
        const std::vector<uint8_t>& sample = found->second.samples[n];
        std::memcpy(destination, sample.data(), std::min(length, sample.size()));
        return true;
    }

private:
    struct Source {
        std::vector<std::vector<uint8_t>> samples;
        uint32_t taken = 0;
    };
    std::map<int, Source> m_sources;
};

// Little-endian bytes of a value, for register values and samples.
template <class T>
std::vector<uint8_t> BytesOf(T value)
{
    std::vector<uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

} // namespace widgettest
