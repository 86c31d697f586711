// The subcommands of kqtool. Each returns the exit status: 0 success,
// 1 failure (messages on stderr), 2 wrong arguments.
#pragma once

#include <string>
#include <vector>

struct KqCommand {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& arguments);
};

const std::vector<KqCommand>& KqCommands();
