/*
 * Gathers the distinct sampling sources of a project's trend graphs and writes them as a table.
 * Searching and compiling both rebuild the key list first, so a position found by FindIndex fits
 * the compiled table as long as the trend graphs do not change in between.
 */
#include "TrendBufferSet.h"

#include "Addr.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "TrendGE.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

void PutU32(TrendSourceKey& key, size_t at, uint32_t value)
{
    // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
    for (size_t i = 0; i < 4; ++i)
        key[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

TrendSourceKey MakeTrendSourceKey(const CAddr& address, int interval, int samples)
{
    TrendSourceKey key{}; // begins with a u32 0
    const RegPrm regPrm = address.GetRegPrm();
    // The register parameter may take at most 12 bytes, because the interval is written at byte
    // 16.
    std::memcpy(key.data() + 4, regPrm.data(), regPrm.size());
    PutU32(key, 16, static_cast<uint32_t>(interval));
    PutU32(key, 20, static_cast<uint32_t>(samples));
    return key;
}

void CTrendBufferSet::Rebuild(const CKQ820Project& project)
{
    m_Keys.clear();
    std::set<TrendSourceKey> seen;
    for (const auto& screen : project.m_Frames) {
        if (!screen)
            continue;
        for (const auto& element : screen->GetElementList()) {
            const auto* trend = dynamic_cast<const CTrendGE*>(element.get());
            if (trend == nullptr)
                continue;
            const TrendSourceKey key =
                MakeTrendSourceKey(trend->m_Addr, trend->m_SampleInterval, trend->m_PointCount);
            // The set only detects repeats; the vector keeps the order in which sources were
            // found.
            if (seen.insert(key).second)
                m_Keys.push_back(key);
        }
    }
    // The source added last leads the table.
    std::reverse(m_Keys.begin(), m_Keys.end());
}

size_t CTrendBufferSet::FindIndex(const CKQ820Project& project, const CAddr& address, int interval, int samples)
{
    Rebuild(project);
    const TrendSourceKey wanted = MakeTrendSourceKey(address, interval, samples);
    return static_cast<size_t>(std::find(m_Keys.begin(), m_Keys.end(), wanted) - m_Keys.begin());
}

void CTrendBufferSet::CompileForDspPrm(const CKQ820Project& project, CByteArray& image)
{
    Rebuild(project);
    AppendU32(image, static_cast<uint32_t>(m_Keys.size()));
    PadToFour(image);
    // The records follow the offset table directly, so every offset is known
    // before it is written.
    const size_t first = image.size() + 4 * m_Keys.size();
    // With two sources and a table starting at byte 104, the records start at 112 and the offsets
    // are 112 and 136.
    for (size_t i = 0; i < m_Keys.size(); ++i)
        AppendU32(image, static_cast<uint32_t>(first + kTrendSourceKeySize * i));
    for (const TrendSourceKey& key : m_Keys)
        AppendBytes(image, key.data(), key.size());
}
