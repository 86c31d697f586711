/*
 * Keeps the newest values of one register in a ring of equal slots. On each pass Sample asks IsDue
 * about the interval, gets the bytes through the register's port and passes them to Store, which
 * moves the newest slot on by one. Readers count back from that slot and get nothing beyond the
 * held count.
 */
#include "TrendBuffer.h"

#include "CommPort.h"
#include "ImageBytes.h"

#include <algorithm>
#include <cstring>

CTrendBuffer::CTrendBuffer(const uint8_t* record)
    : m_pRecord(record), m_nInterval(LoadU32(record + 16)),
      m_nKept(std::min(LoadU32(record + 20), kMaxSamplesKept)), m_request(CAddressRef::FromRecord(record + 4))
{
    m_nSampleSize = std::min(m_request.GetByteLength(), kMaxSampleSize);
}

uint32_t CTrendBuffer::GetHeldCount() const
{
    return m_ring.empty() ? 0 : std::min(m_nSampleCount, m_nKept);
}

const uint8_t* CTrendBuffer::GetSampleBytes(uint32_t n) const
{
    if (n >= GetHeldCount())
        return nullptr;
    // Adding m_nKept first keeps the unsigned difference from going below zero: with 4 slots,
    // newest 1 and n 3, (1 + 4 - 3) % 4 gives slot 2.
    const uint32_t slot = (m_nNewest + m_nKept - n) % m_nKept;
    return m_ring.data() + size_t{slot} * m_nSampleSize;
}

bool CTrendBuffer::GetSample(uint32_t n, void* destination, size_t length) const
{
    const uint8_t* sample = GetSampleBytes(n);
    if (!sample || !destination)
        return false;
    std::memcpy(destination, sample, std::min<size_t>(length, m_nSampleSize));
    return true;
}

bool CTrendBuffer::IsDue(uint32_t tick)
{
    // The unsigned difference stays right when the tick counter wraps. The stamp starts at 0, so
    // interval 10 is first due at tick 10.
    if (tick - m_nLastTick < m_nInterval)
        return false;
    m_nLastTick = tick;
    return true;
}

void CTrendBuffer::Store(const uint8_t* sample)
{
    // With no slots the modulo below would divide by zero.
    if (m_nKept == 0 || m_nSampleSize == 0)
        return;
    if (m_ring.empty()) {
        m_ring.assign(size_t{m_nKept} * m_nSampleSize, 0);
        m_nNewest = m_nKept - 1; // the first sample lands in slot 0
    }
    // The ring turns instead of moving every sample one place: sample 0 is
    // the slot written last.
    m_nNewest = (m_nNewest + 1) % m_nKept;
    std::memcpy(m_ring.data() + size_t{m_nNewest} * m_nSampleSize, sample, m_nSampleSize);
    ++m_nSampleCount;
}

void CTrendBuffer::Sample(uint32_t tick)
{
    CCommPort& port = GetRequestPort(m_request);
    uint8_t sample[kMaxSampleSize] = {};
    if (m_request.GetAddress().IsPanelRegister()) {
        if (IsDue(tick) && port.Read(m_request, sample, m_nSampleSize, CCommPort::kReadStanding) != 0)
            Store(sample);
        return;
    }
    // A one-shot read that failed delivers nothing and is dropped: a port
    // that does not answer stores no sample.
    if (port.Read(m_request, sample, m_nSampleSize, CCommPort::kReadOneShot) != 0)
        Store(sample);
    // IsDue restamps even while a read is pending, so that turn is skipped, not made up later.
    if (IsDue(tick) && !port.IsOneShotPending(m_request))
        port.Queue(m_request, CCommPort::kReadOneShot);
}
