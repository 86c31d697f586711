// The project open lock: one project file is open in at most one editor of
// the user at a time, whichever editor process holds it.
//
// The lock is an flock() on a lock file named after the project file's
// identity (device and inode), so every spelling of one file and every hard
// link to it is one project, and two files are never taken for one however
// alike their names are. The lock files live in a private folder of the
// user: the runtime folder ($XDG_RUNTIME_DIR) when it is set and safe, else
// a folder in the user's own cache folder. The folder must be a real folder
// owned by the user and closed to everybody else; otherwise no lock is taken
// (Unavailable). Taking the lock is one atomic step, and the system releases
// it when the holding process ends, however it ends; a lock released by its
// holder leaves no file behind. The lock file's descriptor is closed on
// exec, so programs the editor starts do not keep it.
//
// Saving a project writes a new file over the old one (a new identity): the
// holder takes the lock again on the saved file.
#pragma once

#include "CString.h"
#include "Paths.h" // EnsurePrivateFolder

#include <utility>

// The lock name of a project path: the identity of the file it reaches
// (following links), as text. Empty, with `error` set, when the file cannot
// be reached.
CString OpenLockName(const CString& projectPath, CString& error);
CString OpenLockName(const CString& projectPath);
// True when both paths reach one file (its identity, however it is spelled).
bool IsSameFile(const CString& a, const CString& b);

// The folder for lock files with the rules above; empty, with `error` set,
// when no safe folder can be had.
CString DefaultOpenLockFolder(CString& error);

class COpenLock {
public:
    // NoFile: the project file cannot be reached, so there is nothing to
    // lock (Error() says why).
    enum class Result { Acquired, HeldElsewhere, Unavailable, NoFile };

    // Lock files go to DefaultOpenLockFolder.
    COpenLock() = default;
    // Lock files go to `folder` (made and checked as a private folder).
    explicit COpenLock(CString folder) : m_folder(std::move(folder)), m_folderGiven(true) {}
    ~COpenLock() { Release(); }
    COpenLock(const COpenLock&) = delete;
    COpenLock& operator=(const COpenLock&) = delete;

    // Locks the project at `projectPath`. A lock this object already holds on
    // the same file stays held (Acquired). On success a lock held on another
    // file is released; on failure it stays held.
    Result Acquire(const CString& projectPath);
    // Lets go of the lock and removes its lock file.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // True when the lock held is that of the file at `projectPath`.
    bool Holds(const CString& projectPath) const;
    // The name of the lock held (empty when none).
    const CString& HeldName() const { return m_name; }
    // Why the last Acquire gave Unavailable or NoFile.
    const CString& Error() const { return m_error; }

private:
    CString m_folder;
    bool m_folderGiven = false;
    int m_fd = -1;
    CString m_name;
    CString m_file;
    CString m_error;
};
