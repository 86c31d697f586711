// kqtool: drives the editor's libraries without a window, for tests,
// debugging and scripted builds. A thin main: parse the arguments, call the
// library, map the outcome to the exit status (0 success, 1 failure, 2 usage).
#include "Commands.h"
#include "PendingTemporaries.h"
#include "ToolMessageSink.h"
#include "ToolOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Ends the run once its command is done: what it wrote is flushed, and the
// system takes back the memory, the mapped font files and the libraries at
// once. Freeing them one by one at exit (FreeType's faces, the static
// caches) would add about a millisecond to every short run. The leak check
// of a sanitizer build still runs, here instead of at exit.
[[noreturn]] void EndRun(int status)
{
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

void PrintUsage(FILE* out)
{
    std::fprintf(out, "usage: kqtool COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const KqCommand& command : KqCommands())
        std::fprintf(out, "  %-8s %s\n", command.name, command.usage);
    std::fprintf(out, "  %-8s %s\n\n", "help", "show this text");
    PrintPanelModels(out);
}

} // namespace

int main(int argc, char** argv)
{
    // Ended by SIGTERM or SIGINT, a command leaves no half-written
    // temporary behind.
    RemoveTemporariesWhenInterrupted();
    // The libraries' messages become lines of the tool's own style.
    ScopedMessageSink messages(ToolMessageSink());
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "help" || name == "--help" || name == "-h") {
        PrintUsage(stdout);
        return 0;
    }
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    for (const KqCommand& command : KqCommands())
        if (name == command.name)
            EndRun(command.run(arguments));
    std::fprintf(stderr, "kqtool: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
