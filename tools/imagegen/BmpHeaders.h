// The two headers every Windows bitmap file starts with, for the picture
// generators: the 14-byte file header and the 40-byte information header
// (bottom-up rows, no compression, 96 dpi).
#pragma once

#include "ByteArray.h"

#include <cstdint>

// Appends both headers for a picture whose pixel data (`imageSize` bytes)
// follows a palette of `paletteEntries` colours.
void AppendBmpHeaders(CByteArray& out, int width, int height, int bitsPerPixel, uint32_t imageSize,
                      uint32_t paletteEntries);
