/*
 * Formats the tool's messages and checks output paths and image sizes against the file system.
 * ProjectOutputProblem hands its reason back for the caller to print, while CheckImageFitsThePanel
 * prints its own warning through ReportProblem. Sizes are read back from disk, so ReportWritten
 * and CheckImageFitsThePanel belong after the file is complete. No state is kept between calls.
 */
#include "ToolOutput.h"

#include "HardwareCatalogue.h"
#include "OutputCheck.h"
#include "PanelImageFormat.h"
#include "Paths.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The project's path as given with its name cut before the last '.' and
// `extension` added.
std::string BesideTheProject(const std::string& projectArgument, const char* extension)
{
    const size_t slash = projectArgument.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A dot before the name belongs to a folder and must not cut the path: in "a.b/plan" the dot
    // is at 1 and the name starts at 4, so ".qw" gives "a.b/plan.qw".
    const size_t dot = projectArgument.rfind('.');
    const size_t nameEnd = dot == std::string::npos || dot < nameStart ? projectArgument.size() : dot;
    return projectArgument.substr(0, nameEnd) + extension;
}

} // namespace

void ReportProblem(const std::string& file, const std::string& what)
{
    if (file.empty())
        std::fprintf(stderr, "kqtool: %s\n", what.c_str());
    else
        std::fprintf(stderr, "kqtool: %s: %s\n", file.c_str(), what.c_str());
}

std::string GroupDigits(std::uintmax_t number)
{
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: for 5120, at i = 1 three
        // remain, giving "5,120". The i > 0 test keeps "512" from becoming ",512".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void ReportWritten(const std::string& shown, const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // The temporary string lives until printf returns, so its c_str() stays valid here.
    std::printf("wrote %s (%s bytes)\n", shown.c_str(), error ? "?" : GroupDigits(size).c_str());
}

std::optional<std::string> ProjectOutputProblem(const fs::path& out, bool force)
{
    // Tested before force, which therefore never lets a folder through.
    if (NamesAFolder(FromNativePath(out)))
        return "is a folder; name the project file to write";
    std::error_code error;
    if (!force && fs::exists(out, error))
        return "exists; give --force to replace it";
    return std::nullopt;
}

bool CheckImageFitsThePanel(const std::string& shown, const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A size that cannot be read counts as fitting, and so does an image of exactly the limit.
    if (error || size <= kPanelImageBufferBytes)
        return true;
    ReportProblem(shown, "warning: the image is " + GroupDigits(size) + " bytes, more than the panel's image buffer of " +
                             GroupDigits(kPanelImageBufferBytes) + " bytes; the panel and the simulator refuse it");
    return false;
}

std::string ShownCompilePath(const std::string& projectArgument)
{
    return BesideTheProject(projectArgument, ".bin~");
}

std::string ShownPackagePath(const std::string& projectArgument)
{
    return BesideTheProject(projectArgument, ".qw");
}

void PrintPanelModels(std::FILE* out)
{
    const std::vector<HardwareCatalogEntry>& models = GetHardwareCatalogue();
    std::fprintf(out, "panel models (MODEL-ID, in %s):\n", GetHardwareFolder().ToUtf8().c_str());
    if (models.empty())
        std::fprintf(out, "  none found\n");
    for (const HardwareCatalogEntry& model : models)
        std::fprintf(out, "  %-3d %s\n", model.m_nId, model.m_strDescription.ToUtf8().c_str());
}
