#include "Paths.h"

#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Paths, StripAndSplitAcceptBothSeparators)
{
    struct Case {
        const char16_t* path;
        const char16_t* withSeparator;
        const char16_t* without;
        const char16_t* fileName;
    };
    const Case cases[] = {
        {u"C:\\a\\b.ZVX", u"C:\\a\\", u"C:\\a", u"b.ZVX"},
        {u"/home/a/b.ZVX", u"/home/a/", u"/home/a", u"b.ZVX"},
        {u"/home/a\\b.ZVX", u"/home/a\\", u"/home/a", u"b.ZVX"},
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
}

TEST(Paths, TrailingSeparator)
{
    CString a = u"/a/";
    AddTrailingBackslash(a);
    EXPECT_EQ(a, CString(u"/a/"));
    CString b = u"/a";
    AddTrailingBackslash(b);
    EXPECT_EQ(b, CString(u"/a/"));
    CString c = u"C:\\a\\";
    AddTrailingBackslash(c);
    EXPECT_EQ(c, CString(u"C:\\a\\"));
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
    EXPECT_TRUE(FileExists(folder.Text("lib\\model?.CFG")));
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
