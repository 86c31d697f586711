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

int OpenRegularFile(const std::string& path, int flags, size_t maxBytes, std::string& problem, size_t* size)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        problem = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = "not a regular file";
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        problem = "file too large";
    else {
        if (size)
            *size = static_cast<size_t>(status.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

bool CFileReader::Open(const CString& path, CString& error, size_t maxBytes)
{
    std::string problem;
    size_t size = 0;
    const int fd = OpenRegularFile(NativePath(path).string(), O_RDONLY, maxBytes, problem, &size);
    if (fd < 0) {
        error = CString::Format(problem == "file too large" ? u"Cannot read file '%s': %s"
                                                            : u"Cannot open file '%s': %s",
                                path, problem.c_str());
        return false;
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_size = size;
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
