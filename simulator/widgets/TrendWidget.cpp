/*
 * Turns a trend record into curves in three steps. Load reads the source index, the number of
 * samples shown and the channel scales that follow the common part of the block. Refresh compares
 * the source's sample count with the one last seen and invalidates on a difference. DrawContent
 * then fetches the samples afresh from the runtime's trend source, so the element stores no sample
 * itself.
 */
#include "TrendWidget.h"

#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Surface.h"
#include "WidgetSources.h"

#include <algorithm>

namespace {

constexpr uint32_t kChannelTable = 12; // first channel offset in the record

} // namespace

bool CTrendWidget::Load(uint32_t offset)
{
    m_nSource = 0;
    m_nShown = 0;
    m_channels.clear();
    m_nSeenCount = 0;
    if (!CWidget::Load(offset))
        return false;
    CProjectImage& image = GetProjectImage();
    const uint32_t position = image.GetPosition();
    const uint8_t* record = image.TakeRecord();
    // TakeRecord moves the position past the record, so the difference is the room it takes in the
    // image; the u16 at +10 is read only when twelve bytes are there.
    if (!record || image.GetPosition() - position < kChannelTable)
        return false;
    m_nSource = LoadU16(record + 4);
    m_nShown = LoadU16(record + 6);
    // More than eight channels lie outside what the panel draws; a channel
    // whose record does not lie in the image ends the list.
    const int count = std::min<int>(LoadU16(record + 10), kMaxChannels);
    for (int k = 0; k < count; ++k) {
        const uint8_t* slot = image.At(uint64_t{position} + kChannelTable + 4 * uint64_t(k), 4);
        const uint8_t* channel = slot ? image.At(LoadU32(slot), ScaleRecord::kSize) : nullptr;
        if (!channel || channel[0] * 4u < ScaleRecord::kSize)
            break;
        m_channels.push_back(ScaleRecord::FromBytes(channel));
    }
    // Starting from the current count keeps the first Refresh from invalidating for samples taken
    // before the load.
    if (const ITrendSamples* samples = GetWidgetSources().GetTrendSamples())
        m_nSeenCount = samples->GetSampleCount(m_nSource);
    return true;
}

bool CTrendWidget::Refresh()
{
    const ITrendSamples* samples = GetWidgetSources().GetTrendSamples();
    const uint32_t count = samples ? samples->GetSampleCount(m_nSource) : 0;
    if (count != m_nSeenCount) {
        m_nSeenCount = count;
        Invalidate();
    }
    return CWidget::Refresh();
}

void CTrendWidget::DrawContent(CSurface& surface)
{
    const ITrendSamples* samples = GetWidgetSources().GetTrendSamples();
    const int p = m_nShown;
    if (!samples || p <= 1 || m_channels.empty())
        return;
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    const int bottom = height - 1;
    int previous[kMaxChannels] = {};
    int j = 0;
    for (int i = 0; i < p; ++i) {
        uint8_t sample[kMaxSampleSize] = {};
        // Samples come oldest first. One the source does not hold leaves j as it is, so a partly
        // filled graph starts at the left: with p = 5, width 100 and two samples held, the only
        // line runs from x 0 to 25.
        if (!samples->GetSample(m_nSource, p - 1 - i, sample, sizeof sample))
            continue;
        size_t at = 0;
        for (size_t k = 0; k < m_channels.size(); ++k) {
            const ScaleRecord& channel = m_channels[k];
            const size_t size = channel.GetValueSize();
            if (size == 0 || at + size > sizeof sample)
                break;
            const int y = bottom - ScaleToPixels(sample + at, height, channel);
            at += size;
            if (j > 0) {
                const int x0 = static_cast<int>(int64_t{width} * (j - 1) / (p - 1));
                const int x1 = static_cast<int>(int64_t{width} * j / (p - 1));
                surface.DrawLine({x0, previous[k]}, {x1, y}, true);
            }
            previous[k] = y;
        }
        ++j;
    }
}
