#include "StringTable.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(StringTable, ChineseTextsAreBuiltIn)
{
    SetStringTableFile(CString());
    EXPECT_EQ(LoadStringId(61281), CString(u"打开工程失败"));
    EXPECT_EQ(LoadStringId(1), CString());
}

TEST(StringTable, AnEnglishFileReplacesTheTextsItHas)
{
    TempFolder folder;
    folder.WriteFile("strings-en.txt", "# English texts\n61281\tOpening the project failed\\nTry again\r\nbad line\n");
    SetStringTableFile(folder.Text("strings-en.txt"));
    EXPECT_EQ(LoadStringId(61281), CString(u"Opening the project failed\nTry again"));
    EXPECT_EQ(LoadStringId(61282), CString(u"此工程是由新版本软件创建的，请使用新版本软件"));
    SetStringTableFile(CString());
}

// A table that is not a regular file of a sensible size is not read: the
// built-in texts stay, the reason goes to stderr, and nothing waits (the
// read runs in a child that must end within seconds).
TEST(StringTable, ATableThatIsNoTableIsRefusedAtOnce)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.txt").c_str(), 0600), 0);
    folder.WriteFile("huge.txt", "61281\tHuge\n");
    std::filesystem::resize_file(folder.Path() / "huge.txt", size_t{3} << 20);
    for (const char* name : {"pipe.txt", "huge.txt"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetStringTableFile(folder.Text(name));
            _exit(LoadStringId(61281) == CString(u"打开工程失败") ? 0 : 1);
        }
        int status = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the table was waited on or taken";
        const std::string reason = std::string(name) == "pipe.txt" ? "not a regular file" : "file too large";
        EXPECT_NE(said.find(folder.Text(name).ToUtf8() + "': " + reason), std::string::npos) << said;
    }
}

} // namespace
