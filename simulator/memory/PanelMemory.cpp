/*
 * Serves register reads and writes from two stores, the LW words in memory and the RW words in the
 * retentive file. An access first finds its store and the whole words it spans, then takes the
 * lock and moves those words through LoadWords and SaveWords; bits are picked out of or merged
 * into a buffer of whole words. SyncClock ties six LW words to the panel clock in both directions,
 * using m_clockCopy to tell outside writes from its own.
 */
#include "PanelMemory.h"

#include "BitBytes.h"
#include "CommRequest.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "TickCounter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kClockFirstWord = CPanelMemory::kWordYear;
// Six words of two bytes fill m_clockCopy exactly, and SyncClock's list of values has the same
// length, so the three must change together.
constexpr int kClockWordCount = 6;

// The words a request covers, when they all lie in 0..wordCount - 1.
bool WordSpan(const CAddressRef& address, int wordCount, uint32_t& first, uint32_t& count)
{
    // A count of 0 would put the last word before the first.
    if (address.GetCount() == 0)
        return false;
    // 64-bit sums keep an address near the top of the 32-bit range from wrapping round to a small
    // word number.
    int64_t start = 0;
    int64_t end = 0; // last word, inclusive
    if (address.IsBitRegister()) {
        start = int64_t{address.GetAddress()} / 16;
        // Bits 30 to 33 (address 30, count 4) touch words 1 and 2, giving first 1 and count 2.
        end = (int64_t{address.GetAddress()} + address.GetCount() - 1) / 16;
    } else {
        start = address.GetAddress();
        end = start + address.GetCount() - 1;
    }
    if (end >= wordCount)
        return false;
    first = static_cast<uint32_t>(start);
    count = static_cast<uint32_t>(end - start + 1);
    return true;
}

} // namespace

CPanelMemory& GetPanelMemory()
{
    // Looked up on each call, so the result follows the current runtime; a kept reference would
    // not.
    return CRuntime::Current().Manager<CPanelMemory>();
}

// Sets wordCount only when a store is found, so callers must test for None before using it.
CPanelMemory::Store CPanelMemory::StoreOf(const CAddressRef& address, int& wordCount)
{
    // Only bit and word registers: the panel does not serve double words.
    if (address.GetSize() != 0 && address.GetSize() != 2)
        return Store::None;
    switch (address.GetRegId()) {
    case CAddressRef::kRegLW:
    case CAddressRef::kRegLWBit:
        wordCount = kWordCount;
        return Store::Words;
    case CAddressRef::kRegRW:
    case CAddressRef::kRegRWBit:
        wordCount = kRetentiveWordCount;
        return Store::Retentive;
    default:
        return Store::None;
    }
}

CRetentiveFile& CPanelMemory::GetRetentiveFile()
{
    // Takes the lock itself. Code that already holds the mutex must call RetentiveFileLocked
    // instead, because std::mutex cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(m_mutex);
    return RetentiveFileLocked();
}

CRetentiveFile& CPanelMemory::RetentiveFileLocked()
{
    // The path is made once; a later change of the image's path does not alter it.
    if (!m_bRetentivePathMade) {
        m_retentive.SetPath(MakeRetentivePath(GetProjectImage().GetPath()));
        m_bRetentivePathMade = true;
    }
    return m_retentive;
}

bool CPanelMemory::LoadWords(Store store, uint32_t first, uint32_t count, uint8_t* bytes)
{
    if (store == Store::Words) {
        std::memcpy(bytes, m_words + 2 * first, 2 * size_t{count});
        return true;
    }
    // Unlike the words in memory, the file can fail, so callers must check the result.
    return RetentiveFileLocked().Read(2 * first, bytes, 2 * size_t{count});
}

bool CPanelMemory::SaveWords(Store store, uint32_t first, uint32_t count, const uint8_t* bytes)
{
    if (store == Store::Words) {
        std::memcpy(m_words + 2 * first, bytes, 2 * size_t{count});
        return true;
    }
    return RetentiveFileLocked().Write(2 * first, bytes, 2 * size_t{count});
}

uint32_t CPanelMemory::Read(const CAddressRef& address, void* destination, size_t length)
{
    int wordCount = 0;
    const Store store = StoreOf(address, wordCount);
    uint32_t first = 0;
    uint32_t count = 0;
    if (store == Store::None || !WordSpan(address, wordCount, first, count))
        return 0;
    auto* out = static_cast<uint8_t*>(destination);
    const size_t n = std::min<size_t>(length, address.GetByteLength());
    // Holds every word the request touches, even when only a few of their bits are wanted.
    std::vector<uint8_t> words(2 * size_t{count});
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!LoadWords(store, first, count, words.data()))
        return 0;
    if (!address.IsBitRegister()) {
        std::memcpy(out, words.data(), n);
        return static_cast<uint32_t>(n);
    }
    // Clears the bits of the last byte that lie beyond the request.
    std::memset(out, 0, n);
    // For address 30 and count 4 the offset is 14, so bits 14 to 17 of the buffer become bits 0 to
    // 3 of the result.
    const uint32_t offset = address.GetAddress() % 16;
    const uint32_t bits = std::min<uint32_t>(address.GetCount(), static_cast<uint32_t>(8 * n));
    for (uint32_t i = 0; i < bits; ++i)
        PutBit(out, i, GetBit(words.data(), offset + i));
    return bits;
}

uint32_t CPanelMemory::Write(const CAddressRef& address, const void* source, size_t length)
{
    int wordCount = 0;
    const Store store = StoreOf(address, wordCount);
    uint32_t first = 0;
    uint32_t count = 0;
    if (store == Store::None || !WordSpan(address, wordCount, first, count))
        return 0;
    const auto* in = static_cast<const uint8_t*>(source);
    const size_t n = std::min<size_t>(length, address.GetByteLength());
    std::vector<uint8_t> words(2 * size_t{count});
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!address.IsBitRegister()) {
        if (n == 0)
            return 0;
        // A short source changes only the bytes it has.
        if (n < words.size() && !LoadWords(store, first, count, words.data()))
            return 0;
        std::memcpy(words.data(), in, n);
        if (!SaveWords(store, first, count, words.data()))
            return 0;
        // Any word write whose span includes LW254 counts, such as one of 6 words from LW250. The
        // store is tested too, since RW254 is an ordinary register. Bit writes do not reach this
        // line.
        if (store == Store::Words && first <= kWordPassword && kWordPassword < first + count)
            m_nFlags |= 1;
        return static_cast<uint32_t>(n);
    }
    // Whole words are written back below, so the neighbouring bits must be loaded first. The lock
    // is held from here to the save, so no other access can change them in between.
    if (!LoadWords(store, first, count, words.data()))
        return 0;
    const uint32_t offset = address.GetAddress() % 16;
    const uint32_t bits = std::min<uint32_t>(address.GetCount(), static_cast<uint32_t>(8 * n));
    for (uint32_t i = 0; i < bits; ++i)
        PutBit(words.data(), offset + i, GetBit(in, i));
    if (bits == 0 || !SaveWords(store, first, count, words.data()))
        return 0;
    return bits;
}

uint32_t CPanelMemory::Read(const CCommRequest& request, void* destination, size_t length)
{
    return Read(request.GetAddress(), destination, length);
}

uint32_t CPanelMemory::Write(const CCommRequest& request, const void* source, size_t length)
{
    return Write(request.GetAddress(), source, length);
}

// Takes no lock here, because Read and Write each take it. A register that cannot be read, or an
// operation that ApplyWordOp turns down, leaves the store untouched.
bool CPanelMemory::WriteOp(const CAddressRef& address, const WordOp& op)
{
    std::vector<uint8_t> value(address.GetByteLength());
    if (value.empty() || Read(address, value.data(), value.size()) == 0)
        return false;
    if (!ApplyWordOp(address, value.data(), value.size(), op))
        return false;
    return Write(address, value.data(), value.size()) != 0;
}

bool CPanelMemory::WriteOp(const CCommRequest& request, const WordOp& op)
{
    return WriteOp(request.GetAddress(), op);
}

uint16_t CPanelMemory::GetRegister(int n) const
{
    if (n < 0 || n >= kWordCount)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(m_words[2 * n] | m_words[2 * n + 1] << 8);
}

// A value put into LW247-LW252 this way still moves the clock, because SyncClock compares the
// bytes and does not care who wrote them.
void CPanelMemory::SetRegister(int n, uint16_t value)
{
    if (n < 0 || n >= kWordCount)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_words[2 * n] = static_cast<uint8_t>(value);
    m_words[2 * n + 1] = static_cast<uint8_t>(value >> 8);
}

uint32_t CPanelMemory::GetRegister32(int n) const
{
    // LW n + 1 must exist as well, so 254 is the last n accepted.
    if (n < 0 || n + 1 >= kWordCount)
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t{m_words[2 * n + i]} << (8 * i);
    return value;
}

void CPanelMemory::SetRegister32(int n, uint32_t value)
{
    if (n < 0 || n + 1 >= kWordCount)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // 0x12345678 puts 0x5678 into LW n and 0x1234 into LW n + 1.
    for (int i = 0; i < 4; ++i)
        m_words[2 * n + i] = static_cast<uint8_t>(value >> (8 * i));
}

bool CPanelMemory::IsPasswordEntryPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return (m_nFlags & 1) != 0;
}

void CPanelMemory::ClearPasswordEntryPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nFlags &= ~1u;
}

void CPanelMemory::SyncClock()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    uint8_t* words = m_words + 2 * kClockFirstWord;
    auto word = [words](int i) { return words[2 * i] | words[2 * i + 1] << 8; };
    // Outside writes are looked for before the refresh below, which would otherwise overwrite them
    // unseen. At start both sides are all zero, so the first pass does not set the clock.
    if (std::memcmp(words, m_clockCopy, sizeof m_clockCopy) != 0) {
        // Something wrote the clock registers: the panel clock follows them
        // (the computer's clock is left alone).
        LocalTime time;
        // Since 1900 mod 256 is 108, the low byte is enough for the years 1900 to 2155: 2024 has
        // low byte 232, and 232 - 108 = 124 gives 1900 + 124.
        time.year = 1900 + static_cast<uint8_t>(static_cast<uint8_t>(word(0)) - 108);
        time.month = word(1);
        time.day = word(2);
        time.hour = word(3);
        time.minute = word(4);
        time.second = word(5);
        m_clock.Set(time); // a refused time is ignored
        // Copied even when the time was refused, so a bad time is tried once and not on every
        // pass. It stays in the registers until the next refresh.
        std::memcpy(m_clockCopy, words, sizeof m_clockCopy);
    }
    if (GetTickCounter().Elapsed(CTickCounter::kSlotClock, 10)) {
        const LocalTime now = m_clock.Now();
        const int values[kClockWordCount] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
        for (int i = 0; i < kClockWordCount; ++i) {
            words[2 * i] = static_cast<uint8_t>(values[i]);
            words[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
        }
        // Without this the next pass would take the refresh for an outside write and set the clock
        // from it.
        std::memcpy(m_clockCopy, words, sizeof m_clockCopy);
    }
}

void CPanelMemory::GetClock(uint8_t time[6]) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const LocalTime now = m_clock.Now();
    time[0] = static_cast<uint8_t>(now.second);
    time[1] = static_cast<uint8_t>(now.minute);
    time[2] = static_cast<uint8_t>(now.hour);
    time[3] = static_cast<uint8_t>(now.day);
    time[4] = static_cast<uint8_t>(now.month);
    // 2024 is given as 124; the byte wraps after 2155.
    time[5] = static_cast<uint8_t>(now.year - 1900);
}

bool CPanelMemory::SetClock(const uint8_t time[6])
{
    LocalTime set;
    set.second = time[0];
    set.minute = time[1];
    set.hour = time[2];
    set.day = time[3];
    set.month = time[4];
    set.year = 1900 + time[5];
    std::lock_guard<std::mutex> lock(m_mutex);
    // The registers are not touched here; they show the new time after SyncClock's next refresh.
    return m_clock.Set(set);
}

void CPanelMemory::Buzz()
{
    if (m_pBeeper && !(GetSettingsFlags() & kSettingsBuzzerOff))
        m_pBeeper->Beep(1000, 100);
}

void CPanelMemory::RequestRepaint()
{
    // Calling an empty std::function would throw, so without a handler the request does nothing.
    if (m_repaint)
        m_repaint();
}
