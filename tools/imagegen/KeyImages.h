// The function-key pictures: lib/component/funckey/FUNCKEY<code>_<state>_<px>.dat
// for every key of the shipped panel models (states 0 normal, 1 reversed,
// 2 hidden) and HAND_<state>_<px>.dat (states 0 and 1), each px x px for the
// five key sizes.
#pragma once

#include "ImageFamilies.h"

#include <vector>

void GenerateKeyImages(const PictureWriter& write);

// The key codes the family draws a picture for.
std::vector<int> KeyImageCodes();
