/*
 * Describes a run of PLC registers and converts the values read from or written to it. The size
 * methods build on each other: type and count give the byte length, that gives the number of
 * addresses covered, and this gives the last address and the key by which requests are ordered.
 * The value functions at the end turn device bytes into little-endian binary and back, applying
 * byte order and BCD in opposite sequence for the two directions.
 */
#include "AddressRef.h"

#include "ImageBytes.h"
#include "SettingsFlags.h"

#include <algorithm>
#include <utility>

// Returns 0 when b lies wholly inside a, not just when they are equal, so the order of the
// arguments matters. With a = 10..19 and b = 12..14 the result is 0; exchanged, it is 1. A run
// that starts no later but ends earlier gives -1, even if the two overlap.
int CompareKeys(const RequestKey& a, const RequestKey& b)
{
    if (a.area != b.area)
        return a.area < b.area ? -1 : 1;
    if (b.address < a.address)
        return 1;
    // 64 bits keep the end of a run near the top of the address space from wrapping to a small
    // number.
    const int64_t aLast = int64_t{a.address} + a.length - 1;
    const int64_t bLast = int64_t{b.address} + b.length - 1;
    if (aLast < bLast)
        return -1;
    return 0;
}

CAddressRef::CAddressRef(uint16_t flags, uint8_t port, uint8_t station, uint8_t regId, uint8_t type, uint16_t count,
                         uint32_t address)
    : m_nFlags(flags), m_nPort(port), m_nStation(station), m_nRegId(regId), m_nType(type), m_nCount(count),
      m_nAddress(address)
{
}

// Reads 12 bytes without a length check, so the caller must have that many. ToRecord writes the
// same layout, low byte first.
CAddressRef CAddressRef::FromRecord(const uint8_t* record)
{
    return CAddressRef(LoadU16(record), record[2], record[3], record[4], record[5], LoadU16(record + 6),
                       LoadU32(record + 8));
}

void CAddressRef::ToRecord(uint8_t* record) const
{
    record[0] = static_cast<uint8_t>(m_nFlags);
    record[1] = static_cast<uint8_t>(m_nFlags >> 8);
    record[2] = m_nPort;
    record[3] = m_nStation;
    record[4] = m_nRegId;
    record[5] = m_nType;
    record[6] = static_cast<uint8_t>(m_nCount);
    record[7] = static_cast<uint8_t>(m_nCount >> 8);
    for (int i = 0; i < 4; ++i)
        record[8 + i] = static_cast<uint8_t>(m_nAddress >> (8 * i));
}

// The high nibble counts when there is one, else the low one: 0x24 gives 2 bytes per address, 0x04
// gives 4.
uint32_t CAddressRef::GetBytesPerUnit() const
{
    return m_nType > 15 ? uint32_t{m_nType} >> 4 : uint32_t{m_nType} & 0x0F;
}

uint32_t CAddressRef::GetByteLength() const
{
    if (IsBitRegister())
        return (uint32_t{m_nCount} + 7) / 8;
    return uint32_t{m_nCount} * static_cast<uint32_t>(GetSize());
}

uint32_t CAddressRef::GetBitLength() const
{
    if (IsBitRegister())
        return m_nCount;
    return GetByteLength() * 8;
}

// Counts addresses, not values: three 4-byte values of type 0x24 take 12 bytes and so cover 6
// addresses.
uint32_t CAddressRef::GetUnitLength() const
{
    if (IsBitRegister())
        return m_nCount;
    // A non-bit register has a size nibble, so a type above 15 has a high
    // nibble and one of 15 or less its size: never 0 bytes per unit.
    return GetByteLength() / GetBytesPerUnit();
}

// With a count of 0 this is one below the start, which is -1 for address 0; hence the signed
// 64-bit result.
int64_t CAddressRef::GetLastAddress() const
{
    return int64_t{m_nAddress} + GetUnitLength() - 1;
}

uint32_t CAddressRef::GetBytesFrom(int64_t a) const
{
    const int64_t last = GetLastAddress();
    if (a < int64_t{m_nAddress} || a > last)
        return 0;
    // Rounds up to whole bytes: bits 0 to 9 seen from bit 1 leave 9 bits, and (9 - 1 + 8) / 8 = 2.
    if (IsBitRegister())
        return static_cast<uint32_t>((last - a + 8) / 8);
    return static_cast<uint32_t>(GetBytesPerUnit() * (last - a + 1));
}

CAddressRef CAddressRef::LimitedTo(uint32_t maxBytes) const
{
    if (GetByteLength() <= maxBytes)
        return *this;
    CAddressRef limited = *this;
    const uint64_t fits = IsBitRegister() ? uint64_t{maxBytes} * 8 : maxBytes / static_cast<uint32_t>(GetSize());
    // At least one value remains, so the result can still exceed a limit smaller than one value. A
    // count of 0 has returned above, which keeps the clamp's bounds in order. Ten 2-byte words
    // limited to 7 bytes become 3.
    limited.m_nCount = static_cast<uint16_t>(std::clamp<uint64_t>(fits, 1, m_nCount));
    return limited;
}

RequestKey CAddressRef::GetKey() const
{
    RequestKey key;
    // Port is the highest byte, then station, register and the bit flag, so keys sort in that
    // order. Port 1, station 1, word register 3 gives 0x01010300.
    key.area = (IsBitRegister() ? 1u : 0u) | uint32_t{m_nRegId} << 8 | uint32_t{m_nStation} << 16 |
               uint32_t{m_nPort} << 24;
    key.address = m_nAddress;
    key.length = GetUnitLength();
    return key;
}

// Treats the whole run as one value. Both steps undo themselves and can be exchanged, so the same
// call serves decoding and encoding: 01 02 03 04 becomes 04 03 02 01, and with the halves swapped
// too 02 01 04 03.
void CAddressRef::SwapOrder(uint8_t* data, size_t length, bool swapHalves) const
{
    const size_t n = std::min<size_t>(length, GetByteLength());
    if (IsSwapped())
        std::reverse(data, data + n);
    if (swapHalves && GetSize() == 2 && GetByteLength() == 4 && n == 4) {
        std::swap(data[0], data[2]);
        std::swap(data[1], data[3]);
    }
}

// Unlike SwapOrder, reverses each value by itself: two words 01 02 03 04 become 02 01 04 03. An
// incomplete value at the end stays as it is.
void CAddressRef::SwapUnits(uint8_t* data, size_t length) const
{
    if (!IsSwapped() || IsBitRegister())
        return;
    const size_t size = static_cast<size_t>(GetSize());
    const size_t n = std::min<size_t>(length, GetByteLength());
    for (size_t at = 0; at + size <= n; at += size)
        std::reverse(data + at, data + at + size);
}

// The lowest two digits come first: 0x34 0x12 gives 1234. Nibbles above 9 aren't refused but
// simply weighted, and bytes after the fourth are ignored.
uint32_t BcdToBinary(const uint8_t* data, size_t length)
{
    uint32_t value = 0;
    uint32_t weight = 1;
    for (size_t i = 0; i < length && i < 4; ++i) {
        value += (data[i] & 0x0F) * weight;
        weight *= 10;
        value += (data[i] >> 4) * weight;
        weight *= 10;
    }
    return value;
}

// Digits that don't fit are dropped from the top: 12345 in 2 bytes is stored as 2345.
void BinaryToBcd(uint32_t value, uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length && i < 4; ++i) {
        const uint32_t low = value % 10;
        value /= 10;
        const uint32_t high = value % 10;
        value /= 10;
        data[i] = static_cast<uint8_t>(high << 4 | low);
    }
}

namespace {

// Values of up to 4 bytes, little-endian.
uint32_t LoadValue(const uint8_t* data, size_t length)
{
    uint32_t value = 0;
    for (size_t i = 0; i < length; ++i)
        value |= uint32_t{data[i]} << (8 * i);
    return value;
}

void StoreValue(uint32_t value, uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        data[i] = static_cast<uint8_t>(value >> (8 * i));
}

// 0 means no conversion. Longer runs are left out because LoadValue collects into 32 bits, where a
// shift for a fifth byte would be undefined.
size_t BcdLength(const CAddressRef& address, size_t length)
{
    if (!address.IsBcd())
        return 0;
    const size_t n = std::min<size_t>(length, address.GetByteLength());
    return n <= 4 ? n : 0;
}

} // namespace

void DecodeValue(const CAddressRef& address, uint8_t* data, size_t length, uint32_t settingsFlags)
{
    // Order first, since BcdToBinary expects the low digits in front: a swapped 0x12 0x34 becomes
    // 0x34 0x12, then 1234, stored as 0xD2 0x04.
    address.SwapOrder(data, length, (settingsFlags & kSettingsSwapHalves) != 0);
    if (const size_t n = BcdLength(address, length))
        StoreValue(BcdToBinary(data, n), data, n);
}

void EncodeValue(const CAddressRef& address, uint8_t* data, size_t length, uint32_t settingsFlags)
{
    // The reverse of DecodeValue: the digits must be made while the value is still little-endian.
    if (const size_t n = BcdLength(address, length))
        BinaryToBcd(LoadValue(data, n), data, n);
    address.SwapOrder(data, length, (settingsFlags & kSettingsSwapHalves) != 0);
}

void DecodeValue(const CAddressRef& address, uint8_t* data, size_t length)
{
    DecodeValue(address, data, length, GetSettingsFlags());
}

void EncodeValue(const CAddressRef& address, uint8_t* data, size_t length)
{
    EncodeValue(address, data, length, GetSettingsFlags());
}
