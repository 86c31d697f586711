// The compiled panel image the editor wrote, held in one buffer of 64 KB,
// with the single read position that every reader of the runtime shares:
// a reader seeks to an offset taken from the image and reads its fields in
// order. Records taken in place stay valid for the whole run: the buffer
// never moves or changes after loading.
//
// The image comes from outside, so every read is bounded by the image's
// length: a read that does not fit reads nothing (its destination is
// zeroed) and never touches memory outside the buffer. An image that
// cannot be used at all (missing, larger than the buffer, wrong magic, no
// room for its header or section directory, shorter than the length its
// header states, a section or a record the loader takes lying outside it)
// counts as absent: nothing of it is read. The header's byte sum is not
// checked: a hand-patched image runs as it is.
#pragma once

#include "PanelImageFormat.h"

#include <cstdint>
#include <string>
#include <vector>

class CProjectImage {
public:
    static constexpr uint32_t kBufferSize = kPanelImageBufferBytes;
    static constexpr uint32_t kHeaderSize = kImageHeaderSize;
    static constexpr int kSectionCount = kImageSectionCount;
    static constexpr uint32_t kSectionTableSize = kSectionCount * 4;
    static constexpr uint32_t kSettingsBlockSize = 56;
    static constexpr uint32_t kPortRecordSize = 36;
    static constexpr uint32_t kScreenHeaderSize = 16;
    static constexpr int kPortSlotCount = 2;

    // Section slots of the directory; slot 2 is reserved and never read.
    enum Section { kSettings = 0, kPorts = 1, kScreens = 3, kTrends = 4, kAlarms = 5, kTransfers = 6 };
    enum SeekMode { kSeekSet = 0, kSeekCurrent = 1 };
    enum class LoadState {
        NotLoaded,
        Loaded,
        FileMissing,
        TooLarge,
        WrongMagic,
        DamagedHeader,
        CutShort,     // fewer bytes than the header's length states
        RecordOutside // a section, the settings block or a port record outside the file
    };

    CProjectImage();

    // The image file (8-bit text as the command line gave it); "hmi.bin"
    // in the current folder until set.
    void SetPath(const std::string& path) { m_strPath = path; }
    const std::string& GetPath() const { return m_strPath; }

    // File, header and magic; when the magic matched, the section table,
    // the settings and the ports. False when the image is absent.
    bool Load();
    // Reads the whole file into the buffer. A file that cannot be read or
    // is larger than the buffer leaves the buffer without an image (the
    // magic check then refuses it). Always true.
    bool LoadFile();
    void ReadHeader();
    // The magic "ZorVek", every byte the header's length states, and room
    // for the header and the section directory; on failure the reader is
    // reset, the image counts as absent and the status line raises system
    // message 5 (the configuration is invalid).
    bool CheckMagic();
    void ReadSectionTable();
    // After the section table: every section the directory names starts
    // inside the image, and the records the loader takes in place (the
    // settings block, the port section's count, its first two offsets and
    // their records) lie wholly inside it. On failure the image is refused
    // as by the magic check.
    bool CheckRecords();
    void LoadSettings();
    void LoadPorts();
    // Forgets the image: nothing is read any more.
    void Reset();

    bool HasImage() const { return m_bHasImage; }
    LoadState GetLoadState() const { return m_loadState; }
    // Why the image is absent, for people ("" when it loaded).
    const std::string& GetLoadError() const { return m_strLoadError; }
    // The image's length in bytes (0 when absent).
    uint32_t GetLength() const { return m_bHasImage ? m_nLength : 0; }

    // Copies `length` bytes from the position and moves past them; 0, with
    // the destination zeroed and the position kept, when they do not all
    // lie inside the image.
    uint32_t Read(void* destination, uint32_t length);
    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    // Mode 0 sets the position, mode 1 moves it by `value`; returns it.
    uint32_t Seek(int64_t value, int mode);
    uint32_t GetPosition() const { return m_nPosition; }

    // A length-prefixed record (first byte: length in 4-byte units, itself
    // included). Copies the whole record when it fits `capacity`, else its
    // first `capacity` bytes; the position ends after the record either
    // way, and the rest of the destination is zeroed. Returns the bytes
    // copied. A record of length 0 copies nothing and keeps the position; a
    // record running past the image copies nothing and leaves the position
    // after its length byte.
    uint32_t ReadRecord(void* destination, uint32_t capacity);
    // The record at the position, used in place, and the position after
    // it. Null, with the position after the length byte, for a record of
    // length 0 or one running past the image.
    const uint8_t* TakeRecord();

    // The image offset of the record of screen `number` (binary search of
    // the screens index, which the editor writes in ascending number); 0
    // when it is not there.
    uint32_t FindScreen(uint32_t number);
    // The first of the two port records whose port number (byte 0) equals
    // `number`; null when none.
    const uint8_t* FindPort(int number) const;
    // Entry `index` of an indexed table (u8 count, then count u32
    // offsets) at `table`; 0 for table 0 or an index outside the table.
    uint32_t GetIndexedOffset(uint32_t table, int32_t index);

    // The header (24 bytes at offset 0); null when absent.
    const uint8_t* GetHeader() const;
    // The offset of a section, 0 when it is absent or lies outside the image.
    uint32_t GetSectionOffset(int slot) const;
    uint32_t GetSettingsOffset() const { return GetSectionOffset(kSettings); }
    uint32_t GetPortsOffset() const { return GetSectionOffset(kPorts); }
    uint32_t GetScreensOffset() const { return GetSectionOffset(kScreens); }
    uint32_t GetTrendsOffset() const { return GetSectionOffset(kTrends); }
    uint32_t GetAlarmsOffset() const { return GetSectionOffset(kAlarms); }
    uint32_t GetTransfersOffset() const { return GetSectionOffset(kTransfers); }
    // The offset of the section directory (0 when absent).
    uint32_t GetSectionTableOffset() const { return m_nSectionTable; }

    // The 56-byte settings block in place; null when the image has none.
    const uint8_t* GetSettingsBlock() const;
    // Port record of slot 0 or 1 in place (36 bytes); null when the slot is empty.
    const uint8_t* GetPortRecord(int slot) const;
    uint32_t GetPortRecordOffset(int slot) const;

    // `length` bytes at `offset` in place; null unless they all lie inside the image.
    const uint8_t* At(uint64_t offset, uint64_t length) const;

private:
    void Fail(LoadState state, std::string error);
    // Forgets the image and raises the configuration-invalid message.
    void Refuse();
    // Why a section or record the loader takes lies outside; "" when none does.
    std::string FindRecordOutside() const;
    bool Fits(uint64_t offset, uint64_t length) const;

    std::string m_strPath = "hmi.bin";
    std::vector<uint8_t> m_buffer; // the 64 KB image area
    uint32_t m_nLength = 0;        // bytes of the file in the buffer
    bool m_bHasImage = false;      // "base" positive
    uint32_t m_nPosition = 0;
    uint32_t m_nSectionTable = 0;
    uint32_t m_nSettings = 0;
    uint32_t m_portRecords[kPortSlotCount] = {0, 0};
    LoadState m_loadState = LoadState::NotLoaded;
    std::string m_strLoadError;
};

// The image of the current runtime.
CProjectImage& GetProjectImage();
