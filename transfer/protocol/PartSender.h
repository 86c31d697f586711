// Sending one part to the panel: command 16 announces it, command 17 carries
// it in numbered blocks of n = link maximum - 8 bytes (56 on USB, so a block
// frame is one 64-byte packet), command 18 ends it. The caller supplies the
// bytes through a source and watches the blocks through a progress object,
// which can also stop the part between blocks.
#pragma once

#include "DeviceInfo.h"

#include <cstddef>
#include <cstdint>

class CTransferProtocol;

// The most blocks one part may take: block indexes are 16-bit.
inline constexpr uint32_t kMaxPartBlocks = 0xFFFF;

// Data bytes per block for a link whose largest frame is `maxBlock` bytes;
// 0 when such a link cannot carry a block with data.
size_t BlockDataSize(int maxBlock);
// ceiling(length / n); 0 for a part of length 0. `n` must not be 0.
uint32_t BlockCount(uint32_t length, size_t n);
// Bytes in block `index` of a part of `length` bytes: n, and the rest in the last.
size_t BlockLength(uint32_t length, size_t n, uint32_t index);

// Where the part's bytes come from (a package file, memory).
class IPartSource {
public:
    virtual ~IPartSource() = default;
    // Reads up to `count` bytes into `buffer`; fewer means the source ended.
    virtual size_t Read(uint8_t* buffer, size_t count) = 0;
};

// The bytes of a buffer, read in order. The buffer must outlive the source.
class CMemoryPartSource : public IPartSource {
public:
    CMemoryPartSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    size_t Read(uint8_t* buffer, size_t count) override;

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// What the download shows while a part goes. Every call comes from the
// thread that sends the part.
class IPartProgress {
public:
    virtual ~IPartProgress() = default;
    // Command 16 was accepted; `blockCount` blocks follow.
    virtual void OnBlocksStart(uint32_t blockCount) { (void)blockCount; }
    // Block `index` was accepted.
    virtual void OnBlockSent(uint32_t index) { (void)index; }
    // Asked before command 16 and before every block; true stops the part.
    virtual bool IsCancelled() { return false; }
};

struct PartDescription {
    PartType type = PartType::UserData;
    uint16_t version = 0;
    uint32_t length = 0; // bytes the source gives for this part
    uint32_t sum = 0;    // their byte sum, as the package records it
};

enum class SendPartResult {
    Ok,
    // The link carries no block, or the part needs more blocks than a 16-bit
    // block index can number; nothing was sent.
    TooLarge,
    BeginFailed, // command 16 refused: the panel did not erase
    BlockFailed, // a command 17 refused
    SourceEnded, // the source gave fewer bytes than the part's length
    EndFailed,   // command 18 refused: the panel did not accept the part
    Cancelled,
};

// Sends one part: command 16, the blocks 0, 1, 2 ... with the next n bytes
// each (the last with the rest), command 18. A part of length 0 has no
// blocks. Stops at the first failure.
SendPartResult SendPart(CTransferProtocol& protocol, const PartDescription& part, IPartSource& source,
                        IPartProgress* progress = nullptr);
