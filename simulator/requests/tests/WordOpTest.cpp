/*
 * Checks ApplyWordOp with a table of operations, each run on raw register bytes. A row gives the
 * address, the operation, the bytes before and after, and whether a store is expected. The return
 * value and the buffer are checked separately, so a refused operation must also leave its bytes as
 * they were.
 */
#include "WordOp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

CAddressRef Word(uint16_t count = 1, uint16_t flags = 0, uint8_t type = 0x22)
{
    return CAddressRef(flags, 255, 0, CAddressRef::kRegLW, type, count, 0);
}

Bytes Le16(int value)
{
    // The casts keep the low eight bits of each half, so 0xFFFF gives FF FF, which the signed case
    // reads as -1.
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
}

} // namespace

TEST(WordOpTest, ActionTable)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        CAddressRef address;
        WordOp op;
        Bytes before;
        bool stores;
        Bytes after;
    };
    // An operation lists its code, step and limit. The BCD row reads 99 00 as 99 and stores 100 as
    // digits 0100, low byte first. The two-unit row takes only FF FF as -1, gets -2 and fills all
    // four bytes with its sign extension, so 12 34 is overwritten.
    const Case cases[] = {
        {"33: 98 + 5 is above 100", Word(), {33, 5, 100}, Le16(98), false, Le16(98)},
        {"33: 95 + 5 reaches 100", Word(), {33, 5, 100}, Le16(95), true, Le16(100)},
        {"35 repeats as 33", Word(), {35, 5, 100}, Le16(95), true, Le16(100)},
        {"34: 3 - 5 is below 0", Word(), {34, 5, 0}, Le16(3), false, Le16(3)},
        {"36: 5 - 5 reaches 0", Word(), {36, 5, 0}, Le16(5), true, Le16(0)},
        {"39: 9 + 1 wraps to 0 above 9", Word(), {39, 1, 9}, Le16(9), true, Le16(0)},
        {"40: 8 + 1 stays", Word(), {40, 1, 9}, Le16(8), true, Le16(9)},
        {"18: invert a bit", CAddressRef(0, 255, 0, CAddressRef::kRegLWBit, 0, 1, 3), {18}, {1}, true, {0}},
        {"32 is a plain write, not an operation", Word(), {32, 5}, Le16(1), false, Le16(1)},
        {"comparisons are signed: -1 + 1 reaches 0", Word(), {33, 1, 0}, Le16(0xFFFF), true, Le16(0)},
        {"BCD: 99 + 1 is stored as 0x0100", Word(1, CAddressRef::kFlagBcd), {33, 1, 200}, {0x99, 0x00}, true,
         {0x00, 0x01}},
        {"swapped: 5 + 1 is written back swapped", Word(1, CAddressRef::kFlagSwapped), {33, 1, 10}, {0x00, 0x05},
         true, {0x00, 0x06}},
        {"double word at the top does not overflow", Word(1, 0, 0x04), {33, 1, kMax}, {0xFF, 0xFF, 0xFF, 0x7F},
         false, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"double word adds in 32 bits", Word(1, 0, 0x04), {33, 1, kMax}, {0xFF, 0xFF, 0x00, 0x00}, true,
         {0x00, 0x00, 0x01, 0x00}},
        {"two-unit word register: a 16-bit value, sign-extended", Word(2), {34, 1, -10}, {0xFF, 0xFF, 0x12, 0x34},
         true, {0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = c.before;
        EXPECT_EQ(ApplyWordOp(c.address, data.data(), data.size(), c.op, 0), c.stores);
        EXPECT_EQ(data, c.after);
    }
}
