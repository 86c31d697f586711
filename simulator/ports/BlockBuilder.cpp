/*
 * Turns a key-ordered list of register addresses into fewer, larger read requests. MergeRequests
 * sweeps the list once with a single open block, extends it while the port's limits allow and
 * otherwise closes it into a request. InsertByKey supplies the order this sweep relies on: an
 * address is compared with the open block only, so one out of order could not join a block closed
 * earlier.
 */
#include "BlockBuilder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

struct Limits {
    int64_t gap = 0;
    int64_t packet = 0; // 0: unlimited
};

Limits LimitsFor(const CAddressRef& address, const PortRecord& record)
{
    if (address.IsBitRegister())
        return {record.bitGap, record.maxBits};
    const int64_t perUnit = address.GetBytesPerUnit();
    // Multiplying first keeps precision, and the division rounds down: a word gap of 3 is 6 units
    // at 1 byte per unit, 3 at 2 bytes and 1 at 4 bytes.
    return {int64_t{record.wordGap} * 2 / perUnit, int64_t{record.maxWords} * 2 / perUnit};
}

// The registers a block from `first` to `last` (address units) counts:
// bits one per address; other registers the range's bytes in register
// sizes, rounded up.
int64_t CountFor(const CAddressRef& like, int64_t first, int64_t last)
{
    const int64_t units = last - first + 1;
    if (like.IsBitRegister())
        return units;
    const int64_t size = like.GetSize();
    // Adding size - 1 rounds up: units 0 to 2 of 2 bytes are 6 bytes, which 4-byte registers cover
    // with (6 + 3) / 4 = 2.
    return (units * like.GetBytesPerUnit() + size - 1) / size;
}

struct OpenBlock {
    CAddressRef like; // the first request of the block
    int64_t first = 0;
    int64_t last = 0;
};

std::unique_ptr<CCommRequest> Close(const OpenBlock& block)
{
    const CAddressRef& like = block.like;
    const CAddressRef address(like.GetFlags(), like.GetPort(), like.GetStation(), like.GetRegId(), like.GetType(),
                              static_cast<uint16_t>(CountFor(like, block.first, block.last)),
                              static_cast<uint32_t>(block.first));
    auto request = std::make_unique<CCommRequest>(address);
    request->SetStateBits(CCommRequest::kPrivateAddress);
    request->Data(); // zeroed
    return request;
}

} // namespace

void InsertByKey(std::vector<CAddressRef>& sorted, const CAddressRef& address)
{
    const RequestKey key = address.GetKey();
    auto at = std::find_if(sorted.begin(), sorted.end(),
                           [&](const CAddressRef& present) { return CompareKeys(present.GetKey(), key) > 0; });
    sorted.insert(at, address);
}

std::vector<std::unique_ptr<CCommRequest>> MergeRequests(const std::vector<CAddressRef>& sorted,
                                                         const PortRecord& record)
{
    std::vector<std::unique_ptr<CCommRequest>> blocks;
    bool open = false;
    OpenBlock block;
    for (const CAddressRef& address : sorted) {
        if (address.GetUnitLength() == 0)
            continue;
        const int64_t first = address.GetAddress();
        const int64_t last = address.GetLastAddress();
        if (open && address.GetKey().area == block.like.GetKey().area) {
            const Limits limits = LimitsFor(block.like, record);
            // A range may end inside the block: after 0 to 9, a request for 2 to 3 must leave the
            // end at 9.
            const int64_t mergedLast = std::max(block.last, last);
            // With a block ending at 9 and a gap limit of 2, a start at 11 joins and a start at 12
            // opens a new block.
            const bool nearEnough = first - block.last <= limits.gap;
            const bool smallEnough = limits.packet == 0 || mergedLast - block.first <= limits.packet;
            // Checked before the block grows because Close narrows the count to 16 bits and the
            // address to 32.
            const bool countable = CountFor(block.like, block.first, mergedLast) <= 0xFFFF &&
                                   mergedLast <= int64_t{std::numeric_limits<uint32_t>::max()};
            if (nearEnough && smallEnough && countable) {
                block.last = mergedLast;
                continue;
            }
        }
        if (open)
            blocks.push_back(Close(block));
        block = OpenBlock{address, first, last};
        open = true;
    }
    if (open)
        blocks.push_back(Close(block));
    return blocks;
}
