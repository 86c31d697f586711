// What qwrun does with its command line, apart from the thin main: the
// arguments parsed, the output checked before anything runs, the image
// loaded, listed and run, the picture written. Exit status 0 when the image
// loaded (and the LCD was written when asked), 1 otherwise, 2 for wrong
// arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Why `out` may not take the picture of the LCD run from `image`: a
// folder, the image itself, or an existing file that is not a PNG picture
// (an empty file holds nothing and may be replaced).
std::optional<std::string> LcdOutputProblem(const std::string& out, const std::string& image);

// The whole program on the arguments after its name.
int RunQwrun(const std::vector<std::string>& arguments);
