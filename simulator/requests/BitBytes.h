// Single bits in a run of bytes, bit 0 the lowest bit of the first byte: the
// order in which bit registers travel in requests, blocks and panel memory.
#pragma once

#include <cstdint>

inline bool GetBit(const uint8_t* bytes, uint64_t bit)
{
    return (bytes[bit / 8] >> (bit % 8)) & 1;
}

inline void PutBit(uint8_t* bytes, uint64_t bit, bool on)
{
    const auto mask = static_cast<uint8_t>(1u << (bit % 8));
    if (on)
        bytes[bit / 8] |= mask;
    else
        bytes[bit / 8] &= static_cast<uint8_t>(~mask);
}
