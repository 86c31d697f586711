// The growable byte array in which images and records are built, and the
// helpers every compile operation shares.
//
// An offset stored in an image is the array size at the moment the record it
// points to begins; placeholders are reserved as zeros and patched later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using CByteArray = std::vector<uint8_t>;

void AppendBytes(CByteArray& array, const void* source, size_t length);
// Appends the same block `count` times (zeroed offset tables).
void AppendBytesRepeated(CByteArray& array, const void* source, size_t length, size_t count);
// Overwrites from `position` on, growing the array with zeros when needed.
void WriteBytesAt(CByteArray& array, size_t position, const void* source, size_t length);
// Appends zeros until the size is a multiple of 4.
void PadToFour(CByteArray& array);
bool ByteArrayEqual(const CByteArray& a, const CByteArray& b);

// Little-endian fields, the form of everything in the image.
void AppendU8(CByteArray& array, uint8_t value);
void AppendU16(CByteArray& array, uint16_t value);
void AppendU32(CByteArray& array, uint32_t value);
void WriteU16At(CByteArray& array, size_t position, uint16_t value);
void WriteU32At(CByteArray& array, size_t position, uint32_t value);
// Little-endian fields read in place; `bytes` must hold the whole field.
// Records in images, packages, bitmaps and frames are often not aligned, so
// the fields are assembled byte by byte.
inline uint16_t LoadU16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}
inline uint32_t LoadU32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Big-endian fields (the picture element's stored pixel list).
void AppendByte(CByteArray& array, uint32_t value);
void AppendWordBE(CByteArray& array, uint32_t value);
void AppendDWordBE(CByteArray& array, uint32_t value);
// Readers advance the cursor. Past the end they read zeros and leave the
// cursor at the end, so damaged data never reads outside the array.
uint8_t ReadByteAt(const CByteArray& array, size_t& cursor);
uint16_t ReadWordBE(const CByteArray& array, size_t& cursor);
uint32_t ReadDWordBE(const CByteArray& array, size_t& cursor);

// Bit transforms on the rows of 1-bit bitmaps.
uint8_t ReverseBits(uint8_t value);
void ReverseBitsInBuffer(uint8_t* buffer, size_t length);
uint8_t InvertByte(uint8_t value);
void InvertBuffer(uint8_t* buffer, size_t length);
