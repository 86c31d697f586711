// The samples of one trend source: a ring of the newest values of its
// register, taken every `interval` ticks whether or not a trend graph
// shows them. Sample 0 is the newest; once the ring is full the oldest
// falls out. The sample count grows by one per sample and never resets.
//
// Trend record (24 bytes, used in place): u32 0, register record (+4, 12
// bytes), u32 interval in ticks (+16), u32 samples kept (+20). A sample is
// the register's byte length, at most 64 bytes (a wider register keeps its
// first 64); at most 4096 samples are kept (a trend graph shows fewer than
// the display is wide).
#pragma once

#include "CommRequest.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CTrendBuffer {
public:
    static constexpr uint32_t kRecordSize = 24;
    static constexpr uint32_t kMaxSampleSize = 64;
    static constexpr uint32_t kMaxSamplesKept = 4096;

    // `record` is the 24-byte record in the image (the caller has checked
    // that it lies inside it).
    explicit CTrendBuffer(const uint8_t* record);
    CTrendBuffer(const CTrendBuffer&) = delete;
    CTrendBuffer& operator=(const CTrendBuffer&) = delete;

    const uint8_t* GetRecord() const { return m_pRecord; }
    uint32_t GetInterval() const { return m_nInterval; }
    uint32_t GetSamplesKept() const { return m_nKept; }
    uint32_t GetSampleSize() const { return m_nSampleSize; }
    // Samples taken since the start.
    uint32_t GetSampleCount() const { return m_nSampleCount; }
    // Samples held now: the smaller of the count and the samples kept.
    uint32_t GetHeldCount() const;
    CCommRequest& GetRequest() { return m_request; }

    // Copies sample n (0 the newest) into at most `length` bytes; false
    // when the buffer does not hold that many samples.
    bool GetSample(uint32_t n, void* destination, size_t length) const;
    // Bytes of sample n in the ring; null when it is not held.
    const uint8_t* GetSampleBytes(uint32_t n) const;

    // One idle pass at tick count `tick`: panel registers are read when
    // due; PLC registers first give the answer of the earlier one-shot
    // read, then a new one-shot read is queued when due and none is on its
    // way.
    void Sample(uint32_t tick);
    // Stores a sample of sample-size bytes as the newest.
    void Store(const uint8_t* sample);

private:
    // True when the interval has passed since the last sampling, which is
    // then restamped.
    bool IsDue(uint32_t tick);

    const uint8_t* m_pRecord;
    uint32_t m_nInterval;
    uint32_t m_nKept;
    uint32_t m_nSampleSize;
    uint32_t m_nSampleCount = 0;
    uint32_t m_nLastTick = 0;
    uint32_t m_nNewest = 0;     // ring slot of sample 0
    std::vector<uint8_t> m_ring; // made at the first sample
    CCommRequest m_request;
};
