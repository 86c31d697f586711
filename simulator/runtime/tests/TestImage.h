// Small panel images for tests, laid out field by field as the editor
// writes them: a 24-byte header (magic "ZorVek" and two zeros, version 1,
// length, byte sum, directory offset 24), the seven-entry section
// directory, then sections. Tests that check the layout itself compare
// with literal bytes.
#pragma once

#include "ByteArray.h"
#include "TempFolder.h"

#include <cstdint>
#include <string>

namespace testimage {

inline constexpr uint32_t kDirectory = 24;
inline constexpr uint32_t kFirstSection = 52;

// Header and an all-zero directory (every section absent).
inline CByteArray Start()
{
    CByteArray image;
    const uint8_t magic[8] = {'Z', 'o', 'r', 'V', 'e', 'k', 0, 0};
    AppendBytes(image, magic, sizeof magic);
    AppendU32(image, 1);          // version
    AppendU32(image, 0);          // length, set by Finish
    AppendU32(image, 0);          // byte sum, set by Finish
    AppendU32(image, kDirectory); // directory offset
    for (int slot = 0; slot < 7; ++slot)
        AppendU32(image, 0);
    return image;
}

// Pads to four and enters the current size as section `slot`.
inline uint32_t BeginSection(CByteArray& image, int slot)
{
    PadToFour(image);
    const auto offset = static_cast<uint32_t>(image.size());
    WriteU32At(image, kDirectory + 4 * slot, offset);
    return offset;
}

// Length at 12 and the byte sum of everything after the header at 16.
inline void Finish(CByteArray& image)
{
    WriteU32At(image, 12, static_cast<uint32_t>(image.size()));
    uint32_t sum = 0;
    for (size_t i = 24; i < image.size(); ++i)
        sum += image[i];
    WriteU32At(image, 16, sum);
}

// A screen record without elements: 16-byte header (length 4 units,
// rectangle 0,0,191,63, number, 0, up, down), u16 0, u16 element count 0,
// focus-chain end 0xFFFF: 22 bytes.
inline void AppendScreen(CByteArray& image, uint16_t number, uint16_t up, uint16_t down)
{
    const uint8_t head[8] = {4, 0, 0, 0, 0, 0, 191, 63};
    AppendBytes(image, head, sizeof head);
    AppendU16(image, number);
    AppendU16(image, 0);
    AppendU16(image, up);
    AppendU16(image, down);
    AppendU16(image, 0);
    AppendU16(image, 0);
    AppendU16(image, 0xFFFF);
}

// A 36-byte port record: port, RS485 (2), 8 data bits, 'E', 187500 baud,
// 1 stop bit, slave 1, protocol 7, timeouts 500/20/30, station 3, 64 words
// and 256 bits per packet, gaps 4 and 16, pause 44, display 5 s, 10
// retries, cut off after them.
inline void AppendPortRecord(CByteArray& image, uint8_t port)
{
    AppendU8(image, port);
    AppendU8(image, 2);
    AppendU8(image, 8);
    AppendU8(image, 'E');
    AppendU32(image, 187500);
    AppendU8(image, 1);
    AppendU8(image, 1);
    AppendU16(image, 7);
    AppendU32(image, 500);
    AppendU32(image, 20);
    AppendU32(image, 30);
    AppendU16(image, 3);
    AppendU16(image, 64);
    AppendU16(image, 256);
    AppendU8(image, 4);
    AppendU8(image, 16);
    AppendU8(image, 44);
    AppendU8(image, 5);
    AppendU8(image, 10);
    AppendU8(image, 1);
}

inline std::string Bytes(const CByteArray& image)
{
    return std::string(image.begin(), image.end());
}

} // namespace testimage
