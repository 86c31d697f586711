/*
 * Appends the 54 bytes in front of the palette; the file layout is simply the order of these
 * calls.
 */
#include "BmpHeaders.h"

void AppendBmpHeaders(CByteArray& out, int width, int height, int bitsPerPixel, uint32_t imageSize,
                      uint32_t paletteEntries)
{
    // Two palette entries put the pixels at 54 + 8 = 62.
    const uint32_t dataOffset = 14 + 40 + 4 * paletteEntries;
    AppendU8(out, 'B');
    AppendU8(out, 'M');
    AppendU32(out, dataOffset + imageSize);
    AppendU32(out, 0);
    AppendU32(out, dataOffset);
    AppendU32(out, 40);
    AppendU32(out, static_cast<uint32_t>(width));
    // A positive height is what marks the rows as bottom-up.
    AppendU32(out, static_cast<uint32_t>(height));
    AppendU16(out, 1); // planes
    AppendU16(out, static_cast<uint16_t>(bitsPerPixel));
    AppendU32(out, 0); // no compression
    AppendU32(out, imageSize);
    AppendU32(out, 3780); // 96 dpi in pixels per metre
    AppendU32(out, 3780);
    AppendU32(out, paletteEntries); // colours used
    AppendU32(out, 0);
}
