/*
 * Stores, compiles and compares the settings of a serial port. Serialize and StoresSameAs walk the
 * same member list in ForEachSetting, so what is stored and what is compared stay in step, while
 * CompileForDspPrm has its own field order and turns table indexes into panel values through
 * CommuUtils. The use flag gates them: an unused port stores the flag alone, compiles to nothing
 * and equals another unused port.
 */
#include "PortCom.h"

#include "CommuUtils.h"
#include "EditorState.h"

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kPortVersion = 1;

} // namespace

// The order of the visits is the stored order, so moving or inserting one changes how existing
// files read. Port may be const or not, which lets one list serve both the archive and the
// comparison.
template <class Port, class Visit>
void CPortCom::ForEachSetting(Port& port, Visit visit)
{
    visit(port.m_nPort);
    visit(port.m_nPlcId);
    visit(port.m_nSerialType);
    visit(port.m_nBaudRate);
    visit(port.m_nDataBit);
    visit(port.m_nVerifyBit);
    visit(port.m_nStopBit);
    visit(port.m_bSlave);
    visit(port.m_nStation);
    visit(port.m_nTimeout);
    visit(port.m_nProtocolTimeout1);
    visit(port.m_nProtocolTimeout2);
    visit(port.m_nPackMaxWord);
    visit(port.m_nPackMaxBit);
    visit(port.m_nWordInterval);
    visit(port.m_nBitInterval);
    visit(port.m_nCommInterval);
    visit(port.m_nMessageTime);
    visit(port.m_nRetryCount);
    visit(port.m_bRetry);
}

void CPortCom::Serialize(CArchive& ar)
{
    uint32_t version = kPortVersion;
    ar.Exchange(version);
    ar.Exchange(m_bEnable);
    // When loading, this tests the flag just read; an unused port leaves the other members as they
    // were.
    if (m_bEnable != 0)
        ForEachSetting(*this, [&ar](int32_t& member) { ar.Exchange(member); });
}

void CPortCom::CompileForDspPrm(CByteArray& image) const
{
    if (m_bEnable == 0)
        return;
    // Narrow fields take the low bits of their member.
    CByteArray record;
    record.reserve(kPortRecordSize);
    AppendU8(record, static_cast<uint8_t>(m_nPort));
    AppendU8(record, static_cast<uint8_t>(CommuUtils::SerialTypeCompileValue(m_nSerialType)));
    AppendU8(record, static_cast<uint8_t>(CommuUtils::DataBitCompileValue(m_nDataBit)));
    AppendU8(record, static_cast<uint8_t>(CommuUtils::VerifyBitCompileValue(m_nVerifyBit)));
    AppendU32(record, static_cast<uint32_t>(CommuUtils::BaudRateCompileValue(m_nBaudRate)));
    AppendU8(record, static_cast<uint8_t>(CommuUtils::StopBitCompileValue(m_nStopBit)));
    AppendU8(record, m_bSlave != 0 ? 1 : 0);
    AppendU16(record, static_cast<uint16_t>(m_nPlcId));
    AppendU32(record, static_cast<uint32_t>(m_nTimeout));
    AppendU32(record, static_cast<uint32_t>(m_nProtocolTimeout1));
    AppendU32(record, static_cast<uint32_t>(m_nProtocolTimeout2));
    AppendU16(record, static_cast<uint16_t>(m_nStation));
    AppendU16(record, static_cast<uint16_t>(m_nPackMaxWord));
    AppendU16(record, static_cast<uint16_t>(m_nPackMaxBit));
    // One byte each from here on: a word interval of 300 compiles as 44.
    AppendU8(record, static_cast<uint8_t>(m_nWordInterval));
    AppendU8(record, static_cast<uint8_t>(m_nBitInterval));
    AppendU8(record, static_cast<uint8_t>(m_nCommInterval));
    AppendU8(record, static_cast<uint8_t>(m_nMessageTime));
    AppendU8(record, static_cast<uint8_t>(m_nRetryCount));
    // The panel's flag says "cut the link off", the inverse of m_bRetry.
    AppendU8(record, m_bRetry == 0 ? 1 : 0);
    AppendBytes(image, record.data(), record.size());
}

bool CPortCom::HasPLC() const
{
    if (m_bEnable == 0)
        return false;
    const CPLCConfig* config = GetPLCConfig(m_nPort);
    return config && config->HasRegAddrs();
}

bool CPortCom::StoresSameAs(const CPortCom& other) const
{
    if (m_bEnable != other.m_bEnable)
        return false;
    if (m_bEnable == 0)
        return true;
    std::vector<int32_t> mine;
    std::vector<int32_t> theirs;
    ForEachSetting(*this, [&mine](const int32_t& member) { mine.push_back(member); });
    ForEachSetting(other, [&theirs](const int32_t& member) { theirs.push_back(member); });
    return mine == theirs;
}

void CPortCom::CopyFrom(const CPortCom& other)
{
    *this = other;
}

void CPortCom::SwapSettings(CPortCom& other)
{
    std::swap(*this, other);
    // The first swap exchanged the numbers too; this one puts them back, so COM0 and COM2 trade
    // settings but stay 0 and 2.
    std::swap(m_nPort, other.m_nPort);
}
