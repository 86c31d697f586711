// The command line of qwrun: `qwrun [OPTIONS] IMAGE`. Options are looked up
// in one table, each either a flag or taking a value (`--name VALUE` or
// `--name=VALUE`); "--" ends the options.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct QwrunOptions {
    static constexpr int kMaxTicks = 1000000;

    std::string image; // the panel image, as given (8-bit text)
    int ticks = 1;     // timer ticks to run, one idle pass each
    std::string lcd;   // where to write the LCD as PNG ("" = nowhere)
    // Key clicks: key code 1-32 and the tick (1-based) whose pass takes
    // the press; the release follows in the next pass.
    struct Press {
        int code = 0;
        int tick = 0;
    };
    std::vector<Press> presses;
    bool help = false;
};

// Fills `options` from the arguments after the program name; false with
// `error` set when they are wrong.
bool ParseQwrunArguments(const std::vector<std::string>& arguments, QwrunOptions& options, std::string& error);
void PrintQwrunUsage(std::FILE* out);
