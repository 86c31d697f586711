// kqtool: drives the editor's libraries without a window, for tests,
// debugging and scripted builds. A thin main: parse the arguments, call the
// library, map the outcome to the exit status (0 success, 1 failure, 2 usage).
#include "Commands.h"
#include "ToolMessageSink.h"
#include "ToolOutput.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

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
            return command.run(arguments);
    std::fprintf(stderr, "kqtool: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
