// The runtime's time base: one tick per 95 ms timer message of the window
// (tests call Tick directly), and one stamp per purpose, so that each
// periodic job asks "have n ticks passed since I last acted?".
#pragma once

#include <atomic>
#include <cstdint>

class CTickCounter {
public:
    enum Slot {
        kSlotEntryBlink = 0,
        kSlotStatusBlink = 1,
        kSlotScreenSaver = 2,
        kSlotBuzzerRepeat = 3,
        kSlotClock = 4,
        kSlotCount = 5,
    };

    // One tick; the count wraps after 2^32 ticks and the stamps still work.
    void Tick() { m_nCount.fetch_add(1, std::memory_order_relaxed); }
    uint32_t GetCount() const { return m_nCount.load(std::memory_order_relaxed); }

    // False while fewer than n ticks have passed since the slot's stamp;
    // otherwise restamps the slot and returns true (n = 0 just restamps).
    // A slot outside the table is never due.
    bool Elapsed(int slot, uint32_t n);
    uint32_t GetStamp(int slot) const;

private:
    std::atomic<uint32_t> m_nCount{0};
    uint32_t m_stamps[kSlotCount] = {};
};

// The tick counter of the current runtime.
CTickCounter& GetTickCounter();
