// Linked into every test program: tells the tests where the sources and the
// build are (KQ_SOURCE_DIR, KQ_BUILD_DIR, unless the caller set them), and
// gives LeakSanitizer the libraries whose process-long caches are not leaks.
#include <cstdlib>

extern "C" const char* __lsan_default_suppressions()
{
    // fontconfig keeps its configuration and caches for the life of the process.
    return "leak:libfontconfig\n";
}

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("KQ_SOURCE_DIR", KQ_TEST_SOURCE_DIR, 0);
        setenv("KQ_BUILD_DIR", KQ_TEST_BUILD_DIR, 0);
    }
};

const TestEnvironment g_testEnvironment;

} // namespace
