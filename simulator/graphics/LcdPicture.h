// The LCD as a person sees it, for the tools and tests that save it as PNG:
// the device's doubled picture turned top-down and into RGB.
#pragma once

#include "PngWriter.h"

class CLcdDevice;

// Renders the device and returns the picture (empty before Init).
RgbImage RenderLcdPicture(CLcdDevice& device);
