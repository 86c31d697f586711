/*
 * Checks how requests become the blocks a port polls. Each test builds a PortRecord of gaps and
 * packet limits with Limits and addresses with Reg. Merge then sorts the addresses through
 * InsertByKey, hands them to MergeRequests and reduces the blocks to start and count. ExpectBlocks
 * compares those with the expected list, in ascending order.
 */
#include "BlockBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The low digit of a type is the bytes per register and the high digit the bytes per address; 0x00
// marks bits.
constexpr uint8_t kBitType = 0x00;
constexpr uint8_t kWordType = 0x22;      // 2-byte registers, 2 bytes per address
constexpr uint8_t kByteAddressed = 0x12; // 2-byte registers, one address per byte
constexpr uint8_t kDoubleType = 0x44;

// Takes the address before the count, the reverse of the CAddressRef constructor. Station and
// register id have defaults because only the test of areas varies them.
CAddressRef Reg(uint8_t type, uint32_t address, uint16_t count, uint8_t station = 1, uint8_t regId = 3)
{
    return CAddressRef(0x0003, 0, station, regId, type, count, address);
}

struct Expect {
    uint32_t address;
    uint16_t count;
};

// Sorts first, so a test may list its requests in any order. Each block must already own a data
// buffer and carry the status of a block that was never polled.
std::vector<Expect> Merge(const std::vector<CAddressRef>& requests, const PortRecord& record)
{
    std::vector<CAddressRef> sorted;
    for (const CAddressRef& r : requests)
        InsertByKey(sorted, r);
    std::vector<Expect> out;
    for (const auto& block : MergeRequests(sorted, record)) {
        out.push_back({block->GetAddress().GetAddress(), block->GetAddress().GetCount()});
        EXPECT_TRUE(block->HasData());
        EXPECT_EQ(block->GetStatus(), CCommRequest::kStatusNever);
    }
    return out;
}

// The gaps and maxima count words or bits, not registers or addresses. A maximum of 0 means no
// packet limit.
PortRecord Limits(uint8_t wordGap, uint16_t maxWords, uint8_t bitGap, uint16_t maxBits)
{
    PortRecord r;
    r.wordGap = wordGap;
    r.maxWords = maxWords;
    r.bitGap = bitGap;
    r.maxBits = maxBits;
    return r;
}

void ExpectBlocks(const std::vector<Expect>& got, const std::vector<Expect>& want)
{
    // A wrong block count must end the helper here, or the loop would index past the end of the
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].address, want[i].address) << "block " << i;
        EXPECT_EQ(got[i].count, want[i].count) << "block " << i;
    }
}

TEST(BlockBuilderTest, BitsWithinTheBitGapShareOneBlock)
{
    // Listed with the higher address first, so the result also depends on the sorting in Merge.
    const std::vector<CAddressRef> lamps = {Reg(kBitType, 5, 1), Reg(kBitType, 0, 1)};
    // 5 - 0 = 5 is within a gap of 8: one block of bits 0 to 5.
    ExpectBlocks(Merge(lamps, Limits(0, 0, 8, 256)), {{0, 6}});
    // Not within a gap of 2.
    ExpectBlocks(Merge(lamps, Limits(0, 0, 2, 256)), {{0, 1}, {5, 1}});
}

TEST(BlockBuilderTest, WordGapsCountInWordsWhateverTheAddressUnit)
{
    // The distance runs from the block's last address to the next start, so neighbours are 1 apart
    // and a gap of 0 keeps even them separate: 2 - 1 = 1 > 0. In the byte-addressed case that
    // merges, addresses 0 to 8 are 9 bytes, which rounds up to 5 registers.
    struct Case {
        const char* name;
        uint8_t type;
        uint32_t secondAddress;
        uint8_t wordGap;
        std::vector<Expect> want;
    } cases[] = {
        // Words 0-1 and 5: 5 - 1 = 4 apart.
        {"word, gap 3", kWordType, 5, 3, {{0, 2}, {5, 1}}},
        {"word, gap 4", kWordType, 5, 4, {{0, 6}}},
        {"adjacent, gap 0", kWordType, 2, 0, {{0, 2}, {2, 1}}},
        {"adjacent, gap 1", kWordType, 2, 1, {{0, 3}}},
        // Byte addresses: a gap of 2 words is 4 addresses. The first
        // register covers addresses 0-3, so a start at 7 is 4 apart.
        {"byte-addressed, 4 apart", kByteAddressed, 7, 2, {{0, 5}}},
        {"byte-addressed, 5 apart", kByteAddressed, 8, 2, {{0, 2}, {8, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectBlocks(Merge({Reg(c.type, 0, 2), Reg(c.type, c.secondAddress, 1)}, Limits(c.wordGap, 64, 0, 0)), c.want);
    }
}

// A request that does not fit starts a new block with its full range, so blocks may overlap: words
// 8 and 9 are in both blocks of the first case. The bits are only 10 - 7 = 3 apart but would end
// at 17 - 0 = 17 > 16.
TEST(BlockBuilderTest, BlocksStopAtThePacketLimit)
{
    // Up to 10 words: 0-9 merge (9 - 0 <= 10), 8-11 would make 0-11.
    ExpectBlocks(Merge({Reg(kWordType, 0, 4), Reg(kWordType, 6, 4), Reg(kWordType, 8, 4)}, Limits(8, 10, 0, 0)),
                 {{0, 10}, {8, 4}});
    // Bits: 16 per packet.
    ExpectBlocks(Merge({Reg(kBitType, 0, 8), Reg(kBitType, 10, 8)}, Limits(0, 0, 8, 16)), {{0, 8}, {10, 8}});
    // Double words addressed by 4 bytes: 4 words are 2 addresses, and a
    // block's last address may lie 2 after its start.
    ExpectBlocks(Merge({Reg(kDoubleType, 0, 1), Reg(kDoubleType, 1, 1), Reg(kDoubleType, 2, 1), Reg(kDoubleType, 3, 1)},
                       Limits(2, 4, 0, 0)),
                 {{0, 3}, {3, 1}});
}

TEST(BlockBuilderTest, ContainedAndRepeatedRequestsAddNothing)
{
    // Merging works here even with a gap of 0, because each later start is no higher than the
    // block's last address: 9 - 9 = 0.
    ExpectBlocks(Merge({Reg(kWordType, 2, 3), Reg(kWordType, 0, 10), Reg(kWordType, 0, 10), Reg(kWordType, 9, 1)},
                       Limits(0, 64, 0, 0)),
                 {{0, 10}});
}

TEST(BlockBuilderTest, AreasNeverMerge)
{
    // The addresses 0 to 3 adjoin, the gaps are 255 and there is no packet limit, so only the
    // differing station, register id or type can keep the four apart.
    const std::vector<CAddressRef> requests = {Reg(kWordType, 0, 1, 1, 3), Reg(kWordType, 1, 1, 2, 3),
                                               Reg(kWordType, 2, 1, 1, 4), Reg(kBitType, 3, 1, 1, 3)};
    std::vector<CAddressRef> sorted;
    for (const CAddressRef& r : requests)
        InsertByKey(sorted, r);
    const auto blocks = MergeRequests(sorted, Limits(255, 0, 255, 0));
    ASSERT_EQ(blocks.size(), 4u);
    // Strictly ascending areas show both that no two blocks share an area and that the order of
    // the keys is kept.
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_LT(blocks[i - 1]->GetKey().area, blocks[i]->GetKey().area);
}

TEST(BlockBuilderTest, NoPacketLimitStillKeepsTheCountInRange)
{
    // 0 words per packet: no size limit, but a block holds at most 65535
    // registers.
    ExpectBlocks(Merge({Reg(kWordType, 0, 40000), Reg(kWordType, 40000, 40000)}, Limits(1, 0, 0, 0)),
                 {{0, 40000}, {40000, 40000}});
    // 5000 - 99 = 4901 is beyond the gap of 255, while in the next case 300 - 99 = 201 is within
    // it.
    ExpectBlocks(Merge({Reg(kWordType, 0, 100), Reg(kWordType, 5000, 100)}, Limits(255, 0, 0, 0)),
                 {{0, 100}, {5000, 100}});
    ExpectBlocks(Merge({Reg(kWordType, 0, 100), Reg(kWordType, 300, 100)}, Limits(255, 0, 0, 0)), {{0, 400}});
}

TEST(BlockBuilderTest, RequestsWithoutRegistersAreLeftOut)
{
    ExpectBlocks(Merge({Reg(kWordType, 4, 0), Reg(kWordType, 8, 1)}, Limits(0, 64, 0, 0)), {{8, 1}});
    ExpectBlocks(Merge({Reg(kWordType, 4, 0)}, Limits(0, 64, 0, 0)), {});
}

TEST(BlockBuilderTest, InsertByKeyKeepsAscendingStarts)
{
    std::vector<CAddressRef> sorted;
    // Address 1 comes twice and stays twice: InsertByKey drops no duplicates, the merging absorbs
    // them.
    for (uint32_t address : {9u, 1u, 5u, 1u, 0u, 7u})
        InsertByKey(sorted, Reg(kWordType, address, 1));
    std::vector<uint32_t> starts;
    for (const CAddressRef& r : sorted)
        starts.push_back(r.GetAddress());
    EXPECT_EQ(starts, (std::vector<uint32_t>{0, 1, 1, 5, 7, 9}));
}

} // namespace
