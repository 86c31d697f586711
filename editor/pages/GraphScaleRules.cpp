/*
 * Limits the graph pages' widths, scale values and trend numbers; the OnLeave functions judge
 * typed text, the Step functions arrow presses.
 */
#include "GraphScaleRules.h"

#include "DecimalValue.h"
#include "ScaleValue.h"

#include <climits>

int GraphWidthForType(int type, int widthIndex)
{
    if (type == kDataFloat)
        return 1;
    if (type == kDataDouble)
        return 2;
    // Four words belong to the double float alone, so index 2 falls back to 0 while 0 and 1 stay.
    return widthIndex == 2 ? 0 : widthIndex;
}

DecimalRange GraphScaleRange(int type, int widthIndex)
{
    const bool wide = widthIndex != 0;
    switch (type) {
    case kDataSigned: return wide ? DecimalRange{-2147483648.0, 2147483647.0} : DecimalRange{-32768, 32767};
    case kDataUnsigned:
    case kDataHex: return {0, wide ? 4294967295.0 : 65535.0};
    default: return {-3.4028234663852886e38, 3.4028234663852886e38};
    }
}

int TrendMaxPoints(int width)
{
    return width - 3;
}

int TrendPointsOnLeave(const CString& text, int previous, int width)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return 2;
    const double points = ParseDecimal(trimmed);
    // The range is tested before the cast, so a huge number never reaches the conversion to int.
    // At width 100 the limit is 97, and 12.7 becomes 12.
    return points >= 2 && points <= TrendMaxPoints(width) ? static_cast<int>(points) : previous;
}

int TrendPeriodOnLeave(const CString& text, int previous)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return 10;
    const double period = ParseDecimal(trimmed);
    return period >= 1 && period <= INT_MAX ? static_cast<int>(period) : previous;
}

int TrendPointsStep(int points, int step, int width)
{
    // Only the sign of step counts: +5 still adds 1.
    if (step > 0)
        return points < TrendMaxPoints(width) ? points + 1 : points;
    return points > 2 ? points - 1 : points;
}

int TrendPeriodStep(int period, int step)
{
    if (step > 0)
        return period < INT_MAX ? period + 1 : period;
    return period > 1 ? period - 1 : period;
}
