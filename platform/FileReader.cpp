#include "FileReader.h"

#include "Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFileReader::~CFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFileReader::Open(const CString& path, CString& error, size_t maxBytes)
{
    const std::string native = NativePath(path).string();
    // Without waiting: a named pipe opens at once and is refused below.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = CString::Format(u"Cannot open file '%s': %s", path, std::strerror(errno));
        return false;
    }
    struct stat status {};
    const char* problem = nullptr;
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        problem = "file too large";
    if (problem) {
        error = CString::Format(S_ISREG(status.st_mode) ? u"Cannot read file '%s': %s" : u"Cannot open file '%s': %s",
                                path, problem);
        ::close(fd);
        return false;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_size = static_cast<size_t>(status.st_size);
    m_path = path;
    // The file is read once from start to end.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

bool CFileReader::Read(uint8_t* into, size_t count, size_t& got, CString& error)
{
    got = 0;
    for (;;) {
        const ssize_t read = m_fd >= 0 ? ::read(m_fd, into, count) : 0;
        if (read >= 0) {
            got = static_cast<size_t>(read);
            return true;
        }
        if (errno != EINTR) {
            error = CString::Format(u"Cannot read file '%s': %s", m_path, std::strerror(errno));
            return false;
        }
    }
}
