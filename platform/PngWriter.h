// Writes pictures as PNG files (8-bit RGB, compressed by libpng). For the
// tools and tests that show a person what a panel or a font looks like.
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 3 bytes, rows top to bottom

    RgbImage() = default;
    RgbImage(int w, int h, uint32_t rgb = 0xFFFFFF);
    // Colours are 0xRRGGBB; points outside the picture are ignored.
    void Set(int x, int y, uint32_t rgb);
    uint32_t Get(int x, int y) const;
};

// The PNG file's bytes; empty when the picture cannot be encoded (no
// pixels, or a size PNG does not allow).
std::vector<uint8_t> EncodePng(const RgbImage& image);
// False with `error` set when the picture cannot be encoded or the file
// cannot be written.
bool WritePng(const CString& path, const RgbImage& image, CString& error);
