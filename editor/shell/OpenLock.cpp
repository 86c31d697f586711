#include "OpenLock.h"

#include "Paths.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CString ErrnoText(const CString& what, const CString& path, int error)
{
    return what + u" '" + path + u"': " + CString::FromUtf8(std::strerror(error));
}

// The lock file's name: a digest of the lock name, so any path length and
// any character gives one short, plain file name.
CString LockFileName(const CString& name)
{
    const std::string utf8 = name.ToUtf8();
    const QByteArray digest = QCryptographicHash::hash(QByteArray(utf8.data(), static_cast<qsizetype>(utf8.size())),
                                                       QCryptographicHash::Sha256);
    return CString::FromUtf8(digest.toHex().toStdString()) + u".lock";
}

} // namespace

CString OpenLockName(const CString& projectPath)
{
    fs::path path = NativePath(NormalizeSeparators(projectPath));
    std::error_code ec;
    if (path.is_relative()) {
        const fs::path absolute = fs::absolute(path, ec);
        if (!ec)
            path = absolute;
    }
    // The existing part of the path loses its links; what does not exist yet
    // is only made lexically normal.
    const fs::path canonical = fs::weakly_canonical(path, ec);
    path = ec ? path.lexically_normal() : canonical;
    CString name = NormalizeSeparators(CString::FromUtf8(path.string()));
    name.MakeLower();
    return name;
}

bool EnsurePrivateFolder(const CString& path, CString& error)
{
    const std::string native = NativePath(path).string();
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
        error = ErrnoText(u"Cannot create the lock folder", path, errno);
        return false;
    }
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        error = ErrnoText(u"Cannot check the lock folder", path, errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        error = u"The lock folder '" + path + u"' is not a private folder of this user";
        return false;
    }
    return true;
}

CString DefaultOpenLockFolder(CString& error)
{
    // The runtime folder counts only when it is what it should be: an
    // absolute path to a folder of this user that nobody else may write.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
        struct stat info {};
        if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
            (info.st_mode & 022) == 0) {
            const CString folder = CString::FromUtf8(runtime) + u"/kqconfig-locks";
            if (EnsurePrivateFolder(folder, error))
                return folder;
        }
    }
    const CString folder = CString::Format(u"/tmp/kqconfig-%u", static_cast<unsigned>(::getuid()));
    if (EnsurePrivateFolder(folder, error))
        return folder;
    return CString();
}

COpenLock::Result COpenLock::Acquire(const CString& projectPath)
{
    m_error.Empty();
    const CString name = OpenLockName(projectPath);
    if (IsHeld() && name == m_name)
        return Result::Acquired;

    CString folder;
    if (m_folderGiven) {
        if (!EnsurePrivateFolder(m_folder, m_error))
            return Result::Unavailable;
        folder = m_folder;
    } else {
        folder = DefaultOpenLockFolder(m_error);
        if (folder.IsEmpty())
            return Result::Unavailable;
    }

    const CString file = folder + u"/" + LockFileName(name);
    const std::string native = NativePath(file).string();
    const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = ErrnoText(u"Cannot open the lock file", file, errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        m_error = ErrnoText(u"Cannot lock", file, error);
        return Result::Unavailable;
    }
    Release();
    m_fd = fd;
    m_name = name;
    return Result::Acquired;
}

void COpenLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_name.Empty();
}
