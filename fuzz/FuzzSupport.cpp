/*
 * Gives the fuzz targets a process-wide silent message sink and a scratch folder named after the
 * process id, which the first ScratchPath call creates.
 */
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fuzz {

void SilenceMessages()
{
    static SilentMessageSink sink;
    SetMessageSink(&sink);
}

namespace {

std::filesystem::path& ScratchFolder()
{
    // Constructed before ScratchPath registers its exit handler, so the handler runs before this
    // path is destroyed.
    static std::filesystem::path folder;
    return folder;
}

} // namespace

std::string ScratchPath(const std::string& name)
{
    std::filesystem::path& folder = ScratchFolder();
    if (folder.empty()) {
        folder = std::filesystem::temp_directory_path() / ("kqfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Gone when the process ends normally.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(ScratchFolder(), error);
        });
    }
    return (folder / name).string();
}

std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = ScratchPath(name);
    // The temporary stream closes at the end of this statement, so the file is written out before
    // its path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
