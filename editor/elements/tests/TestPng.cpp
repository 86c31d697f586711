/*
 * Turns a canvas into a PNG in memory and writes it to disk in one go. The pixels are first laid
 * out as raw scanlines, then wrapped in a zlib stream of stored blocks, and that stream becomes
 * the single IDAT chunk between IHDR and IEND. The helpers append to a byte vector, so the order
 * of the calls is the order of the bytes in the file.
 */
#include "TestPng.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // The mask 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, which
        // applies the polynomial without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutU32BE(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    // The length counts the data alone, while the CRC covers the four type bytes as well; that is
    // why both go into one body first.
    PutU32BE(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutU32BE(out, Crc32(body.data(), body.size()));
}

}  // namespace

bool WriteCanvasPng(const CMemoryCanvas& canvas, const std::string& path)
{
    const int width = canvas.Width();
    const int height = canvas.Height();
    if (width < 1 || height < 1)
        return false;
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) {
            const COLORREF c = canvas.GetPixel(x, y);
            raw.push_back(ColorRefRed(c));
            raw.push_back(ColorRefGreen(c));
            raw.push_back(ColorRefBlue(c));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes because its length field has 16 bits: 70000 raw
    // bytes give blocks of 65535 and 4465. The first byte of a block is 1 on the last one, and the
    // length is followed by its complement, both low byte first.
    for (size_t pos = 0; pos == 0 || pos < raw.size();) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (n == 0)
            break;
    }
    // Adler-32 runs over the raw scanlines, not over the block headers, and is stored high byte
    // first, unlike the block lengths.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32BE(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32BE(header, static_cast<uint32_t>(width));
    PutU32BE(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream in a failed state, so this one check after the
    // flush reports those too.
    return static_cast<bool>(file.flush());
}
