// A stand-in for the programs the editor starts (tests copy it into a
// temporary program folder under each program's name). Each run writes one
// record into the folder KQ_STUB_LOG names: the path of the file that ran,
// then every argument, each ended by a NUL byte. KQ_STUB_SLEEP_MS makes it
// wait before writing, KQ_STUB_EXIT gives its exit status.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (const char* sleep = std::getenv("KQ_STUB_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    if (const char* log = std::getenv("KQ_STUB_LOG"); log && *log) {
        std::error_code ec;
        const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%020lld-%d",
                      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                      static_cast<int>(::getpid()));
        const std::filesystem::path folder(log);
        const std::filesystem::path part = folder / (std::string(stamp) + ".part");
        {
            std::ofstream out(part, std::ios::binary);
            out << self << '\0';
            for (int i = 1; i < argc; ++i)
                out << argv[i] << '\0';
        }
        // Whole records only: the reader never sees one half written.
        std::filesystem::rename(part, folder / (std::string(stamp) + ".args"), ec);
    }
    const char* status = std::getenv("KQ_STUB_EXIT");
    return status ? std::atoi(status) : 0;
}
