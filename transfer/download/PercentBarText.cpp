/*
 * Derives the bar's percentage, filled width and text from one truncating integer calculation.
 */
#include "PercentBarText.h"

#include <algorithm>
#include <cstdint>

namespace {

// (position - lower) / (upper - lower) x scale, truncated, in 0..scale;
// exact integer arithmetic so no rounding moves a boundary.
int Share(int lower, int upper, int position, int scale)
{
    if (lower >= upper || scale <= 0)
        return 0;
    // Widened before subtracting, since a span from INT_MIN to INT_MAX overflows int.
    const int64_t span = int64_t{upper} - lower;
    // Positions outside the range count as its nearer end. Position 3 in 0..8 at scale 100 gives
    // 300 / 8 = 37.
    const int64_t done = std::clamp<int64_t>(int64_t{position} - lower, 0, span);
    return static_cast<int>(done * scale / span);
}

} // namespace

int PercentBarPercent(int lower, int upper, int position)
{
    return Share(lower, upper, position, 100);
}

int PercentBarFill(int lower, int upper, int position, int width)
{
    return Share(lower, upper, position, width);
}

CString PercentBarText(const CString& status, int lower, int upper, int position)
{
    if (lower >= upper)
        return CString();
    const int percent = PercentBarPercent(lower, upper, position);
    // Tests the truncated percentage, so 1 of 200 still shows the status alone.
    if (!status.IsEmpty())
        return percent == 0 ? status : CString::Format(u"%s%d%%", status, percent);
    return percent > 0 ? CString::Format(u"%d%%", percent) : CString();
}
