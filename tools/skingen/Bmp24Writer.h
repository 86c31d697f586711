// Writes 24-bit Windows bitmap files, the form of the simulator's skins:
// the 14-byte file header, the 40-byte information header (no compression,
// 96 dpi), no palette, then the pixels as blue, green, red bytes, rows
// bottom-up, each padded with zeros to a multiple of 4 bytes.
#pragma once

#include "ByteArray.h"
#include "PngWriter.h"

CByteArray EncodeBmp24(const RgbImage& picture);
