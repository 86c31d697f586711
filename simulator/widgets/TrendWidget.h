// Trend graph (element kind 6): the newest samples of one trend source
// drawn as a curve per channel, the oldest shown at the left. Payload: one
// trend record: u16 at +4 the source index, u16 at +6 the number of
// samples shown p, u16 at +10 the channel count c, from +12 c u32 offsets
// of channel records (scale records, ScaleRecord). A sample holds the
// channels' values one after the other.
#pragma once

#include "ScaleRecord.h"
#include "Widget.h"

#include <vector>

class CTrendWidget : public CWidget {
public:
    static constexpr int kMaxChannels = 8;
    static constexpr size_t kMaxSampleSize = 64;

    bool Load(uint32_t offset) override;
    // Invalidates the element when its source took a sample since the last
    // pass; then the default refresh.
    bool Refresh() override;
    // The curves; with fewer than two samples shown there is no x step,
    // and nothing is drawn.
    void DrawContent(CSurface& surface) override;

    int GetSourceIndex() const { return m_nSource; }
    int GetSamplesShown() const { return m_nShown; }
    const std::vector<ScaleRecord>& GetChannels() const { return m_channels; }

private:
    int m_nSource = 0;
    int m_nShown = 0;
    std::vector<ScaleRecord> m_channels;
    uint32_t m_nSeenCount = 0;
};
