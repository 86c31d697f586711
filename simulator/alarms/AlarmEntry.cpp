/*
 * Turns one table record into a live alarm. The constructor decodes the record; Evaluate then
 * reads the watched register, passes its value to IsAlarmCondition and reports whether the state
 * flipped. It does not stamp the time itself, so the caller must call StampTime after an
 * activation.
 */
#include "AlarmEntry.h"

#include "CommPort.h"
#include "ImageBytes.h"
#include "PanelMemory.h"

bool IsAlarmCondition(uint32_t flags, int32_t a, int32_t b, int32_t v)
{
    if ((flags & CAlarmEntry::kFlagWord) == 0)
        return (v != 0) == ((flags & CAlarmEntry::kFlagBitOn) != 0);
    // Flags 0x05, for example, are a word alarm of kind (5 >> 1) & 7 = 2, the inclusive range.
    switch ((flags >> CAlarmEntry::kKindShift) & CAlarmEntry::kKindMask) {
    case 0:
        return v < a;
    case 1:
        return v > b;
    case 2:
        return b <= v && v <= a;
    case 3:
        return v < b || v > a;
    case 4:
        return v >= b;
    case 5:
        return v <= a;
    default:
        return false;
    }
}

// The record pointer is kept, so the image bytes must outlive the entry.
CAlarmEntry::CAlarmEntry(const uint8_t* record, int index)
    : m_pRecord(record), m_nIndex(index), m_nFlags(LoadU32(record)),
      m_nA(static_cast<int32_t>(LoadU32(record + 4))), m_nB(static_cast<int32_t>(LoadU32(record + 8))),
      m_nBuzzerSeconds(LoadU16(record + 12)), m_request(CAddressRef::FromRecord(record + 16)),
      m_pText(GetGlyphString(LoadU32(record + 28)))
{
}

bool CAlarmEntry::Evaluate()
{
    uint8_t bytes[4] = {0, 0, 0, 0};
    const uint32_t read =
        GetRequestPort(m_request).Read(m_request, bytes, sizeof bytes, CCommPort::kReadStanding);
    // A register that does not answer (or was never polled yet) says
    // nothing about the alarm: it keeps its state.
    if (read == 0 || m_request.GetStatus() != CCommRequest::kStatusOk)
        return false;
    const uint32_t raw = LoadU32(bytes);
    // A two-byte register is widened with its sign: 0xFFFF becomes -1, so it compares correctly
    // with negative limits.
    const int32_t value = m_request.GetAddress().GetSize() == 2 ? static_cast<int16_t>(raw & 0xFFFF)
                                                                : static_cast<int32_t>(raw);
    const bool active = IsAlarmCondition(m_nFlags, m_nA, m_nB, value);
    if (active == m_bActive)
        return false;
    m_bActive = active;
    return true;
}

void CAlarmEntry::StampTime()
{
    GetPanelMemory().GetClock(m_timeStamp);
}
