#include "OutputCheck.h"

#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Every refusal of the check, in its order, and what it lets through. The
// output is a picture made from "in.bin" by a tool that also has "P.ZVX"
// open.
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
        const char* problem; // null: allowed
    };
    const Case cases[] = {
        {"new.png", nullptr},
        {"old.png", nullptr},
        {"empty.png", nullptr},
        // A link is replaced, not written through.
        {"dangling.png", nullptr},
        {"link-to-notes.png", nullptr},
        {"pictures", "is a folder; name the PNG file to write"},
        {"pictures/", "is a folder; name the PNG file to write"},
        {"later/", "is a folder; name the PNG file to write"},
        {"link-to-folder", "is a folder; name the PNG file to write"},
        {"in.bin", "is the image itself; the picture would overwrite it"},
        {"pictures/../in.bin", "is the image itself; the picture would overwrite it"},
        {"link-to-input.png", "is the image itself; the picture would overwrite it"},
        {"P.ZVX", "is the project itself; the picture would overwrite it"},
        {"notes.txt", "exists and is not a PNG picture; it was left as it is"},
        {"short.png", "exists and is not a PNG picture; it was left as it is"},
        {"pipe.png", "exists and is not a PNG picture; it was left as it is"},
        {"locked.png", "is read-only; it was left as it is"},
        {"shut/old.png", "is in a read-only folder; it was left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const CString out = folder.Text() + u"/" + CString::FromUtf8(c.out);
        const auto problem = OutputProblem(out, kPngOutput, kept);
        if (c.problem) {
            EXPECT_EQ(problem.value_or("allowed"), c.problem);
        } else {
            EXPECT_FALSE(problem.has_value()) << *problem;
        }
    }
    ::chmod((folder.Path() / "shut").c_str(), 0755);
}

} // namespace
