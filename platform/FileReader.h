// A file read from its start in pieces, for readers that take their input a
// part at a time instead of holding the whole file first.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The one way a file named from outside is opened: with `flags` (O_RDONLY,
// O_RDWR, ...) and without waiting, so that a named pipe or a device opens
// at once, and kept only when it is a regular file of at most `maxBytes`.
// The descriptor (close-on-exec), or -1 with `problem` set to the system's
// reason, "not a regular file" or "file too large" (in English: the
// simulator's own texts; CFileReader says it in the interface's language).
// `size` receives the file's size.
int OpenRegularFile(const std::string& path, int flags, size_t maxBytes, std::string& problem, size_t* size = nullptr);
// The same for the entry `name` of the open folder `folder` (a descriptor),
// so the folder checked is the folder the file is taken from.
int OpenRegularFileAt(int folder, const std::string& name, int flags, size_t maxBytes, std::string& problem,
                      size_t* size = nullptr);

class CFileReader {
public:
    CFileReader() = default;
    ~CFileReader();
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // Opens a regular file of at most `maxBytes`; false with `error` set
    // (FileFailureText, in the interface language) when it cannot be read.
    bool Open(const CString& path, CString& error, size_t maxBytes = size_t{256} << 20);
    // The file's size when it was opened.
    size_t Size() const { return m_size; }
    // Reads up to `count` bytes into `into`; `got` is 0 at the end of the
    // file. False with `error` set when the system cannot read.
    bool Read(uint8_t* into, size_t count, size_t& got, CString& error);

private:
    int m_fd = -1;
    size_t m_size = 0;
    CString m_path;
};
