// samplegen: makes the sample project of samples/ (and its picture) through
// the editor's model, so the committed files can always be made again:
//     build/bin/samplegen samples
// A test checks that the committed files equal what this program makes.
//     build/bin/samplegen --capacity FOLDER
// writes the two projects of the compile benchmark instead (capacity-dots.ZVX
// and capacity-system.ZVX), for timing whole `kqtool compile` runs.
#include "KQ820Doc.h"
#include "PanelImageFormat.h"
#include "PendingTemporaries.h"
#include "SampleProject.h"
#include "WindowlessHost.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {


int WriteCapacityProjects(const CString& folder)
{
    using ProjectBuilder = bool (*)(CKQ820Doc&, size_t, CString&);
    const struct {
        const char16_t* file;
        ProjectBuilder build;
    } projects[] = {{u"capacity-dots.ZVX", &BuildLargeProject}, {u"capacity-system.ZVX", &BuildSystemFontProject}};
    std::vector<SampleOutput> outputs;
    for (const auto& project : projects)
        outputs.emplace_back(folder + u"/" + project.file, &kProjectOutput);
    if (CString error; !PrepareOutputFolder(folder, outputs, error)) {
        std::fprintf(stderr, "samplegen: %s\n", error.ToUtf8().c_str());
        return 1;
    }
    for (const auto& project : projects) {
        CWindowlessHost host;
        CKQ820Doc document(&host);
        CString error;
        if (!BuildCapacityFile(document, project.build, kPanelImageBufferBytes, folder + u"/" + project.file, error)) {
            std::fprintf(stderr, "samplegen: %s\n", error.ToUtf8().c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    RemoveTemporariesWhenInterrupted();
    static const char kUsage[] = "usage: samplegen FOLDER | --capacity FOLDER\n"
                                 "  FOLDER             writes the sample project demo.ZVX and its picture logo.bmp\n"
                                 "  --capacity FOLDER  writes the compile benchmark's projects\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--capacity") == 0)
        return WriteCapacityProjects(CString::FromFileName(argv[2]));
    // An option is never taken for a folder name.
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        if (argc >= 2 && argv[1][0] == '-' && std::strcmp(argv[1], "--capacity") != 0)
            std::fprintf(stderr, "samplegen: unknown option %s\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CString error;
    // The folder is taken by its bytes, whatever its name's encoding.
    if (!WriteSample(document, CString::FromFileName(argv[1]), error)) {
        std::fprintf(stderr, "samplegen: %s\n", error.ToUtf8().c_str());
        return 1;
    }
    return 0;
}
