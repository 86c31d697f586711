#include "RetentiveFile.h"

#include "FileReader.h"
#include "StickyFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kExtension[] = ".rcp";

bool EndsWithRcp(const std::string& name)
{
    if (name.size() < 4)
        return false;
    for (size_t i = 0; i < 4; ++i) {
        char c = name[name.size() - 4 + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kExtension[i])
            return false;
    }
    return true;
}

// Full transfers despite short reads and writes and interruptions.
bool ReadAt(int fd, uint8_t* bytes, size_t length, off_t offset, size_t& got)
{
    got = 0;
    while (got < length) {
        const ssize_t n = pread(fd, bytes + got, length - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // end of file
        got += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAt(int fd, const uint8_t* bytes, size_t length, off_t offset)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t n = pwrite(fd, bytes + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Whether this user may use the entry `entry` of `folder`: not when the
// folder is sticky, its group or everybody may write into it, and the entry
// belongs neither to the user nor to the folder's owner (somebody else may
// have put it there to be read, written or removed).
bool MayUseEntry(const struct stat& folder, const struct stat& entry)
{
    return TrustedInStickyFolder(folder, entry, geteuid(), S_IWGRP | S_IWOTH);
}

} // namespace

std::string MakeRetentivePath(const std::string& imagePath)
{
    const size_t separator = imagePath.rfind('/');
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    if (nameStart >= imagePath.size())
        return std::string();
    const std::string name = imagePath.substr(nameStart);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0 || EndsWithRcp(name))
        return imagePath + kExtension;
    return imagePath.substr(0, nameStart + dot) + kExtension;
}

int CRetentiveFile::Open()
{
    const size_t separator = m_strPath.rfind('/');
    const std::string name = separator == std::string::npos ? m_strPath : m_strPath.substr(separator + 1);
    if (name.empty()) {
        Fail("no retentive file: the image has no file name");
        return -1;
    }
    const std::string folderPath = separator == std::string::npos ? "."
                                   : separator == 0               ? "/"
                                                                  : m_strPath.substr(0, separator);
    // The file is opened inside the folder held open, so the folder whose
    // owner and mode are checked is the one the file comes from.
    const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        Fail("cannot open '" + m_strPath + "': " + std::strerror(errno));
        return -1;
    }
    const int fd = OpenIn(folder, name);
    close(folder);
    return fd;
}

int CRetentiveFile::OpenIn(int folder, const std::string& name)
{
    // In a folder others may write into, an entry somebody else put there,
    // file or link, is neither opened nor removed: it is looked at before
    // anything is done to it, so the outcome never depends on its mode.
    struct stat folderInfo {};
    if (fstat(folder, &folderInfo) != 0)
        return StandIn();
    struct stat info {};
    const bool found = fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (found && !MayUseEntry(folderInfo, info))
        return StandIn();
    // A link in the file's place is replaced by a file of its own, never
    // written through: whatever it points to stays as it was.
    if (found && S_ISLNK(info.st_mode))
        unlinkat(folder, name.c_str(), 0);
    int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        const uint8_t zeros[kFileSize] = {};
        if (!WriteAt(fd, zeros, sizeof zeros, 0)) {
            Fail("cannot create '" + m_strPath + "': " + std::strerror(errno));
            close(fd);
            unlinkat(folder, name.c_str(), 0);
            return -1;
        }
        return fd;
    }
    std::string problem = std::strerror(errno);
    // An existing file is used only when it is a regular file: a named pipe
    // or a device is refused at once instead of being waited on.
    if (errno == EEXIST)
        fd = OpenRegularFileAt(folder, name, O_RDWR | O_NOFOLLOW, std::numeric_limits<size_t>::max(), problem);
    // Somebody else may have put the file there after it was looked at.
    if (fd >= 0 && (fstat(fd, &info) != 0 || !MayUseEntry(folderInfo, info))) {
        close(fd);
        return StandIn();
    }
    if (fd < 0)
        Fail("cannot open '" + m_strPath + "': " + problem);
    return fd;
}

int CRetentiveFile::StandIn()
{
    m_standIn.assign(kFileSize, 0);
    Fail("cannot open '" + m_strPath +
         "': another user's file in a folder others may write into; the registers start at 0 and are not kept");
    return -1;
}

bool CRetentiveFile::ReadStandIn(uint32_t offset, uint8_t* destination, size_t length) const
{
    if (m_standIn.empty())
        return false;
    if (offset < m_standIn.size())
        std::memcpy(destination, m_standIn.data() + offset, std::min(length, m_standIn.size() - offset));
    return true;
}

bool CRetentiveFile::WriteStandIn(uint32_t offset, const uint8_t* source, size_t length)
{
    if (offset > m_standIn.size() || length > m_standIn.size() - offset)
        return false;
    std::memcpy(m_standIn.data() + offset, source, length);
    return true;
}

bool CRetentiveFile::Read(uint32_t offset, uint8_t* destination, size_t length)
{
    std::memset(destination, 0, length);
    const int fd = m_standIn.empty() ? Open() : -1;
    if (fd < 0)
        return ReadStandIn(offset, destination, length);
    size_t got = 0;
    const bool ok = ReadAt(fd, destination, length, static_cast<off_t>(offset), got);
    if (!ok)
        Fail("cannot read '" + m_strPath + "': " + std::strerror(errno));
    close(fd);
    if (!ok) {
        std::memset(destination, 0, length);
        return false;
    }
    m_strLastError.clear();
    return true;
}

bool CRetentiveFile::Write(uint32_t offset, const uint8_t* source, size_t length)
{
    const int fd = m_standIn.empty() ? Open() : -1;
    if (fd < 0)
        return WriteStandIn(offset, source, length);
    bool ok = WriteAt(fd, source, length, static_cast<off_t>(offset));
    if (!ok)
        Fail("cannot write '" + m_strPath + "': " + std::strerror(errno));
    if (close(fd) != 0 && ok) {
        ok = false;
        Fail("cannot write '" + m_strPath + "': " + std::strerror(errno));
    }
    if (ok)
        m_strLastError.clear();
    return ok;
}

void CRetentiveFile::Fail(const std::string& error)
{
    m_strLastError = error;
    // Said once: a panel keeps polling its registers every pass.
    if (!m_bReported) {
        std::fprintf(stderr, "Retentive registers: %s\n", error.c_str());
        m_bReported = true;
    }
}
