// Test aid: the pixels of a PNG file's bytes, read back with libpng, so
// pictures are compared by what they show rather than by how the encoder
// happened to pack them.
#pragma once

#include "PngWriter.h"

#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline std::optional<RgbImage> DecodePng(const void* data, size_t size)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

inline std::optional<RgbImage> DecodePng(const std::vector<uint8_t>& bytes)
{
    return DecodePng(bytes.data(), bytes.size());
}

inline std::optional<RgbImage> DecodePng(const std::string& bytes)
{
    return DecodePng(bytes.data(), bytes.size());
}
