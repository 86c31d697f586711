// One data-transfer task: copies a block of bits or words from a source
// register to a destination register, periodically or when a trigger bit
// changes, optionally only on one screen and only a number of times. The
// data kind of the transfer is that of the source and destination addresses.
#pragma once

#include "Addr.h"
#include "Archive.h"
#include "ByteArray.h"

#include <cstdint>

// Trigger conditions of a register-triggered task.
enum DataTransferCondition {
    kTransferRising = 1,  // "OFF->ON"
    kTransferFalling = 2, // "ON->OFF"
    kTransferBoth = 3,    // "ON<->OFF"
};

// Bytes of one task record in the image.
inline constexpr size_t kDataTransferRecordSize = 48;

class CDataTransferItem {
public:
    // The three addresses are bits on the first used port of the open
    // project; everything else is 0 until the dialog sets it.
    CDataTransferItem() = default;
    virtual ~CDataTransferItem() = default;
    CDataTransferItem(const CDataTransferItem&) = default;
    CDataTransferItem& operator=(const CDataTransferItem&) = default;

    // Same register parameters of the trigger, source and destination
    // addresses (as they stand, without any fallback) and same other
    // members: the list keeps only one of such tasks.
    bool IsSameTask(const CDataTransferItem& other) const;

    // Stored form of one task, version 1 (the version is skipped on reading):
    // periodical flag, condition, period, screen, times, count, then the
    // trigger, source and destination addresses.
    void Serialize(CArchive& ar);

    // Appends the 48-byte record: flags, the source, destination and trigger
    // register parameters, period, screen and times. The source and
    // destination parameters carry the task's count as their unit count
    // (halved, rounded up, for double words). Addresses whose PLC register
    // vanished fall back to LW/LW.B 0 and keep that change.
    void CompileForDspPrm(CByteArray& image);

    void RefreshRegisters();
    void SwapPort(int a, int b);

    int m_bPeriodical = 0; // 1 periodical; 0 on a change of the trigger bit
    int m_nCondition = 0;  // DataTransferCondition; 0 for periodical tasks
    CAddr m_TriggerAddr;
    CAddr m_SourceAddr;
    CAddr m_DestAddr;
    int m_nPeriod = 0;            // in 100 ms
    uint16_t m_nWindowScreen = 0; // 0: on every screen
    uint16_t m_nTimes = 0;        // 0: without limit
    uint16_t m_nCount = 0;        // bits or words transferred
};
