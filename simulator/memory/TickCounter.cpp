#include "TickCounter.h"

#include "Runtime.h"

CTickCounter& GetTickCounter()
{
    return CRuntime::Current().Manager<CTickCounter>();
}

bool CTickCounter::Elapsed(int slot, uint32_t n)
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    const uint32_t count = GetCount();
    if (count - m_stamps[slot] < n)
        return false;
    m_stamps[slot] = count;
    return true;
}

uint32_t CTickCounter::GetStamp(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_stamps[slot] : 0;
}
