// Files and paths. Paths are built with '/'. A path the system gives (an
// argument, a chooser's answer, a folder entry) separates with '/' only: a
// '\' is a character of its name. Only a name read from a project file or
// a catalogue takes '\' as a separator too (NormalizeSeparators, and the
// catalogue names ResolveCaseInsensitive takes), so names written by older
// tools still split right.
#pragma once

#include "ByteArray.h"
#include "CString.h"

#include <filesystem>
#include <fstream>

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

// Open a file; on failure show "Cannot open file '%s': %s" and return false.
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

// Writes a temporary file in the same folder, flushes it (unless it can be
// remade) and renames it over `path`; on any failure the old file stays as
// it was and `error` says why.
bool WriteFileAtomically(const CString& path, const CByteArray& bytes, CString& error,
                         WriteDurability durability = WriteDurability::Flushed);

// A path read from a project file with every '\' turned into '/'.
CString NormalizeSeparators(const CString& path);
// The file-system path of a text path, and the text of a file-system path:
// the file name's bytes kept as CString::FromFileName keeps them; a '\'
// stays a character of the name.
std::filesystem::path NativePath(const CString& path);
CString FromNativePath(const std::filesystem::path& path);

// The user's cache folder: $XDG_CACHE_HOME when it is absolute, else
// ~/.cache; empty when neither is known.
CString UserCacheFolder();

// True when a name taken from a catalogue stays inside its folder: not empty,
// not absolute, and no ".." component ('\' separating too).
bool IsSafeRelativeName(const CString& name);
// The entry of `folder` (a path the system gave) whose name equals `name`
// (a catalogue's) without regard to case (the exact name first); `name` may
// hold several components, separated by '/' or '\'. Empty when
// nothing matches or the name is not a safe relative name.
CString ResolveCaseInsensitive(const CString& folder, const CString& name);
