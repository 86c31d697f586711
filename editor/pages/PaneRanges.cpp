#include "PaneRanges.h"

#include "ValueText.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kLargestFocusOrder = 65535;
constexpr int kSmallestFocusSize = 4;

} // namespace

PaneRange PositionRange(int displaySize, int size)
{
    return {0, displaySize - size};
}

PaneRange SizeRange(int displaySize, int start, int minimum)
{
    return {minimum, displaySize - start};
}

PaneRange PictureSizeRange(int displaySize, int start, int size, int minimum)
{
    const int lowest = std::max(1, std::min(minimum, size));
    return {lowest, std::max(lowest, displaySize - start)};
}

PaneRange FocusOrderRange()
{
    return {1, kLargestFocusOrder};
}

PaneRange FocusSizeRange(int displaySize, int start)
{
    return {kSmallestFocusSize, std::max(kSmallestFocusSize, displaySize - start)};
}

int ClampAboveMaximum(int value, int maximum)
{
    return static_cast<unsigned>(value) > static_cast<unsigned>(maximum) ? maximum : value;
}

int PaneFieldValue(const CString& text, int emptyValue)
{
    if (text.IsEmpty())
        return emptyValue;
    const int64_t value = ParseByMode(text, kModeUnsigned);
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}
