#include "Paths.h"

#include "FileErrors.h"
#include "FileReader.h"
#include "Messages.h"
#include "PendingTemporaries.h"
#include "StickyFolder.h"
#include "TranslatedText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <limits>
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
    ShowMessage(FileFailureText(FileAction::Open, path, SystemErrorText(error)),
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
                error = FileFailureText(FileAction::Read, path, FileProblemText(FileProblem::ShortRead));
            bytes.clear();
            return false;
        }
        have += got;
    }
    return true;
}

namespace {

// The name of a write's temporary file in the folder it writes into.
constexpr char kTemporaryPattern[] = ".kq-XXXXXX";

fs::path FolderOf(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// Whether the system follows the link at `link` (its lstat in `info`) when
// a program of this user opens it: with protected links, a link in a
// folder that is sticky and writable by everybody is followed only when it
// belongs to the follower or to the folder's owner.
bool SystemFollowsLink(const fs::path& link, const struct stat& info)
{
    const fs::path folder = FolderOf(link);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0)
        return false;
    return TrustedInStickyFolder(folderInfo, info, ::geteuid(), S_IWOTH);
}

// The entry a write replaces: the path itself, or where its links lead
// when they are followed (a link to a file not made yet makes that file,
// with its temporary file beside it).
struct WriteTarget {
    fs::path path;
    struct stat info {};
    bool exists = false;
    int error = 0; // the system's reason when it cannot be found
};

WriteTarget FindWriteTarget(const CString& path, WriteLinks links)
{
    WriteTarget target;
    target.path = NativePath(path);
    for (int hops = 0;; ++hops) {
        if (::lstat(target.path.c_str(), &target.info) != 0) {
            if (errno != ENOENT)
                target.error = errno;
            return target;
        }
        target.exists = true;
        if (!S_ISLNK(target.info.st_mode) || links == WriteLinks::Replace)
            return target;
        if (hops == 40) {
            target.error = ELOOP;
            return target;
        }
        if (!SystemFollowsLink(target.path, target.info)) {
            target.error = EACCES;
            return target;
        }
        std::error_code linkError;
        const fs::path next = fs::read_symlink(target.path, linkError);
        if (linkError) {
            target.error = linkError.value();
            return target;
        }
        target.path = next.is_absolute() ? next : target.path.parent_path() / next;
        target.exists = false;
    }
}

// Whether this user may write the entry at `path` (its stat in `info`;
// `mode` W_OK, with X_OK for a folder) by the system's rule for the
// effective user. The system lets a superuser write anything; an entry
// whose permissions let nobody write it has been made read-only on
// purpose, and is read-only for the superuser too.
bool UserMayWrite(const fs::path& path, const struct stat& info, int mode)
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 && (info.st_mode & 0222) != 0;
}

std::optional<WriteRefusal> WriteRefusalOf(const WriteTarget& target)
{
    const auto because = [](int error) { return std::optional<WriteRefusal>(WriteRefusal{std::nullopt, error}); };
    const auto refused = [](FileProblem problem) { return std::optional<WriteRefusal>(WriteRefusal{problem}); };
    if (target.error != 0)
        return because(target.error);
    const fs::path folder = FolderOf(target.path);
    struct stat folderInfo {};
    if (!target.exists) {
        // A new file: made in its folder, which must be there and writable.
        if (::stat(folder.c_str(), &folderInfo) != 0)
            return because(errno);
        if (!S_ISDIR(folderInfo.st_mode))
            return because(ENOTDIR);
        if (!UserMayWrite(folder, folderInfo, W_OK | X_OK))
            return refused(FileProblem::ReadOnlyFolder);
        return std::nullopt;
    }
    // A link replaced in place is no file of the user's: only its folder
    // counts.
    if (S_ISREG(target.info.st_mode) && !UserMayWrite(target.path, target.info, W_OK))
        return refused(FileProblem::ReadOnly);
    if (::stat(folder.c_str(), &folderInfo) != 0 || !UserMayWrite(folder, folderInfo, W_OK | X_OK))
        return refused(FileProblem::ReadOnlyFolder);
    if (!MayReplaceInStickyFolder(folderInfo, target.info, ::geteuid()))
        return refused(FileProblem::OtherUsersEntry);
    return std::nullopt;
}

} // namespace

CString WriteRefusal::Reason() const
{
    return problem ? FileProblemText(*problem) : SystemErrorText(error);
}

std::optional<WriteRefusal> WriteRefusalFor(const CString& path, WriteLinks links)
{
    return WriteRefusalOf(FindWriteTarget(path, links));
}

CString WrittenEntry(const CString& path, WriteLinks links)
{
    return FromNativePath(FindWriteTarget(path, links).path);
}

bool WriteFileAtomically(const CString& path, const CByteArray& bytes, CString& error, WriteDurability durability,
                         WriteLinks links)
{
    const auto fail = [&](int reason) {
        error = FileFailureText(FileAction::Write, path, SystemErrorText(reason));
        return false;
    };
    const WriteTarget target = FindWriteTarget(path, links);
    if (target.error != 0)
        return fail(target.error);
    const struct stat& info = target.info;
    const bool exists = target.exists;
    if (exists && S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        error = FileFailureText(FileAction::Write, path, FileProblemText(FileProblem::NotRegular));
        return false;
    }
    // Nothing is made where it cannot be, nor replaced that the user may
    // not replace, as neither the making nor the rename would ask.
    if (const auto refusal = WriteRefusalOf(target)) {
        error = FileFailureText(FileAction::Write, path, refusal->Reason());
        return false;
    }
    // The temporary's name is short and its own, not made from the file's:
    // every name the system accepts for the file can then be written.
    std::string pattern = (FolderOf(target.path) / kTemporaryPattern).string();
    CPendingTemporary temporary;
    const int fd = temporary.Make(pattern);
    if (fd < 0)
        return fail(errno);
    // The temporary is made for its owner only; give the result the
    // permissions the old file had, or those a new file would get (also
    // in place of a link, whose target's permissions are not its own).
    if (exists && S_ISREG(info.st_mode)) {
        ::fchmod(fd, info.st_mode & 0777);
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
    // The rename replaces the entry at the target: a link there is
    // replaced, not written through.
    if (writeError != 0 || !synced || !closed || std::rename(pattern.c_str(), target.path.c_str()) != 0) {
        const int reason = writeError ? writeError : (syncError ? syncError : errno);
        ::unlink(pattern.c_str());
        return fail(reason ? reason : EIO);
    }
    return true;
}

bool HoldsSignatureOrNothing(const CString& path, std::string_view signature)
{
    CFileReader file;
    CString error;
    if (!file.Open(path, error, std::numeric_limits<size_t>::max()))
        return false;
    std::string start(signature.size(), '\0');
    size_t have = 0;
    for (size_t got = 1; got != 0 && have < start.size(); have += got)
        if (!file.Read(reinterpret_cast<uint8_t*>(start.data()) + have, start.size() - have, got, error))
            return false;
    return have == 0 || (have == start.size() && start == signature);
}

namespace {

// The folder $`variable` names when it is absolute, else `inHome` in the
// home folder; empty when neither is known.
CString XdgUserFolder(const char* variable, const char16_t* inHome)
{
    if (const char* named = std::getenv(variable); named && *named == '/')
        return CString::FromFileName(named);
    const CString home = UserHomeFolder();
    return home.IsEmpty() ? CString() : home + inHome;
}

} // namespace

CString UserHomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? CString::FromFileName(home) : CString();
}

CString UserConfigFolder()
{
    return XdgUserFolder("XDG_CONFIG_HOME", u"/.config");
}

CString UserCacheFolder()
{
    return XdgUserFolder("XDG_CACHE_HOME", u"/.cache");
}

namespace {

bool IsFolderPath(const CString& path)
{
    struct stat info {};
    return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// `format` (translated, "...%s...%s") with the folder and the system's reason.
CString FolderFailureText(const char* format, const CString& folder, int reason)
{
    return CString::Format(TranslatedText("Paths", format).Str(), folder, SystemErrorText(reason));
}

CString NotPrivateFolderText(const CString& folder)
{
    return CString::Format(TranslatedText("Paths", "文件夹“%s”不是本用户的私有文件夹，不予使用").Str(), folder);
}

// A folder (not a link) of this user that nobody else may write.
bool IsOwnFolder(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 022) == 0;
}

// Makes `path` 0700 unless it exists, and takes it only when it is a folder
// (not a link) of this user that nobody else may use. With `closeReadable`
// an own folder that others may only read (as an earlier version made it) is
// closed instead of refused.
bool MakePrivateFolder(const CString& path, bool closeReadable, CString& error)
{
    const std::string native = NativePath(path).native();
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) {
        error = FolderFailureText(KQ_TRANSLATE_NOOP("Paths", "无法创建文件夹“%s”：%s"), path, errno);
        return false;
    }
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        error = FolderFailureText(KQ_TRANSLATE_NOOP("Paths", "无法检查文件夹“%s”：%s"), path, errno);
        return false;
    }
    if (!IsOwnFolder(info) || ((info.st_mode & 077) != 0 && !(closeReadable && ::chmod(native.c_str(), 0700) == 0))) {
        error = NotPrivateFolderText(path);
        return false;
    }
    return true;
}

} // namespace

bool EnsurePrivateFolder(const CString& path, CString& error)
{
    return MakePrivateFolder(path, false, error);
}

CString UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/')
        return CString();
    struct stat info {};
    if (::stat(runtime, &info) != 0 || !IsOwnFolder(info))
        return CString();
    return CString::FromFileName(runtime);
}

CString PrivateCacheFolder(CString& error)
{
    const CString cache = UserCacheFolder();
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    const bool named = cacheHome && *cacheHome == '/';
    if (cache.IsEmpty() || !IsFolderPath(named ? cache : UserHomeFolder())) {
        error = TranslatedText("Paths", "没有缓存文件夹：XDG_CACHE_HOME 和 HOME 都不是文件夹");
        return CString();
    }
    if (!named && ::mkdir(NativePath(cache).c_str(), 0700) != 0 && errno != EEXIST) {
        error = FolderFailureText(KQ_TRANSLATE_NOOP("Paths", "无法创建文件夹“%s”：%s"), cache, errno);
        return CString();
    }
    const CString folder = cache + u"/KQconfig";
    if (!MakePrivateFolder(folder, true, error))
        return CString();
    error.Empty();
    return folder;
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
