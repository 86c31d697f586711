// One read or write of a register: its address, its state and its own data
// buffer of byte-length bytes. A request is also the node of a port's map
// of polled blocks (a block is a request whose range contains those of the
// requests merged into it) and can sit in one of the port's lists.
//
// A request is not thread-safe by itself: whoever shares one between the
// user-interface thread and a port thread guards it with the port mutex.
#pragma once

#include "AddressRef.h"
#include "IntrusiveList.h"
#include "OrderedMap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CCommRequest : public CMapNode {
public:
    // State word: bits 0-3 the status of the last exchange, then flags.
    static constexpr uint32_t kStatusMask = 0x0F;
    static constexpr uint32_t kStatusOk = 0;
    static constexpr uint32_t kStatusTimeout = 2;
    static constexpr uint32_t kStatusError = 3;
    static constexpr uint32_t kStatusNever = 15; // never exchanged
    static constexpr uint32_t kChanged = 1u << 4;
    static constexpr uint32_t kTaken = 1u << 5;         // taken by the poll step
    static constexpr uint32_t kHeld = 1u << 6;          // held by its owner: a port neither copies nor deletes it
    static constexpr uint32_t kWriteWaiting = 1u << 7;  // a write of it waits in a port
    static constexpr uint32_t kPrivateAddress = 1u << 31;

    // A request that was never exchanged, without data.
    explicit CCommRequest(const CAddressRef& address);

    const CAddressRef& GetAddress() const { return m_address; }
    RequestKey GetKey() const { return m_address.GetKey(); }
    uint32_t GetByteLength() const { return m_address.GetByteLength(); }

    uint32_t GetState() const { return m_nState; }
    void SetState(uint32_t state) { m_nState = state; }
    void SetStateBits(uint32_t bits) { m_nState |= bits; }
    void ClearStateBits(uint32_t bits) { m_nState &= ~bits; }
    uint32_t GetStatus() const { return m_nState & kStatusMask; }
    void SetStatus(uint32_t status) { m_nState = (m_nState & ~kStatusMask) | (status & kStatusMask); }

    bool HasData() const { return m_bHasData; }
    // The buffer (byte-length bytes, zeroed when it is first made).
    uint8_t* Data();
    const uint8_t* DataIfAny() const { return m_bHasData ? m_data.data() : nullptr; }

    // Copies at most byte-length bytes of `source`; when they differ from
    // the buffer, stores them and sets the changed bit. Returns whether the
    // data changed.
    bool SetData(const void* source, size_t length);
    // Copies at most byte-length bytes into `destination`; false, nothing
    // copied, when the request has no data yet.
    bool GetData(void* destination, size_t length) const;

    // The part's range out of (into) the data of a block that contains it:
    // bytes for word registers (at (part address - block address) x bytes
    // per unit), bits for bit registers (bit i of the part at bit i mod 8 of
    // byte i / 8, in the block at its bit offset). Copies at most `length`
    // bytes of the part. Returns the bytes of the part moved; 0 when the
    // block does not contain the part or has no data.
    static uint32_t ExtractFrom(const CCommRequest& block, const CCommRequest& part, void* destination,
                                size_t length);
    static uint32_t InsertInto(CCommRequest& block, const CCommRequest& part, const void* source, size_t length);

    // A new request with the same state and its own copy of the address
    // (private-address bit set), without data.
    std::unique_ptr<CCommRequest> Copy() const;

    // Block map order: 0 when this request's range contains the other's.
    int Compare(const CMapNode& other) const override;

    // Membership in one of a port's lists.
    CListNode& ListLink() { return m_listLink; }
    static CCommRequest* FromListLink(const CListNode* node)
    {
        return node ? static_cast<CCommRequest*>(node->Owner()) : nullptr;
    }

private:
    CAddressRef m_address;
    uint32_t m_nState = kStatusNever;
    bool m_bHasData = false;
    std::vector<uint8_t> m_data;
    CListNode m_listLink{this};
};

// True when `block` (same area) contains the whole range of `part`.
bool Contains(const CCommRequest& block, const CCommRequest& part);

// The up to two requests of an element: slot 0 the value it shows, slot 1
// the register it writes; mask bit i tells that slot i is present.
class CBindingSet {
public:
    static constexpr int kSlotCount = 2;

    uint32_t GetMask() const { return m_nMask; }
    void SetMask(uint32_t mask) { m_nMask = mask; }
    // Null for an empty slot or a slot outside 0..1.
    CCommRequest* Get(int slot) const;
    void Set(int slot, std::unique_ptr<CCommRequest> request);
    // A set with the same mask and a copy of every present request.
    std::unique_ptr<CBindingSet> Copy() const;

private:
    uint32_t m_nMask = 0;
    std::unique_ptr<CCommRequest> m_requests[kSlotCount];
};
