/*
 * Builds one buffer per source from the image's trend section and samples them all on each pass
 * with the same tick. Load must come first, and calling it again drops the samples held so far.
 * Lookups go by section index and give null or false where no buffer exists.
 */
#include "TrendSampler.h"

#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "TickCounter.h"

CTrendSampler& GetTrendSampler()
{
    return CRuntime::Current().Manager<CTrendSampler>();
}

void CTrendSampler::Load()
{
    m_buffers.clear();
    CProjectImage& image = GetProjectImage();
    const uint32_t section = image.GetTrendsOffset();
    const uint8_t* head = section ? image.At(section, 4) : nullptr;
    if (!head)
        return;
    const uint32_t count = LoadU32(head);
    if (count > kMaxSources)
        return;
    // Summed in 64 bits, so a section offset near the 32-bit limit cannot wrap to a low one.
    const uint8_t* offsets = image.At(uint64_t{section} + 4, 4 * uint64_t{count});
    if (!offsets)
        return;
    m_buffers.resize(count);
    // A source without a record keeps its null slot, so later indices still match the section.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = LoadU32(offsets + 4 * i);
        if (const uint8_t* record = offset ? image.At(offset, CTrendBuffer::kRecordSize) : nullptr)
            m_buffers[i] = std::make_unique<CTrendBuffer>(record);
    }
}

void CTrendSampler::Sample()
{
    const uint32_t tick = GetTickCounter().GetCount();
    for (const auto& buffer : m_buffers)
        if (buffer)
            buffer->Sample(tick);
}

CTrendBuffer* CTrendSampler::GetBuffer(uint32_t index) const
{
    return index < m_buffers.size() ? m_buffers[index].get() : nullptr;
}

bool CTrendSampler::GetSample(uint32_t index, uint32_t n, void* destination, size_t length) const
{
    const CTrendBuffer* buffer = GetBuffer(index);
    return buffer && buffer->GetSample(n, destination, length);
}
