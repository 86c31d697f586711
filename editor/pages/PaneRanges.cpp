#include "PaneRanges.h"

#include "ValueText.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

constexpr int kLargestFocusOrder = 65535;
constexpr int kSmallestFocusSize = 4;

// The display's edge; without a panel model (display size 0) it is not
// known, and nothing is bounded or cut by it.
int64_t Edge(int displaySize)
{
    return displaySize > 0 ? displaySize : int64_t{INT_MAX};
}

// The room from `start` to the display's edge.
int RoomFrom(int displaySize, int start)
{
    return static_cast<int>(std::clamp<int64_t>(Edge(displaySize) - start, INT_MIN, INT_MAX));
}

// A size from `lowest` up to the room left to the display's edge; never an
// empty range, so an item already reaching past the edge keeps `lowest`.
PaneRange RoomToEdge(int lowest, int displaySize, int start)
{
    return {lowest, std::max(lowest, RoomFrom(displaySize, start))};
}

} // namespace

PaneRange PositionRange(int displaySize, int size)
{
    return {0, RoomFrom(displaySize, size)};
}

PaneRange SizeRange(int displaySize, int start, int minimum)
{
    return {minimum, RoomFrom(displaySize, start)};
}

PaneRange PictureSizeRange(int displaySize, int start, int size, int minimum)
{
    return RoomToEdge(std::max(1, std::min(minimum, size)), displaySize, start);
}

PaneRange FocusOrderRange()
{
    return {1, kLargestFocusOrder};
}

PaneRange FocusSizeRange(int displaySize, int start)
{
    return RoomToEdge(kSmallestFocusSize, displaySize, start);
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
