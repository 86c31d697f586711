/*
 * Wraps the picture's RGB bytes in a borrowed QImage view and returns a copy that owns its memory.
 */
#include "QtImage.h"

QImage ToQImage(const RgbImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3)
        return QImage();
    // Rows are packed: 3 pixels take 9 bytes, where Qt's default row length would be 12.
    const QImage view(image.pixels.data(), image.width, image.height, image.width * 3, QImage::Format_RGB888);
    return view.copy();
}
