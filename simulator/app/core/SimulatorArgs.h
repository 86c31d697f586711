// The simulator's arguments, as the editor passes them (a list, no shell):
//   QWGui MODEL-ID IMAGE-PATH LAYOUT SKIN
// All are optional from the end. The model id is masked to 5 bits and kept
// within 1..31; a model without a built-in record takes model 1's. The
// layout, when given, always adds the outline flag; its low nibble picks
// the key table (1 also adds the wheel flag), its high nibble the LCD
// place; a nibble that names no table counts as 0. The skin name, when
// given, replaces the model's.
#pragma once

#include "SkinModels.h"

#include <string>
#include <vector>

struct SimulatorArgs {
    int model = 1;
    std::string imagePath = "hmi.bin"; // relative to the current folder
    SkinModel record;                  // the model's record after the layout and skin
};

// `args` without the program name. Numbers read as C's atoi does (leading
// blanks, a sign, digits; 0 without digits).
SimulatorArgs ParseSimulatorArgs(const std::vector<std::string>& args);
