/*
 * Opens files under a check and reads them piece by piece. The shared helper opens first and then
 * examines the descriptor, so the file that was checked is the one that is used, even if its name
 * changes hands in between. The OpenRegularFile functions report failure in English and give the
 * descriptor to the caller, who must close it. CFileReader reports in the interface language and
 * keeps its descriptor until the next successful Open or its destruction.
 */
#include "FileReader.h"

#include "FileErrors.h"
#include "Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

CFileReader::~CFileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

// OpenRegularFile with its reason as a problem of ours or, when there is
// none, the system's `error`.
int OpenRegularFileFor(int folder, const std::string& path, int flags, size_t maxBytes,
                       std::optional<FileProblem>& problem, int& error, size_t* size)
{
    problem.reset();
    error = 0;
    // O_NONBLOCK keeps a named pipe from waiting for a writer, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. No mode is passed, so `flags` must not contain O_CREAT.
    const int fd = ::openat(folder, path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // Each failing branch ends at the close below. The errno of fstat is saved before it, because
    // close may set another.
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        problem = FileProblem::NotRegular;
    else if (static_cast<unsigned long long>(status.st_size) > maxBytes)
        problem = FileProblem::TooLarge;
    else {
        // A file of exactly `maxBytes` is accepted. `size` is written only on success.
        if (size)
            *size = static_cast<size_t>(status.st_size);
        return fd;
    }
    ::close(fd);
    return -1;
}

} // namespace

int OpenRegularFile(const std::string& path, int flags, size_t maxBytes, std::string& problem, size_t* size)
{
    return OpenRegularFileAt(AT_FDCWD, path, flags, maxBytes, problem, size);
}

int OpenRegularFileAt(int folder, const std::string& name, int flags, size_t maxBytes, std::string& problem,
                      size_t* size)
{
    std::optional<FileProblem> own;
    int error = 0;
    const int fd = OpenRegularFileFor(folder, name, flags, maxBytes, own, error, size);
    // An empty `own` means that a system call failed and `error` holds its errno.
    if (fd < 0)
        problem = !own ? std::strerror(error) : own == FileProblem::NotRegular ? "not a regular file" : "file too large";
    return fd;
}

bool CFileReader::Open(const CString& path, CString& error, size_t maxBytes)
{
    std::optional<FileProblem> problem;
    int systemError = 0;
    size_t size = 0;
    const int fd = OpenRegularFileFor(AT_FDCWD, NativePath(path).string(), O_RDONLY, maxBytes, problem, systemError,
                                      &size);
    if (fd < 0) {
        // A file that is too large did open, so the message says it cannot be read; the other
        // failures say it cannot be opened.
        error = !problem ? FileFailureText(FileAction::Open, path, SystemErrorText(systemError))
                         : FileFailureText(problem == FileProblem::TooLarge ? FileAction::Read : FileAction::Open, path,
                                           FileProblemText(*problem));
        return false;
    }
    // The earlier file is closed only now, so a failed Open leaves it readable, with its size and
    // path unchanged.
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
        // Without an open file this acts like the end of one: true with `got` at 0. A read may
        // return fewer bytes than asked for, so only 0 for a nonzero `count` marks the end.
        const ssize_t read = m_fd >= 0 ? ::read(m_fd, into, count) : 0;
        if (read >= 0) {
            got = static_cast<size_t>(read);
            return true;
        }
        // EINTR means a signal came before any byte was read, so the read is tried again.
        if (errno != EINTR) {
            error = FileFailureText(FileAction::Read, m_path, SystemErrorText(errno));
            return false;
        }
    }
}
