// A readable listing of a loaded panel image: header, section directory,
// the screens of the screens index and the port records the simulator took.
#pragma once

#include <string>

class CProjectImage;

std::string ListImage(CProjectImage& image);

// One line for stderr when the header's byte sum is not that of the bytes
// after the header (a hand-patched image, which runs as it is); "" when it
// is, or when no image loaded.
std::string ByteSumWarning(CProjectImage& image);
