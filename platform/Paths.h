// Files and paths. Paths are built with '/'. A path the system gives (an
// argument, a chooser's answer, a folder entry) separates with '/' only: a
// '\' is a character of its name. Only a name read from a project file or
// a catalogue takes '\' as a separator too (NormalizeSeparators, and the
// catalogue names ResolveCaseInsensitive takes), so names written by older
// tools still split right.
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "FileErrors.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

// Appends the running program's path to `text` and strips the file name:
// the program folder, with a trailing '/' when `keepSeparator` is set. The
// environment variable KQCONFIG_HOME, when set, names the program folder
// instead (tests, installed layouts).
void GetModulePath(CString& text, bool keepSeparator);

// Cuts the text after its last separator; with `keepSeparator` the separator
// stays. A text without a separator becomes empty.
void StripFileName(CString& text, bool keepSeparator);
// The text after the last separator; the whole text when it has none.
CString GetFileNameFromPath(const CString& path);
// Appends '/' unless the text already ends with a separator.
void AddTrailingBackslash(CString& text);

// True when at least one entry (file or folder) matches; the last path
// component may hold the wildcards '*' and '?', matched without regard to
// case as the original platform did.
bool FileExists(const CString& path);
bool PathExists(const CString& path);
// True when the folder already exists; otherwise creates that one folder.
bool CreateDirectoryIfMissing(const CString& path);
// True when the folder does not exist; otherwise removes it (it must be empty).
bool RemoveDirectoryIfExists(const CString& path);

// Open a file; on failure show why (FileFailureText) and return false.
bool OpenFileForRead(std::ifstream& file, const CString& path);
bool OpenFileForWrite(std::ofstream& file, const CString& path);

// Reads a whole file; false with `error` set when it cannot. Files larger
// than `maxBytes` are refused.
bool ReadFileBytes(const CString& path, CByteArray& bytes, CString& error,
                   size_t maxBytes = size_t{256} << 20);
// How a file written atomically reaches the disk.
enum class WriteDurability {
    // Flushed before the rename: after a crash the file is the old one or
    // the new one, whole.
    Flushed,
    // Left to the system to write back: a reader still never sees it half
    // written, but after a crash it may be empty. For files that are made
    // again from others whenever they are needed (a compiled image), where
    // waiting for the disk would cost more than all the rest of the work.
    Remade,
};

// What a write does with a symbolic link at the path it writes.
enum class WriteLinks {
    // An output the program makes (image, package, picture, kept answers,
    // settings): the link itself is replaced by the new file; whatever it
    // pointed to stays as it was.
    Replace,
    // The project file the user opened or saved: its link is followed only
    // where the system would follow it when opening it (the link is the
    // user's own, or its folder's owner's, or the folder is not both sticky
    // and writable by everybody); elsewhere the write is refused.
    FollowAsSystem,
};

// Writes a temporary file in the same folder (a short name of its own,
// ".kq-" and six characters, so that every name the system takes for
// `path` can be written), flushes it (unless it can be remade) and renames
// it over `path`; on any failure the old file stays as
// it was and `error` says why. Only a regular file (or nothing) is
// replaced: a folder, named pipe, device or socket at the path is refused,
// and so is whatever WriteRefusalFor refuses. A program ended by a signal
// while it writes leaves its temporary file behind unless it called
// RemoveTemporariesWhenInterrupted.
bool WriteFileAtomically(const CString& path, const CByteArray& bytes, CString& error,
                         WriteDurability durability = WriteDurability::Flushed,
                         WriteLinks links = WriteLinks::Replace);

// Why a write is refused before anything is written: one of the suite's own
// reasons, or the system's.
struct WriteRefusal {
    std::optional<FileProblem> problem; // the suite's own reason; else
    int error = 0;                      // the system's (an errno value)

    // The reason in the interface language (FileProblemText or
    // SystemErrorText).
    CString Reason() const;
    bool operator==(const WriteRefusal&) const = default;
};

// Why this user's write of `path` (as WriteFileAtomically with `links`
// makes it) would fail or may not be made, asked before anything is
// written, as neither the making of the file nor the rename would ask:
// - the file cannot be made there: its folder is missing (ENOENT), a part
//   of its path is a file (ENOTDIR), a link on the way is not followed
//   (WriteLinks::FollowAsSystem: the system's reason), or its folder is
//   read-only for the user (ReadOnlyFolder);
// - the entry there may not be replaced: the file (ReadOnly) or its folder
//   (ReadOnlyFolder) is read-only for the user, or it is another user's
//   entry in a sticky folder that is not the user's (OtherUsersEntry,
//   MayReplaceInStickyFolder).
// Read-only is the system's rule for the effective user, except that an
// entry whose permissions let nobody write it (0444, 0555) is read-only
// for the superuser too, whom the system lets write anything (Qt's
// QSaveFile, asking access(2), would replace it as root); the sticky
// folder's rule holds for the superuser too. Nothing when the write may be
// made.
std::optional<WriteRefusal> WriteRefusalFor(const CString& path, WriteLinks links = WriteLinks::Replace);

// The entry a write of `path` with `links` writes: `path` itself, or where
// its links lead when the write follows them (as far as they can be
// followed).
CString WrittenEntry(const CString& path, WriteLinks links);

// True when `path` is a regular file (links followed) that is empty or
// starts with `signature`: a file an output of that kind may replace.
bool HoldsSignatureOrNothing(const CString& path, std::string_view signature);

// A path read from a project file with every '\' turned into '/'.
CString NormalizeSeparators(const CString& path);
// The file-system path of a text path, and the text of a file-system path:
// the file name's bytes kept as CString::FromFileName keeps them; a '\'
// stays a character of the name.
std::filesystem::path NativePath(const CString& path);
CString FromNativePath(const std::filesystem::path& path);

// The user's folders, their bytes as the environment holds them
// (CString::FromFileName). The home folder: $HOME when it is absolute, else
// empty.
CString UserHomeFolder();
// The configuration folder: $XDG_CONFIG_HOME when it is absolute, else
// ~/.config; empty when neither is known.
CString UserConfigFolder();
// The cache folder: $XDG_CACHE_HOME when it is absolute, else ~/.cache;
// empty when neither is known.
CString UserCacheFolder();

// Side folders (kept answers, locks, sockets) hold files other programs of
// the user trust, so they must be the user's own: nobody else may have put
// or replaced anything in them.

// Makes the folder `path` (mode 0700) unless it exists, then checks it: a
// folder, not a symbolic link, owned by this user, with no access for group
// or others. False, with `error` set, when it is not so.
bool EnsurePrivateFolder(const CString& path, CString& error);
// The runtime folder ($XDG_RUNTIME_DIR) when it is set, absolute, and a
// folder of this user that nobody else may write; empty otherwise.
CString UserRuntimeFolder();
// The suite's own folder in the user's cache folder ("KQconfig"): made
// (0700) when missing, with ~/.cache when that is missing (a missing
// $XDG_CACHE_HOME or home is never made). Used only when it is a folder of
// this user, not a link, that nobody else may write (one others may read
// is closed to them); otherwise empty, with `error` saying why.
CString PrivateCacheFolder(CString& error);

// True when a name taken from a catalogue stays inside its folder: not empty,
// not absolute, and no ".." component ('\' separating too).
bool IsSafeRelativeName(const CString& name);
// The entry of `folder` (a path the system gave) whose name equals `name`
// (a catalogue's) without regard to case (the exact name first); `name` may
// hold several components, separated by '/' or '\'. Empty when
// nothing matches or the name is not a safe relative name.
CString ResolveCaseInsensitive(const CString& folder, const CString& name);
