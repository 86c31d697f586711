#include "OpenLock.h"

#include "FileErrors.h"
#include "Paths.h"
#include "TranslatedText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `format` (translated, "...%s...%s") with the path and the system's reason.
CString ErrnoText(const char* format, const CString& path, int error)
{
    return CString::Format(TranslatedText("OpenLock", format).Str(), path, SystemErrorText(error));
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// How often a lock is taken again when the file under it was replaced
// meanwhile (a holder releasing, a project saved); each round is short.
constexpr int kAttempts = 64;

} // namespace

CString OpenLockName(const CString& projectPath, CString& error)
{
    struct stat info {};
    if (projectPath.IsEmpty() || ::stat(NativePath(projectPath).c_str(), &info) != 0) {
        error = FileFailureText(FileAction::Open, projectPath, SystemErrorText(projectPath.IsEmpty() ? ENOENT : errno));
        return CString();
    }
    return CString::Format(u"%hs-%hs", std::to_string(info.st_dev), std::to_string(info.st_ino));
}

CString OpenLockName(const CString& projectPath)
{
    CString error;
    return OpenLockName(projectPath, error);
}

bool IsSameFile(const CString& a, const CString& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(NativePath(a).c_str(), &first) == 0 && ::stat(NativePath(b).c_str(), &second) == 0 &&
           SameFile(first, second);
}

CString DefaultOpenLockFolder(CString& error)
{
    // The runtime folder counts only when it is what it should be: an
    // absolute path to a folder of this user that nobody else may write.
    if (const CString runtime = UserRuntimeFolder(); !runtime.IsEmpty()) {
        const CString folder = runtime + u"/kqconfig-locks";
        if (EnsurePrivateFolder(folder, error)) {
            error.Empty();
            return folder;
        }
    }
    // Else a folder in the user's own cache folder, which no other user can
    // make first (a fixed name in /tmp could be).
    const CString cache = PrivateCacheFolder(error);
    if (cache.IsEmpty())
        return CString();
    const CString folder = cache + u"/locks";
    if (!EnsurePrivateFolder(folder, error))
        return CString();
    error.Empty();
    return folder;
}

bool COpenLock::Holds(const CString& projectPath) const
{
    return IsHeld() && OpenLockName(projectPath) == m_name;
}

COpenLock::Result COpenLock::Acquire(const CString& projectPath)
{
    m_error.Empty();
    CString folder;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const CString name = OpenLockName(projectPath, m_error);
        if (name.IsEmpty())
            return Result::NoFile;
        if (IsHeld() && name == m_name)
            return Result::Acquired;

        if (folder.IsEmpty()) {
            if (m_folderGiven) {
                if (!EnsurePrivateFolder(m_folder, m_error))
                    return Result::Unavailable;
                folder = m_folder;
            } else {
                folder = DefaultOpenLockFolder(m_error);
                if (folder.IsEmpty())
                    return Result::Unavailable;
            }
        }

        const CString file = folder + u"/" + name + u".lock";
        const std::string native = NativePath(file).native();
        const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            m_error = ErrnoText(KQ_TRANSLATE_NOOP("OpenLock", "无法打开锁文件“%s”：%s"), file, errno);
            return Result::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Result::HeldElsewhere;
            m_error = ErrnoText(KQ_TRANSLATE_NOOP("OpenLock", "无法锁定“%s”：%s"), file, error);
            return Result::Unavailable;
        }
        // A holder removes its lock file before it lets go: the lock just
        // taken counts only when it is still on the file of that name.
        struct stat locked {};
        struct stat named {};
        const bool current = ::fstat(fd, &locked) == 0 && ::lstat(native.c_str(), &named) == 0 &&
                             SameFile(locked, named);
        // And only when the project is still the file it was (not replaced
        // by a save meanwhile).
        if (!current || OpenLockName(projectPath) != name) {
            if (current)
                ::unlink(native.c_str());
            ::close(fd);
            continue;
        }
        Release();
        m_fd = fd;
        m_name = name;
        m_file = file;
        return Result::Acquired;
    }
    m_error = CString::Format(TranslatedText("OpenLock", "无法锁定“%s”：文件一直在变化").Str(), projectPath);
    return Result::Unavailable;
}

void COpenLock::Release()
{
    if (m_fd >= 0) {
        // Removed while still locked, so nobody can take a lock on a file
        // that is about to go.
        ::unlink(NativePath(m_file).c_str());
        ::close(m_fd);
    }
    m_fd = -1;
    m_name.Empty();
    m_file.Empty();
}
