// A readable listing of a loaded panel image: header, section directory,
// the screens of the screens index and the port records the simulator took.
#pragma once

#include <string>

class CProjectImage;

std::string ListImage(CProjectImage& image);
