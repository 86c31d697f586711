/*
 * Pins down how a register record is read and written back, how its lengths and last address
 * follow from the type byte and count, how range keys are ordered, and how values are decoded and
 * encoded. Most checks run over tables whose rows are named through SCOPED_TRACE, so a failure
 * tells which row broke. The expected numbers are written out by hand rather than computed by the
 * code under test. Panel settings are passed explicitly, so no loaded image influences the
 * results.
 */
#include "AddressRef.h"
#include "SettingsFlags.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The default type 0x22 means 2-byte registers with 2 bytes per address unit, so addresses count
// words. Port 1, station 3 and id 7 are fixed, which puts all these words in one area.
CAddressRef Word(uint16_t count, uint32_t address, uint16_t flags = 0, uint8_t type = 0x22)
{
    return CAddressRef(flags, 1, 3, 7, type, count, address);
}

// Type 0 makes a bit register, so count and address are both in bits.
CAddressRef Bits(uint16_t count, uint32_t address)
{
    return CAddressRef(0, 1, 3, 6, 0x00, count, address);
}

} // namespace

TEST(AddressRefTest, RecordIsReadLittleEndianAsTheEditorWritesIt)
{
    // The editor's LW.B 3.5: address 3 x 16 + 5 = 53, id 249, type 0, count 1, port 0xFF.
    const uint8_t record[12] = {0x03, 0x00, 0xFF, 0x00, 0xF9, 0x00, 0x01, 0x00, 0x35, 0x00, 0x00, 0x00};
    const CAddressRef bit = CAddressRef::FromRecord(record);
    EXPECT_TRUE(bit.IsPanelRegister());
    EXPECT_TRUE(bit.IsBitRegister());
    EXPECT_EQ(bit.GetRegId(), CAddressRef::kRegLWBit);
    EXPECT_EQ(bit.GetCount(), 1);
    EXPECT_EQ(bit.GetAddress(), 53u);
    EXPECT_FALSE(bit.IsSwapped());
    EXPECT_FALSE(bit.IsBcd());
    // Area: bit flag | id << 8 | station << 16 | port << 24.
    EXPECT_EQ(bit.GetKey().area, 0xFF00F901u);

    // A byte-swapped BCD word of station 2 on port 1 at 0x01020304.
    const uint8_t plc[12] = {0x03, 0x81, 0x01, 0x02, 0x10, 0x22, 0x03, 0x00, 0x04, 0x03, 0x02, 0x01};
    // The first two bytes read as 0x8103: bit 15 for BCD, bit 8 for swapped, and the record length
    // 3 (3 x 4 = 12 bytes) in the low byte.
    const CAddressRef word = CAddressRef::FromRecord(plc);
    EXPECT_TRUE(word.IsSwapped());
    EXPECT_TRUE(word.IsBcd());
    EXPECT_FALSE(word.IsPanelRegister());
    EXPECT_EQ(word.GetStation(), 2);
    EXPECT_EQ(word.GetAddress(), 0x01020304u);
    // Port 1, station 2 and id 0x10 fill the upper three bytes; the low byte is 0 because this is
    // not a bit register.
    EXPECT_EQ(word.GetKey().area, 0x01021000u);
    uint8_t back[12] = {};
    // The comparison covers all 12 bytes, so the length byte and both flag bits have to survive
    // the round trip too.
    word.ToRecord(back);
    EXPECT_EQ(Bytes(back, back + 12), Bytes(plc, plc + 12));
}

TEST(AddressRefTest, SizesLengthsAndLastAddress)
{
    struct Case {
        const char* what;
        CAddressRef address;
        uint32_t bytesPerUnit, byteLength, bitLength, unitLength;
        int64_t last;
    };
    // A zero high nibble makes the register size the unit, so type 0x04 has 4 bytes per unit. Type
    // 0x14 has 1, so two double words cover 8 / 1 = 8 units, 40 to 47. Type 0x42 has 4, and 10
    // bytes make 10 / 4 = 2 whole units. The row at the top of the address space ends at
    // 0xFFFFFFFF + 2 - 1 = 0x100000000, which only a 64-bit result can hold.
    const Case cases[] = {
        {"word x3", Word(3, 100), 2, 6, 48, 3, 102},
        {"bits x10", Bits(10, 53), 0, 2, 10, 10, 62},
        {"bits x8", Bits(8, 0), 0, 1, 8, 8, 7},
        {"bit x1", Bits(1, 0), 0, 1, 1, 1, 0},
        {"double word x2, size as unit", Word(2, 40, 0, 0x04), 4, 8, 64, 2, 41},
        {"double word x2, byte units", Word(2, 40, 0, 0x14), 1, 8, 64, 8, 47},
        {"word x5, 4-byte units", Word(5, 10, 0, 0x42), 4, 10, 80, 2, 11},
        {"no units", Word(0, 10), 2, 0, 0, 0, 9},
        {"at the top of the address space", Word(2, 0xFFFFFFFF), 2, 4, 32, 2, 0x100000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.address.GetBytesPerUnit(), c.bytesPerUnit);
        EXPECT_EQ(c.address.GetByteLength(), c.byteLength);
        EXPECT_EQ(c.address.GetBitLength(), c.bitLength);
        EXPECT_EQ(c.address.GetUnitLength(), c.unitLength);
        EXPECT_EQ(c.address.GetLastAddress(), c.last);
        // The key has to carry the unit length, not the count, because ranges are compared in
        // address units: 8, not 2, for the double words with byte units.
        EXPECT_EQ(c.address.GetKey().length, c.unitLength);
    }
}

// A record may name far more registers than its user shows: the count is
// cut to whole registers within the bytes, never below one register.
TEST(AddressRefTest, LimitedToCutsTheCountToTheBytes)
{
    struct Case {
        const char* what;
        CAddressRef address;
        uint32_t maxBytes;
        uint16_t count;
        uint32_t byteLength;
    };
    // Type 0xFF gives 15-byte registers: 32 / 15 allows 2 of them (30 bytes), while 4 / 15 allows
    // none and is raised to 1, so the result may exceed the limit. Bit registers are cut by bits,
    // 4 x 8 = 32. A count of 0 is not raised.
    const Case cases[] = {
        {"words within the bytes stay", Word(2, 100), 4, 2, 4},
        {"words cut to two", Word(1000, 100), 4, 2, 4},
        {"odd bytes: whole words only", Word(1000, 100), 5, 2, 4},
        {"double words cut to one", Word(3, 40, 0, 0x04), 4, 1, 4},
        {"one 15-byte register is kept whole", Word(65535, 7, 0, 0xFF), 4, 1, 15},
        {"15-byte registers within 32 bytes", Word(65535, 7, 0, 0xFF), 32, 2, 30},
        {"bits cut to 32", Bits(65535, 0), 4, 32, 4},
        {"bits within the bytes stay", Bits(9, 0), 4, 9, 2},
        {"no registers stay none", Word(0, 10), 4, 0, 0},
        {"nothing allowed still keeps one", Word(5, 10), 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CAddressRef limited = c.address.LimitedTo(c.maxBytes);
        EXPECT_EQ(limited.GetCount(), c.count);
        EXPECT_EQ(limited.GetByteLength(), c.byteLength);
        // Everything else is the record's.
        EXPECT_EQ(limited.GetAddress(), c.address.GetAddress());
        EXPECT_EQ(limited.GetType(), c.address.GetType());
        EXPECT_EQ(limited.GetFlags(), c.address.GetFlags());
        EXPECT_EQ(limited.GetKey().area, c.address.GetKey().area);
    }
}

// The last address is inclusive, so a start at 102 still leaves one word of 2 bytes, while a start
// just outside either end gives 0.
TEST(AddressRefTest, BytesFromAnAddress)
{
    const CAddressRef words = Word(3, 100); // 100..102
    EXPECT_EQ(words.GetBytesFrom(100), 6u);
    EXPECT_EQ(words.GetBytesFrom(102), 2u);
    EXPECT_EQ(words.GetBytesFrom(103), 0u);
    EXPECT_EQ(words.GetBytesFrom(99), 0u);
    const CAddressRef bits = Bits(10, 53); // 53..62
    EXPECT_EQ(bits.GetBytesFrom(53), 2u);
    // Addresses 54 to 62 are 9 bits, (9 + 7) / 8 = 2 bytes; starting one later leaves 8 bits and a
    // single byte.
    EXPECT_EQ(bits.GetBytesFrom(54), 2u); // 9 bits
    EXPECT_EQ(bits.GetBytesFrom(55), 1u); // 8 bits
    EXPECT_EQ(bits.GetBytesFrom(56), 1u);
    EXPECT_EQ(bits.GetBytesFrom(62), 1u);
    EXPECT_EQ(bits.GetBytesFrom(63), 0u);
}

TEST(AddressRefTest, KeyComparisonFindsContainingBlocks)
{
    // Every row is compared against this block, with the block as the first argument; swapping the
    // arguments would change the expected signs.
    const RequestKey block = Word(13, 98).GetKey(); // 98..110
    struct Case {
        const char* what;
        RequestKey request;
        int expected; // Compare(block, request)
    };
    // Within the area, 96 starts before 98, so the block is greater; 108 to 112 starts inside but
    // ends after 110, so the block is less. Station 4 raises the area above the block's, and so
    // does the bit flag in its lowest byte, whatever the addresses are.
    const Case cases[] = {
        {"100-104 inside", Word(5, 100).GetKey(), 0},
        {"the same range", Word(13, 98).GetKey(), 0},
        {"108-112 runs past the end", Word(5, 108).GetKey(), -1},
        {"96-100 starts before", Word(5, 96).GetKey(), 1},
        {"111-115 after", Word(5, 111).GetKey(), -1},
        {"another station", CAddressRef(0, 1, 4, 7, 0x22, 5, 100).GetKey(), -1},
        {"the bit register of the same id", CAddressRef(0, 1, 3, 7, 0x00, 5, 100).GetKey(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompareKeys(block, c.request), c.expected);
    }
    // The request does not contain the block: it orders after it.
    EXPECT_EQ(CompareKeys(Word(5, 100).GetKey(), block), 1);
}

TEST(AddressRefTest, BcdConversions)
{
    // The low byte comes first: 0x34 holds the digits 3 and 4, worth 34, and 0x12 adds 12 x 100.
    const uint8_t bcd1234[2] = {0x34, 0x12};
    EXPECT_EQ(BcdToBinary(bcd1234, 2), 1234u);
    const uint8_t bcd8[4] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(BcdToBinary(bcd8, 4), 12345678u);
    // Nibbles above 9 are summed as they are.
    const uint8_t bad[1] = {0xFF};
    // The high nibble counts as 15 x 10 and the low one as 15, together 165.
    EXPECT_EQ(BcdToBinary(bad, 1), 165u);
    uint8_t out[2] = {};
    BinaryToBcd(99, out, 2);
    // The second byte is written as 0 too, so no old digits stay behind a small value.
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0x99, 0x00}));
    BinaryToBcd(123456, out, 2); // digits that do not fit are dropped
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0x56, 0x34}));
}

// Each row is checked in both directions: decoding the stored bytes must give the binary value,
// and encoding that value must give back the stored bytes.
TEST(AddressRefTest, DecodeAndEncodeTable)
{
    constexpr uint16_t kSwap = CAddressRef::kFlagSwapped;
    constexpr uint16_t kBcd = CAddressRef::kFlagBcd;
    struct Case {
        const char* what;
        CAddressRef address;
        uint32_t settings;
        Bytes stored;  // as the register holds it
        Bytes decoded; // the binary value, little-endian
    };
    // 1234 is 0x04D2 and 12345678 is 0x00BC614E, both listed low byte first. In the row with both
    // steps, 1 2 3 4 is reversed to 4 3 2 1 and its halves are then exchanged to 2 1 4 3. The half
    // exchange applies only to word registers of 4 bytes in all, so neither one double word nor
    // three words are affected.
    const Case cases[] = {
        {"plain word", Word(1, 0), 0, {0x34, 0x12}, {0x34, 0x12}},
        {"BCD 0x1234 is 1234", Word(1, 0, kBcd), 0, {0x34, 0x12}, {0xD2, 0x04}},
        {"BCD 0x0099 is 99", Word(1, 0, kBcd), 0, {0x99, 0x00}, {99, 0x00}},
        {"swapped word 12 34 is 0x1234", Word(1, 0, kSwap), 0, {0x12, 0x34}, {0x34, 0x12}},
        {"swapped BCD word", Word(1, 0, kSwap | kBcd), 0, {0x12, 0x34}, {0xD2, 0x04}},
        {"BCD double word", Word(1, 0, kBcd, 0x04), 0, {0x78, 0x56, 0x34, 0x12}, {0x4E, 0x61, 0xBC, 0x00}},
        {"two words, halves kept", Word(2, 0), 0, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"two words, halves exchanged", Word(2, 0), kSettingsSwapHalves, {1, 2, 3, 4}, {3, 4, 1, 2}},
        {"swapped two words, halves exchanged", Word(2, 0, kSwap), kSettingsSwapHalves, {1, 2, 3, 4}, {2, 1, 4, 3}},
        {"a double-word register has no halves to exchange", Word(1, 0, 0, 0x04), kSettingsSwapHalves,
         {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"three words: no half exchange", Word(3, 0), kSettingsSwapHalves, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
        {"swapped three words reverse whole", Word(3, 0, kSwap), 0, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
        {"BCD longer than 4 bytes is left alone", Word(3, 0, kBcd), 0, {0x11, 0, 0, 0, 0, 0}, {0x11, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = c.stored;
        DecodeValue(c.address, data.data(), data.size(), c.settings);
        EXPECT_EQ(data, c.decoded);
        // Encoding works on the decoded bytes still in the buffer, so a wrong decode can make this
        // step fail as well.
        EncodeValue(c.address, data.data(), data.size(), c.settings);
        EXPECT_EQ(data, c.stored);
    }
}

TEST(AddressRefTest, EncodeWritesBcdOfTheValue)
{
    Bytes data = {99, 0};
    EncodeValue(Word(1, 0, CAddressRef::kFlagBcd), data.data(), data.size(), 0);
    EXPECT_EQ(data, (Bytes{0x99, 0x00}));
    // Round trip of a range of values through a swapped BCD word.
    const CAddressRef address = Word(1, 0, CAddressRef::kFlagSwapped | CAddressRef::kFlagBcd);
    // Two BCD bytes hold four digits, so 9999 is the largest value that can come back unchanged.
    for (uint32_t value : {0u, 1u, 9u, 10u, 99u, 100u, 1234u, 9999u}) {
        Bytes v = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        EncodeValue(address, v.data(), v.size(), 0);
        DecodeValue(address, v.data(), v.size(), 0);
        EXPECT_EQ(v[0] | v[1] << 8, static_cast<int>(value));
    }
}

TEST(AddressRefTest, ShortBuffersAreNotOverrun)
{
    // Only the bytes present are touched.
    uint8_t data[3] = {1, 2, 3};
    // The register spans 6 bytes but only 2 are passed: those two are reversed with each other,
    // and the third must stay 3.
    Word(3, 0, CAddressRef::kFlagSwapped).SwapOrder(data, 2, false);
    EXPECT_EQ(Bytes(data, data + 3), (Bytes{2, 1, 3}));
    uint8_t one[1] = {0x12};
    DecodeValue(Word(1, 0, CAddressRef::kFlagBcd), one, 1, 0);
    // One byte of a two-byte word is present; its digits 1 and 2 decode to decimal 12.
    EXPECT_EQ(one[0], 12);
}

TEST(AddressRefTest, UnitStepReversesEachRegister)
{
    Bytes data = {1, 2, 3, 4, 5, 6};
    // Each word is reversed on its own, unlike SwapOrder, which would turn the same six bytes into
    // 6 5 4 3 2 1.
    Word(3, 0, CAddressRef::kFlagSwapped).SwapUnits(data.data(), data.size());
    EXPECT_EQ(data, (Bytes{2, 1, 4, 3, 6, 5}));
    Bytes dwords = {1, 2, 3, 4, 5, 6, 7, 8};
    Word(2, 0, CAddressRef::kFlagSwapped, 0x04).SwapUnits(dwords.data(), dwords.size());
    EXPECT_EQ(dwords, (Bytes{4, 3, 2, 1, 8, 7, 6, 5}));
    Bytes plain = {1, 2};
    // Without bit 8 in the flags the bytes stay in order.
    Word(1, 0).SwapUnits(plain.data(), plain.size());
    EXPECT_EQ(plain, (Bytes{1, 2}));
    Bytes bits = {1, 2};
    // The swap flag is set here, so it is the bit type alone that keeps the two bytes in place.
    CAddressRef(CAddressRef::kFlagSwapped, 1, 0, 6, 0, 16, 0).SwapUnits(bits.data(), bits.size());
    EXPECT_EQ(bits, (Bytes{1, 2}));
}
