#include "QwrunProgram.h"

#include "CString.h"
#include "ImageListing.h"
#include "Paths.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
#include "QwrunSession.h"
#include "Runtime.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";

} // namespace

std::optional<std::string> LcdOutputProblem(const std::string& out, const std::string& image)
{
    std::error_code error;
    if ((!out.empty() && out.back() == '/') || fs::is_directory(out, error))
        return "is a folder; name the PNG file to write";
    if (fs::equivalent(out, image, error))
        return "is the image itself; the picture would overwrite it";
    if (fs::exists(out, error) && !HoldsSignatureOrNothing(CString::FromFileName(out), kPngSignature))
        return "exists and is not a PNG picture; it was left as it is";
    return std::nullopt;
}

int RunQwrun(const std::vector<std::string>& arguments)
{
    QwrunOptions options;
    std::string error;
    if (!ParseQwrunArguments(arguments, options, error)) {
        std::fprintf(stderr, "qwrun: %s\n", error.c_str());
        PrintQwrunUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintQwrunUsage(stdout);
        return 0;
    }
    // Checked before the run: a refused output costs no run, and nothing
    // the user still needs is written over.
    if (!options.lcd.empty()) {
        if (const auto problem = LcdOutputProblem(options.lcd, options.image)) {
            std::fprintf(stderr, "qwrun: %s: %s\n", options.lcd.c_str(), problem->c_str());
            return 1;
        }
    }

    CRuntime runtime;
    CQwrunSession session;
    const bool loaded = session.Start(options.image);
    for (const QwrunOptions::Press& press : options.presses)
        session.AddPress(press.code, press.tick);
    const std::string listing = ListImage(GetProjectImage());
    std::fputs(listing.c_str(), loaded ? stdout : stderr);
    session.Run(options.ticks);
    if (!loaded) {
        if (!options.lcd.empty())
            std::fprintf(stderr, "qwrun: %s: not written, the image was not loaded\n", options.lcd.c_str());
        return 1;
    }
    if (!options.lcd.empty() && !session.WriteLcd(options.lcd, error)) {
        std::fprintf(stderr, "qwrun: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
