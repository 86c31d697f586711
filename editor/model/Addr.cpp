/*
 * Turns a register address into its 12-byte record. CompileForDspPrm applies the fallback to a
 * copy, then GetRegPrm collects the id, type code, count and address from the Get methods. Panel
 * registers come from the fixed table below; PLC registers are looked up by name in the port's
 * configuration on each call, so the results depend on that configuration as well as on the
 * members.
 */
#include "Addr.h"

#include "EditorState.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "PLCConfig.h"

namespace {

constexpr uint32_t kAddrVersion = 2;

// Panel registers: name, register id, size code.
struct InternalRegister {
    const char16_t* name;
    int id;
    int sizeCode;
};

constexpr InternalRegister kInternalRegisters[] = {
    {u"LW.B", 249, 0},
    {u"LW", 255, 2},
    {u"RW.B", 248, 0},
    {u"RW", 254, 2},
};

const InternalRegister* FindInternalRegister(const CString& name)
{
    for (const InternalRegister& reg : kInternalRegisters)
        if (name == reg.name)
            return &reg;
    return nullptr;
}

// The address mode panel registers and missing PLC registers take from
// their data kind.
int AddrModeOfKind(int dataKind)
{
    switch (dataKind) {
    case kAddrBit: return 0;
    case kAddrDWord: return 3;
    default: return 2;
    }
}

int SizeCodeOfKind(int dataKind)
{
    switch (dataKind) {
    case kAddrBit: return 0;
    case kAddrDWord: return 4;
    default: return 2;
    }
}

// The record's code for an address mode: double word, mode 3, becomes 4, and an unknown mode gets
// the same 0 as bit.
int AddrModeCode(int mode)
{
    switch (mode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    default: return 0;
    }
}

} // namespace

void CAddr::Init(int dataKind, bool internalOnly)
{
    m_nDataKind = dataKind;
    // Panel values first; they stand unless an enabled port is found below.
    m_nPort = kInternalPort;
    m_nStation = 0;
    const CKQ820Project* project = GetEditorState().g_pCurrentProject;
    if (!internalOnly && project) {
        for (int port = 0; port < kPortCount; ++port) {
            if (project->IsPortEnabled(port)) {
                m_nPort = port;
                break;
            }
        }
        if (const CPLCConfig* config = GetPLCConfig(m_nPort))
            m_nStation = static_cast<uint32_t>(config->m_nStationDefault);
    }
    const bool bit = dataKind == kAddrBit;
    m_strRegName = bit ? u"LW.B" : u"LW";
    m_strSpare.Empty();
    m_nAddress = 0;
    m_bBitInWord = bit ? 1 : 0;
    m_nBit = 0;
    m_bSubIndex = 0;
    m_nSubIndex = 0;
    m_bBCD = 0;
    m_nLength = dataKind == kAddrDWord ? 2 : 1;
}

void CAddr::Serialize(CArchive& ar)
{
    // Storing writes the current version; loading replaces it with the one in the file, which
    // decides below whether the sub-index is read. The order of the calls is the file format.
    uint32_t version = kAddrVersion;
    ar.Exchange(version);
    ar.Exchange(m_nDataKind);
    ar.Exchange(m_nPort);
    ar.Exchange(m_nStation);
    ar.Exchange(m_strRegName);
    ar.Exchange(m_strSpare);
    ar.Exchange(m_nAddress);
    ar.Exchange(m_bBitInWord);
    ar.Exchange(m_nBit);
    ar.Exchange(m_bBCD);
    ar.Exchange(m_nLength);
    // Version 1 data ends at the length, so reading on would consume bytes that belong to whatever
    // follows.
    if (ar.IsStoring() || version >= 2) {
        ar.Exchange(m_bSubIndex);
        ar.Exchange(m_nSubIndex);
    } else {
        m_bSubIndex = 0;
        m_nSubIndex = 0;
    }
}

void CAddr::CompileForDspPrm(CByteArray& image) const
{
    // The fallback goes into the image only: compiling leaves the project
    // as it is stored.
    CAddr compiled = *this;
    compiled.FallBackIfLost();
    const RegPrm record = compiled.GetRegPrm();
    AppendBytes(image, record.data(), record.size());
}

void CAddr::FallBackIfLost()
{
    // A port number outside 0..3 (a damaged file) has no configuration, so
    // it takes the same road as a register the protocol lost.
    if (IsInternal() || FindPlcRegister())
        return;
    // Only the data kind survives: address, bit, station, BCD flag, sub-index and length all start
    // over.
    Init(m_nDataKind, true);
}

RegPrm CAddr::GetRegPrm() const
{
    RegPrm record{};
    // Length in 4-byte units, 3 here. The count and the address below are stored low byte first.
    record[0] = kRegPrmSize / 4;
    uint8_t flags = 0;
    if (m_bBCD)
        flags |= 0x80;
    if (IsByteSwapped())
        flags |= 0x01;
    record[1] = flags;
    record[2] = IsInternal() ? 0xFF : static_cast<uint8_t>(m_nPort);
    record[3] = IsInternal() ? 0 : static_cast<uint8_t>(m_nStation);
    record[4] = static_cast<uint8_t>(GetRegIdForRegPrm());
    record[5] = static_cast<uint8_t>(GetRegTypeForRegPrm());
    // The record has 16 bits for the count, so a larger one loses its upper bits.
    const auto count = static_cast<uint16_t>(GetUnitCount());
    record[6] = static_cast<uint8_t>(count);
    record[7] = static_cast<uint8_t>(count >> 8);
    const uint32_t address = GetRecordAddress();
    for (int i = 0; i < 4; ++i)
        record[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(address >> (8 * i));
    return record;
}

const PLCRegType* CAddr::FindPlcRegister() const
{
    const CPLCConfig* config = GetPLCConfig(m_nPort);
    return config ? config->FindRegAddr(m_nDataKind == kAddrBit, m_strRegName) : nullptr;
}

int CAddr::GetRegIdForRegPrm() const
{
    if (!IsInternal()) {
        const PLCRegType* type = FindPlcRegister();
        return type ? type->m_nId : 0;
    }
    if (const InternalRegister* reg = FindInternalRegister(m_strRegName))
        return reg->id;
    ShowMessage(CString::Format(u"[CAddr::GetRegIdForRegPrm]Not support this register type: %s", m_strRegName));
    return 0;
}

int CAddr::GetRegTypeForRegPrm() const
{
    int sizeCode = 0;
    if (!IsInternal()) {
        sizeCode = SizeCodeOfKind(m_nDataKind);
    } else if (const InternalRegister* reg = FindInternalRegister(m_strRegName)) {
        sizeCode = reg->sizeCode;
    } else {
        ShowMessage(CString::Format(u"[CAddr::GetRegTypeForRegPrm]Not support this register type: %s", m_strRegName));
    }
    // A word on LW has size code 2 and mode 2, giving 2 + 16 * 2 = 34. A double word on LW keeps
    // the table's size code 2 but has mode code 4, giving 66.
    return sizeCode + 16 * AddrModeCode(GetAddrMode());
}

int CountFromLength(int bytes, bool doubleWord)
{
    // Widened so that adding 1 to the largest int cannot overflow. 5 bytes give 3 words, or 4 for
    // a double-word register.
    const int count = static_cast<int>((int64_t{bytes} + 1) / 2);
    return doubleWord ? static_cast<int>((int64_t{count} + 1) / 2 * 2) : count;
}

int CAddr::GetUnitCount() const
{
    switch (m_nDataKind) {
    case kAddrBit: return 1;
    case kAddrDWord: return static_cast<int>((int64_t{m_nLength} + 1) / 2);
    default: return m_nLength;
    }
}

int CAddr::GetBitShift() const
{
    if (IsInternal())
        return 4;
    const PLCRegType* type = FindPlcRegister();
    return type ? type->m_nSubLength : 0;
}

uint32_t CAddr::GetRecordAddress() const
{
    // Unsigned arithmetic: stored values come from files and may be anything.
    auto address = static_cast<uint32_t>(m_nAddress);
    if (m_bBitInWord) {
        // On LW.B, word 5 bit 3 becomes (5 << 4) + 3 = 83. A shift of 0 or less leaves the address
        // as it is, and so does one of 32 or more, which C++ does not define for 32 bits.
        const int shift = GetBitShift();
        address = (shift > 0 && shift < 32 ? address << shift : address) + static_cast<uint32_t>(m_nBit);
    }
    // Added after the shift, so the step is not shifted: sub-index 2 adds 200000 to a word address
    // and 1600000 to a bit-in-word one.
    if (m_bSubIndex)
        address += static_cast<uint32_t>(m_nSubIndex) * (m_bBitInWord ? 800000u : 100000u);
    return address;
}

bool CAddr::IsByteSwapped() const
{
    if (IsInternal())
        return false;
    const PLCRegType* type = FindPlcRegister();
    return type && type->m_bBigEndian == 1;
}

int CAddr::GetAddrMode() const
{
    // A missing PLC register falls through to the mode of the data kind.
    if (!IsInternal()) {
        if (const PLCRegType* type = FindPlcRegister())
            return type->m_nAddressMode;
    }
    return AddrModeOfKind(m_nDataKind);
}

int CAddr::GetRegisterCount() const
{
    const int valueBytes = m_nDataKind == kAddrBit ? 0 : m_nDataKind == kAddrDWord ? 4 : 2;
    // A double word spans 32 steps in mode 0, 4 in mode 1, 2 in mode 2 and 1 in mode 3. A bit
    // address gives 0 in each mode.
    switch (GetAddrMode()) {
    case 0: return valueBytes * 8;
    case 1: return valueBytes;
    case 2: return valueBytes / 2;
    case 3: return valueBytes / 4;
    default: return 0;
    }
}

bool CAddr::RefreshRegister()
{
    // The range check must come first, as the port indexes the flag array; it also turns panel
    // registers away. The flag is left set, so other addresses on the port still see it.
    if (m_nPort < 0 || m_nPort >= kPortCount || !GetEditorState().g_bPortReset[static_cast<size_t>(m_nPort)])
        return false;
    Init(m_nDataKind, true);
    return true;
}

void CAddr::SwapPort(int a, int b)
{
    // Only project ports are exchanged; a panel register never becomes a
    // PLC register or the other way round.
    if (a == b || a < 0 || a >= kPortCount || b < 0 || b >= kPortCount)
        return;
    // The `else` matters: two separate tests would move an address from a to b and straight back.
    // The station and register name stay unchanged.
    if (m_nPort == a)
        m_nPort = b;
    else if (m_nPort == b)
        m_nPort = a;
}
