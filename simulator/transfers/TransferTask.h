// One data-transfer task: copies the block of a source register to a
// destination register (PLC or panel, either side), periodically or on an
// edge of a trigger bit, optionally only while a given screen is current
// and only a limited number of times.
//
// Task record (48 bytes, used in place): u32 flags (+0: bit 0 periodic,
// bit 1 rising edge, bit 2 falling edge, bit 4 only while the window
// screen is current, bit 5 a limited number of runs), source register
// record (+4), destination register record (+16), trigger register record
// (+28), u32 period in ticks (+40), u16 window screen (+44), u16 number of
// runs (+46). A task with neither edge bit runs periodically.
//
// Arming: an edge of the trigger while the window holds arms the task and
// restarts its run count; a periodic task is armed, its count restarted,
// when its window test turns true (at the first pass for a task without a
// window), so its limit holds. A window that fails disarms the task. An
// armed task is due every `period` ticks, the first time at once. An
// edge-triggered task without a limit copies once per edge; a limited task
// stops after its runs and waits for the next edge or window.
//
// Blocks are at most 256 bytes: a longer source or destination is cut to
// the registers that fit, so registers beyond it are neither read nor
// overwritten. The destination receives values: each register is decoded
// from the source's byte order and coded into the destination's.
#pragma once

#include "CommRequest.h"

#include <cstddef>
#include <cstdint>

// The register record `address` with its unit count cut so that its byte
// length is at most `maxBytes`.
CAddressRef CapByteLength(const CAddressRef& address, uint32_t maxBytes);
// Reverses the order of the registers (units of size bytes) in the first
// `length` bytes of a byte-swapped word or double-word register; other
// registers are left alone. Together with the byte-order step of reading
// (and writing), which reverses the whole block, each register ends up
// decoded (coded) on its own.
void ReverseRegisterOrder(const CAddressRef& address, uint8_t* data, size_t length);

class CTransferTask {
public:
    static constexpr uint32_t kRecordSize = 48;
    static constexpr uint32_t kMaxBlockBytes = 256;
    // Record flags.
    static constexpr uint32_t kFlagRising = 1u << 1;
    static constexpr uint32_t kFlagFalling = 1u << 2;
    static constexpr uint32_t kFlagWindow = 1u << 4;
    static constexpr uint32_t kFlagLimited = 1u << 5;
    // State flags.
    static constexpr uint32_t kStateTrigger = 1u << 0;   // the trigger bit's last value
    static constexpr uint32_t kStateArmed = 1u << 1;
    static constexpr uint32_t kStatePending = 1u << 2;   // a transfer waits for its source
    static constexpr uint32_t kStateInWindow = 1u << 3;  // the window test held at the last pass
    static constexpr uint32_t kStateTimed = 1u << 4;     // the tick of the last transfer is set

    // `record` is the 48-byte record in the image (the caller has checked
    // that it lies inside it). An edge-triggered task with a PLC trigger
    // enters it as a standing read of its port.
    explicit CTransferTask(const uint8_t* record);
    CTransferTask(const CTransferTask&) = delete;
    CTransferTask& operator=(const CTransferTask&) = delete;

    // One idle pass at tick count `tick`: arming, then the transfer when
    // the task is armed and due.
    void Run(uint32_t tick);

    uint32_t GetFlags() const { return m_nFlags; }
    uint32_t GetState() const { return m_nState; }
    bool IsArmed() const { return (m_nState & kStateArmed) != 0; }
    bool IsPending() const { return (m_nState & kStatePending) != 0; }
    bool IsEdgeTriggered() const { return (m_nFlags & (kFlagRising | kFlagFalling)) != 0; }
    uint32_t GetPeriod() const { return m_nPeriod; }
    uint16_t GetWindowScreen() const { return m_nWindowScreen; }
    uint16_t GetRuns() const { return m_nRuns; }
    uint32_t GetRunCount() const { return m_nRunCount; }
    // Transfers written so far (for tests and the headless runner).
    uint32_t GetTransferCount() const { return m_nTransfers; }
    const CCommRequest& GetSource() const { return m_source; }
    const CCommRequest& GetDestination() const { return m_destination; }

private:
    // Without a window true; with one, whether the current screen is the
    // window screen (when not, the run count is used up).
    bool TestWindow();
    // Arming by trigger edges or by the window.
    void Check();
    void ReadTrigger(bool inWindow);
    void Disarm();
    // True when the task has not run yet or `period` ticks have passed
    // since its last transfer, which is then restamped.
    bool IsDue(uint32_t tick);
    bool IsDestinationBusy() const;
    // Copies the source's data to the destination; nothing while the
    // destination's last write waits or the source's data has not come.
    void Transfer();

    const uint8_t* m_pRecord;
    uint32_t m_nFlags;
    uint32_t m_nPeriod;
    uint16_t m_nWindowScreen;
    uint16_t m_nRuns;
    uint32_t m_nState = 0;
    uint32_t m_nLastTick = 0;
    uint32_t m_nRunCount = 0;
    uint32_t m_nTransfers = 0;
    CCommRequest m_source;
    CCommRequest m_trigger;
    // Held: a port writes this request itself and never frees it; it is
    // not touched while its write waits.
    CCommRequest m_destination;
};
