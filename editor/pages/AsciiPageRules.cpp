/*
 * Divides the display width by a width per character to get the largest count, then holds the
 * count typed by the user between 1 and that limit.
 */
#include "AsciiPageRules.h"

#include "AsciiGE.h"
#include "ValueText.h"

#include <algorithm>

int AsciiCharWidth(int sizeIndex)
{
    return sizeIndex == 1 ? 6 : 8;
}

int AsciiLargestCount(int displayWidth, int sizeIndex)
{
    // A width of 320 gives 53 at index 1 (320 / 6, rounded down) before the cap applies.
    return std::clamp(displayWidth / AsciiCharWidth(sizeIndex), 1, kMaxAsciiCharCount);
}

AsciiCountInput AsciiCountFromText(const CString& text, int largest)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return {1, false};
    const int64_t value = ParseByMode(trimmed, kModeUnsigned);
    if (value > largest)
        return {largest, true};
    if (value < 1)
        return {1, true};
    return {static_cast<int>(value), false};
}
