#include "Paths.h"

#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
    EXPECT_EQ(sink.Texts()[0].Find(u"Cannot open file '"), 0);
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

TEST(Paths, AtomicWriteThroughALinkReplacesTheFileItPointsTo)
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
        ASSERT_TRUE(WriteFileAtomically(folder.Text(name), written, error)) << error.ToUtf8();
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
    ASSERT_TRUE(WriteFileAtomically(folder.Text("real/dangling.ZVX"), CByteArray{7}, error));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "real/dangling.ZVX"));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "real/new.ZVX"), 1u);
    std::filesystem::create_symlink("loop.ZVX", folder.Path() / "real/loop.ZVX");
    EXPECT_FALSE(WriteFileAtomically(folder.Text("real/loop.ZVX"), CByteArray{7}, error));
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
