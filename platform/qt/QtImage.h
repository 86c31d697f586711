// Pictures of the Qt-free core as QImage, for showing them in a widget.
#pragma once

#include "PngWriter.h"

#include <QImage>

// A deep copy of `image` (8-bit RGB); a null QImage for an empty picture.
QImage ToQImage(const RgbImage& image);
