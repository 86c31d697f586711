/*
 * Simulates PLC memory as sparse byte spaces, one for each combination of register id, port and
 * station. Read and Write take the mutex, find the space through a hash bucket and reach its bytes
 * through a directory, tables and pages. Only writes allocate; whatever was never written reads as
 * 0. The register type is not part of the key, so bit and word accesses with the same register id
 * see the same bytes.
 */
#include "SimPlcMemory.h"

#include "Runtime.h"

struct CSimPlcMemory::Table {
    std::array<std::unique_ptr<Page>, kTableSize> pages;
};

struct CSimPlcMemory::Space {
    uint8_t regId = 0;
    uint8_t port = 0;
    uint8_t station = 0;
    std::array<std::unique_ptr<Table>, kTableSize> directory;
};

namespace {

// Packs the three bytes into one key: register id 1, port 1, station 2 gives 1 + 256 + 131072 =
// 131329. Different keys can share a bucket, so FindSpace still compares all three fields.
int BucketOf(uint8_t regId, uint8_t port, uint8_t station)
{
    const uint32_t key = uint32_t{regId} | uint32_t{port} << 8 | uint32_t{station} << 16;
    return static_cast<int>(key % CSimPlcMemory::kBucketCount);
}

} // namespace

CSimPlcMemory& GetSimPlcMemory()
{
    return CRuntime::Current().Manager<CSimPlcMemory>();
}

CSimPlcMemory::CSimPlcMemory() = default;
CSimPlcMemory::~CSimPlcMemory() = default;

// The caller holds m_mutex. The result stays valid when the bucket grows, because the bucket owns
// its spaces through pointers.
CSimPlcMemory::Space* CSimPlcMemory::FindSpace(uint8_t regId, uint8_t port, uint8_t station) const
{
    for (const auto& space : m_buckets[BucketOf(regId, port, station)])
        if (space->regId == regId && space->port == port && space->station == station)
            return space.get();
    return nullptr;
}

CSimPlcMemory::Space& CSimPlcMemory::MakeSpace(uint8_t regId, uint8_t port, uint8_t station)
{
    if (Space* space = FindSpace(regId, port, station))
        return *space;
    auto space = std::make_unique<Space>();
    space->regId = regId;
    space->port = port;
    space->station = station;
    auto& bucket = m_buckets[BucketOf(regId, port, station)];
    bucket.push_back(std::move(space));
    return *bucket.back();
}

uint8_t CSimPlcMemory::GetByte(const Space* space, uint32_t address)
{
    if (!space)
        return 0;
    // The shifts split an address into 10, 10 and 12 bits: 0x00403005 is directory entry 1, page
    // 3, byte 5. ByteAt must split it the same way.
    const Table* table = space->directory[address >> 22].get();
    if (!table)
        return 0;
    const Page* page = table->pages[(address >> 12) & (kTableSize - 1)].get();
    return page ? (*page)[address & (kPageSize - 1)] : 0;
}

// Creates the missing table and page on the way and adds each new page to `pages`. The caller
// holds the mutex that guards that counter.
uint8_t& CSimPlcMemory::ByteAt(Space& space, uint32_t address, size_t& pages)
{
    auto& table = space.directory[address >> 22];
    if (!table)
        table = std::make_unique<Table>();
    auto& page = table->pages[(address >> 12) & (kTableSize - 1)];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(0);
        ++pages;
    }
    return (*page)[address & (kPageSize - 1)];
}

bool CSimPlcMemory::Read(const CAddressRef& address, uint8_t* buffer, size_t length)
{
    const uint32_t bytes = address.GetByteLength();
    if (!buffer || length < bytes)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Space* space = FindSpace(address.GetRegId(), address.GetPort(), address.GetStation());
    if (address.IsBitRegister()) {
        // The loop below only sets bits, so the buffer must start at zero; this also leaves the
        // unused high bits of the last byte clear.
        for (uint32_t i = 0; i < bytes; ++i)
            buffer[i] = 0;
        for (uint32_t i = 0; i < address.GetCount(); ++i) {
            const uint32_t bit = address.GetAddress() + i; // wraps at the end of the space
            if (GetByte(space, bit >> 3) >> (bit & 7) & 1)
                buffer[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        }
        return true;
    }
    // The product is formed in 64 bits and then cut to 32, so addresses wrap: unit 0x80000000 at 2
    // bytes per unit starts at byte 0.
    const auto first = static_cast<uint32_t>(uint64_t{address.GetAddress()} * address.GetBytesPerUnit());
    for (uint32_t i = 0; i < bytes; ++i)
        buffer[i] = GetByte(space, first + i);
    return true;
}

bool CSimPlcMemory::Write(const CAddressRef& address, const uint8_t* buffer, size_t length)
{
    const uint32_t bytes = address.GetByteLength();
    if (!buffer || length < bytes)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    Space& space = MakeSpace(address.GetRegId(), address.GetPort(), address.GetStation());
    if (address.IsBitRegister()) {
        for (uint32_t i = 0; i < address.GetCount(); ++i) {
            const uint32_t bit = address.GetAddress() + i;
            uint8_t& byte = ByteAt(space, bit >> 3, m_nPages);
            // Bit 13 is mask 0x20 in byte 1. Only that bit changes, so neighbours outside the
            // packet keep their values.
            const auto mask = static_cast<uint8_t>(1u << (bit & 7));
            if (buffer[i / 8] >> (i % 8) & 1)
                byte |= mask;
            else
                byte &= static_cast<uint8_t>(~mask);
        }
        return true;
    }
    const auto first = static_cast<uint32_t>(uint64_t{address.GetAddress()} * address.GetBytesPerUnit());
    for (uint32_t i = 0; i < bytes; ++i)
        ByteAt(space, first + i, m_nPages) = buffer[i];
    return true;
}

// Counts the pages of all spaces together, under the lock that Write holds while adding them.
size_t CSimPlcMemory::PageCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nPages;
}
