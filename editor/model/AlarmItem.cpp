/*
 * Compares and stores alarm items and splits an item's condition into two limits. "Less"
 * comparisons use only limit A and "greater" ones only limit B, while equal and not equal use
 * both; the side a comparison does not use is 0.
 */
#include "AlarmItem.h"

namespace {

constexpr uint32_t kAlarmItemVersion = 1;

} // namespace

bool CAlarmItem::IsSameItem(const CAlarmItem& other) const
{
    // Addresses are compared as compiled records, so a difference the record does not carry, such
    // as the spare text, does not count.
    return m_Addr.GetRegPrm() == other.m_Addr.GetRegPrm() && m_nFlags == other.m_nFlags &&
           m_nValue == other.m_nValue && m_bRange == other.m_bRange && m_nUpper == other.m_nUpper &&
           m_nLower == other.m_nLower && m_nBuzzerSeconds == other.m_nBuzzerSeconds &&
           m_strText == other.m_strText;
}

void CAlarmItem::Serialize(CArchive& ar)
{
    uint32_t version = kAlarmItemVersion;
    ar.Exchange(version);
    ar.Exchange(m_nFlags);
    ar.Exchange(m_nValue);
    ar.Exchange(m_bRange);
    ar.Exchange(m_nUpper);
    ar.Exchange(m_nLower);
    ar.Exchange(m_nBuzzerSeconds);
    ar.Exchange(m_strText);
    m_Addr.Serialize(ar);
}

int32_t CAlarmItem::GetCompareA() const
{
    switch (GetComparison()) {
    case kAlarmLess:
    case kAlarmLessEqual:
        return m_nValue;
    case kAlarmEqual:
    case kAlarmNotEqual:
        // With the range flag set and bounds 10 and 20, A is 20 and B is 10; without it both are
        // m_nValue.
        return m_bRange ? m_nUpper : m_nValue;
    default:
        return 0;
    }
}

int32_t CAlarmItem::GetCompareB() const
{
    switch (GetComparison()) {
    case kAlarmGreater:
    case kAlarmGreaterEqual:
        return m_nValue;
    case kAlarmEqual:
    case kAlarmNotEqual:
        return m_bRange ? m_nLower : m_nValue;
    default:
        return 0;
    }
}
