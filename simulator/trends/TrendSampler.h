// Trend sampling: one ring of samples per trend source of the image, each
// sampled at its own interval on every idle pass, so that a trend graph
// finds its history however long it was not shown. Trend graphs name
// their source by its index in the section.
//
// Trend section: u32 count n, then n u32 offsets of 24-byte trend records
// (Load reads them only for n below 256; an offset of 0 has no buffer).
#pragma once

#include "TrendBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CTrendSampler {
public:
    static constexpr uint32_t kMaxSources = 255;

    CTrendSampler() = default;
    CTrendSampler(const CTrendSampler&) = delete;
    CTrendSampler& operator=(const CTrendSampler&) = delete;

    // Reads the trend section of the current image (nothing when it has none).
    void Load();
    // One idle pass: every buffer in index order.
    void Sample();

    // The count of the section (0 when it was not read).
    uint32_t GetCount() const { return static_cast<uint32_t>(m_buffers.size()); }
    // Buffer `index`; null when the index is not below the count or the
    // section names no record there.
    CTrendBuffer* GetBuffer(uint32_t index) const;
    // Sample n (0 the newest) of buffer `index` into at most `length`
    // bytes; false when there is no such buffer or it does not hold the sample.
    bool GetSample(uint32_t index, uint32_t n, void* destination, size_t length) const;

private:
    std::vector<std::unique_ptr<CTrendBuffer>> m_buffers; // by index; null where there is none
};

// The trend sampler of the current runtime.
CTrendSampler& GetTrendSampler();
