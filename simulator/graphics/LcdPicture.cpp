/*
 * Copies the device's doubled picture pixel by pixel into an image with row 0 at the top, or gives
 * an empty image when the device has no format.
 */
#include "LcdPicture.h"

#include "LcdDevice.h"

RgbImage RenderLcdPicture(CLcdDevice& device)
{
    const uint8_t* rendered = device.Render();
    if (!rendered)
        return RgbImage();
    const int width = device.GetRenderedWidth();
    const int height = device.GetRenderedHeight();
    RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rendered + static_cast<size_t>(height - 1 - y) * device.GetRenderedStride();
        for (int x = 0; x < width; ++x) {
            const uint8_t* bgr = row + 3 * x;
            // Red goes to the top byte: the stored bytes 13, 188, 84 become 0x54BC0D.
            picture.Set(x, y, uint32_t{bgr[2]} << 16 | uint32_t{bgr[1]} << 8 | bgr[0]);
        }
    }
    return picture;
}
