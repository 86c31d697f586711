/*
 * Keeps the data buffer of a register request and moves the data of single requests out of and
 * into the larger polled blocks that contain them. Both transfers first compare the two range
 * keys, then turn the address difference into a byte or bit offset, and clamp the copy to what
 * both buffers hold. A block must have its buffer before a transfer, since the transfers do not
 * create one. Copies of requests and binding sets take over address, state and mask but start
 * without data.
 */
#include "CommRequest.h"

#include "BitBytes.h"

#include <algorithm>
#include <cstring>

CCommRequest::CCommRequest(const CAddressRef& address) : m_address(address) {}

uint8_t* CCommRequest::Data()
{
    // The flag, not the vector's size, tells whether data exists: a request with count 0 has an
    // empty buffer and still counts as having data after this call.
    if (!m_bHasData) {
        m_data.assign(m_address.GetByteLength(), 0);
        m_bHasData = true;
    }
    return m_data.data();
}

bool CCommRequest::SetData(const void* source, size_t length)
{
    const size_t n = std::min<size_t>(length, m_address.GetByteLength());
    uint8_t* data = Data();
    // Data() has already made the buffer, so a first write of zeros compares equal to it: the
    // request then has data, but the call returns false and leaves the changed bit alone.
    if (n == 0 || std::memcmp(data, source, n) == 0)
        return false;
    std::memcpy(data, source, n);
    m_nState |= kChanged;
    return true;
}

bool CCommRequest::GetData(void* destination, size_t length) const
{
    if (!m_bHasData)
        return false;
    const size_t n = std::min<size_t>(length, m_data.size());
    if (n)
        std::memcpy(destination, m_data.data(), n);
    return true;
}

bool Contains(const CCommRequest& block, const CCommRequest& part)
{
    return CompareKeys(block.GetKey(), part.GetKey()) == 0;
}

namespace {

// Where the part starts inside the block: a byte offset for word
// registers, a bit offset for bit registers. The part is contained, so the
// difference is not negative.
uint64_t PartOffset(const CCommRequest& block, const CCommRequest& part)
{
    const uint64_t units = part.GetAddress().GetAddress() - block.GetAddress().GetAddress();
    if (block.GetAddress().IsBitRegister())
        return units;
    // A part at 100 in a word block at 98 with 2 bytes per unit starts at byte (100 - 98) x 2 = 4.
    return units * block.GetAddress().GetBytesPerUnit();
}

} // namespace

uint32_t CCommRequest::ExtractFrom(const CCommRequest& block, const CCommRequest& part, void* destination,
                                   size_t length)
{
    if (!block.m_bHasData || !Contains(block, part))
        return 0;
    const uint64_t offset = PartOffset(block, part);
    const size_t blockBytes = block.m_data.size();
    auto* out = static_cast<uint8_t*>(destination);
    const size_t n = std::min<size_t>(length, part.GetByteLength());
    if (part.GetAddress().IsBitRegister()) {
        // PutBit touches one bit at a time, so clearing first leaves the bits past the part's
        // count at 0.
        std::memset(out, 0, n);
        const uint64_t bits = std::min<uint64_t>(part.GetAddress().GetCount(), uint64_t{n} * 8);
        for (uint64_t i = 0; i < bits && offset + i < uint64_t{blockBytes} * 8; ++i)
            PutBit(out, i, GetBit(block.m_data.data(), offset + i));
        return static_cast<uint32_t>(n);
    }
    if (offset >= blockBytes)
        return 0;
    // The unit length rounds down, so a contained part can have more bytes than the block. With
    // 4-byte units, 4 words (8 bytes) and 5 words (10 bytes) both span 2 units, and only 8 bytes
    // may move.
    const size_t moved = std::min<size_t>(n, blockBytes - offset);
    std::memcpy(out, block.m_data.data() + offset, moved);
    return static_cast<uint32_t>(moved);
}

uint32_t CCommRequest::InsertInto(CCommRequest& block, const CCommRequest& part, const void* source, size_t length)
{
    if (!block.m_bHasData || !Contains(block, part))
        return 0;
    const uint64_t offset = PartOffset(block, part);
    const size_t blockBytes = block.m_data.size();
    const auto* in = static_cast<const uint8_t*>(source);
    const size_t n = std::min<size_t>(length, part.GetByteLength());
    if (part.GetAddress().IsBitRegister()) {
        const uint64_t bits = std::min<uint64_t>(part.GetAddress().GetCount(), uint64_t{n} * 8);
        // Neighbouring bits of the block that share a byte with the part keep their values.
        for (uint64_t i = 0; i < bits && offset + i < uint64_t{blockBytes} * 8; ++i)
            PutBit(block.m_data.data(), offset + i, GetBit(in, i));
        return static_cast<uint32_t>(n);
    }
    if (offset >= blockBytes)
        return 0;
    const size_t moved = std::min<size_t>(n, blockBytes - offset);
    std::memcpy(block.m_data.data() + offset, in, moved);
    return static_cast<uint32_t>(moved);
}

std::unique_ptr<CCommRequest> CCommRequest::Copy() const
{
    auto copy = std::make_unique<CCommRequest>(m_address);
    copy->m_nState = m_nState | kPrivateAddress;
    return copy;
}

int CCommRequest::Compare(const CMapNode& other) const
{
    // Block maps hold requests only.
    return CompareKeys(GetKey(), static_cast<const CCommRequest&>(other).GetKey());
}

CCommRequest* CBindingSet::Get(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    return m_requests[slot].get();
}

void CBindingSet::Set(int slot, std::unique_ptr<CCommRequest> request)
{
    if (slot >= 0 && slot < kSlotCount)
        m_requests[slot] = std::move(request);
}

std::unique_ptr<CBindingSet> CBindingSet::Copy() const
{
    auto copy = std::make_unique<CBindingSet>();
    copy->m_nMask = m_nMask;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (m_requests[slot])
            copy->m_requests[slot] = m_requests[slot]->Copy();
    return copy;
}
