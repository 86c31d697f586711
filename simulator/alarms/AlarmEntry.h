// One alarm of the image's alarm table: its 32-byte record (used in place),
// the register it watches, whether it is active, when it last became
// active and its link in the alarm manager's list of active alarms.
//
// Record: u32 flags (+0), A (+4, i32), B (+8, i32), buzzer seconds (+12,
// u16), register record (+16, 12 bytes), u32 offset of the alarm text
// record (+28). Flags: bit 0 word alarm (clear: bit alarm), bits 1-3 the
// condition kind of a word alarm, bit 4 a bit alarm is active while its bit
// is 1 (clear: while it is 0), bit 5 the alarm sounds the buzzer.
#pragma once

#include "CommRequest.h"
#include "GlyphString.h"
#include "IntrusiveList.h"

#include <cstdint>
#include <memory>

// Whether an alarm with `flags` and limits A and B holds for the register
// value v. Word alarms (flag bit 0) by their condition kind: 0 v < A,
// 1 v > B, 2 B <= v <= A, 3 v < B or v > A, 4 v >= B, 5 v <= A, 6 and 7
// never (signed comparisons). Bit alarms: (v != 0) equals flag bit 4.
bool IsAlarmCondition(uint32_t flags, int32_t a, int32_t b, int32_t v);

class CAlarmEntry {
public:
    static constexpr uint32_t kRecordSize = 32;
    static constexpr uint32_t kFlagWord = 1u << 0;
    static constexpr int kKindShift = 1;
    static constexpr uint32_t kKindMask = 0x7;
    static constexpr uint32_t kFlagBitOn = 1u << 4;
    static constexpr uint32_t kFlagBuzzer = 1u << 5;
    static constexpr int kTimeStampSize = 6;

    // `record` is the 32-byte record in the image (the caller has checked
    // that it lies inside it); `index` its position in the alarm table.
    CAlarmEntry(const uint8_t* record, int index);
    CAlarmEntry(const CAlarmEntry&) = delete;
    CAlarmEntry& operator=(const CAlarmEntry&) = delete;

    int GetIndex() const { return m_nIndex; }
    uint32_t GetFlags() const { return m_nFlags; }
    int32_t GetA() const { return m_nA; }
    int32_t GetB() const { return m_nB; }
    uint16_t GetBuzzerSeconds() const { return m_nBuzzerSeconds; }
    bool SoundsBuzzer() const { return (m_nFlags & kFlagBuzzer) != 0; }
    const uint8_t* GetRecord() const { return m_pRecord; }
    CCommRequest& GetRequest() { return m_request; }
    const CCommRequest& GetRequest() const { return m_request; }

    bool IsActive() const { return m_bActive; }
    // Reads the register's newest value and applies the condition. When
    // the read fails (nothing delivered or a status other than ok) nothing
    // changes. Returns whether the active state flipped.
    bool Evaluate();

    // When the alarm last became active: {second, minute, hour, day, month,
    // year - 1900 modulo 256}, as the panel clock gives them.
    const uint8_t* GetTimeStamp() const { return m_timeStamp; }
    void StampTime();

    // The alarm's message text; null when the record names no usable text.
    const CGlyphString* GetText() const { return m_pText.get(); }

    // Membership in the manager's active list.
    CListNode& ActiveLink() { return m_activeLink; }

private:
    const uint8_t* m_pRecord;
    int m_nIndex;
    uint32_t m_nFlags;
    int32_t m_nA;
    int32_t m_nB;
    uint16_t m_nBuzzerSeconds;
    CCommRequest m_request;
    std::unique_ptr<CGlyphString> m_pText;
    bool m_bActive = false;
    uint8_t m_timeStamp[kTimeStampSize] = {};
    CListNode m_activeLink{this};
};
