// qwrun: runs the simulator's runtime without a window, for tests and for
// looking at what a panel image holds. A thin main: parse the arguments,
// load the image as the simulator does, report; exit status 0 when the
// image loaded, 1 when it was refused, 2 for wrong arguments.
#include "ImageListing.h"
#include "ProjectImage.h"
#include "QwrunOptions.h"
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
    CProjectImage& image = GetProjectImage();
    image.SetPath(options.image);
    const bool loaded = image.Load();
    const std::string listing = ListImage(image);
    std::fputs(listing.c_str(), loaded ? stdout : stderr);
    return loaded ? 0 : 1;
}
