/*
 * Checks the byte array helpers on small literal arrays: padding, patching, repeating, and
 * appending and reading fields in both byte orders. Appended fields are compared as raw bytes or
 * read back from their offsets, so the stored order is pinned as well as the value. The big-endian
 * readers share one cursor that each call moves on, so they have to run in the order the fields
 * were appended.
 */
#include "ByteArray.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteArray, PadToFourAppendsZerosUpToTheNextMultiple)
{
    // A size of 25 needs 3 bytes to reach 28, while 24 is already a multiple of four and must not
    // grow by another four. The 0xEE fill sets the old content apart from the zeros.
    for (auto [size, added] : {std::pair{24, 0}, {25, 3}, {26, 2}, {27, 1}}) {
        CByteArray array(static_cast<size_t>(size), 0xEE);
        PadToFour(array);
        EXPECT_EQ(array.size(), static_cast<size_t>(size + added));
        for (size_t i = static_cast<size_t>(size); i < array.size(); ++i)
            EXPECT_EQ(array[i], 0);
    }
}

TEST(ByteArray, WriteBytesAtPatchesAndGrowsWithZeros)
{
    CByteArray array = {1, 2, 3};
    const uint8_t patch[] = {9, 8};
    WriteBytesAt(array, 1, patch, 2);
    EXPECT_EQ(array, (CByteArray{1, 9, 8}));
    // Offset 5 lies past the end of a 3-byte array: indexes 3 and 4 are filled with zeros and the
    // length becomes 5 + 2 = 7.
    WriteBytesAt(array, 5, patch, 2);
    EXPECT_EQ(array, (CByteArray{1, 9, 8, 0, 0, 9, 8}));
}

TEST(ByteArray, AppendRepeatedAndLittleEndianFields)
{
    CByteArray array;
    const uint8_t zeros[4] = {};
    AppendBytesRepeated(array, zeros, 4, 2);
    EXPECT_EQ(array.size(), 8u);
    AppendU16(array, 0x1234);
    AppendU32(array, 0xA1B2C3D4);
    // Overwrites the first four of the eight zeros without changing the length; the lowest byte,
    // 4, comes first.
    WriteU32At(array, 0, 0x01020304);
    EXPECT_EQ(array, (CByteArray{4, 3, 2, 1, 0, 0, 0, 0, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(ByteArray, LittleEndianFieldsReadInPlace)
{
    // Unaligned on purpose: the fields start at odd offsets.
    const uint8_t bytes[] = {0xEE, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF};
    struct Case {
        size_t at;
        uint16_t u16;
        uint32_t u32;
    };
    // At offset 1 the bytes 34 12 78 56 give 0x56781234. Offset 7 is the last that leaves four
    // bytes for LoadU32 in the 11-byte array.
    for (const Case& c : {Case{1, 0x1234, 0x56781234}, Case{3, 0x5678, 0x12345678}, Case{7, 0xFFFF, 0xFFFFFFFF},
                          Case{0, 0x34EE, 0x781234EE}}) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(LoadU16(bytes + c.at), c.u16);
        EXPECT_EQ(LoadU32(bytes + c.at), c.u32);
    }
    // What the writers append reads back.
    CByteArray written;
    AppendU8(written, 0xAA);
    AppendU32(written, 0xCAFEF00D);
    AppendU16(written, 0xBEEF);
    EXPECT_EQ(LoadU32(written.data() + 1), 0xCAFEF00Du);
    EXPECT_EQ(LoadU16(written.data() + 5), 0xBEEF);
}

TEST(ByteArray, BigEndianFieldsAndCursorReaders)
{
    CByteArray array;
    // Just the low eight bits are kept, so 0x1AB is stored as 0xAB.
    AppendByte(array, 0x1AB);
    AppendWordBE(array, 0xBEEF);
    AppendDWordBE(array, 0x12345678);
    EXPECT_EQ(array, (CByteArray{0xAB, 0xBE, 0xEF, 0x12, 0x34, 0x56, 0x78}));
    size_t cursor = 0;
    EXPECT_EQ(ReadByteAt(array, cursor), 0xAB);
    EXPECT_EQ(ReadWordBE(array, cursor), 0xBEEF);
    EXPECT_EQ(ReadDWordBE(array, cursor), 0x12345678u);
    EXPECT_EQ(cursor, 7u);
    // Past the end: zeros, and the cursor stays at the end.
    EXPECT_EQ(ReadDWordBE(array, cursor), 0u);
    EXPECT_EQ(cursor, 7u);
}

TEST(ByteArray, BitTransforms)
{
    EXPECT_EQ(ReverseBits(0x01), 0x80);
    EXPECT_EQ(ReverseBits(0xA0), 0x05);
    EXPECT_EQ(ReverseBits(0x00), 0x00);
    EXPECT_EQ(InvertByte(0x0F), 0xF0);
    uint8_t buffer[] = {0x01, 0xC0};
    ReverseBitsInBuffer(buffer, 2);
    EXPECT_EQ(buffer[0], 0x80);
    EXPECT_EQ(buffer[1], 0x03);
    // Works on the bytes already reversed above: 0x80 becomes 0x7F and 0x03 becomes 0xFC.
    InvertBuffer(buffer, 2);
    EXPECT_EQ(buffer[0], 0x7F);
    EXPECT_EQ(buffer[1], 0xFC);
    EXPECT_TRUE(ByteArrayEqual(CByteArray{1, 2}, CByteArray{1, 2}));
    EXPECT_FALSE(ByteArrayEqual(CByteArray{1, 2}, CByteArray{1, 2, 0}));
}

} // namespace
