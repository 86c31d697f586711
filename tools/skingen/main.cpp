// skingen: makes the simulator's skins (lib/jr5043.bmp, lib/jr5043e.bmp).
// Run with the lib/ folder to write into; the files are committed, and a
// test checks that they are what this program makes.
#include "Bmp24Writer.h"
#include "Paths.h"
#include "SkinPictures.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen LIB-FOLDER\n");
        return 2;
    }
    const std::filesystem::path lib = argv[1];
    int failures = 0;
    for (const SkinPicture& skin : GenerateSkins()) {
        CString error;
        if (!WriteFileAtomically(CString::FromUtf8((lib / skin.fileName).string()), EncodeBmp24(skin.picture),
                                 error)) {
            std::fprintf(stderr, "%s\n", error.ToUtf8().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
