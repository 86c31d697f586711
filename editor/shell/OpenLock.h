// The project open lock: one project file is open in at most one editor of
// the user at a time, whichever editor process holds it.
//
// The lock is an flock() on a lock file named after the project's lock name,
// in a private folder of the user: the runtime folder ($XDG_RUNTIME_DIR) when
// it is set and safe, else /tmp/kqconfig-<uid>. The folder must be a real
// folder owned by the user and closed to everybody else; otherwise no lock is
// taken (Unavailable). Taking the lock is one atomic step, and the system
// releases it when the holding process ends, however it ends. The lock file's
// descriptor is closed on exec, so programs the editor starts do not keep it.
#pragma once

#include "CString.h"

#include <utility>

// The lock name of a project path: made absolute and free of "." and ".."
// and symbolic links (a '\' counts as a separator), then every '\' turned
// into '/' and lower-cased, so the spellings of one file give one name.
CString OpenLockName(const CString& projectPath);

// The folder for lock files with the rules above; empty, with `error` set,
// when no safe folder can be had.
CString DefaultOpenLockFolder(CString& error);

// Makes the folder `path` (mode 0700) unless it exists, then checks it: a
// folder, not a symbolic link, owned by this user, with no access for group
// or others. False, with `error` set, when it is not so.
bool EnsurePrivateFolder(const CString& path, CString& error);

class COpenLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    // Lock files go to DefaultOpenLockFolder.
    COpenLock() = default;
    // Lock files go to `folder` (made and checked as a private folder).
    explicit COpenLock(CString folder) : m_folder(std::move(folder)), m_folderGiven(true) {}
    ~COpenLock() { Release(); }
    COpenLock(const COpenLock&) = delete;
    COpenLock& operator=(const COpenLock&) = delete;

    // Locks the project at `projectPath`. A lock this object already holds on
    // the same name stays held (Acquired). On success a lock held on another
    // name is released; on failure it stays held.
    Result Acquire(const CString& projectPath);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // The name of the lock held (empty when none).
    const CString& HeldName() const { return m_name; }
    // Why the last Acquire gave Unavailable.
    const CString& Error() const { return m_error; }

private:
    CString m_folder;
    bool m_folderGiven = false;
    int m_fd = -1;
    CString m_name;
    CString m_error;
};
