// Test aid: writes a colour canvas as an uncompressed PNG so that a person can
// look at what the drawing code made. No library needed: the image data goes
// into stored (uncompressed) deflate blocks.
#pragma once

#include "MemoryCanvas.h"

#include <string>

// True when the file was written.
bool WriteCanvasPng(const CMemoryCanvas& canvas, const std::string& path);
