#include "Paths.h"

#include "FileReader.h"
#include "Messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fnmatch.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A path the system gives separates with '/' only: '\' is an ordinary
// character of a file name there.
bool IsSeparator(char16_t c) { return c == u'/'; }
// A name stored in a project file or a catalogue may separate with '\' too.
bool IsStoredSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

int LastSeparator(const CString& text)
{
    for (int i = text.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(text[i]))
            return i;
    return -1;
}

std::vector<CString> SplitComponents(const CString& path)
{
    std::vector<CString> parts;
    CString current;
    for (char16_t c : path.Str()) {
        if (IsStoredSeparator(c)) {
            if (!current.IsEmpty())
                parts.push_back(current);
            current.Empty();
        } else {
            current += c;
        }
    }
    if (!current.IsEmpty())
        parts.push_back(current);
    return parts;
}

void ReportOpenFailure(const CString& path, int error)
{
    ShowMessage(CString::Format(u"Cannot open file '%s': %s", path, std::strerror(error)),
                MessageButtons::Ok, MessageIcon::Error);
}

} // namespace

CString NormalizeSeparators(const CString& path)
{
    CString out = path;
    out.Replace(u'\\', u'/');
    return out;
}

fs::path NativePath(const CString& path)
{
    return fs::path(path.ToFileName());
}

CString FromNativePath(const fs::path& path)
{
    return CString::FromFileName(path.native());
}

void GetModulePath(CString& text, bool keepSeparator)
{
    if (const char* home = std::getenv("KQCONFIG_HOME"); home && *home) {
        CString folder = CString::FromUtf8(home);
        AddTrailingBackslash(folder);
        text += folder;
        // Strip the (absent) file name so the flag applies as usual.
        StripFileName(text, keepSeparator);
        return;
    }
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    text += ec ? CString(u"./") : FromNativePath(exe);
    StripFileName(text, keepSeparator);
}

void StripFileName(CString& text, bool keepSeparator)
{
    const int last = LastSeparator(text);
    if (last < 0)
        text.Empty();
    else
        text = text.Left(keepSeparator ? last + 1 : last);
}

CString GetFileNameFromPath(const CString& path)
{
    return path.Mid(LastSeparator(path) + 1);
}

void AddTrailingBackslash(CString& text)
{
    if (text.IsEmpty() || !IsSeparator(text[text.GetLength() - 1]))
        text += u'/';
}

bool FileExists(const CString& path)
{
    const CString pattern = GetFileNameFromPath(path);
    if (pattern.Find(u'*') < 0 && pattern.Find(u'?') < 0)
        return PathExists(path);
    CString folder = path;
    StripFileName(folder, true);
    std::error_code ec;
    fs::directory_iterator it(folder.IsEmpty() ? fs::path(".") : NativePath(folder), ec);
    if (ec)
        return false;
    const std::string bytePattern = pattern.ToFileName();
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().native();
        if (fnmatch(bytePattern.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD | FNM_NOESCAPE) == 0)
            return true;
    }
    return false;
}

bool PathExists(const CString& path)
{
    std::error_code ec;
    return !path.IsEmpty() && fs::exists(NativePath(path), ec);
}

bool CreateDirectoryIfMissing(const CString& path)
{
    if (PathExists(path))
        return true;
    std::error_code ec;
    return fs::create_directory(NativePath(path), ec) && !ec;
}

bool RemoveDirectoryIfExists(const CString& path)
{
    if (!PathExists(path))
        return true;
    std::error_code ec;
    if (!fs::is_directory(NativePath(path), ec))
        return false;
    return fs::remove(NativePath(path), ec) && !ec;
}

bool OpenFileForRead(std::ifstream& file, const CString& path)
{
    errno = 0;
    file.open(NativePath(path), std::ios::binary | std::ios::in);
    if (file.is_open())
        return true;
    ReportOpenFailure(path, errno ? errno : ENOENT);
    return false;
}

bool OpenFileForWrite(std::ofstream& file, const CString& path)
{
    errno = 0;
    file.open(NativePath(path), std::ios::binary | std::ios::out | std::ios::trunc);
    if (file.is_open())
        return true;
    ReportOpenFailure(path, errno ? errno : EACCES);
    return false;
}

bool ReadFileBytes(const CString& path, CByteArray& bytes, CString& error, size_t maxBytes)
{
    CFileReader file;
    if (!file.Open(path, error, maxBytes))
        return false;
    bytes.resize(file.Size());
    size_t have = 0;
    while (have < bytes.size()) {
        size_t got = 0;
        const bool read = file.Read(bytes.data() + have, bytes.size() - have, got, error);
        if (!read || got == 0) {
            if (read)
                error = CString::Format(u"Cannot read file '%s': %s", path, "short read");
            bytes.clear();
            return false;
        }
        have += got;
    }
    return true;
}

bool WriteFileAtomically(const CString& path, const CByteArray& bytes, CString& error, WriteDurability durability)
{
    // A symbolic link stays a link: the file it points to is the one
    // replaced, with its temporary file beside it.
    // (A link to a file not made yet makes that file.)
    fs::path target = NativePath(path);
    std::error_code linkError;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target, linkError)); ++hops) {
        const fs::path next = fs::read_symlink(target, linkError);
        if (linkError || hops == 40) {
            error = CString::Format(u"Cannot write file '%s': %s", path,
                                    linkError ? linkError.message() : std::string(std::strerror(ELOOP)));
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = CString::Format(u"Cannot write file '%s': %s", path, std::strerror(errno));
        return false;
    }
    // mkstemp creates the file for its owner only; give the result the
    // permissions the old file had, or those a new file would get.
    std::error_code statError;
    const auto status = fs::status(target, statError);
    if (!statError && fs::exists(status)) {
        ::fchmod(fd, static_cast<mode_t>(status.permissions() & fs::perms::mask));
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const int writeError = written == bytes.size() ? 0 : (errno ? errno : EIO);
    const bool synced = writeError == 0 && (durability == WriteDurability::Remade || ::fsync(fd) == 0);
    const int syncError = synced ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (writeError != 0 || !synced || !closed || std::rename(pattern.c_str(), target.c_str()) != 0) {
        const int reason = writeError ? writeError : (syncError ? syncError : errno);
        ::unlink(pattern.c_str());
        error = CString::Format(u"Cannot write file '%s': %s", path, std::strerror(reason ? reason : EIO));
        return false;
    }
    return true;
}

CString UserCacheFolder()
{
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); cacheHome && *cacheHome == '/')
        return CString::FromFileName(cacheHome);
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return CString::FromFileName(home) + u"/.cache";
    return CString();
}

bool IsSafeRelativeName(const CString& name)
{
    if (name.IsEmpty() || IsStoredSeparator(name[0]))
        return false;
    if (name.GetLength() >= 2 && name[1] == u':')
        return false; // a drive letter
    for (const CString& part : SplitComponents(name))
        if (part == u"..")
            return false;
    return true;
}

CString ResolveCaseInsensitive(const CString& folder, const CString& name)
{
    if (!IsSafeRelativeName(name))
        return CString();
    CString current = folder;
    for (const CString& part : SplitComponents(name)) {
        if (part == u".")
            continue;
        AddTrailingBackslash(current);
        if (PathExists(current + part)) {
            current += part;
            continue;
        }
        std::error_code ec;
        fs::directory_iterator it(NativePath(current), ec);
        if (ec)
            return CString();
        CString match;
        for (const auto& entry : it) {
            const CString entryName = FromNativePath(entry.path().filename());
            if (entryName.CompareNoCase(part) == 0) {
                match = entryName;
                break;
            }
        }
        if (match.IsEmpty())
            return CString();
        current += match;
    }
    return current;
}
