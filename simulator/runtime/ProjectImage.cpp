/*
 * Loads the panel image in stages and then serves bounded reads from it. Load takes the file,
 * checks the magic and header, reads the section table and checks the records, and a failed check
 * forgets the image before settings or ports are taken. LoadFile only notes trouble in the load
 * state; CheckMagic turns it into a refusal. Reads and in-place pointers share the bounds test in
 * Fits. The seeking readers also share one position, so a lookup such as FindScreen moves it and a
 * caller must seek again before reading on.
 */
#include "ProjectImage.h"

#include "FileReader.h"
#include "ImageBytes.h"
#include "Runtime.h"
#include "StatusLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

// The magic's six letters and the first zero after them.
constexpr uint32_t kMagicLength = 7;
constexpr uint32_t kDirectoryOffsetField = kImageDirectoryField;
constexpr uint32_t kLengthField = kImageLengthField;

// The sections the runtime reads, by directory slot (slot 2 is never read).
constexpr const char* kSectionNames[kImageSectionCount] = {
    "settings", "port", nullptr, "screens", "trends", "alarms", "data-transfer",
};

std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

} // namespace

CProjectImage& GetProjectImage()
{
    return CRuntime::Current().Manager<CProjectImage>();
}

CProjectImage::CProjectImage() : m_buffer(kBufferSize, 0) {}

bool CProjectImage::Load()
{
    LoadFile();
    ReadHeader();
    if (!CheckMagic())
        return false;
    ReadSectionTable();
    if (!CheckRecords())
        return false;
    LoadSettings();
    LoadPorts();
    return true;
}

bool CProjectImage::LoadFile()
{
    // Reset clears the offsets of an earlier image and the fill clears its bytes, so nothing from
    // a previous load can be found if this one stops early.
    Reset();
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    m_loadState = LoadState::NotLoaded;
    m_strLoadError.clear();
    m_bHasImage = true; // the buffer, with or without an image in it

    // Only a regular file: a named pipe or a device is refused at once.
    std::string problem;
    const int fd = OpenRegularFile(m_strPath, O_RDONLY, std::numeric_limits<size_t>::max(), problem);
    if (fd < 0) {
        Fail(LoadState::FileMissing, "cannot open '" + m_strPath + "': " + problem);
        return true;
    }
    // Read up to the buffer's size and then try one byte more, so the size
    // check does not trust what the file system reports.
    size_t got = 0;
    bool failed = false;
    // A read may return fewer bytes than asked, so the loop goes on until end of file, an error or
    // a full buffer. An interrupted call is repeated and does not count as a failure.
    while (got < m_buffer.size()) {
        const ssize_t n = ::read(fd, m_buffer.data() + got, m_buffer.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<size_t>(n);
    }
    uint8_t extra = 0;
    // A file of exactly kBufferSize bytes passes, as the extra read then returns 0; with one byte
    // more it returns 1.
    const bool larger = !failed && got == m_buffer.size() && ::read(fd, &extra, 1) == 1;
    ::close(fd);
    if (failed) {
        Fail(LoadState::FileMissing, "cannot read '" + m_strPath + "'");
    } else if (larger) {
        Fail(LoadState::TooLarge,
             "'" + m_strPath + "' is larger than the " + std::to_string(kBufferSize) + "-byte image buffer");
    } else {
        m_nLength = static_cast<uint32_t>(got);
        return true;
    }
    // A failed or oversized read leaves part of the file in the buffer, so the bytes are wiped and
    // the length set to 0.
    std::fill(m_buffer.begin(), m_buffer.end(), 0);
    m_nLength = 0;
    return true;
}

void CProjectImage::ReadHeader()
{
    m_nPosition = kHeaderSize;
}

bool CProjectImage::CheckMagic()
{
    // LoadFile leaves NotLoaded when the bytes arrived, so here that state means not yet judged.
    // An earlier failure skips the tests and keeps its own error text on the way to Refuse.
    if (m_loadState == LoadState::NotLoaded && m_bHasImage) {
        const std::string file = Quoted(m_strPath);
        const std::string length = std::to_string(m_nLength);
        // The length the header states, when the file reaches that far.
        const uint32_t stated = m_nLength >= kLengthField + 4 ? LoadU32(&m_buffer[kLengthField]) : 0;
        // The order of the tests picks the message. The cut check comes before the header size
        // check, so a file that ends inside its header but after the length field is reported as
        // cut when its stated length is larger.
        if (m_nLength < kMagicLength || std::memcmp(m_buffer.data(), kImageMagic, kMagicLength) != 0) {
            Fail(LoadState::WrongMagic, file + " is not a panel image (wrong magic)");
        } else if (stated > m_nLength) {
            // A cut image: whatever lies past the cut (screens, alarms,
            // trends, transfers) would be missing without a word.
            Fail(LoadState::CutShort,
                 file + " is cut short: it holds " + length + " bytes, its header states " + std::to_string(stated));
        } else if (m_nLength < kHeaderSize) {
            Fail(LoadState::DamagedHeader, file + " holds " + length + " bytes, too short for the " +
                                               std::to_string(kHeaderSize) + "-byte image header");
        } else {
            const uint32_t directory = LoadU32(&m_buffer[kDirectoryOffsetField]);
            if (directory < kHeaderSize || !Fits(directory, kSectionTableSize))
                Fail(LoadState::DamagedHeader, "the section directory of " + file + " at offset " +
                                                   std::to_string(directory) +
                                                   " does not lie between the header and the image's end");
            else
                m_loadState = LoadState::Loaded;
        }
    }
    if (m_loadState == LoadState::Loaded)
        return true;
    if (m_loadState == LoadState::NotLoaded)
        Fail(LoadState::WrongMagic, "no image loaded");
    Refuse();
    return false;
}

void CProjectImage::ReadSectionTable()
{
    Seek(kDirectoryOffsetField, kSeekSet);
    // Needs CheckMagic first, which has shown that the whole directory fits at this offset.
    m_nSectionTable = ReadU32();
    Seek(m_nSectionTable, kSeekSet);
    Seek(kSectionTableSize, kSeekCurrent);
}

bool CProjectImage::CheckRecords()
{
    if (m_loadState != LoadState::Loaded)
        return false;
    std::string problem = FindRecordOutside();
    if (problem.empty())
        return true;
    Fail(LoadState::RecordOutside, std::move(problem));
    // Refuse leaves the load state and error text alone, so the reason can still be read after the
    // image is gone.
    Refuse();
    return false;
}

std::string CProjectImage::FindRecordOutside() const
{
    const std::string where = " of " + Quoted(m_strPath) + " (" + std::to_string(m_nLength) + " bytes)";
    const auto at = [](uint64_t offset) { return " at offset " + std::to_string(offset); };
    for (int slot = 0; slot < kSectionCount; ++slot) {
        // The raw entry is read here because GetSectionOffset turns an offset outside the image
        // into 0, which would look like an absent section.
        const uint8_t* entry = At(uint64_t{m_nSectionTable} + 4 * static_cast<uint64_t>(slot), 4);
        const uint32_t offset = entry ? LoadU32(entry) : 0;
        if (kSectionNames[slot] && offset != 0 && offset >= m_nLength)
            return std::string("the ") + kSectionNames[slot] + " section" + where + at(offset) +
                   " lies outside the image";
    }
    const uint32_t settings = GetSettingsOffset();
    if (settings != 0 && !Fits(settings, kSettingsBlockSize))
        return "the settings block" + where + at(settings) + " runs past the image's end";
    const uint32_t ports = GetPortsOffset();
    if (ports == 0)
        return "";
    const uint8_t* countField = At(ports, 4);
    if (!countField)
        return "the port section" + where + at(ports) + " runs past the image's end";
    const uint32_t count = LoadU32(countField);
    // Only the slots that LoadPorts takes are checked: with a count of 5, the first two offsets
    // are tested.
    for (uint32_t slot = 0; slot < count && slot < kPortSlotCount; ++slot) {
        const uint8_t* entry = At(uint64_t{ports} + 4 + 4 * uint64_t{slot}, 4);
        if (!entry)
            return "the port section" + where + at(ports) + " runs past the image's end";
        const uint32_t record = LoadU32(entry);
        if (record != 0 && !Fits(record, kPortRecordSize))
            return "port record " + std::to_string(slot) + where + at(record) + " runs past the image's end";
    }
    return "";
}

void CProjectImage::LoadSettings()
{
    const uint32_t settings = GetSettingsOffset();
    Seek(settings, kSeekSet);
    m_nSettings = settings != 0 && Fits(settings, kSettingsBlockSize) ? settings : 0;
    Seek(kSettingsBlockSize, kSeekCurrent);
}

void CProjectImage::LoadPorts()
{
    std::fill(std::begin(m_portRecords), std::end(m_portRecords), 0);
    const uint32_t ports = GetPortsOffset();
    if (ports == 0)
        return;
    Seek(ports, kSeekSet);
    const uint32_t count = ReadU32();
    // Only the first two records are taken. An offset of 0 (a port that
    // compiled no record) or one whose record does not fit the image leaves
    // its slot empty.
    for (uint32_t slot = 0; slot < count && slot < kPortSlotCount; ++slot) {
        // Read before the test so that the position moves past an empty entry too; otherwise slot
        // 1 would read the entry of slot 0 again.
        const uint32_t offset = ReadU32();
        if (offset != 0 && Fits(offset, kPortRecordSize))
            m_portRecords[slot] = offset;
    }
}

void CProjectImage::Reset()
{
    m_bHasImage = false;
    m_nPosition = 0;
    m_nSectionTable = 0;
    m_nSettings = 0;
    std::fill(std::begin(m_portRecords), std::end(m_portRecords), 0);
}

void CProjectImage::Refuse()
{
    // The image counts as absent and the panel says so: the status line
    // shows the configuration-invalid message for every refusal.
    Reset();
    GetStatusLine().Post(CStatusLine::kMessageNoUserData);
}

void CProjectImage::Fail(LoadState state, std::string error)
{
    m_loadState = state;
    m_strLoadError = std::move(error);
}

bool CProjectImage::Fits(uint64_t offset, uint64_t length) const
{
    // Subtracting after the first comparison avoids a sum that could wrap. In a 100-byte image,
    // offset 90 with length 36 fails because only 10 bytes remain, while offset 100 with length 0
    // passes.
    return m_bHasImage && offset <= m_nLength && length <= m_nLength - offset;
}

const uint8_t* CProjectImage::At(uint64_t offset, uint64_t length) const
{
    return Fits(offset, length) ? m_buffer.data() + offset : nullptr;
}

uint32_t CProjectImage::Read(void* destination, uint32_t length)
{
    if (length == 0)
        return 0;
    const uint8_t* source = At(m_nPosition, length);
    if (!source) {
        std::memset(destination, 0, length);
        return 0;
    }
    std::memcpy(destination, source, length);
    m_nPosition += length;
    return length;
}

uint8_t CProjectImage::ReadU8()
{
    uint8_t value = 0;
    Read(&value, 1);
    return value;
}

uint16_t CProjectImage::ReadU16()
{
    uint8_t bytes[2];
    Read(bytes, 2);
    return LoadU16(bytes);
}

uint32_t CProjectImage::ReadU32()
{
    uint8_t bytes[4];
    Read(bytes, 4);
    return LoadU32(bytes);
}

// A negative value with mode 1 moves back: the sum wraps in unsigned arithmetic, so position 100
// and value -4 give 96. An unknown mode changes nothing and just returns the position.
uint32_t CProjectImage::Seek(int64_t value, int mode)
{
    // Positions are 32-bit like the offsets in the image; one far outside
    // simply reads nothing.
    if (mode == kSeekSet)
        m_nPosition = static_cast<uint32_t>(value);
    else if (mode == kSeekCurrent)
        m_nPosition = static_cast<uint32_t>(m_nPosition + static_cast<uint64_t>(value));
    return m_nPosition;
}

uint32_t CProjectImage::ReadRecord(void* destination, uint32_t capacity)
{
    auto* bytes = static_cast<uint8_t*>(destination);
    const uint32_t start = m_nPosition;
    uint8_t units = 0;
    if (Read(&units, 1) == 0) {
        if (capacity > 0)
            std::memset(bytes, 0, capacity);
        return 0;
    }
    // The size counts from the start, so the length byte is copied as byte 0 of the record. Units
    // of 3 give 12 bytes, and the largest record is 4 * 255 = 1020 bytes.
    const uint32_t size = 4u * units;
    const uint8_t* record = At(start, size);
    if (!record) {
        if (capacity > 0)
            std::memset(bytes, 0, capacity);
        return 0; // position stays after the length byte
    }
    const uint32_t copied = std::min(size, capacity);
    if (copied > 0)
        std::memcpy(bytes, record, copied);
    if (capacity > copied)
        std::memset(bytes + copied, 0, capacity - copied);
    // Moves by the full size, not by the bytes copied. For a record of length 0 this steps back
    // over the length byte.
    m_nPosition = start + size;
    return copied;
}

// The pointer leads into the image buffer, so running LoadFile again changes the bytes under it.
const uint8_t* CProjectImage::TakeRecord()
{
    const uint32_t start = m_nPosition;
    uint8_t units = 0;
    if (Read(&units, 1) == 0 || units == 0)
        return nullptr;
    const uint8_t* record = At(start, 4u * units);
    if (!record)
        return nullptr;
    m_nPosition = start + 4u * units;
    return record;
}

uint32_t CProjectImage::FindScreen(uint32_t number)
{
    const uint32_t screens = GetScreensOffset();
    if (screens == 0)
        return 0;
    Seek(screens, kSeekSet);
    const uint32_t count = ReadU32();
    int64_t low = 0;
    // Signed 64-bit bounds let the upper one become -1, so an empty index or a number below the
    // first entry ends the loop.
    int64_t high = static_cast<int64_t>(count) - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const uint8_t* entry = At(uint64_t{screens} + 4 + 4 * static_cast<uint64_t>(middle), 4);
        const uint32_t offset = entry ? LoadU32(entry) : 0;
        if (offset == 0)
            return 0; // an empty or damaged index entry ends the search
        Seek(offset, kSeekSet);
        uint8_t header[kScreenHeaderSize];
        // The number occupies bytes 8 and 9, so at least 10 bytes must have been copied. A record
        // of 2 units (8 bytes) ends the search, one of 3 units (12 bytes) is long enough.
        if (ReadRecord(header, sizeof header) < 10)
            return 0; // no screen number in this record
        const uint32_t found = LoadU16(header + 8);
        if (found == number)
            return offset;
        if (number < found)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return 0;
}

const uint8_t* CProjectImage::FindPort(int number) const
{
    for (int slot = 0; slot < kPortSlotCount; ++slot) {
        // An empty slot gives null and is passed over, so a port in slot 1 is found even when slot
        // 0 is empty.
        const uint8_t* record = GetPortRecord(slot);
        if (record && record[0] == number)
            return record;
    }
    return nullptr;
}

uint32_t CProjectImage::GetIndexedOffset(uint32_t table, int32_t index)
{
    if (table == 0)
        return 0;
    Seek(table, kSeekSet);
    const uint8_t count = ReadU8();
    if (index < 0 || index >= count)
        return 0;
    // The position is already past the count byte, so index 2 of a table at 100 is read at 109. An
    // entry past the image's end gives 0 through ReadU32.
    Seek(4 * static_cast<int64_t>(index), kSeekCurrent);
    return ReadU32();
}

const uint8_t* CProjectImage::GetHeader() const
{
    return At(0, kHeaderSize);
}

uint32_t CProjectImage::GetSectionOffset(int slot) const
{
    if (slot < 0 || slot >= kSectionCount)
        return 0;
    const uint8_t* entry = At(uint64_t{m_nSectionTable} + 4 * static_cast<uint64_t>(slot), 4);
    // A table offset of 0 means no directory has been read; without this test the header's first
    // bytes would be taken as entries.
    if (!entry || m_nSectionTable == 0)
        return 0;
    const uint32_t offset = LoadU32(entry);
    // Only the section's start is tested here; what follows it is bounded when it is read.
    return offset < m_nLength ? offset : 0;
}

const uint8_t* CProjectImage::GetSettingsBlock() const
{
    return m_nSettings ? At(m_nSettings, kSettingsBlockSize) : nullptr;
}

uint32_t CProjectImage::GetPortRecordOffset(int slot) const
{
    return slot >= 0 && slot < kPortSlotCount && m_bHasImage ? m_portRecords[slot] : 0;
}

const uint8_t* CProjectImage::GetPortRecord(int slot) const
{
    const uint32_t offset = GetPortRecordOffset(slot);
    // Offset 0 marks an empty slot; without this test the image's first bytes would be returned as
    // a port record.
    return offset ? At(offset, kPortRecordSize) : nullptr;
}
