/*
 * Keeps a picture as packed RGB bytes and turns it into a PNG file held in memory or on disk.
 * RgbImage fills its buffer through Set, EncodePng hands that buffer to libpng's simplified write
 * calls, and WritePng passes the encoded bytes on to WriteFileAtomically. An empty byte vector is
 * the failure sign between the last two.
 */
#include "PngWriter.h"

#include "Paths.h"

#include <algorithm>

#include <png.h>

RgbImage::RgbImage(int w, int h, uint32_t rgb) : width(std::max(w, 0)), height(std::max(h, 0))
{
    // Widened before multiplying, so that the product is not computed in int. A negative size was
    // clamped to 0 above and gives an empty buffer, which EncodePng refuses.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Set(x, y, rgb);
}

void RgbImage::Set(int x, int y, uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // Three bytes a pixel, rows without padding: in a picture 10 wide, point (2, 1) starts at (1 *
    // 10 + 2) * 3 = 36.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    pixels[at] = static_cast<uint8_t>(rgb >> 16);
    pixels[at + 1] = static_cast<uint8_t>(rgb >> 8);
    pixels[at + 2] = static_cast<uint8_t>(rgb);
}

uint32_t RgbImage::Get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (static_cast<uint32_t>(pixels[at]) << 16) | (static_cast<uint32_t>(pixels[at + 1]) << 8) | pixels[at + 2];
}

std::vector<uint8_t> EncodePng(const RgbImage& image)
{
    // The fields are public, so the buffer may no longer fit the sizes; libpng would read past its
    // end.
    if (image.width <= 0 || image.height <= 0
        || image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    const png_int_32 rowStride = image.width * 3;
    // The first call measures, the second writes into a buffer of that size.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), rowStride, nullptr))
        return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.pixels.data(), rowStride, nullptr))
        return {};
    out.resize(size);
    return out;
}

bool WritePng(const CString& path, const RgbImage& image, CString& error)
{
    const std::vector<uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) {
        error = path + u": the picture cannot be encoded as PNG";
        return false;
    }
    return WriteFileAtomically(path, bytes, error);
}
