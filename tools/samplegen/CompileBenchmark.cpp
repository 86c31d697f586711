// compilebench: how long one compile of a project takes whose image is as
// large as the panel takes (64 KB, the panel's image buffer). Run it from
// the build folder, so that the catalogues beside the programs are found:
//     build/bin/compilebench
// Google Benchmark reports the time per compile; the aim is well under
// 100 ms on one core.
#include "DspPrmCompiler.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "SampleProject.h"
#include "WindowlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr size_t kPanelImageBytes = 65536;

void CompileLargestImage(benchmark::State& state)
{
    CWindowlessHost host;
    CKQ820Doc document(&host);
    CString error;
    if (!BuildLargeProject(document, kPanelImageBytes, error)) {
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

BENCHMARK(CompileLargestImage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
