/*
 * Carries out one qwrun call from arguments to exit status. The order matters: the output name is
 * checked before anything runs, the runtime object exists before the session starts, and the key
 * clicks are queued before the ticks that take them. The picture is written last, from the LCD as
 * the run left it.
 */
#include "QwrunProgram.h"

#include "CString.h"
#include "ImageListing.h"
#include "OutputCheck.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
#include "QwrunSession.h"
#include "Runtime.h"

#include <cstdio>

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
        const CString image = CString::FromFileName(options.image);
        if (const auto problem = OutputProblem(CString::FromFileName(options.lcd), kPngOutput, {{image, "image"}})) {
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
    // A refused image has its listing, which is then just the path and the reason, sent to stderr,
    // so stdout stays empty.
    std::fputs(listing.c_str(), loaded ? stdout : stderr);
    if (const std::string warning = ByteSumWarning(GetProjectImage()); !warning.empty())
        std::fprintf(stderr, "qwrun: %s", warning.c_str());
    // Runs after a refused image too, since the runtime was started all the same; the status is
    // settled afterwards.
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
