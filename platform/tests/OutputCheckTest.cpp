#include "OutputCheck.h"

#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every refusal of the check, in its order, in the tools' words and as the
// interface tells it, and what it lets through. The output is a picture
// made from "in.bin" by a tool that also has "P.ZVX" open.
TEST(OutputCheck, RefusesWhatTheOutputWouldDestroy)
{
    TempFolder folder;
    folder.WriteFile("in.bin", "input");
    folder.WriteFile("P.ZVX", "project");
    folder.WriteFile("old.png", "\x89PNG\r\n\x1A\nold");
    folder.WriteFile("empty.png", "");
    folder.WriteFile("notes.txt", "my notes");
    folder.WriteFile("short.png", "\x89PN");
    folder.WriteFile("locked.png", "\x89PNG\r\n\x1A\nlocked");
    folder.WriteFile("shut/old.png", "\x89PNG\r\n\x1A\nold");
    std::filesystem::create_directory(folder.Path() / "pictures");
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("in.bin", folder.Path() / "link-to-input.png");
    std::filesystem::create_symlink("pictures", folder.Path() / "link-to-folder");
    std::filesystem::create_symlink("absent.png", folder.Path() / "dangling.png");
    std::filesystem::create_symlink("notes.txt", folder.Path() / "link-to-notes.png");
    ASSERT_EQ(::chmod((folder.Path() / "locked.png").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((folder.Path() / "shut").c_str(), 0555), 0);
    const std::vector<KeptFile> kept = {{folder.Text("in.bin"), "image"}, {folder.Text("P.ZVX"), "project"}};
    struct Case {
        const char* out;
        const char* problem;  // null: allowed
        const char16_t* why; // the reason the interface gives; "<folder>" stands for the folder
    };
    const char16_t* const folderWhy = u"这是一个文件夹";
    const char16_t* const otherKindWhy = u"已有的文件是另一种文件，没有改动";
    const Case cases[] = {
        {"new.png", nullptr, nullptr},
        {"old.png", nullptr, nullptr},
        {"empty.png", nullptr, nullptr},
        // A link is replaced, not written through.
        {"dangling.png", nullptr, nullptr},
        {"link-to-notes.png", nullptr, nullptr},
        {"pictures", "is a folder; name the PNG file to write", folderWhy},
        {"pictures/", "is a folder; name the PNG file to write", folderWhy},
        {"later/", "is a folder; name the PNG file to write", folderWhy},
        {"link-to-folder", "is a folder; name the PNG file to write", folderWhy},
        {"in.bin", "is the image itself; the picture would overwrite it", u"这就是文件“<folder>/in.bin”，不能覆盖它"},
        {"pictures/../in.bin", "is the image itself; the picture would overwrite it",
         u"这就是文件“<folder>/in.bin”，不能覆盖它"},
        {"link-to-input.png", "is the image itself; the picture would overwrite it",
         u"这就是文件“<folder>/in.bin”，不能覆盖它"},
        {"P.ZVX", "is the project itself; the picture would overwrite it", u"这就是文件“<folder>/P.ZVX”，不能覆盖它"},
        {"notes.txt", "exists and is not a PNG picture; it was left as it is", otherKindWhy},
        {"short.png", "exists and is not a PNG picture; it was left as it is", otherKindWhy},
        {"pipe.png", "exists and is not a PNG picture; it was left as it is", otherKindWhy},
        {"locked.png", "is read-only; it was left as it is", u"文件是只读的"},
        {"shut/old.png", "is in a read-only folder; it was left as it is", u"文件所在的文件夹是只读的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const CString out = folder.Text() + u"/" + CString::FromUtf8(c.out);
        const auto problem = OutputProblem(out, kPngOutput, kept);
        if (c.problem) {
            EXPECT_EQ(problem.value_or("allowed"), c.problem);
            CString why(c.why);
            why.Replace(u"<folder>", folder.Text().Str());
            const auto refusal = CheckOutput(out, kPngOutput, kept);
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->Text(), u"无法写入文件“" + out + u"”：" + why);
        } else {
            EXPECT_FALSE(problem.has_value()) << *problem;
        }
    }
    ::chmod((folder.Path() / "shut").c_str(), 0755);
}

// An output that cannot be made is refused before the work, in the words
// of the write's own refusal, and the write agrees: it refuses the same
// path with the same text and makes nothing. Another user's entry in a
// sticky folder is left alone by root too (only root can give one to
// another user, so those rows need root).
TEST(OutputCheck, RefusesAnOutputThatCannotBeMade)
{
    constexpr uid_t kOther = 65534;
    constexpr uid_t kThird = 65533;
    const bool root = ::geteuid() == 0;
    TempFolder folder;
    folder.WriteFile("notes.txt", "my notes");
    folder.WriteFile("shut/old.png", "");
    folder.WriteFile("theirs/old.png", "\x89PNG\r\n\x1A\nold");
    folder.WriteFile("theirs/mine.png", "\x89PNG\r\n\x1A\nmine");
    folder.WriteFile("ours/old.png", "\x89PNG\r\n\x1A\nold");
    std::filesystem::create_symlink("absent.png", folder.Path() / "theirs/link.png");
    const std::filesystem::path theirs = folder.Path() / "theirs";
    const std::filesystem::path ours = folder.Path() / "ours";
    ASSERT_EQ(::chmod((folder.Path() / "shut").c_str(), 0555), 0);
    // A sticky folder everybody writes into: "theirs" belongs to another
    // user, "ours" to this one.
    ASSERT_EQ(::chmod(theirs.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(ours.c_str(), 01777), 0);
    if (root) {
        ASSERT_EQ(::chown(theirs.c_str(), kOther, kOther), 0);
        ASSERT_EQ(::chown((theirs / "old.png").c_str(), kThird, kThird), 0);
        ASSERT_EQ(::lchown((theirs / "link.png").c_str(), kThird, kThird), 0);
        ASSERT_EQ(::chown((ours / "old.png").c_str(), kOther, kOther), 0);
    }
    struct Case {
        std::string out;
        bool needsRoot;
        const char* problem; // null: allowed
        const char16_t* why; // the reason the interface gives
    };
    const char* const othersEntry = "belongs to another user in a shared folder; it was left as it is";
    const char16_t* const othersWhy = u"这是另一用户在共享文件夹中的文件，不能替换它";
    const Case cases[] = {
        {"absent/new.png", false, "cannot be made: its folder does not exist", u"文件或文件夹不存在"},
        {"absent/deeper/new.png", false, "cannot be made: its folder does not exist", u"文件或文件夹不存在"},
        {"notes.txt/new.png", false, "cannot be made: a part of its path is a file, not a folder",
         u"路径中的一项不是文件夹"},
        {"shut/new.png", false, "cannot be made: its folder is read-only", u"文件所在的文件夹是只读的"},
        {"shut/old.png", false, "is in a read-only folder; it was left as it is", u"文件所在的文件夹是只读的"},
        // Longer than the system takes for a name: its reason. One byte
        // less is a name like any other.
        {std::string(252, 'n') + ".png", false, "cannot be made: File name too long", u"文件名过长"},
        {std::string(251, 'n') + ".png", false, nullptr, nullptr},
        {"theirs/old.png", true, othersEntry, othersWhy},
        {"theirs/link.png", true, othersEntry, othersWhy},
        // The user's own entry, a new one, or one in the user's own sticky
        // folder may be replaced.
        {"theirs/mine.png", false, nullptr, nullptr},
        {"theirs/new.png", false, nullptr, nullptr},
        {"ours/old.png", false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        if (c.needsRoot && !root)
            continue;
        const CString out = folder.Text(c.out);
        const auto problem = OutputProblem(out, kPngOutput);
        CString error;
        if (c.problem) {
            EXPECT_EQ(problem.value_or("allowed"), c.problem);
            const auto refusal = CheckOutput(out, kPngOutput);
            ASSERT_TRUE(refusal.has_value());
            const CString text = u"无法写入文件“" + out + u"”：" + c.why;
            EXPECT_EQ(refusal->Text(), text);
            EXPECT_FALSE(WriteFileAtomically(out, CByteArray{'n', 'e', 'w'}, error));
            EXPECT_EQ(error, text);
        } else {
            EXPECT_FALSE(problem.has_value()) << *problem;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shut/new.png"));
    EXPECT_EQ(FileContent(theirs / "old.png"), "\x89PNG\r\n\x1A\nold");
    EXPECT_TRUE(std::filesystem::is_symlink(theirs / "link.png"));
    ::chmod((folder.Path() / "shut").c_str(), 0755);
}

// An output whose write follows a link in its place (as the project's
// does) is judged by what the link leads to: a file of another kind, a
// device, or a place the file cannot be made is refused; the write itself
// refuses the last two as well (the kind is the check's alone). The link
// stays, and what it leads to stays as it was. A link the write replaces
// is judged as itself (RefusesWhatTheOutputWouldDestroy).
TEST(OutputCheck, AnOutputWrittenThroughItsLinkIsJudgedByItsTarget)
{
    const OutputKind followed = {"picture", "PNG file", "PNG picture", kPngOutput.signature,
                                 WriteLinks::FollowAsSystem};
    TempFolder folder;
    folder.WriteFile("notes.txt", "my notes");
    folder.WriteFile("old.png", "\x89PNG\r\n\x1A\nold");
    folder.WriteFile("shut/old.png", "");
    ASSERT_EQ(::chmod((folder.Path() / "shut").c_str(), 0555), 0);
    enum class Write { Written, Refused, NotTried };
    const struct {
        const char* link;
        const char* to;
        const char* problem; // null: allowed
        Write write;
    } cases[] = {
        {"to-notes.png", "notes.txt", "exists and is not a PNG picture; it was left as it is", Write::NotTried},
        {"to-device.png", "/dev/null", "exists and is not a PNG picture; it was left as it is", Write::Refused},
        {"to-absent-folder.png", "absent/new.png", "cannot be made: its folder does not exist", Write::Refused},
        {"to-shut-folder.png", "shut/new.png", "cannot be made: its folder is read-only", Write::Refused},
        {"to-picture.png", "old.png", nullptr, Write::Written},
        {"to-new.png", "new.png", nullptr, Write::Written},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::filesystem::path link = folder.Path() / c.link;
        std::filesystem::create_symlink(c.to, link);
        const CString out = FromNativePath(link);
        EXPECT_EQ(OutputProblem(out, followed).value_or("allowed"), c.problem ? c.problem : "allowed");
        if (c.write != Write::NotTried) {
            CString error;
            EXPECT_EQ(WriteFileAtomically(out, CByteArray{'n', 'e', 'w'}, error, WriteDurability::Flushed,
                                          WriteLinks::FollowAsSystem),
                      c.write == Write::Written)
                << error.ToUtf8();
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    EXPECT_EQ(FileContent(folder.Path() / "notes.txt"), "my notes");
    EXPECT_EQ(FileContent(folder.Path() / "old.png"), "new");
    EXPECT_EQ(FileContent(folder.Path() / "new.png"), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    ::chmod((folder.Path() / "shut").c_str(), 0755);
}

} // namespace
