#include "RetentiveFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Root acts as `user` while this lives (its saved user stays root).
class ActingAs {
public:
    explicit ActingAs(uid_t user) { EXPECT_EQ(seteuid(user), 0); }
    ~ActingAs() { EXPECT_EQ(seteuid(0), 0); }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
};

} // namespace

TEST(RetentivePathTest, ExtensionOfTheImageNameBecomesRcp)
{
    const std::pair<std::string, std::string> cases[] = {
        {"D:\\proj\\demo.bin~", "D:\\proj\\demo.rcp"},
        // A folder whose name holds "bin" is left alone.
        {"C:\\cabinet\\x.bin~", "C:\\cabinet\\x.rcp"},
        {"/home/robin/cabinet/x.bin~", "/home/robin/cabinet/x.rcp"},
        {"/usr/local/bin/demo.bin~", "/usr/local/bin/demo.rcp"},
        {"hmi.bin", "hmi.rcp"},
        {"/tmp/a.b.bin~", "/tmp/a.b.rcp"},
        // No extension: one is added.
        {"/tmp/panel", "/tmp/panel.rcp"},
        {"/tmp/dir.d/panel", "/tmp/dir.d/panel.rcp"},
        {"/tmp/.bin", "/tmp/.bin.rcp"},
        // An image named like its retentive file is never overwritten by it.
        {"/tmp/x.rcp", "/tmp/x.rcp.rcp"},
        {"/tmp/X.RCP", "/tmp/X.RCP.rcp"},
        // No file name: no file.
        {"", ""},
        {"/tmp/", ""},
        // A '\' is a character of the name the system gives, not a separator.
        {"/tmp/a.b\\c", "/tmp/a.rcp"},
        {"/tmp/b\\s.bin~", "/tmp/b\\s.rcp"},
    };
    for (const auto& [image, retentive] : cases)
        EXPECT_EQ(MakeRetentivePath(image), retentive) << image;
}

TEST(RetentiveFileTest, CreatesTheFileZeroedAndKeepsAnExistingOne)
{
    TempFolder folder;
    CRetentiveFile file;
    file.SetPath((folder.Path() / "a.rcp").string());
    const uint8_t value[2] = {0xAB, 0xCD};
    EXPECT_TRUE(file.Write(6, value, sizeof value));
    Bytes expected(2048, 0);
    expected[6] = 0xAB;
    expected[7] = 0xCD;
    EXPECT_EQ(ReadWholeFile(folder.Path() / "a.rcp"), expected);

    // A short file from elsewhere is used as it is; what it lacks reads as 0.
    folder.WriteFile("short.rcp", std::string("\x01\x02\x03\x04", 4));
    CRetentiveFile shortFile;
    shortFile.SetPath((folder.Path() / "short.rcp").string());
    uint8_t out[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(shortFile.Read(2, out, sizeof out));
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{3, 4, 0, 0}));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "short.rcp"), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(shortFile.GetLastError().empty());

    // A link in its place is replaced by a file of its own; the file it
    // pointed to is left as it is.
    folder.WriteFile("notes.txt", "my notes");
    std::filesystem::create_symlink("notes.txt", folder.Path() / "linked.rcp");
    CRetentiveFile linked;
    linked.SetPath((folder.Path() / "linked.rcp").string());
    EXPECT_TRUE(linked.Write(6, value, sizeof value)) << linked.GetLastError();
    EXPECT_EQ(ReadWholeFile(folder.Path() / "linked.rcp"), expected);
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "linked.rcp"));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "notes.txt"), (Bytes{'m', 'y', ' ', 'n', 'o', 't', 'e', 's'}));
}

TEST(RetentiveFileTest, FailuresReadAsZeroAndSayWhy)
{
    TempFolder folder;
    CRetentiveFile none;
    uint8_t out[2] = {0xFF, 0xFF};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.Read(0, out, sizeof out));
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 0}));
    EXPECT_FALSE(none.GetLastError().empty());

    CRetentiveFile missingFolder;
    missingFolder.SetPath((folder.Path() / "nowhere" / "a.rcp").string());
    EXPECT_FALSE(missingFolder.Write(0, out, sizeof out));
    EXPECT_NE(missingFolder.GetLastError().find("nowhere"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "nowhere"));

    // A register file that is a named pipe is refused at once and left as
    // it is.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.rcp").c_str(), 0600), 0);
    CRetentiveFile pipe;
    pipe.SetPath((folder.Path() / "pipe.rcp").string());
    out[0] = out[1] = 0xFF;
    EXPECT_FALSE(pipe.Read(0, out, sizeof out));
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 0}));
    EXPECT_NE(pipe.GetLastError().find("pipe.rcp': not a regular file"), std::string::npos) << pipe.GetLastError();
    EXPECT_FALSE(pipe.Write(0, out, sizeof out));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe.rcp"));
    testing::internal::GetCapturedStderr();
}

// In a sticky folder that others may write into, a file or link that
// belongs neither to the user nor to the folder's owner may have been put
// there by somebody else: it is neither opened nor removed, whatever its
// mode, and the registers work in memory from 0. Elsewhere, and for the
// user's own or the folder owner's file, the file is used.
TEST(RetentiveFileTest, AnotherUsersFileInASharedStickyFolderIsNotUsed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give files to other users";
    constexpr uid_t kOther = 4321;
    constexpr uid_t kThird = 4322;
    // What is in the file's place: a file everybody may read, a file only
    // its owner may read or write, or a link to a file elsewhere.
    enum class Planted { File, PrivateFile, Link };
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        Planted planted;
        uid_t plantedBy;
        uid_t user; // who runs the panel
        bool used;
    };
    const Case cases[] = {
        {"own file, sticky folder everybody writes", 01777, 0, Planted::File, 0, 0, true},
        {"another's file, sticky folder everybody writes", 01777, 0, Planted::File, kOther, 0, false},
        {"another's file, sticky folder its group writes", 01770, 0, Planted::File, kOther, 0, false},
        {"the folder owner's file, sticky folder everybody writes", 01777, kOther, Planted::File, kOther, 0, true},
        {"a third user's file, sticky folder of another everybody writes", 01777, kOther, Planted::File, kThird, 0,
         false},
        {"another's file, folder everybody writes, not sticky", 0777, 0, Planted::File, kOther, 0, true},
        {"another's file, sticky folder only its owner writes", 01755, kOther, Planted::File, kThird, 0, true},
        {"another's private file, sticky folder everybody writes", 01777, 0, Planted::PrivateFile, kOther, kThird,
         false},
        {"another's link, sticky folder everybody writes", 01777, 0, Planted::Link, kOther, 0, false},
        {"another's link, sticky folder everybody writes, a user who cannot remove it", 01777, 0, Planted::Link, kOther,
         kThird, false},
        {"another's link, sticky folder its group writes", 01770, 0, Planted::Link, kOther, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
        const std::filesystem::path shared = folder.Path() / "shared";
        const std::filesystem::path rcp = shared / "demo.rcp";
        std::filesystem::create_directory(shared);
        Bytes planted(2048, 0);
        planted[0] = 0x34;
        planted[1] = 0x12;
        if (c.planted == Planted::Link) {
            folder.WriteFile("elsewhere.rcp", std::string(planted.begin(), planted.end()));
            std::filesystem::create_symlink(folder.Path() / "elsewhere.rcp", rcp);
        } else {
            folder.WriteFile("shared/demo.rcp", std::string(planted.begin(), planted.end()));
            ASSERT_EQ(chmod(rcp.c_str(), c.planted == Planted::PrivateFile ? 0600 : 0644), 0);
        }
        ASSERT_EQ(lchown(rcp.c_str(), c.plantedBy, c.plantedBy), 0);
        ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);

        CRetentiveFile file;
        file.SetPath(rcp.string());
        uint8_t word[2] = {0xFF, 0xFF};
        const uint8_t value[2] = {0xAB, 0xCD};
        uint8_t back[2] = {};
        testing::internal::CaptureStderr();
        {
            const ActingAs acting(c.user);
            EXPECT_TRUE(file.Read(0, word, sizeof word));
            EXPECT_TRUE(file.Write(2, value, sizeof value));
            EXPECT_TRUE(file.Read(2, back, sizeof back));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Bytes(back, back + 2), (Bytes{0xAB, 0xCD}));
        Bytes expected = planted;
        if (c.used) {
            EXPECT_EQ(Bytes(word, word + 2), (Bytes{0x34, 0x12}));
            expected[2] = 0xAB;
            expected[3] = 0xCD;
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(Bytes(word, word + 2), (Bytes{0, 0}));
            EXPECT_NE(said.find("demo.rcp': another user's file"), std::string::npos) << said;
        }
        EXPECT_EQ(std::filesystem::is_symlink(rcp), c.planted == Planted::Link);
        EXPECT_EQ(ReadWholeFile(rcp), expected);
    }
}
