// The simulator's runtime as the fuzz targets drive it: the image at a
// path, a few ticks, key clicks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Starts a fresh runtime on the image at `path` and runs it a few ticks,
// clicking keys[i] % 32 + 1 at tick i + 2.
void RunImage(const std::string& path, const uint8_t* keys, size_t keyCount);

} // namespace fuzz
