// The file that keeps the panel's retentive word registers RW between runs:
// beside the image, named after it with the extension replaced by ".rcp"
// (demo.bin~ keeps its registers in demo.rcp). RW n lives at byte 2n. The
// file is created with 2048 zero bytes (room for RW 0-1023) on first use;
// every access opens it, reads or writes, and closes it again, so the
// values are on disk as soon as they are written. In a sticky folder that
// others may write into (such as /tmp) an existing file is used only when
// it belongs to the user or to the folder's owner, as the system's
// protected-regular rule has it: one somebody else put there is neither
// read nor written, and the registers read 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The retentive file of an image: the image's file name with its extension
// (from the last '.' of the name) replaced by ".rcp", or ".rcp" appended
// when the name has none or already ends in ".rcp" (so the image itself is
// never used). Only '/' separates folders: a '\' is part of a name. Empty,
// meaning no file, for an empty path or one that ends with a separator.
std::string MakeRetentivePath(const std::string& imagePath);

class CRetentiveFile {
public:
    static constexpr uint32_t kFileSize = 2048;

    void SetPath(const std::string& path) { m_strPath = path; }
    const std::string& GetPath() const { return m_strPath; }

    // Reads `length` bytes at `offset`; bytes past the end of a short file
    // read as 0. False, with the destination zeroed, when there is no file
    // or it cannot be opened or created.
    bool Read(uint32_t offset, uint8_t* destination, size_t length);
    // Writes `length` bytes at `offset`; false when the file cannot be
    // opened or created or the write fails.
    bool Write(uint32_t offset, const uint8_t* source, size_t length);

    // Why the last access failed ("" when it did not).
    const std::string& GetLastError() const { return m_strLastError; }

private:
    // The open file, created with kFileSize zero bytes when missing; -1 on failure.
    int Open();
    // The same for the entry `name` of the open folder `folder`.
    int OpenIn(int folder, const std::string& name);
    void Fail(const std::string& error);

    std::string m_strPath;
    std::string m_strLastError;
    bool m_bReported = false;
};
