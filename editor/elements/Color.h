// Colours as the drawing code gives them: Windows COLORREF values 0x00BBGGRR,
// so 0x0DBC54 is red 84, green 188, blue 13. A Qt colour literal with the same
// digits would swap red and blue; convert with ColorRefToRgb32 at the edge.
#pragma once

#include <cstdint>

using COLORREF = uint32_t;

constexpr COLORREF MakeColorRef(uint8_t red, uint8_t green, uint8_t blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr uint8_t ColorRefRed(COLORREF c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t ColorRefGreen(COLORREF c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t ColorRefBlue(COLORREF c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// 0xFFRRGGBB, the pixel form of a 32-bit RGB image (QImage::Format_RGB32).
constexpr uint32_t ColorRefToRgb32(COLORREF c)
{
    return 0xFF000000u | (static_cast<uint32_t>(ColorRefRed(c)) << 16) |
           (static_cast<uint32_t>(ColorRefGreen(c)) << 8) | ColorRefBlue(c);
}
