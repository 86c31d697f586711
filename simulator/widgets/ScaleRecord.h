// The scale of a bar graph or of one trend channel: a record of three u32,
// the word (bits 8-11 the value type, bit 18 a 32-bit value), the maximum
// and the minimum of the scale (32-bit integers, or IEEE singles for the
// float types). ScaleToPixels turns a value into the pixels it fills.
#pragma once

#include <cstddef>
#include <cstdint>

struct ScaleRecord {
    enum Type { kSigned = 0, kUnsigned = 1, kHex = 2, kFloat = 3, kDouble = 4 };
    static constexpr size_t kSize = 12;
    static constexpr uint32_t kWide = 1u << 18;
    static constexpr size_t kMaxValueSize = 8;

    uint32_t word = 0;
    uint32_t maximum = 0; // bit patterns as stored
    uint32_t minimum = 0;

    // The 12 bytes at `record`; the caller has checked they lie in the image.
    static ScaleRecord FromBytes(const uint8_t* record);

    int GetType() const { return static_cast<int>((word >> 8) & 0x0F); }
    // The bytes one value takes: 2 or 4 for the integer types (bit 18), 4
    // for float, 8 for double; 0 for a type the panel does not know.
    size_t GetValueSize() const;
};

// The pixels of `length` that `value` (GetValueSize bytes, little-endian)
// fills between the minimum and the maximum, from 0 to length - 1:
// integer types round (length x (value - minimum) + span / 2) / span with a
// span of at least 1, float types truncate (span / 2 + length x (value -
// minimum)) / span toward zero with a span of at least 0.00001. An unknown
// type, a length below 1 and a value that is not a number give 0.
int ScaleToPixels(const uint8_t* value, int length, const ScaleRecord& record);
