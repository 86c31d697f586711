// The five sizes of lamps and text elements: size index 0..4 = 8, 12, 16,
// 24 and 32 pixels (lamp side, character height).
#pragma once

#include <algorithm>

inline constexpr int kSizeIndexCount = 5;

// An index outside 0..4 (only a damaged file holds one) counts as the
// nearest valid index, so it never reads past the table and every use of
// it agrees on one size.
inline int ClampSizeIndex(int index)
{
    return std::clamp(index, 0, kSizeIndexCount - 1);
}

// The pixels of a size index.
inline int SizeIndexPixels(int index)
{
    constexpr int kPixels[kSizeIndexCount] = {8, 12, 16, 24, 32};
    return kPixels[ClampSizeIndex(index)];
}
