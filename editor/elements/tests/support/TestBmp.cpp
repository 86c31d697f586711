/*
 * Builds bitmap files in memory, byte by byte, and writes byte arrays to disk. MakeFieldBmp places
 * the caller's header size, palette and rows as given, while MakeTestBmp works out the row length,
 * palette and row order from text rows. Both start from zero-filled bytes, so header fields they
 * do not set stay 0.
 */
#include "TestBmp.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// Low byte first, whatever the host's byte order. The buffer must already reach past the field.
void PutU16(CByteArray& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(CByteArray& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

CByteArray MakeFieldBmp(uint32_t infoSize, int32_t width, int32_t height, uint32_t coloursUsed,
                        const CByteArray& palette, const CByteArray& rows)
{
    // The file header takes 14 bytes. With a 40-byte information header and 8 palette bytes the
    // rows start at 62. `infoSize` must be at least 40, as fields up to byte 53 are written below.
    const uint32_t pixels = 14 + infoSize + static_cast<uint32_t>(palette.size());
    CByteArray file(pixels, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file, 2, pixels + static_cast<uint32_t>(rows.size()));
    PutU32(file, 10, pixels);
    PutU32(file, 14, infoSize);
    PutU32(file, 18, static_cast<uint32_t>(width));
    PutU32(file, 22, static_cast<uint32_t>(height));
    PutU16(file, 26, 1); // planes
    PutU16(file, 28, 1); // bits per pixel
    PutU32(file, 34, static_cast<uint32_t>(rows.size()));
    PutU32(file, 38, 2835); // 72 dpi
    PutU32(file, 42, 2835);
    PutU32(file, 46, coloursUsed);
    PutU32(file, 50, coloursUsed);
    std::copy(palette.begin(), palette.end(), file.begin() + 14 + infoSize);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

CByteArray MakeTestBmp(const std::vector<std::string>& picture, const TestBmpOptions& options)
{
    const int height = static_cast<int>(picture.size());
    // The first row sets the width. The others must be at least as long, because they are indexed
    // up to it.
    const int width = height ? static_cast<int>(picture[0].size()) : 0;
    const int bits = options.bitCount;
    // Rows are padded to whole 4-byte units: 33 pixels at 1 bit give 64 / 32 * 4 = 8 bytes.
    const size_t stride = static_cast<size_t>((width * bits + 31) / 32 * 4);
    const size_t paletteEntries = bits <= 8 ? (size_t{1} << bits) : 0;
    const size_t pixelOffset = 14 + 40 + 4 * paletteEntries;
    const size_t imageSize = stride * static_cast<size_t>(height);

    CByteArray file(pixelOffset + imageSize, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutU32(file, 2, static_cast<uint32_t>(file.size()));
    PutU32(file, 10, static_cast<uint32_t>(pixelOffset));
    PutU32(file, 14, 40);
    PutU32(file, 18, static_cast<uint32_t>(width));
    PutU32(file, 22, static_cast<uint32_t>(options.topDown ? -height : height));
    PutU16(file, 26, 1);
    PutU16(file, 28, static_cast<uint32_t>(bits));
    PutU32(file, 34, options.zeroImageSize ? 0 : static_cast<uint32_t>(imageSize));
    // Palette: entry 0 black, the last entry white.
    if (paletteEntries)
        PutU32(file, 54 + 4 * (paletteEntries - 1), 0x00FFFFFF);

    // At other depths the picture sets only the dimensions and the pixel bytes stay 0.
    if (bits == 1) {
        for (int r = 0; r < height; ++r) {
            // Bottom-up files store the last row first: of 3 rows, row 0 goes to file row 2.
            const int fileRow = options.topDown ? r : height - 1 - r;
            uint8_t* row = file.data() + pixelOffset + static_cast<size_t>(fileRow) * stride;
            // Lit pixels are already 0, so only unlit ones set a bit. The leftmost pixel is the
            // highest bit: x = 10 is mask 0x20 in byte 1.
            for (int x = 0; x < width; ++x)
                if (picture[static_cast<size_t>(r)][static_cast<size_t>(x)] != '#')
                    row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return file;
}

void WriteTestFile(const std::string& path, const CByteArray& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so it is caught here too.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
