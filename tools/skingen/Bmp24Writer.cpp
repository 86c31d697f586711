/*
 * Turns a picture into the bytes of a 24-bit bitmap: headers first, then one zero-filled row
 * buffer at a time, appended from the last picture row to the first.
 */
#include "Bmp24Writer.h"

#include "BmpHeaders.h"

CByteArray EncodeBmp24(const RgbImage& picture)
{
    // Rounds the row's bytes up to a multiple of 4: width 2 gives 6 + 3 = 9, and 9 / 4 * 4 = 8.
    const uint32_t stride = (static_cast<uint32_t>(picture.width) * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(picture.height);
    CByteArray out;
    AppendBmpHeaders(out, picture.width, picture.height, 24, imageSize, 0);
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
