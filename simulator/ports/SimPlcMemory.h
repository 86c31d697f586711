// The memory of the simulated PLCs: for every (register id, port,
// station) a sparse byte space of 2^32 bytes, kept in 4096-byte pages
// under a directory of 1024 entries (address bits 22-31) and second-level
// tables of 1024 entries (bits 12-21). A page is made, zeroed, when it is
// first written; a byte never written reads 0.
//
// Word and double-word registers start at byte address x bytes per unit;
// bit registers at bit address mod 8 of byte address / 8. Addresses wrap
// at the end of the space, so any address an image can name is served.
// Both port threads use one memory; one mutex guards it.
#pragma once

#include "AddressRef.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CSimPlcMemory {
public:
    static constexpr int kBucketCount = 17;
    static constexpr uint32_t kPageSize = 4096;
    static constexpr uint32_t kTableSize = 1024;

    CSimPlcMemory();
    ~CSimPlcMemory();
    CSimPlcMemory(const CSimPlcMemory&) = delete;
    CSimPlcMemory& operator=(const CSimPlcMemory&) = delete;

    // The register's byte length (word registers: its bytes; bit
    // registers: bit i at bit i mod 8 of byte i / 8, the rest of the last
    // byte 0) out of or into `buffer`. False, nothing moved, when `length`
    // is shorter than the byte length.
    bool Read(const CAddressRef& address, uint8_t* buffer, size_t length);
    // Bits are merged into the partial first and last bytes.
    bool Write(const CAddressRef& address, const uint8_t* buffer, size_t length);

    // Pages made so far (for tests).
    size_t PageCount() const;

private:
    using Page = std::array<uint8_t, kPageSize>;
    struct Table;
    struct Space;

    Space* FindSpace(uint8_t regId, uint8_t port, uint8_t station) const;
    Space& MakeSpace(uint8_t regId, uint8_t port, uint8_t station);
    static uint8_t GetByte(const Space* space, uint32_t address);
    static uint8_t& ByteAt(Space& space, uint32_t address, size_t& pages);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Space>> m_buckets[kBucketCount];
    size_t m_nPages = 0;
};

// The simulated PLC memory of the current runtime.
CSimPlcMemory& GetSimPlcMemory();
