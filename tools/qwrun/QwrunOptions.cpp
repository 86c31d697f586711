/*
 * Parses the command line and prints the usage text, both from the same option table, so a new
 * option needs one new row and no change to the parser. The parser finds the row for a name,
 * settles where its value comes from, and lets the row's function check the value and store it.
 * Arguments that are not options are collected, and exactly one must remain as the image unless
 * help was asked for.
 */
#include "QwrunOptions.h"

#include <charconv>

namespace {

// One row of the table. The value name also stands in the usage text and in the message for a
// missing value. The function returns false with error set to stop the parse.
struct Option {
    const char* name;
    const char* valueName; // null for a flag
    const char* help;
    bool (*apply)(QwrunOptions& options, const std::string& value, std::string& error);
};

// The help row must stay first, because FindOption returns element 0 for -h.
const Option kOptions[] = {
    {"--help", nullptr, "show this text",
     [](QwrunOptions& options, const std::string&, std::string&) {
         options.help = true;
         return true;
     }},
    {"--ticks", "N", "run N ticks of 95 ms, one idle pass each, without real waits (default 1)",
     [](QwrunOptions& options, const std::string& value, std::string& error) {
         int ticks = -1;
         const char* end = value.data() + value.size();
         const auto [stop, failure] = std::from_chars(value.data(), end, ticks);
         // All four tests are needed: from_chars fails on empty or overflowing text, stops early
         // at the x of '5x', and reads '-1' without complaint, which the range then refuses. Zero
         // ticks are allowed.
         if (failure != std::errc() || stop != end || ticks < 0 || ticks > QwrunOptions::kMaxTicks) {
             error = "--ticks needs a number from 0 to " + std::to_string(QwrunOptions::kMaxTicks) + ", not '" +
                     value + "'";
             return false;
         }
         options.ticks = ticks;
         return true;
     }},
    {"--press", "CODE@TICK", "click key CODE (1-32) in the pass of tick TICK (1-based); repeatable",
     [](QwrunOptions& options, const std::string& value, std::string& error) {
         const size_t at = value.find('@');
         // Accepts a number only when it fills the whole text and lies within low and high, both
         // included. Empty text fails, which is how '7@' is refused.
         auto number = [](const std::string& text, int low, int high, int& out) {
             const char* end = text.data() + text.size();
             const auto [stop, failure] = std::from_chars(text.data(), end, out);
             return failure == std::errc() && stop == end && out >= low && out <= high;
         };
         QwrunOptions::Press press;
         // The missing @ has to be tested first: npos + 1 wraps to 0, so a plain '7' would
         // otherwise be read as both code and tick, 7@7.
         if (at == std::string::npos || !number(value.substr(0, at), 1, 32, press.code) ||
             !number(value.substr(at + 1), 1, QwrunOptions::kMaxTicks, press.tick)) {
             error = "--press needs CODE@TICK with a key code from 1 to 32 and a tick from 1 to " +
                     std::to_string(QwrunOptions::kMaxTicks) + ", not '" + value + "'";
             return false;
         }
         options.presses.push_back(press);
         return true;
     }},
    {"--lcd", "OUT.png", "write the LCD as the user sees it, as PNG",
     [](QwrunOptions& options, const std::string& value, std::string& error) {
         // An empty name already means that no picture is wanted, so '--lcd=' would otherwise be
         // dropped silently.
         if (value.empty()) {
             error = "--lcd needs a file name";
             return false;
         }
         options.lcd = value;
         return true;
     }},
};

// The panel's keys as --press takes them: what each code does on a screen
// where no element or entry takes it, and in a data entry.
struct KeyHelp {
    int code;
    const char* name;
    const char* meaning;
};

// Help text only: the parser takes codes 1 to 32 whether or not they have a row here.
const KeyHelp kKeys[] = {
    {1, "SET", "focus the next editable element and start its entry"},
    {2, "UP", "the screen's Up screen (alarm screen: scroll up); entry: the character at the cursor up"},
    {3, "DOWN", "the screen's Down screen (alarm screen: scroll down); entry: the character at the cursor down"},
    {4, "LEFT", "focus backward; entry: cursor left"},
    {5, "RIGHT", "focus forward; entry: cursor right"},
    {6, "ESC", "close the alarm list or the password screen, clear the focus; entry: cancel"},
    {7, "ENTER", "to the focused element; entry: write the value"},
    {8, "ALARM", "open the alarm list; entry: minus sign (else decimal point)"},
    {9, "CLR", "entry: clear the text"},
    {10, "1", "entry: digit 1 (codes 10-18 are the digits 1-9)"},
    {18, "9", "entry: digit 9"},
    {19, "0", "entry: digit 0"},
};

// Names must match in full, without abbreviations; null means unknown. The pointer leads into the
// static table and stays valid.
const Option* FindOption(const std::string& name)
{
    if (name == "-h")
        return &kOptions[0];
    for (const Option& option : kOptions)
        if (name == option.name)
            return &option;
    return nullptr;
}

} // namespace

// Options and image may come in any order, and a repeated --ticks or --lcd replaces the earlier
// value while --press adds up. On failure, options may already hold values from earlier arguments,
// but not the image, which is set last.
bool ParseQwrunArguments(const std::vector<std::string>& arguments, QwrunOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone '-' and an empty argument count as the image, and so does '-odd.bin' once '--'
        // has been seen.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option '" + name + "'";
            return false;
        }
        std::string value;
        if (option->valueName) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken as it is, even with a leading dash, so '--ticks -1'
                // gets the range message and not 'unknown option'.
                value = arguments[++i];
            } else {
                error = "option '" + name + "' needs " + option->valueName;
                return false;
            }
        } else if (equals != std::string::npos) {
            error = "option '" + name + "' takes no value";
            return false;
        }
        if (!option->apply(options, value, error))
            return false;
    }
    // Help needs no image, but it is honoured only after the loop, so a wrong option beside it is
    // still an error.
    if (options.help)
        return true;
    if (positional.empty()) {
        error = "no image given";
        return false;
    }
    if (positional.size() > 1) {
        error = "more than one image given ('" + positional[1] + "')";
        return false;
    }
    options.image = positional[0];
    return true;
}

void PrintQwrunUsage(std::FILE* out)
{
    std::fprintf(out, "usage: qwrun [OPTIONS] IMAGE\n\n"
                      "Loads a panel image as the simulator does, lists what it found and runs it.\n\noptions:\n");
    for (const Option& option : kOptions) {
        std::string name = option.name;
        if (option.valueName)
            name += std::string(" ") + option.valueName;
        std::fprintf(out, "  %-16s %s\n", name.c_str(), option.help);
    }
    std::fprintf(out, "\nkey codes for --press (the panel's keys; codes 11-17 are the digits 2-8):\n");
    for (const KeyHelp& key : kKeys)
        std::fprintf(out, "  %2d %-6s %s\n", key.code, key.name, key.meaning);
}
