// compilebench: how long one compile of a project takes whose image is as
// large as the panel takes (64 KB, the panel's image buffer). Run it from
// the build folder, so that the catalogues beside the programs are found:
//     build/bin/compilebench
// Google Benchmark reports the time per warm compile (fonts and point sizes
// already found) of two projects: one whose texts use the dot fonts and one
// whose static and dynamic texts use system faces. The aim for both is a
// few milliseconds on one core.
#include "DspPrmCompiler.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "PanelImageFormat.h"
#include "SampleProject.h"
#include "WindowlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {


using ProjectBuilder = bool (*)(CKQ820Doc&, size_t, CString&);

void CompileLargestImage(benchmark::State& state, ProjectBuilder build)
{
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CString error;
    if (!build(document, kPanelImageBufferBytes, error)) {
        state.SkipWithError(error.ToUtf8().c_str());
        return;
    }
    CKQ820Project& project = *document.GetProject();
    CByteArray image;
    for (auto _ : state) {
        CDspPrmCompiler compiler;
        compiler.Compile(project, image);
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["image_bytes"] = static_cast<double>(image.size());
    state.counters["screens"] = static_cast<double>(project.m_Frames.size());
}

} // namespace

BENCHMARK_CAPTURE(CompileLargestImage, dot_fonts, &BuildLargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileLargestImage, system_fonts, &BuildSystemFontProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
