#include "Paths.h"

#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

// A path the system gives splits at '/' only: a '\' is part of a name
// there ("b\s.ZVX" is one file). Only stored names take '\' as well.
TEST(Paths, SystemPathsSplitAtSlashOnly)
{
    struct Case {
        const char16_t* path;
        const char16_t* withSeparator;
        const char16_t* without;
        const char16_t* fileName;
    };
    const Case cases[] = {
        {u"/home/a/b.ZVX", u"/home/a/", u"/home/a", u"b.ZVX"},
        {u"/home/a\\b.ZVX", u"/home/", u"/home", u"a\\b.ZVX"},
        {u"/home/x\\/b\\s.ZVX", u"/home/x\\/", u"/home/x\\", u"b\\s.ZVX"},
        {u"b\\s.ZVX", u"", u"", u"b\\s.ZVX"},
        {u"b.ZVX", u"", u"", u"b.ZVX"},
    };
    for (const Case& c : cases) {
        CString kept = c.path;
        StripFileName(kept, true);
        CString cut = c.path;
        StripFileName(cut, false);
        EXPECT_EQ(kept, CString(c.withSeparator));
        EXPECT_EQ(cut, CString(c.without));
        EXPECT_EQ(GetFileNameFromPath(c.path), CString(c.fileName));
    }
    EXPECT_EQ(NativePath(u"/home/b\\s.ZVX").native(), std::string("/home/b\\s.ZVX"));
    EXPECT_EQ(NormalizeSeparators(u"image\\a\\b.bmp"), CString(u"image/a/b.bmp"));
}

TEST(Paths, TrailingSeparator)
{
    CString a = u"/a/";
    AddTrailingBackslash(a);
    EXPECT_EQ(a, CString(u"/a/"));
    CString b = u"/a";
    AddTrailingBackslash(b);
    EXPECT_EQ(b, CString(u"/a/"));
    CString c = u"/a\\";
    AddTrailingBackslash(c);
    EXPECT_EQ(c, CString(u"/a\\/"));
    CString empty;
    AddTrailingBackslash(empty);
    EXPECT_EQ(empty, CString(u"/"));
}

TEST(Paths, ProgramFolderFollowsTheOverride)
{
    const char* saved = std::getenv("KQCONFIG_HOME");
    const std::string restore = saved ? saved : "";
    setenv("KQCONFIG_HOME", "/opt/kq", 1);
    CString withSeparator;
    GetModulePath(withSeparator, true);
    CString without;
    GetModulePath(without, false);
    EXPECT_EQ(withSeparator, CString(u"/opt/kq/"));
    EXPECT_EQ(without, CString(u"/opt/kq"));
    unsetenv("KQCONFIG_HOME");
    CString real;
    GetModulePath(real, true);
    EXPECT_TRUE(PathExists(real));
    EXPECT_EQ(real[real.GetLength() - 1], u'/');
    if (saved)
        setenv("KQCONFIG_HOME", restore.c_str(), 1);
}

TEST(Paths, ExistenceWithWildcardsIgnoresCase)
{
    TempFolder folder;
    folder.WriteFile("lib/Model1.CFG", "x");
    EXPECT_TRUE(FileExists(folder.Text("lib/*.cfg")));
    EXPECT_FALSE(FileExists(folder.Text("lib\\model?.CFG")));
    folder.WriteFile("b\\s.CFG", "x");
    EXPECT_TRUE(FileExists(folder.Text("b\\s.CFG")));
    EXPECT_TRUE(FileExists(folder.Text("B\\?.cfg")));
    EXPECT_FALSE(FileExists(folder.Text("lib/*.QVT")));
    EXPECT_TRUE(FileExists(folder.Text("lib")));
    EXPECT_FALSE(FileExists(folder.Text("missing/*.CFG")));
    EXPECT_TRUE(PathExists(folder.Text("lib/Model1.CFG")));
    EXPECT_FALSE(PathExists(CString()));
}

TEST(Paths, CreateAndRemoveOneFolder)
{
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryIfMissing(folder.Text("a")));
    EXPECT_TRUE(CreateDirectoryIfMissing(folder.Text("a"))); // exists already
    EXPECT_FALSE(CreateDirectoryIfMissing(folder.Text("x/y"))); // parent missing
    folder.WriteFile("a/file", "x");
    EXPECT_FALSE(RemoveDirectoryIfExists(folder.Text("a"))); // not empty
    EXPECT_TRUE(RemoveDirectoryIfExists(folder.Text("missing")));
    std::filesystem::remove(folder.Path() / "a/file");
    EXPECT_TRUE(RemoveDirectoryIfExists(folder.Text("a")));
    EXPECT_FALSE(PathExists(folder.Text("a")));
}

TEST(Paths, OpenFailuresAreReported)
{
    TempFolder folder;
    RecordingMessageSink sink;
    ScopedMessageSink scope(sink);
    std::ifstream in;
    EXPECT_FALSE(OpenFileForRead(in, folder.Text("missing.ZVX")));
    std::ofstream out;
    EXPECT_FALSE(OpenFileForWrite(out, folder.Text("no/such/folder/x.ZVX")));
    ASSERT_EQ(sink.Records().size(), 2u);
    EXPECT_EQ(sink.Texts()[0].Find(u"无法打开文件“"), 0);
    EXPECT_TRUE(OpenFileForWrite(out, folder.Text("x.ZVX")));
}

TEST(Paths, AtomicWriteReplacesOrLeavesTheOldFile)
{
    TempFolder folder;
    folder.WriteFile("p.ZVX", "old");
    chmod((folder.Path() / "p.ZVX").c_str(), 0640);
    CString error;
    // Flushed or not, the file is replaced whole and keeps its permissions.
    for (WriteDurability durability : {WriteDurability::Flushed, WriteDurability::Remade}) {
        const CByteArray written{'n', 'e', static_cast<uint8_t>('w' + static_cast<int>(durability))};
        EXPECT_TRUE(WriteFileAtomically(folder.Text("p.ZVX"), written, error, durability));
        CByteArray bytes;
        ASSERT_TRUE(ReadFileBytes(folder.Text("p.ZVX"), bytes, error));
        EXPECT_EQ(bytes, written);
        struct stat info{};
        stat((folder.Path() / "p.ZVX").c_str(), &info);
        EXPECT_EQ(info.st_mode & 0777, 0640u);
    }

    // A folder in the way of the rename: the write fails, nothing is left.
    std::filesystem::create_directory(folder.Path() / "d.ZVX");
    folder.WriteFile("d.ZVX/inside", "x");
    EXPECT_FALSE(WriteFileAtomically(folder.Text("d.ZVX"), CByteArray{1}, error));
    EXPECT_FALSE(error.IsEmpty());
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 2); // p.ZVX and d.ZVX, no temporary left behind
    EXPECT_FALSE(WriteFileAtomically(folder.Text("missing/p.ZVX"), CByteArray{1}, error));
}

constexpr WriteLinks kProject = WriteLinks::FollowAsSystem;

// A name `bytes` long ending in `suffix`.
std::string NameOfLength(size_t bytes, const std::string& suffix)
{
    return std::string(bytes - suffix.size(), 'n') + suffix;
}

// Every name the system takes can be written, new or over an old file, as
// an output or as the project: the temporary's name is not made longer from
// it. A name the system refuses (over 255 bytes) is refused before
// anything is made, with the system's reason; no temporary is left either
// way.
TEST(Paths, AtomicWriteTakesEveryNameTheSystemTakes)
{
    struct Case {
        size_t length;
        bool old;        // a file of that name is there already
        WriteLinks links;
        bool written;
    };
    const Case cases[] = {
        {247, false, WriteLinks::Replace, true},  {248, false, WriteLinks::Replace, true},
        {255, false, WriteLinks::Replace, true},  {255, true, WriteLinks::Replace, true},
        {255, false, kProject, true},             {255, true, kProject, true},
        {256, false, WriteLinks::Replace, false}, {256, false, kProject, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.old ? " over an old file" : " new") +
                     (c.links == kProject ? " as the project" : ""));
        TempFolder folder;
        const std::string name = NameOfLength(c.length, ".ZVX");
        if (c.old) {
            folder.WriteFile(name, "old");
            ASSERT_EQ(::chmod((folder.Path() / name).c_str(), 0640), 0);
        }
        const CString path = folder.Text(name);
        const CByteArray bytes{'n', 'e', 'w'};
        CString error;
        if (c.written) {
            EXPECT_FALSE(WriteRefusalFor(path, c.links).has_value());
            ASSERT_TRUE(WriteFileAtomically(path, bytes, error, WriteDurability::Flushed, c.links)) << error.ToUtf8();
            EXPECT_EQ(FileContent(folder.Path() / name), "new");
            struct stat info {};
            ASSERT_EQ(::stat((folder.Path() / name).c_str(), &info), 0);
            if (c.old) {
                EXPECT_EQ(info.st_mode & 0777, 0640u);
            }
        } else {
            const auto refusal = WriteRefusalFor(path, c.links);
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->error, ENAMETOOLONG);
            EXPECT_EQ(refusal->Reason(), u"文件名过长");
            EXPECT_FALSE(WriteFileAtomically(path, bytes, error, WriteDurability::Flushed, c.links));
            EXPECT_EQ(error, u"无法写入文件“" + path + u"”：文件名过长");
        }
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            entries.push_back(entry.path().filename().string());
        EXPECT_EQ(entries, c.written || c.old ? std::vector<std::string>{name} : std::vector<std::string>{});
    }
}

// The project file follows its link: the file the link points to is replaced.
TEST(Paths, AtomicWriteOfTheProjectThroughALinkReplacesTheFileItPointsTo)
{
    TempFolder folder;
    folder.WriteFile("real/p.ZVX", "old");
    std::filesystem::create_directory(folder.Path() / "links");
    // A relative link, and a link to that link.
    std::filesystem::create_symlink("../real/p.ZVX", folder.Path() / "links/p.ZVX");
    std::filesystem::create_symlink("p.ZVX", folder.Path() / "links/q.ZVX");
    CString error;
    for (const char* name : {"links/p.ZVX", "links/q.ZVX"}) {
        const CByteArray written{'n', 'e', static_cast<uint8_t>(name[6])};
        ASSERT_TRUE(WriteFileAtomically(folder.Text(name), written, error, WriteDurability::Flushed, kProject))
            << error.ToUtf8();
        EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / name));
        CByteArray bytes;
        ASSERT_TRUE(ReadFileBytes(folder.Text("real/p.ZVX"), bytes, error));
        EXPECT_EQ(bytes, written);
    }
    // The temporary file went beside the target, and nothing is left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "real"),
                            std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "links"),
                            std::filesystem::directory_iterator()), 2);

    // A link to a file not made yet makes that file; a loop of links fails.
    std::filesystem::create_symlink("new.ZVX", folder.Path() / "real/dangling.ZVX");
    ASSERT_TRUE(WriteFileAtomically(folder.Text("real/dangling.ZVX"), CByteArray{7}, error, WriteDurability::Flushed,
                                    kProject));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "real/dangling.ZVX"));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "real/new.ZVX"), 1u);
    std::filesystem::create_symlink("loop.ZVX", folder.Path() / "real/loop.ZVX");
    EXPECT_FALSE(
        WriteFileAtomically(folder.Text("real/loop.ZVX"), CByteArray{7}, error, WriteDurability::Flushed, kProject));
}

// In a folder that is sticky and writable by everybody (/tmp), the system
// follows a link only when it is the user's own or the folder owner's; the
// project file is written through its link in the same cases only. A folder
// only its group may write into does not count for links.
TEST(Paths, AtomicWriteOfTheProjectFollowsALinkOnlyWhereTheSystemWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a link to another user";
    constexpr uid_t kOther = 65534;
    struct Case {
        const char* what;
        uid_t folderOwner;
        uid_t linkOwner;
        mode_t folderMode;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", 0, kOther, 01777, false},
        {"the user's own link in a shared folder", 0, 0, 01777, true},
        {"the folder owner's link in a shared folder", kOther, kOther, 01777, true},
        {"another user's link in a folder that is not sticky", 0, kOther, 0777, true},
        {"another user's link in a sticky folder only its group writes", 0, kOther, 01770, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.WriteFile("home/notes.txt", "my notes");
        const std::filesystem::path shared = folder.Path() / "shared";
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        std::filesystem::create_symlink(folder.Path() / "home/notes.txt", shared / "P.ZVX");
        ASSERT_EQ(::lchown((shared / "P.ZVX").c_str(), c.linkOwner, c.linkOwner), 0);
        CString error;
        const bool written = WriteFileAtomically(FromNativePath(shared / "P.ZVX"), CByteArray{'n', 'e', 'w'}, error,
                                                 WriteDurability::Flushed, kProject);
        EXPECT_EQ(written, c.followed) << error.ToUtf8();
        EXPECT_EQ(FileContent(folder.Path() / "home/notes.txt"), c.followed ? "new" : "my notes");
        EXPECT_TRUE(std::filesystem::is_symlink(shared / "P.ZVX"));
        if (!c.followed) {
            EXPECT_NE(error.Find(u"没有权限"), -1) << error.ToUtf8();
        }
    }
}

// Every other output replaces a link at its path instead of writing through
// it, and never replaces a named pipe, a device or a folder; the project
// file, followed through its link, never replaces one either.
TEST(Paths, AnOutputReplacesALinkAndNeverWritesIntoAPipeADeviceOrAFolder)
{
    TempFolder folder;
    folder.WriteFile("notes.txt", "my notes");
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "folder");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::mknod((folder.Path() / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    struct Case {
        const char* what;
        const char* linkTo; // null: `name` is the existing entry itself
        const char* name;
        WriteLinks links;
        bool written;
    };
    const Case cases[] = {
        {"a link to a file", "notes.txt", "out-file", WriteLinks::Replace, true},
        {"a link to a named pipe", "pipe", "out-pipe", WriteLinks::Replace, true},
        {"a link to a device", "null", "out-device", WriteLinks::Replace, true},
        {"a link to a folder", "folder", "out-folder", WriteLinks::Replace, true},
        {"a link to nothing", "absent", "out-dangling", WriteLinks::Replace, true},
        {"a named pipe", nullptr, "pipe", WriteLinks::Replace, false},
        {"a device", nullptr, "null", WriteLinks::Replace, false},
        {"a folder", nullptr, "folder", WriteLinks::Replace, false},
        {"the project through a link to a named pipe", "pipe", "P-pipe.ZVX", kProject, false},
        {"the project through a link to a device", "null", "P-device.ZVX", kProject, false},
        {"the project as a named pipe", nullptr, "pipe", kProject, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!root && std::string(c.what).find("device") != std::string::npos)
            continue; // only root can make a device
        const std::filesystem::path path = folder.Path() / c.name;
        if (c.linkTo)
            std::filesystem::create_symlink(c.linkTo, path);
        CString error;
        EXPECT_EQ(WriteFileAtomically(FromNativePath(path), CByteArray{'o', 'u', 't'}, error, WriteDurability::Remade,
                                      c.links),
                  c.written)
            << error.ToUtf8();
        if (c.written) {
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            EXPECT_EQ(FileContent(path), "out");
        } else {
            EXPECT_FALSE(error.IsEmpty());
        }
        // Whatever the link pointed to is as it was.
        EXPECT_EQ(FileContent(folder.Path() / "notes.txt"), "my notes");
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent"));
        EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe"));
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "folder"));
        if (root) {
            EXPECT_TRUE(std::filesystem::is_character_file(folder.Path() / "null"));
        }
    }
    // Nothing is left over from the refused writes.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, (root ? 11 : 8));
}

// Every entry of `folder`, sorted, links not followed.
std::vector<std::string> Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file the user may not write, or one in a folder the user may not
// write, is never replaced, whatever writes it. Read-only is what the
// permissions say: as root, whom the system lets write anything, a file or
// folder that nobody may write is read-only too, so these cases hold for
// every user.
TEST(Paths, AtomicWriteNeverReplacesAFileTheUserMayNotWrite)
{
    struct Case {
        const char* what;
        mode_t fileMode;
        mode_t folderMode;
        const char* name; // in the folder "f"; "P.ZVX" is the file, "link.ZVX" a link to it
        WriteLinks links;
        std::optional<FileProblem> refusal;
    };
    const Case cases[] = {
        {"a file nobody may write", 0444, 0755, "P.ZVX", WriteLinks::Replace, FileProblem::ReadOnly},
        {"the project nobody may write", 0444, 0755, "P.ZVX", kProject, FileProblem::ReadOnly},
        {"the project through its link", 0444, 0755, "link.ZVX", kProject, FileProblem::ReadOnly},
        {"a file in a folder nobody may write", 0644, 0555, "P.ZVX", WriteLinks::Replace,
         FileProblem::ReadOnlyFolder},
        {"the project in a folder nobody may write", 0644, 0555, "P.ZVX", kProject, FileProblem::ReadOnlyFolder},
        {"a link in such a folder, replaced in place", 0644, 0555, "link.ZVX", WriteLinks::Replace,
         FileProblem::ReadOnlyFolder},
        // Replaced, not written through: the read-only file stays as it is.
        {"a link to a file nobody may write", 0444, 0755, "link.ZVX", WriteLinks::Replace, std::nullopt},
        {"a file its owner may write", 0644, 0755, "P.ZVX", kProject, std::nullopt},
        {"a file only its owner may read and write", 0600, 0700, "P.ZVX", kProject, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path inner = folder.Path() / "f";
        folder.WriteFile("f/P.ZVX", "old");
        std::filesystem::create_symlink("P.ZVX", inner / "link.ZVX");
        ASSERT_EQ(::chmod((inner / "P.ZVX").c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(inner.c_str(), c.folderMode), 0);
        const CString path = FromNativePath(inner / c.name);
        const auto refusal = WriteRefusalFor(path, c.links);
        EXPECT_EQ(refusal ? refusal->problem : std::nullopt, c.refusal);
        CString error;
        const bool written = WriteFileAtomically(path, CByteArray{'n', 'e', 'w'}, error, WriteDurability::Flushed,
                                                 c.links);
        ::chmod(inner.c_str(), 0755);
        EXPECT_EQ(written, !c.refusal) << error.ToUtf8();
        if (c.refusal) {
            EXPECT_EQ(error, FileFailureText(FileAction::Write, path, FileProblemText(*c.refusal)));
            EXPECT_EQ(FileContent(inner / "P.ZVX"), "old");
            EXPECT_EQ(Entries(inner), (std::vector<std::string>{"P.ZVX", "link.ZVX"}));
        } else {
            const bool throughLink = std::string(c.name) == "P.ZVX" || c.links == kProject;
            EXPECT_EQ(FileContent(inner / "P.ZVX"), throughLink ? "new" : "old");
        }
    }
}

// An output may replace only a file of its own kind or an empty one.
TEST(Paths, HoldsSignatureOrNothing)
{
    TempFolder folder;
    folder.WriteFile("a.png", "\x89PNG\r\n\x1A\nrest");
    folder.WriteFile("empty", "");
    folder.WriteFile("short", "\x89PN");
    folder.WriteFile("notes.txt", "my notes");
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("a.png", folder.Path() / "link.png");
    const std::string_view png("\x89PNG\r\n\x1A\n", 8);
    EXPECT_TRUE(HoldsSignatureOrNothing(folder.Text("a.png"), png));
    EXPECT_TRUE(HoldsSignatureOrNothing(folder.Text("link.png"), png));
    EXPECT_TRUE(HoldsSignatureOrNothing(folder.Text("empty"), png));
    for (const char* name : {"short", "notes.txt", "pipe", "missing"})
        EXPECT_FALSE(HoldsSignatureOrNothing(folder.Text(name), png)) << name;
}

// Sets an environment variable (unsets it for null) while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The suite's cache folder is used only when it is the user's own and
// nobody else may write it; it is made private, and a missing cache home
// named by XDG_CACHE_HOME (or a missing home) is never made.
TEST(Paths, PrivateCacheFolder)
{
    struct Case {
        const char* what;
        const char* setup;
        bool usable;
    };
    const Case cases[] = {
        {"made fresh", "none", true},
        {"the user's own, readable by others (closed)", "0755", true},
        {"writable by others", "0777", false},
        {"a link to the user's own folder", "link", false},
        {"a file", "file", false},
        {"another user's", "other", false},
        {"a cache home that is not there", "no-cache", false},
        {"under the home, .cache made", "home", true},
        {"a home that is not there", "no-home", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string setup = c.setup;
        if (setup == "other" && ::geteuid() != 0)
            continue; // only root can give a folder to another user
        TempFolder folder;
        const std::filesystem::path cache = folder.Path() / "cache";
        const std::filesystem::path own = cache / "KQconfig";
        std::filesystem::create_directory(cache);
        if (setup[0] == '0' || setup == "other") {
            std::filesystem::create_directory(own);
            ASSERT_EQ(::chmod(own.c_str(), setup == "other" ? 0700 : std::stoi(setup, nullptr, 8)), 0);
            if (setup == "other") {
                ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
            }
        } else if (setup == "link") {
            std::filesystem::create_directory(folder.Path() / "elsewhere");
            ::chmod((folder.Path() / "elsewhere").c_str(), 0700);
            std::filesystem::create_symlink(folder.Path() / "elsewhere", own);
        } else if (setup == "file") {
            folder.WriteFile("cache/KQconfig", "x");
        }
        const bool underHome = setup == "home" || setup == "no-home";
        const std::filesystem::path home = folder.Path() / (setup == "no-home" ? "gone/home" : "home");
        if (setup == "home")
            std::filesystem::create_directory(home);
        const std::string cacheHome = (setup == "no-cache" ? folder.Path() / "gone" : cache).string();
        const ScopedVariable cacheVariable("XDG_CACHE_HOME", underHome ? nullptr : cacheHome.c_str());
        const ScopedVariable homeVariable("HOME", home.c_str());
        CString error;
        const CString chosen = PrivateCacheFolder(error);
        EXPECT_EQ(chosen.IsEmpty(), !c.usable) << error.ToUtf8();
        EXPECT_EQ(error.IsEmpty(), c.usable) << error.ToUtf8();
        if (c.usable) {
            const std::filesystem::path expected = underHome ? home / ".cache/KQconfig" : own;
            EXPECT_EQ(chosen, FromNativePath(expected));
            struct stat info {};
            ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gone"));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "elsewhere" / "locks"));
    }
}

// The user's folders come from the environment, bytes kept; a variable
// that is not an absolute path counts as unset.
TEST(Paths, UserFoldersFollowTheEnvironment)
{
    struct Case {
        const char* home;
        const char* configHome;
        const char* cacheHome;
        const char* homeFolder;
        const char* configFolder;
        const char* cacheFolder;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "", "", ""},
        {"/h", nullptr, nullptr, "/h", "/h/.config", "/h/.cache"},
        {"/h", "/etc/x", "/var/c", "/h", "/etc/x", "/var/c"},
        {"/h", "x", "", "/h", "/h/.config", "/h/.cache"},
        {"h", nullptr, nullptr, "", "", ""},
        {"", "/etc/x", "/var/c", "", "/etc/x", "/var/c"},
        {"/h\xBC\xD2", nullptr, "/c\xCE\xC4", "/h\xBC\xD2", "/h\xBC\xD2/.config", "/c\xCE\xC4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home ? c.home : "no HOME");
        const ScopedVariable home("HOME", c.home);
        const ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        const ScopedVariable cacheHome("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ(UserHomeFolder().ToFileName(), c.homeFolder);
        EXPECT_EQ(UserConfigFolder().ToFileName(), c.configFolder);
        EXPECT_EQ(UserCacheFolder().ToFileName(), c.cacheFolder);
    }
}

TEST(Paths, FileNamesKeepTheirBytes)
{
    // "工程" in GBK, then a byte that starts no UTF-8 sequence, a cut
    // sequence and an encoded surrogate: none of it is UTF-8.
    const std::string gbk = "\xB9\xA4\xB3\xCC.ZVX";
    const std::string odd = "a\xFF\xE4\xB8-\xED\xA0\x80\xF0\x9F\x98\x80";
    EXPECT_EQ(CString::FromFileName(gbk).Str(), std::u16string(u"\xDCB9\xDCA4\xDCB3\xDCCC.ZVX"));
    EXPECT_EQ(CString::FromFileName(odd).Str(),
              std::u16string(u"a\xDCFF\xDCE4\xDCB8-\xDCED\xDCA0\xDC80\U0001F600"));
    for (const std::string& name : {gbk, odd, std::string("工程.ZVX")})
        EXPECT_EQ(CString::FromFileName(name).ToFileName(), name);
    // Shown, a kept byte is U+FFFD; as UTF-8 text too.
    EXPECT_EQ(CString::FromFileName(gbk).ForDisplay().Str(), std::u16string(u"\uFFFD\uFFFD\uFFFD\uFFFD.ZVX"));
    EXPECT_EQ(CString::FromFileName(odd).ForDisplay().ToUtf8(), CString::FromFileName(odd).ToUtf8());
    EXPECT_EQ(CString(u"\U0001F600").ForDisplay(), CString(u"\U0001F600"));

    // Through the path helpers: a folder of such a name is made, found,
    // written into and listed with the same bytes.
    TempFolder folder;
    const CString base = FromNativePath(folder.Path());
    const CString named = base + u"/" + CString::FromFileName(gbk);
    ASSERT_TRUE(CreateDirectoryIfMissing(named));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / gbk));
    CString error;
    ASSERT_TRUE(WriteFileAtomically(named + u"/" + CString::FromFileName(gbk), CByteArray{1, 2}, error));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / gbk / gbk), 2u);
    EXPECT_TRUE(FileExists(named + u"/*.zvx"));
    EXPECT_EQ(ResolveCaseInsensitive(base, CString::FromFileName(gbk) + u"/" + CString::FromFileName("\xB9\xA4\xB3\xCC.zvx")),
              named + u"/" + CString::FromFileName(gbk));
}

TEST(Paths, ReadFileBytesRefusesWhatItCannotRead)
{
    TempFolder folder;
    folder.WriteFile("big", std::string(100, 'x'));
    CByteArray bytes;
    CString error;
    EXPECT_FALSE(ReadFileBytes(folder.Text("missing"), bytes, error));
    EXPECT_FALSE(ReadFileBytes(folder.Text(), bytes, error)); // a folder
    EXPECT_FALSE(ReadFileBytes(folder.Text("big"), bytes, error, 99));
    EXPECT_TRUE(ReadFileBytes(folder.Text("big"), bytes, error, 100));
    EXPECT_EQ(bytes.size(), 100u);
}

TEST(Paths, CatalogueNamesStayInsideTheirFolder)
{
    for (const char16_t* bad : {u"", u"/etc/passwd", u"\\x", u"C:\\x", u"a/../../x", u"..", u"a\\..\\b"})
        EXPECT_FALSE(IsSafeRelativeName(bad)) << CString(bad).ToUtf8();
    for (const char16_t* good : {u"a.CFG", u"Modbus\\RTU.CFG", u"a/b..c"})
        EXPECT_TRUE(IsSafeRelativeName(good)) << CString(good).ToUtf8();

    TempFolder folder;
    folder.WriteFile("Modbus/rtu.cfg", "x");
    EXPECT_EQ(ResolveCaseInsensitive(folder.Text(), u"MODBUS\\RTU.CFG"), folder.Text("Modbus/rtu.cfg"));
    EXPECT_EQ(ResolveCaseInsensitive(folder.Text(), u"Modbus/rtu.cfg"), folder.Text("Modbus/rtu.cfg"));
    EXPECT_EQ(ResolveCaseInsensitive(folder.Text(), u"Modbus/other.cfg"), CString());
    EXPECT_EQ(ResolveCaseInsensitive(folder.Text(), u"../x"), CString());
}

} // namespace
