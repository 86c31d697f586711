// The fixed header of the panel image: what the editor's compiler writes,
// the simulator's reader checks and the dump tool lists. All fields are
// little-endian.
//
//   offset  size      field
//    0      8         magic: "ZorVek" and two zero bytes
//    8      u32       format version, 1
//   12      u32       length of the whole image in bytes
//   16      u32       byte sum of every byte from offset 24 on, mod 2^32
//   20      u32       offset of the section directory, 24
//   24      7 x u32   section directory: each section's offset, 0 when absent
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint8_t kImageMagic[8] = {'Z', 'o', 'r', 'V', 'e', 'k', 0, 0};
inline constexpr uint32_t kImageVersion = 1;

inline constexpr size_t kImageVersionField = 8;
inline constexpr size_t kImageLengthField = 12;
inline constexpr size_t kImageSumField = 16;
inline constexpr size_t kImageDirectoryField = 20;

inline constexpr uint32_t kImageHeaderSize = 24;
inline constexpr int kImageSectionCount = 7;
inline constexpr uint32_t kImageDirectoryOffset = kImageHeaderSize;

// The byte sum the header holds: every byte from the directory on, each
// unsigned, mod 2^32.
inline uint32_t PanelImageByteSum(const uint8_t* image, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = kImageHeaderSize; i < length; ++i)
        sum += image[i];
    return sum;
}

// The panel's image buffer: a larger image is refused by the panel and the
// simulator.
inline constexpr uint32_t kPanelImageBufferBytes = 65536;
