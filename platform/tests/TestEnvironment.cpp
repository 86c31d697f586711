// Linked into every test program: tells the tests where the sources and the
// build are (KQ_SOURCE_DIR, KQ_BUILD_DIR, unless the caller set them), gives
// the test process user folders of its own, and gives LeakSanitizer the
// libraries whose process-long caches are not leaks.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

extern "C" const char* __lsan_default_suppressions()
{
    // fontconfig keeps its configuration and caches for the life of the process.
    return "leak:libfontconfig\n";
}

namespace {

// HOME and the XDG folders in a temporary folder of this process's own,
// made when the program starts and removed when it ends. What the tests and
// the programs they start keep in the user's folders (settings and recent
// files, caches, locks and the hand-over socket, new projects in the
// documents folder) stays out of the user's own, also when a test program
// is run by hand, and apart from the tests that run beside it. A test that
// needs other folders sets them for its own scope.
class PrivateUserFolders {
public:
    PrivateUserFolders()
    {
        std::error_code error;
        std::string root = (std::filesystem::temp_directory_path(error) / "kq-test-home.XXXXXX").string();
        if (error || !::mkdtemp(root.data()))
            Fail(root);
        m_root = root;
        const std::string home = root + "/home";
        const std::string runtime = root + "/runtime";
        for (const std::string& folder : {home, home + "/.config", home + "/.cache", home + "/.local",
                                          home + "/.local/share", home + "/.local/state", runtime})
            if (::mkdir(folder.c_str(), 0700) != 0)
                Fail(folder);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ~PrivateUserFolders()
    {
        // A forked child ends through here too; the folders are its
        // parent's to remove.
        if (::getpid() != m_owner || m_root.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

private:
    // No test rather than one in the user's own folders.
    [[noreturn]] static void Fail(const std::string& folder)
    {
        std::perror(("test environment: cannot make " + folder).c_str());
        std::abort();
    }

    std::string m_root;
    pid_t m_owner = ::getpid();
};

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("KQ_SOURCE_DIR", KQ_TEST_SOURCE_DIR, 0);
        setenv("KQ_BUILD_DIR", KQ_TEST_BUILD_DIR, 0);
    }
    PrivateUserFolders userFolders;
};

const TestEnvironment g_testEnvironment;

} // namespace
