// qwrun: runs the simulator's runtime without a window, for tests and for
// looking at what a panel shows. A thin main: parse the arguments, load the
// image as the simulator does and list it, run the ticks, write the LCD;
// exit status 0 when the image loaded (and the LCD was written when asked),
// 1 otherwise, 2 for wrong arguments.
#include "ImageListing.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
#include "QwrunSession.h"
#include "Runtime.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QwrunOptions options;
    std::string error;
    if (!ParseQwrunArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "qwrun: %s\n", error.c_str());
        PrintQwrunUsage(stderr);
        return 2;
    }
    if (options.help) {
        PrintQwrunUsage(stdout);
        return 0;
    }

    CRuntime runtime;
    CQwrunSession session;
    const bool loaded = session.Start(options.image);
    for (const QwrunOptions::Press& press : options.presses)
        session.AddPress(press.code, press.tick);
    const std::string listing = ListImage(GetProjectImage());
    std::fputs(listing.c_str(), loaded ? stdout : stderr);
    session.Run(options.ticks);
    if (!options.lcd.empty() && !session.WriteLcd(options.lcd, error)) {
        std::fprintf(stderr, "qwrun: %s\n", error.c_str());
        return 1;
    }
    return loaded ? 0 : 1;
}
