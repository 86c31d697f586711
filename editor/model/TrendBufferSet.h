// The project's trend sampling sources: every distinct register, sampling
// interval and number of kept samples that some trend graph of the project
// shows. The panel samples each source once however many trend graphs show
// it; a compiled trend graph names its source by its position in this set.
//
// The set is never stored: it is rebuilt from the screens whenever it is
// compiled or searched, so it always matches the trend graphs as they are.
#pragma once

#include "ByteArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CAddr;
class CKQ820Project;

// Bytes of one sampling source as the panel reads it.
inline constexpr size_t kTrendSourceKeySize = 24;

// One sampling source: u32 0, the register parameter of the sampled address,
// u32 sampling interval in ticks, u32 number of samples kept. Two sources
// are the same when all their bytes are.
using TrendSourceKey = std::array<uint8_t, kTrendSourceKeySize>;

// The key of a trend graph's source. The register parameter is taken as the
// address stands (an address whose PLC register is missing is not reset).
TrendSourceKey MakeTrendSourceKey(const CAddr& address, int interval, int samples);

class CTrendBufferSet {
public:
    // Empties the set, then walks the project's screens in list order and on
    // each its elements in list order; every trend graph adds its source
    // unless the set has it already. The newest source comes first.
    void Rebuild(const CKQ820Project& project);

    // Rebuilds from the project, then gives the position of the source with
    // that address, interval and sample count; the number of sources when
    // none matches.
    size_t FindIndex(const CKQ820Project& project, const CAddr& address, int interval, int samples);

    // Rebuilds from the project, then appends the sampling table where the
    // section begins: the source count, zeros to a 4-byte boundary, one
    // absolute offset per source (written as they are known), then each
    // source's 24 bytes in the order of the set.
    void CompileForDspPrm(const CKQ820Project& project, CByteArray& image);

    // The sources as the last rebuild left them.
    const std::vector<TrendSourceKey>& GetKeys() const { return m_Keys; }
    size_t GetCount() const { return m_Keys.size(); }

private:
    std::vector<TrendSourceKey> m_Keys;
};
