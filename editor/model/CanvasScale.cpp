/*
 * Scales points and rectangles with integer arithmetic, moves a rectangle back within another and
 * measures text boxes. Scaling is done in 64 bits, so intermediate results do not overflow int,
 * and the enlarging functions saturate through Clamped. The rectangle functions scale the corner
 * and the extent separately and then add them, so the scaled size does not depend on the position.
 */
#include "CanvasScale.h"

#include "TextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// numerator / denominator (denominator > 0) to the nearest integer, halves
// toward zero.
int RoundHalfTowardZero(int64_t numerator, int64_t denominator)
{
    int64_t quotient = numerator / denominator;
    const int64_t remainder = numerator % denominator;
    // The strict comparison leaves exact halves at the truncated quotient: 6 / 4 stays 1, while 7
    // / 4 becomes 2 and -7 / 4 becomes -2.
    if (2 * (remainder < 0 ? -remainder : remainder) > denominator)
        quotient += numerator < 0 ? -1 : 1;
    return static_cast<int>(quotient);
}

int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// 4 gives 5 / 2, rounded to 2, and 5 gives 6 / 2 = 3.
int Half(int64_t value)
{
    return RoundHalfTowardZero(value + 1, 2);
}

} // namespace

bool IsRectInside(const CRect& outer, const CRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

CRect ClampRectInside(const CRect& outer, CRect rect)
{
    if (rect.left < outer.left)
        rect.OffsetRect(outer.left - rect.left, 0);
    // Tested after the left edge, so the right edge wins: -2..14 in 0..10 first moves to 0..16,
    // then to -6..10.
    if (rect.right > outer.right)
        rect.OffsetRect(outer.right - rect.right, 0);
    if (rect.top < outer.top)
        rect.OffsetRect(0, outer.top - rect.top);
    if (rect.bottom > outer.bottom)
        rect.OffsetRect(0, outer.bottom - rect.bottom);
    return rect;
}

CPoint ScaleSizeHalf(CPoint point)
{
    return {Half(point.x), Half(point.y)};
}

CPoint ScaleSizeQuarter(CPoint point)
{
    return {RoundHalfTowardZero(point.x, 4), RoundHalfTowardZero(point.y, 4)};
}

CPoint ScaleSizeTimes4(CPoint point)
{
    return {Clamped(int64_t{point.x} * 4), Clamped(int64_t{point.y} * 4)};
}

CRect ScaleRectHalf(const CRect& rect)
{
    CRect result;
    result.left = Half(rect.left);
    result.top = Half(rect.top);
    // The right edge is built on the halved left: 3..8 becomes 2..5, whereas halving 8 alone would
    // give 4.
    result.right = Clamped(int64_t{result.left} + Half(int64_t{rect.right} - rect.left));
    result.bottom = Clamped(int64_t{result.top} + Half(int64_t{rect.bottom} - rect.top));
    return result;
}

CRect ScaleRectDouble(const CRect& rect)
{
    CRect result;
    result.left = Clamped(int64_t{rect.left} * 2);
    result.top = Clamped(int64_t{rect.top} * 2);
    result.right = Clamped(int64_t{result.left} + 2 * (int64_t{rect.right} - rect.left));
    result.bottom = Clamped(int64_t{result.top} + 2 * (int64_t{rect.bottom} - rect.top));
    return result;
}

CRect GetTextRect(const CString& text, bool doubled)
{
    const int cells = GetTextCellWidth(text);
    // Five cells give 40 x 16, or 80 x 32 when doubled.
    return doubled ? CRect{0, 0, Clamped(int64_t{cells} * 16), 32} : CRect{0, 0, Clamped(int64_t{cells} * 8), 16};
}
