// samplegen: makes the sample project of samples/ (and its picture) through
// the editor's model, so the committed files can always be made again:
//     build/bin/samplegen samples
// A test checks that the committed files equal what this program makes.
#include "KQ820Doc.h"
#include "SampleProject.h"
#include "WindowlessHost.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplegen FOLDER\n");
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CString error;
    if (!WriteSample(document, CString::FromUtf8(argv[1]), error)) {
        std::fprintf(stderr, "samplegen: %s\n", error.ToUtf8().c_str());
        return 1;
    }
    return 0;
}
