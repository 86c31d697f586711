#include "OutputCheck.h"

#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
