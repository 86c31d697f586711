/*
 * Checks how a request creates and changes its buffer, how parts move between their own buffers
 * and a containing block, how the ordered map finds such a block, and what copies carry over.
 * Requests live on the stack, and each transfer test fills the block through Data() first, because
 * a block without a buffer moves nothing. Output buffers often start with non-zero bytes, which
 * shows whether a call left them alone or cleared them.
 */
#include "CommRequest.h"
#include "OrderedMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// All words share port 0, station 1 and id 7, so their ranges are comparable; the bit requests
// below use id 6 and fall in another area.
CAddressRef Word(uint16_t count, uint32_t address, uint8_t type = 0x22)
{
    return CAddressRef(0, 0, 1, 7, type, count, address);
}

CAddressRef Bits(uint16_t count, uint32_t address)
{
    return CAddressRef(0, 0, 1, 6, 0x00, count, address);
}

} // namespace

TEST(CommRequestTest, StartsNeverExchangedWithoutData)
{
    CCommRequest request(Word(3, 100));
    EXPECT_EQ(request.GetStatus(), CCommRequest::kStatusNever);
    EXPECT_FALSE(request.HasData());
    // The 9s would be overwritten if GetData copied anything despite returning false.
    uint8_t out[6] = {9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(request.GetData(out, sizeof out));
    EXPECT_EQ(out[0], 9);
}

TEST(CommRequestTest, SetDataMarksChangesOnly)
{
    CCommRequest request(Word(2, 0)); // 4 bytes
    const uint8_t value[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(request.SetData(value, sizeof value)); // at most 4 bytes are taken
    EXPECT_NE(request.GetState() & CCommRequest::kChanged, 0u);
    // The bit stays set until someone clears it, so without this line the next check could not
    // tell that equal data leaves it alone.
    request.ClearStateBits(CCommRequest::kChanged);
    EXPECT_FALSE(request.SetData(value, 4));
    EXPECT_EQ(request.GetState() & CCommRequest::kChanged, 0u);
    uint8_t out[6] = {};
    EXPECT_TRUE(request.GetData(out, sizeof out));
    // The buffer holds 4 bytes, so the last two bytes of the larger destination keep their 0.
    EXPECT_EQ(Bytes(out, out + 6), (Bytes{1, 2, 3, 4, 0, 0}));
    // A shorter source changes only its bytes.
    const uint8_t first = 7;
    EXPECT_TRUE(request.SetData(&first, 1));
    EXPECT_TRUE(request.GetData(out, 4));
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{7, 2, 3, 4}));
}

TEST(CommRequestTest, WordPartsMoveAtTheirOffsetInTheBlock)
{
    CCommRequest block(Word(13, 98)); // 98..110, 26 bytes
    for (int i = 0; i < 26; ++i)
        block.Data()[i] = static_cast<uint8_t>(i);
    CCommRequest part(Word(2, 100));
    uint8_t out[4] = {};
    // The part starts (100 - 98) x 2 = 4 bytes into the block and is two words long, bytes 4 to 7.
    EXPECT_EQ(CCommRequest::ExtractFrom(block, part, out, sizeof out), 4u);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{4, 5, 6, 7}));

    const uint8_t in[4] = {0xA0, 0xA1, 0xA2, 0xA3};
    EXPECT_EQ(CCommRequest::InsertInto(block, part, in, sizeof in), 4u);
    // The bytes on both sides of the part, 3 and 8, must survive the insert.
    EXPECT_EQ(block.Data()[3], 3);
    EXPECT_EQ(Bytes(block.Data() + 4, block.Data() + 8), (Bytes{0xA0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(block.Data()[8], 8);

    // Byte-addressed registers: units of one byte.
    CCommRequest bytes(Word(4, 10, 0x12)); // 8 bytes, addresses 10..17
    for (int i = 0; i < 8; ++i)
        bytes.Data()[i] = static_cast<uint8_t>(0x10 + i);
    // With type 0x12 the address counts bytes, so this word starts at offset 13 - 10 = 3, in the
    // middle of one of the block's words.
    CCommRequest inner(Word(1, 13, 0x12)); // addresses 13..14
    EXPECT_EQ(CCommRequest::ExtractFrom(bytes, inner, out, sizeof out), 2u);
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0x13, 0x14}));
}

TEST(CommRequestTest, BitPartsMoveBitByBit)
{
    CCommRequest block(Bits(16, 0));
    block.Data()[0] = 0b1010'0000; // bits 5 and 7
    block.Data()[1] = 0b0000'0001; // bit 8
    CCommRequest part(Bits(4, 5)); // bits 5..8
    // Starting at 0xFF shows that the four bits beyond the part's count are cleared.
    uint8_t out[1] = {0xFF};
    EXPECT_EQ(CCommRequest::ExtractFrom(block, part, out, sizeof out), 1u);
    EXPECT_EQ(out[0], 0b1101); // 5 -> bit 0, 7 -> bit 2, 8 -> bit 3; unused bits clear

    const uint8_t in[1] = {0b0110}; // bits 6 and 7 on, 5 and 8 off
    // The source bits land on block bits 5 to 8, crossing from the first byte into the second: 5
    // and 8 go off, 6 and 7 go on.
    EXPECT_EQ(CCommRequest::InsertInto(block, part, in, sizeof in), 1u);
    EXPECT_EQ(block.Data()[0], 0b1100'0000);
    EXPECT_EQ(block.Data()[1], 0b0000'0000);
}

TEST(CommRequestTest, PartsOutsideTheBlockMoveNothing)
{
    CCommRequest block(Word(13, 98));
    uint8_t out[10] = {};
    CCommRequest outside(Word(5, 108)); // runs past 110
    EXPECT_EQ(CCommRequest::ExtractFrom(block, CCommRequest(Word(1, 100)), out, sizeof out), 0u); // no data yet
    // From here on the block has data, so the zeros below can only come from the failed range
    // check.
    block.Data();
    EXPECT_EQ(CCommRequest::ExtractFrom(block, outside, out, sizeof out), 0u);
    EXPECT_EQ(CCommRequest::InsertInto(block, outside, out, sizeof out), 0u);
    // The address lies inside the block's range, but station 2 makes it a different area.
    CCommRequest otherArea(CAddressRef(0, 0, 2, 7, 0x22, 1, 100));
    EXPECT_EQ(CCommRequest::ExtractFrom(block, otherArea, out, sizeof out), 0u);
}

TEST(CommRequestTest, BlockMapFindsTheBlockThatContainsARequest)
{
    CCommRequest low(Word(13, 98));   // 98..110
    CCommRequest high(Word(11, 200)); // 200..210
    CCommRequest bits(Bits(16, 100));
    COrderedMap map;
    EXPECT_TRUE(map.Insert(low));
    EXPECT_TRUE(map.Insert(high));
    EXPECT_TRUE(map.Insert(bits));
    // A block inside one already present is not entered.
    CCommRequest inside(Word(2, 99));
    // The map takes a request that compares as 0 with an entry as already present, and 99 to 100
    // lies within 98 to 110.
    EXPECT_FALSE(map.Insert(inside));
    EXPECT_EQ(map.Count(), 3u);

    EXPECT_EQ(map.Find(CCommRequest(Word(5, 100))), &low);
    // Finding needs a block that holds the whole range; sharing 108 to 110 is not enough.
    EXPECT_EQ(map.Find(CCommRequest(Word(5, 108))), nullptr);
    EXPECT_EQ(map.Find(CCommRequest(Word(1, 205))), &high);
    // Bit 105 lies in 100 to 115. The word blocks use other addresses and another area, so they
    // cannot match.
    EXPECT_EQ(map.Find(CCommRequest(Bits(1, 105))), &bits);
    EXPECT_EQ(map.Find(CCommRequest(Word(1, 150))), nullptr);
    map.Clear();
}

TEST(CommRequestTest, CopyKeepsStateAndAddressButNotData)
{
    CCommRequest request(Word(3, 100));
    request.SetState(CCommRequest::kStatusTimeout | CCommRequest::kHeld);
    request.Data()[0] = 5;
    const auto copy = request.Copy();
    // The state is compared as a whole: status and held bit carry over, and the private-address
    // bit is the only addition.
    EXPECT_EQ(copy->GetState(), CCommRequest::kStatusTimeout | CCommRequest::kHeld | CCommRequest::kPrivateAddress);
    EXPECT_FALSE(copy->HasData());
    EXPECT_EQ(copy->GetAddress().GetAddress(), 100u);
    EXPECT_EQ(copy->GetByteLength(), 6u);
    EXPECT_EQ(copy->Map(), nullptr);
}

TEST(CommRequestTest, BindingSetCopyCopiesPresentRequests)
{
    CBindingSet set;
    // Mask 2 is bit 1, matching the only slot filled below. The mask is set by hand, since Set
    // does not update it.
    set.SetMask(2);
    set.Set(1, std::make_unique<CCommRequest>(Word(1, 10)));
    // The out-of-range slot is ignored, and the request passed in is destroyed with the argument.
    set.Set(5, std::make_unique<CCommRequest>(Word(1, 11))); // no such slot
    const auto copy = set.Copy();
    EXPECT_EQ(copy->GetMask(), 2u);
    EXPECT_EQ(copy->Get(0), nullptr);
    ASSERT_NE(copy->Get(1), nullptr);
    // Different pointers show that the copy owns its own request instead of sharing the first
    // set's.
    EXPECT_NE(copy->Get(1), set.Get(1));
    EXPECT_EQ(copy->Get(1)->GetAddress().GetAddress(), 10u);
    EXPECT_EQ(copy->Get(2), nullptr);
    EXPECT_EQ(copy->Get(-1), nullptr);
}
