// One alarm or event definition: a register bit that turns on or off, or a
// register word compared with a value or a range, with its message text and
// an optional buzzer.
#pragma once

#include "Addr.h"
#include "Archive.h"
#include "ByteArray.h"

#include <cstdint>

// Bits of m_nFlags.
inline constexpr uint32_t kAlarmWordAddress = 0x01;  // else a bit address
inline constexpr uint32_t kAlarmCompareMask = 0x0E;  // bits 1..3: AlarmComparison
inline constexpr int kAlarmCompareShift = 1;
inline constexpr uint32_t kAlarmTriggerOn = 0x10;    // a bit alarm triggers on 1, else on 0
inline constexpr uint32_t kAlarmBuzzer = 0x20;

// Comparisons of word alarms.
enum AlarmComparison {
    kAlarmLess = 0,         // "<"
    kAlarmGreater = 1,      // ">"
    kAlarmEqual = 2,        // "==", or inside the range
    kAlarmNotEqual = 3,     // "<>", or outside the range
    kAlarmGreaterEqual = 4, // ">="
    kAlarmLessEqual = 5,    // "<="
};

// Bytes of one entry record in the image, its text record not counted.
inline constexpr size_t kAlarmEntryRecordSize = 32;

class CAlarmItem {
public:
    // A bit address on the first used port of the open project; everything
    // else 0 or empty until the dialog sets it.
    CAlarmItem() = default;
    virtual ~CAlarmItem() = default;
    CAlarmItem(const CAlarmItem&) = default;
    CAlarmItem& operator=(const CAlarmItem&) = default;

    // Same register parameter (as the address stands, without any fallback),
    // same six numbers and same text: the table keeps only one of such
    // entries.
    bool IsSameItem(const CAlarmItem& other) const;

    // Stored form, version 1 (skipped on reading): flags, value, range flag,
    // upper and lower limit, buzzer seconds, text, address.
    void Serialize(CArchive& ar);

    int GetComparison() const { return static_cast<int>((m_nFlags & kAlarmCompareMask) >> kAlarmCompareShift); }
    // The two comparison values of the entry record: A is what the value may
    // not exceed (the upper limit of a range), B what it may not fall below
    // (the lower limit); the one a comparison does not use is 0.
    int32_t GetCompareA() const;
    int32_t GetCompareB() const;

    uint32_t m_nFlags = 0;
    int m_nValue = 0;
    int m_bRange = 0;         // "==" and "<>" compare with m_nLower..m_nUpper
    int m_nUpper = 0;
    int m_nLower = 0;
    int m_nBuzzerSeconds = 0; // 0..10
    CAddr m_Addr;
    CString m_strText;
};
