#include "Bmp24Writer.h"

CByteArray EncodeBmp24(const RgbImage& picture)
{
    const uint32_t stride = (static_cast<uint32_t>(picture.width) * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(picture.height);
    const uint32_t dataOffset = 14 + 40;
    CByteArray out;
    AppendU8(out, 'B');
    AppendU8(out, 'M');
    AppendU32(out, dataOffset + imageSize);
    AppendU32(out, 0);
    AppendU32(out, dataOffset);
    AppendU32(out, 40);
    AppendU32(out, static_cast<uint32_t>(picture.width));
    AppendU32(out, static_cast<uint32_t>(picture.height));
    AppendU16(out, 1);  // planes
    AppendU16(out, 24); // bits per pixel
    AppendU32(out, 0);  // no compression
    AppendU32(out, imageSize);
    AppendU32(out, 3780); // 96 dpi in pixels per metre
    AppendU32(out, 3780);
    AppendU32(out, 0); // no palette
    AppendU32(out, 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        CByteArray row(stride, 0);
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t rgb = picture.Get(x, y);
            row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(rgb);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(rgb >> 16);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
