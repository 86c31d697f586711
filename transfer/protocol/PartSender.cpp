/*
 * Cuts a part into blocks that fit the link and sends them through a CTransferProtocol. SendPart
 * works out block size and count, announces the part, then reads and sends one block at a time and
 * finally ends the part. The source is only read forward, so it must stand at the part's first
 * byte. A failure or cancel between the blocks returns at once, without the end command.
 */
#include "PartSender.h"

#include "TransferFrame.h"
#include "TransferProtocol.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A block frame carries the 16-bit index besides the frame overhead.
constexpr size_t kBlockFrameOverhead = kFrameOverhead + 2;

} // namespace

// A 64-byte link gives 64 - 8 = 56. A maximum of 8 or less gives 0, which also keeps the
// subtraction from wrapping.
size_t BlockDataSize(int maxBlock)
{
    if (maxBlock <= static_cast<int>(kBlockFrameOverhead))
        return 0;
    return static_cast<size_t>(maxBlock) - kBlockFrameOverhead;
}

// Rounds up: 1000 bytes in blocks of 56 give 1055 / 56 = 18. The sum is 64-bit because length + n
// - 1 can pass 2^32.
uint32_t BlockCount(uint32_t length, size_t n)
{
    return static_cast<uint32_t>((uint64_t{length} + n - 1) / n);
}

// For 1000 bytes and n = 56, block 17 starts at 952 and holds 48 bytes; index 18 would start at
// 1008, past the end, and gives 0.
size_t BlockLength(uint32_t length, size_t n, uint32_t index)
{
    const uint64_t start = uint64_t{index} * n;
    if (start >= length)
        return 0;
    return static_cast<size_t>(std::min<uint64_t>(n, length - start));
}

size_t CMemoryPartSource::Read(uint8_t* buffer, size_t count)
{
    const size_t take = std::min(count, m_size - m_position);
    if (take != 0)
        std::memcpy(buffer, m_data + m_position, take);
    m_position += take;
    return take;
}

SendPartResult SendPart(CTransferProtocol& protocol, const PartDescription& part, IPartSource& source,
                        IPartProgress* progress)
{
    const size_t n = BlockDataSize(protocol.GetMaxBlock());
    if (n == 0)
        return SendPartResult::TooLarge;
    const uint32_t blockCount = BlockCount(part.length, n);
    // Keeps the 16-bit casts of count and index below lossless. With 56-byte blocks the longest
    // part is 65535 x 56 = 3669960 bytes.
    if (blockCount > kMaxPartBlocks)
        return SendPartResult::TooLarge;
    if (progress && progress->IsCancelled())
        return SendPartResult::Cancelled;

    if (!protocol.BeginPart(part.type, static_cast<uint16_t>(blockCount), part.length, part.sum,
                            part.version))
        return SendPartResult::BeginFailed;
    if (progress)
        progress->OnBlocksStart(blockCount);

    std::vector<uint8_t> block(n);
    for (uint32_t index = 0; index < blockCount; ++index) {
        if (progress && progress->IsCancelled())
            return SendPartResult::Cancelled;
        const size_t want = BlockLength(part.length, n, index);
        // The source must deliver the whole block in one call; a short read is not retried.
        if (source.Read(block.data(), want) != want)
            return SendPartResult::SourceEnded;
        if (!protocol.SendBlock(block.data(), static_cast<uint16_t>(index), want))
            return SendPartResult::BlockFailed;
        if (progress)
            progress->OnBlockSent(index);
    }
    return protocol.EndPart() ? SendPartResult::Ok : SendPartResult::EndFailed;
}
