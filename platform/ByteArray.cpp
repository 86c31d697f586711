/*
 * Builds byte sequences in a CByteArray and reads them back, with the byte order set by shifts, so
 * the host's own order does not matter. The appending helpers grow the array at its end, while the
 * positioned writers all end in WriteBytesAt. The big-endian readers share a cursor held by the
 * caller and go through ReadByteAt, which alone checks the bounds.
 */
#include "ByteArray.h"

#include <algorithm>
#include <cstring>

void AppendBytes(CByteArray& array, const void* source, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(source);
    array.insert(array.end(), bytes, bytes + length);
}

void AppendBytesRepeated(CByteArray& array, const void* source, size_t length, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AppendBytes(array, source, length);
}

void WriteBytesAt(CByteArray& array, size_t position, const void* source, size_t length)
{
    if (array.size() < position + length)
        array.resize(position + length, 0);
    // An empty source or array may have a null pointer, which memcpy must not get even for zero
    // bytes.
    if (length > 0)
        std::memcpy(array.data() + position, source, length);
}

void PadToFour(CByteArray& array)
{
    // Without the test an aligned size of 8 would grow to 12. Size 5 becomes 5 + 4 - 1 = 8.
    if (array.size() % 4 != 0)
        array.resize(array.size() + 4 - array.size() % 4, 0);
}

bool ByteArrayEqual(const CByteArray& a, const CByteArray& b)
{
    return a == b;
}

void AppendU8(CByteArray& array, uint8_t value)
{
    array.push_back(value);
}

void AppendU16(CByteArray& array, uint16_t value)
{
    array.push_back(static_cast<uint8_t>(value));
    array.push_back(static_cast<uint8_t>(value >> 8));
}

void AppendU32(CByteArray& array, uint32_t value)
{
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    AppendU16(array, static_cast<uint16_t>(value));
    AppendU16(array, static_cast<uint16_t>(value >> 16));
}

void WriteU16At(CByteArray& array, size_t position, uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    WriteBytesAt(array, position, bytes, 2);
}

void WriteU32At(CByteArray& array, size_t position, uint32_t value)
{
    WriteU16At(array, position, static_cast<uint16_t>(value));
    WriteU16At(array, position + 2, static_cast<uint16_t>(value >> 16));
}

void AppendByte(CByteArray& array, uint32_t value)
{
    array.push_back(static_cast<uint8_t>(value));
}

void AppendWordBE(CByteArray& array, uint32_t value)
{
    // Bits above the low 16 are dropped: 0x12345 is stored as 23 45.
    array.push_back(static_cast<uint8_t>(value >> 8));
    array.push_back(static_cast<uint8_t>(value));
}

void AppendDWordBE(CByteArray& array, uint32_t value)
{
    AppendWordBE(array, value >> 16);
    AppendWordBE(array, value & 0xFFFF);
}

uint8_t ReadByteAt(const CByteArray& array, size_t& cursor)
{
    if (cursor >= array.size()) {
        // Also pulls back a cursor that came in beyond the end.
        cursor = array.size();
        return 0;
    }
    return array[cursor++];
}

uint16_t ReadWordBE(const CByteArray& array, size_t& cursor)
{
    // Read in its own statement because the operands of | have no fixed order. With only 0x12 left
    // the result is 0x1200.
    const uint16_t high = ReadByteAt(array, cursor);
    return static_cast<uint16_t>((high << 8) | ReadByteAt(array, cursor));
}

uint32_t ReadDWordBE(const CByteArray& array, size_t& cursor)
{
    const uint32_t high = ReadWordBE(array, cursor);
    return (high << 16) | ReadWordBE(array, cursor);
}

uint8_t ReverseBits(uint8_t value)
{
    uint8_t out = 0;
    // Bit i moves to bit 7 - i, so 0x13 becomes 0xC8.
    for (int i = 0; i < 8; ++i)
        if (value & (1u << i))
            out = static_cast<uint8_t>(out | (0x80u >> i));
    return out;
}

void ReverseBitsInBuffer(uint8_t* buffer, size_t length)
{
    std::transform(buffer, buffer + length, buffer, ReverseBits);
}

uint8_t InvertByte(uint8_t value)
{
    return static_cast<uint8_t>(~value);
}

void InvertBuffer(uint8_t* buffer, size_t length)
{
    std::transform(buffer, buffer + length, buffer, InvertByte);
}
