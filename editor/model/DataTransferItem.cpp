#include "DataTransferItem.h"

namespace {

constexpr uint32_t kTaskVersion = 1;

// Record flags.
constexpr uint32_t kFlagPeriodical = 0x01;
constexpr int kConditionShift = 1;   // bits 1-2: the trigger condition
constexpr uint32_t kFlagOnOneScreen = 0x10;
constexpr uint32_t kFlagLimitedTimes = 0x20;

// Offset of the unit count inside a register parameter.
constexpr size_t kRegPrmUnitCount = 6;

// Appends the parameter of a source or destination address with the task's
// count in place of the address's own unit count.
void AppendTransferRegPrm(const CAddr& addr, uint16_t count, CByteArray& image)
{
    const size_t start = image.size();
    addr.CompileForDspPrm(image);
    const uint16_t units = addr.m_nDataKind == kAddrDWord ? static_cast<uint16_t>((count + 1u) / 2u) : count;
    WriteU16At(image, start + kRegPrmUnitCount, units);
}

} // namespace

bool CDataTransferItem::IsSameTask(const CDataTransferItem& other) const
{
    return m_TriggerAddr.GetRegPrm() == other.m_TriggerAddr.GetRegPrm() &&
           m_SourceAddr.GetRegPrm() == other.m_SourceAddr.GetRegPrm() &&
           m_DestAddr.GetRegPrm() == other.m_DestAddr.GetRegPrm() && m_bPeriodical == other.m_bPeriodical &&
           m_nCondition == other.m_nCondition && m_nPeriod == other.m_nPeriod &&
           m_nWindowScreen == other.m_nWindowScreen && m_nTimes == other.m_nTimes && m_nCount == other.m_nCount;
}

void CDataTransferItem::Serialize(CArchive& ar)
{
    uint32_t version = kTaskVersion;
    ar.Exchange(version);
    ar.Exchange(m_bPeriodical);
    ar.Exchange(m_nCondition);
    ar.Exchange(m_nPeriod);
    ar.Exchange(m_nWindowScreen);
    ar.Exchange(m_nTimes);
    ar.Exchange(m_nCount);
    m_TriggerAddr.Serialize(ar);
    m_SourceAddr.Serialize(ar);
    m_DestAddr.Serialize(ar);
}

void CDataTransferItem::CompileForDspPrm(CByteArray& image)
{
    uint32_t flags = 0;
    if (m_bPeriodical)
        flags |= kFlagPeriodical;
    // Only the condition's two bits: a stored value outside 0..3 must not
    // spill into the other flags.
    flags |= (static_cast<uint32_t>(m_nCondition) & 3u) << kConditionShift;
    if (m_nWindowScreen != 0)
        flags |= kFlagOnOneScreen;
    if (m_nTimes != 0)
        flags |= kFlagLimitedTimes;

    AppendU32(image, flags);
    AppendTransferRegPrm(m_SourceAddr, m_nCount, image);
    AppendTransferRegPrm(m_DestAddr, m_nCount, image);
    m_TriggerAddr.CompileForDspPrm(image);
    AppendU32(image, static_cast<uint32_t>(m_nPeriod));
    AppendU16(image, m_nWindowScreen);
    AppendU16(image, m_nTimes);
}

void CDataTransferItem::RefreshRegisters()
{
    m_TriggerAddr.RefreshRegister();
    m_SourceAddr.RefreshRegister();
    m_DestAddr.RefreshRegister();
}

void CDataTransferItem::SwapPort(int a, int b)
{
    m_TriggerAddr.SwapPort(a, b);
    m_SourceAddr.SwapPort(a, b);
    m_DestAddr.SwapPort(a, b);
}
