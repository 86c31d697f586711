// The runtime's reading of a 12-byte register parameter record (RegPrm) of
// the image: which register of which station on which port, its size and
// address unit, how many units, and how its value is coded (byte order,
// BCD). Every register the runtime reads or writes is named by one.
//
// Record layout, little-endian: u16 at 0 (byte 0 the record length in
// 4-byte units; bit 8 byte-swapped register, bit 15 BCD value), port byte
// (255 = panel register), station, register id, type byte (low nibble size
// in bytes: 0 bit register, 2 word, 4 double word; above 15 the high nibble
// is the number of bytes per address unit), u16 unit count, u32 address.
//
// The record comes from the image, so nothing in it is trusted: ranges are
// computed in 64 bits (an address near 2^32 does not wrap) and a non-bit
// register never has 0 bytes per unit.
#pragma once

#include <cstddef>
#include <cstdint>

// The ordering key of a request: area (bit flag, register id, station,
// port), first address and length in address units.
struct RequestKey {
    uint32_t area = 0;
    uint32_t address = 0;
    uint32_t length = 0;
};

// Orders a before b: areas first; within an area, b starting before a makes
// a greater and a ending before b ends makes it less; otherwise (a starts at
// or before b and ends at or after it) 0: a contains b.
int CompareKeys(const RequestKey& a, const RequestKey& b);

class CAddressRef {
public:
    static constexpr size_t kRecordSize = 12;
    static constexpr uint16_t kFlagSwapped = 0x0100;
    static constexpr uint16_t kFlagBcd = 0x8000;
    static constexpr uint8_t kPanelPort = 255;
    // Register ids of the panel's own registers.
    static constexpr uint8_t kRegLW = 255;
    static constexpr uint8_t kRegLWBit = 249;
    static constexpr uint8_t kRegRW = 254;
    static constexpr uint8_t kRegRWBit = 248;

    CAddressRef() = default;
    CAddressRef(uint16_t flags, uint8_t port, uint8_t station, uint8_t regId, uint8_t type, uint16_t count,
                uint32_t address);

    // Reads the 12 bytes at `record`; the caller has checked that they lie
    // inside the image.
    static CAddressRef FromRecord(const uint8_t* record);
    // Writes the 12-byte record.
    void ToRecord(uint8_t* record) const;

    uint16_t GetFlags() const { return m_nFlags; }
    uint8_t GetPort() const { return m_nPort; }
    uint8_t GetStation() const { return m_nStation; }
    uint8_t GetRegId() const { return m_nRegId; }
    uint8_t GetType() const { return m_nType; }
    uint16_t GetCount() const { return m_nCount; }
    uint32_t GetAddress() const { return m_nAddress; }

    bool IsSwapped() const { return (m_nFlags & kFlagSwapped) != 0; }
    bool IsBcd() const { return (m_nFlags & kFlagBcd) != 0; }
    bool IsPanelRegister() const { return m_nPort == kPanelPort; }
    // Size of one register in bytes: 0 bit register, 2 word, 4 double word.
    int GetSize() const { return m_nType & 0x0F; }
    bool IsBitRegister() const { return GetSize() == 0; }

    uint32_t GetBytesPerUnit() const;
    // Bit registers: (count + 7) / 8; others: count x size.
    uint32_t GetByteLength() const;
    // Bit registers: count; others: count x size x 8.
    uint32_t GetBitLength() const;
    // Bit registers: count; others: byte length / bytes per unit.
    uint32_t GetUnitLength() const;
    // The last address covered: address + unit length - 1 (address - 1
    // when the count is 0).
    int64_t GetLastAddress() const;
    // The bytes of the range from address a to the last; 0 when a lies
    // outside the range.
    uint32_t GetBytesFrom(int64_t a) const;
    RequestKey GetKey() const;
    // The same register with its count cut so that it spans at most
    // `maxBytes` bytes (whole registers; at least one register when it has
    // any, however large one is). A record from the image may name far more
    // registers than its user can show.
    CAddressRef LimitedTo(uint32_t maxBytes) const;

    // The byte-order step, the same before a write as after a read: with
    // bit 8 all `length` bytes are reversed; then, with `swapHalves` (the
    // panel setting), a word register of byte length 4 has its two 16-bit
    // halves exchanged. Works on at most the byte length.
    void SwapOrder(uint8_t* data, size_t length, bool swapHalves) const;
    // The unit step of data transfers: with bit 8 the bytes of each register
    // (size bytes) are reversed; bit registers are left alone.
    void SwapUnits(uint8_t* data, size_t length) const;

private:
    uint16_t m_nFlags = 0;
    uint8_t m_nPort = 0;
    uint8_t m_nStation = 0;
    uint8_t m_nRegId = 0;
    uint8_t m_nType = 0;
    uint16_t m_nCount = 0;
    uint32_t m_nAddress = 0;
};

// The value coding of registers. DecodeValue after every read: byte order,
// then BCD to binary; EncodeValue before every write: binary to BCD, then
// byte order. A BCD value is the whole value (at most 4 bytes, least
// significant digit in the low nibble of the first byte); longer BCD values
// are left as they are. `length` is the bytes present at `data` (normally
// the byte length). Without `settingsFlags` the current image's panel
// settings decide the half swap (bit 3).
void DecodeValue(const CAddressRef& address, uint8_t* data, size_t length);
void EncodeValue(const CAddressRef& address, uint8_t* data, size_t length);
void DecodeValue(const CAddressRef& address, uint8_t* data, size_t length, uint32_t settingsFlags);
void EncodeValue(const CAddressRef& address, uint8_t* data, size_t length, uint32_t settingsFlags);

// Packed BCD of `length` bytes (at most 4) to its binary value and back.
// Digits above 9 are summed as they are; digits that do not fit are dropped.
uint32_t BcdToBinary(const uint8_t* data, size_t length);
void BinaryToBcd(uint32_t value, uint8_t* data, size_t length);
