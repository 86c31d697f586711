#include "PendingTemporaries.h"

#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t g_interruption = 0;

// The file grew past the size limit in the middle of the write: the
// temporary file exists and is half written. Sends the interruption now.
void InterruptTheWrite(int)
{
    ::kill(::getpid(), g_interruption);
}

// A program ended by SIGTERM or SIGINT while it writes a file leaves the old
// file as it was and no temporary file beside it; it still ends by the
// signal. A signal the program was started to ignore stays ignored. A
// file whose name is as long as the system takes is no different.
TEST(PendingTemporaries, AnInterruptedWriteLeavesNoTemporary)
{
    struct Case {
        const char* what;
        int signal;
        bool ignoredBefore;
        std::string name = "out.bin";
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, false},
        {"SIGINT", SIGINT, false},
        {"SIGINT ignored from the start", SIGINT, true},
        {"SIGTERM, a name of 255 bytes", SIGTERM, false, std::string(251, 'o') + ".bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.WriteFile(c.name, "old");
        const CString path = FromNativePath(folder.Path() / c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (c.ignoredBefore)
                std::signal(c.signal, SIG_IGN);
            RemoveTemporariesWhenInterrupted();
            // The write stops at 4 KB with SIGXFSZ, whose handler interrupts
            // the program while the temporary file is there.
            g_interruption = c.signal;
            std::signal(SIGXFSZ, InterruptTheWrite);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            CString error;
            WriteFileAtomically(path, CByteArray(64 * 1024, 'n'), error);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.ignoredBefore) {
            // Not interrupted: the write failed at the size limit and
            // cleaned up after itself.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        }
        EXPECT_EQ(FileContent(folder.Path() / c.name), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// A temporary is closed on exec: a program another thread starts while the
// file is being written does not inherit it.
TEST(PendingTemporaries, ATemporaryIsClosedOnExec)
{
    TempFolder folder;
    std::string pattern = (folder.Path() / ".kq-XXXXXX").string();
    CPendingTemporary temporary;
    const int fd = temporary.Make(pattern);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
    ::unlink(pattern.c_str());
}

} // namespace
