// What qwrun does with its command line, apart from the thin main: the
// arguments parsed, the output checked before anything runs, the image
// loaded, listed and run, the picture written. Exit status 0 when the image
// loaded (and the LCD was written when asked), 1 otherwise, 2 for wrong
// arguments.
#pragma once

#include <string>
#include <vector>

// The whole program on the arguments after its name.
int RunQwrun(const std::vector<std::string>& arguments);
