#include "RetentiveFile.h"

#include "FileReader.h"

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
    if (m_strPath.empty()) {
        Fail("no retentive file: the image has no file name");
        return -1;
    }
    // A link in the file's place is replaced by a file of its own, never
    // written through: whatever it points to stays as it was.
    struct stat info {};
    if (lstat(m_strPath.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        unlink(m_strPath.c_str());
    int fd = open(m_strPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        const uint8_t zeros[kFileSize] = {};
        if (!WriteAt(fd, zeros, sizeof zeros, 0)) {
            Fail("cannot create '" + m_strPath + "': " + std::strerror(errno));
            close(fd);
            unlink(m_strPath.c_str());
            return -1;
        }
        return fd;
    }
    std::string problem = std::strerror(errno);
    // An existing file is used only when it is a regular file: a named pipe
    // or a device is refused at once instead of being waited on.
    if (errno == EEXIST)
        fd = OpenRegularFile(m_strPath, O_RDWR | O_NOFOLLOW, std::numeric_limits<size_t>::max(), problem);
    if (fd < 0)
        Fail("cannot open '" + m_strPath + "': " + problem);
    return fd;
}

bool CRetentiveFile::Read(uint32_t offset, uint8_t* destination, size_t length)
{
    std::memset(destination, 0, length);
    const int fd = Open();
    if (fd < 0)
        return false;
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
    const int fd = Open();
    if (fd < 0)
        return false;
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
