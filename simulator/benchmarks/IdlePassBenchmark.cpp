// simbench: how long one idle pass of the panel runtime takes while the
// panel shows the committed sample and nothing happens. The window runs a
// pass every 25 ms, so this is most of what an idle simulator costs.
//     build/bin/simbench [IMAGE]
// Without IMAGE, samples/demo.ZVX is compiled first by the kqtool beside
// this program. The ports run synchronously and are not pumped: in the
// window they are the port threads' work, not the pass's.
#include "Clock.h"
#include "DisplayManager.h"
#include "LcdDevice.h"
#include "Platform.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "RuntimeStart.h"
#include "TickCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The LCD of the sample's panel model.
constexpr int kLcdWidth = 192;
constexpr int kLcdHeight = 64;

std::string g_imagePath;

// The sample compiled into a temporary file by the kqtool beside this
// program; empty on failure.
std::string CompileSample(const char* program)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(program).parent_path() : self.parent_path();
    const std::string image =
        (std::filesystem::temp_directory_path() / ("simbench-" + std::to_string(getpid()) + ".bin")).string();
    const std::string command = "'" + (folder / "kqtool").string() +
                                "' compile '" KQ_SOURCE_DIR "/samples/demo.ZVX' '" + image + "' >/dev/null";
    const int status = std::system(command.c_str());
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "simbench: %s failed\n", command.c_str());
        return {};
    }
    return image;
}

// A started runtime showing the image's start screen, its first passes run.
class StartedPanel {
public:
    bool Start(benchmark::State& state)
    {
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(std::make_shared<ManualClock>());
        GetLcdDevice().Init(kLcdWidth, kLcdHeight);
        if (!StartPanelRuntime(g_imagePath)) {
            state.SkipWithError(("the image did not load: " + GetProjectImage().GetLoadError()).c_str());
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            GetTickCounter().Tick();
            GetDisplayManager().Idle();
        }
        return true;
    }

private:
    CRuntime m_runtime;
};

// One pass between two ticks: nothing to do but look.
void IdlePass(benchmark::State& state)
{
    StartedPanel panel;
    if (!panel.Start(state))
        return;
    CDisplayManager& manager = GetDisplayManager();
    for (auto _ : state)
        manager.Idle();
}

// Passes as the window runs them: a 95 ms tick every fourth 25 ms pass,
// which lets the blink, clock and flash counters move.
void IdlePassWithTicks(benchmark::State& state)
{
    StartedPanel panel;
    if (!panel.Start(state))
        return;
    CDisplayManager& manager = GetDisplayManager();
    CTickCounter& ticks = GetTickCounter();
    int pass = 0;
    for (auto _ : state) {
        if (++pass % 4 == 0)
            ticks.Tick();
        manager.Idle();
    }
}

// One accessor call of a manager that exists, as the pass makes hundreds.
void ManagerAccess(benchmark::State& state)
{
    CRuntime runtime;
    GetTickCounter();
    for (auto _ : state)
        benchmark::DoNotOptimize(&GetTickCounter());
}

} // namespace

BENCHMARK(IdlePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdlePassWithTicks)->Unit(benchmark::kMicrosecond);
BENCHMARK(ManagerAccess);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: simbench [benchmark options] [IMAGE]\n");
        return 2;
    }
    const bool compiled = argc < 2;
    g_imagePath = compiled ? CompileSample(argv[0]) : argv[1];
    if (g_imagePath.empty())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (compiled)
        std::filesystem::remove(g_imagePath);
    return 0;
}
