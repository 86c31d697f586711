// The file that keeps the panel's retentive word registers RW between runs:
// beside the image, named after it with the extension replaced by ".rcp"
// (demo.bin~ keeps its registers in demo.rcp). RW n lives at byte 2n. The
// file is created with 2048 zero bytes (room for RW 0-1023) on first use;
// every access opens it, reads or writes, and closes it again, so the
// values are on disk as soon as they are written. In a sticky folder that
// others may write into (such as /tmp) an existing file, or a link in its
// place, is used only when it belongs to the user or to the folder's owner,
// as the system's protected-regular rule has it: one somebody else put
// there is neither opened nor removed, and the registers live in memory
// for the run, from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The retentive file of an image: the image's file name with its extension
// (from the last '.' of the name) replaced by ".rcp", or ".rcp" appended
// when the name has none or already ends in ".rcp" (so the image itself is
// never used). Only '/' separates folders: a '\' is part of a name. Empty,
// meaning no file, for an empty path or one that ends with a separator.
std::string MakeRetentivePath(const std::string& imagePath);

class CRetentiveFile {
public:
    static constexpr uint32_t kFileSize = 2048;

    void SetPath(const std::string& path)
    {
        m_strPath = path;
        m_standIn.clear();
    }
    const std::string& GetPath() const { return m_strPath; }

    // Reads `length` bytes at `offset`; bytes past the end of a short file
    // read as 0. False, with the destination zeroed, when there is no file
    // or it cannot be opened or created (unless the registers stand in
    // memory, above).
    bool Read(uint32_t offset, uint8_t* destination, size_t length);
    // Writes `length` bytes at `offset`; false when the file cannot be
    // opened or created or the write fails.
    bool Write(uint32_t offset, const uint8_t* source, size_t length);

    // Why the last access failed ("" when it did not), or why the file is
    // not used while the registers stand in memory.
    const std::string& GetLastError() const { return m_strLastError; }

private:
    // The open file, created with kFileSize zero bytes when missing; -1 on failure.
    int Open();
    // The same for the entry `name` of the open folder `folder`.
    int OpenIn(int folder, const std::string& name);
    // Leaves the file alone and lets the registers stand in memory; -1.
    int StandIn();
    // The registers in memory, while they stand in for a file not used.
    bool ReadStandIn(uint32_t offset, uint8_t* destination, size_t length) const;
    bool WriteStandIn(uint32_t offset, const uint8_t* source, size_t length);
    void Fail(const std::string& error);

    std::string m_strPath;
    std::string m_strLastError;
    bool m_bReported = false;
    // The registers for this run when the file is not used because somebody
    // else may have put it there (kFileSize bytes, from 0); empty while the
    // file is used.
    std::vector<uint8_t> m_standIn;
};
