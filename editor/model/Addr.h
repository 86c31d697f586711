// A register address: one value the panel reads or writes, either a panel
// register ("LW", "RW" and their bit forms "LW.B", "RW.B") or a register of
// the PLC on one of the project's ports, named by a register type of that
// port's protocol.
//
// Addresses are values: owners embed them and copy them with CopyFrom. In
// the panel image every address becomes the 12-byte register parameter
// (RegPrm) record.
//
// Words: the "bit in the word" (m_bBitInWord, m_nBit) is what the protocol
// catalogue calls a register type's sub-address (its bit-field length is the
// shift); the "sub-index" (m_bSubIndex, m_nSubIndex) is what the catalogue
// calls the type's index.
#pragma once

#include "Archive.h"
#include "ByteArray.h"

#include <array>
#include <cstdint>

struct PLCRegType;

// Data kinds of an address.
enum AddrDataKind { kAddrBit = 0, kAddrWord = 1, kAddrDWord = 2 };

// The port number of panel registers.
inline constexpr int kInternalPort = -1;

// Bytes of one register parameter record.
inline constexpr size_t kRegPrmSize = 12;
using RegPrm = std::array<uint8_t, kRegPrmSize>;

// The registers a text of `bytes` bytes (one character a byte) takes:
// (bytes + 1) / 2 words; a double-word register rounds up to an even count.
int CountFromLength(int bytes, bool doubleWord);

class CAddr : public CObject {
public:
    // A bit address on the first used port of the open project.
    CAddr() { Init(kAddrBit, false); }

    // Starts over as a new address of `dataKind`: a panel register unless a
    // project is open, `internalOnly` is clear and one of its ports is used,
    // in which case the lowest-numbered used port (COM0, COM1, COM2, then
    // CAN) with its protocol's default station. The name is "LW" or "LW.B"
    // either way (the address pane picks a PLC register); bit addresses are
    // bit-in-word, double words cover two registers.
    void Init(int dataKind, bool internalOnly);
    void CopyFrom(const CAddr& other) { *this = other; }

    // Stored form, version 2: data kind, port, station, name, spare text,
    // address, bit-in-word flag, bit, BCD flag, length, sub-index flag and
    // sub-index. Version 1 has no sub-index.
    void Serialize(CArchive& ar) override;
    const char* GetClassName() const override { return "CAddr"; }

    // Appends the register parameter of the address after FallBackIfLost,
    // which only the image sees: the address itself stays as it is.
    void CompileForDspPrm(CByteArray& image) const;
    // An address on a port whose protocol no longer has its register (or on
    // no valid port) falls back to the panel register LW/LW.B 0. The
    // compile applies it to working copies only.
    void FallBackIfLost();
    // The register parameter as the address stands, without the fallback:
    // a PLC register that is missing gives register id 0 and the codes of
    // the data kind.
    RegPrm GetRegPrm() const;

    // The protocol's register type of this address (bit types for bit
    // addresses, else word and double-word types); null when the port has
    // no configuration or it lacks the name.
    const PLCRegType* FindPlcRegister() const;

    // Register id of the record: the protocol's id of the type, or 249, 255,
    // 248, 254 for "LW.B", "LW", "RW.B", "RW". Another panel register name
    // is reported and gives 0.
    int GetRegIdForRegPrm() const;
    // Size code plus 16 times the address-mode code. Another panel register
    // name is reported and gives size code 0.
    int GetRegTypeForRegPrm() const;
    // Registers the record covers: 1 for a bit, the length for a word, half
    // the length rounded up for a double word.
    int GetUnitCount() const;
    // Bits the word address moves left to make room for the bit number:
    // 4 for panel registers, the register type's sub-address length for PLC
    // registers.
    int GetBitShift() const;
    // The record's address: word and bit folded by the bit shift, plus the
    // sub-index times 800000 (bit in word) or 100000.
    uint32_t GetRecordAddress() const;
    bool IsByteSwapped() const;
    // The unit one address step counts: 0 bit, 1 byte, 2 word, 3 double word.
    int GetAddrMode() const;
    // Address steps one value spans: bytes of the value (bit 0, word 2,
    // double word 4) over the bytes of one step. For bit-addressed registers
    // the value's bits count (word 16, double word 32).
    int GetRegisterCount() const;

    // Falls back to LW/LW.B 0 when the port's reset flag is set; true when
    // it did (the owner then fits what follows from it, such as a length).
    bool RefreshRegister();
    // Exchanges ports a and b; panel registers and other ports stay.
    void SwapPort(int a, int b);

    bool IsInternal() const { return m_nPort == kInternalPort; }

    int m_nDataKind = kAddrBit;
    int m_nPort = kInternalPort;  // -1 panel register; 0..2 COM0..COM2; 3 CAN
    uint32_t m_nStation = 0;
    CString m_strRegName;
    CString m_strSpare;           // kept and copied, never compiled
    int m_nAddress = 0;           // with m_bBitInWord the word part
    int m_bBitInWord = 0;
    int m_nBit = 0;
    int m_bSubIndex = 0;
    int m_nSubIndex = 0;
    int m_bBCD = 0;
    int m_nLength = 1;            // 16-bit registers covered
};
