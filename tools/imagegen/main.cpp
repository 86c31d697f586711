// imagegen: makes the component pictures that stand beside the programs
// (lib/component/...). Run with the lib/ folder to write into; the files are
// committed, and a test checks that they are what this program makes.
#include "ImageFamilies.h"

#include "Paths.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen LIB-FOLDER\n");
        return 2;
    }
    const std::filesystem::path lib = argv[1];
    int failures = 0;
    const PictureWriter write = [&](const std::string& relativePath, const MonoPicture& picture) {
        const std::filesystem::path path = lib / relativePath;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        CString error;
        if (!WriteFileAtomically(CString::FromUtf8(path.string()), EncodeMonoBmp(picture), error)) {
            std::fprintf(stderr, "%s\n", error.ToUtf8().c_str());
            ++failures;
        }
    };
    for (const ImageFamily& family : ImageFamilies())
        family.generate(write);
    return failures == 0 ? 0 : 1;
}
