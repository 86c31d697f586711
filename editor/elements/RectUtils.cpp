/*
 * Works out containment, alignment and centring of rectangles from their edges; both centring
 * routines share Centre, so they round alike.
 */
#include "RectUtils.h"

namespace {

// The sum is taken in 64 bits because two large edges can overflow an int. Edges 0 and 101 give
// 50; -3 and 0 give -1.
int Centre(int low, int high)
{
    // Division truncates toward zero, as the layout commands always did.
    return static_cast<int>((static_cast<long long>(low) + high) / 2);
}

}  // namespace

bool RectInRect(const CRect& outer, const CRect& inner)
{
    return outer.PtInRect({inner.left, inner.top}) && outer.PtInRect({inner.right - 1, inner.bottom - 1});
}

void AlignRectInRect(CRect& rect, const CRect& reference, int code)
{
    switch (code) {
    case 0: rect.OffsetRect(reference.left - rect.left, 0); break;
    // Each centre is rounded before the subtraction: a reference of 0..101 (centre 50) moves a
    // rect of 10..20 (centre 15) by 35, to 45..55.
    case 1: rect.OffsetRect(Centre(reference.left, reference.right) - Centre(rect.left, rect.right), 0); break;
    case 2: rect.OffsetRect(reference.right - rect.right, 0); break;
    case 3: rect.OffsetRect(0, reference.top - rect.top); break;
    case 4: rect.OffsetRect(0, Centre(reference.top, reference.bottom) - Centre(rect.top, rect.bottom)); break;
    case 5: rect.OffsetRect(0, reference.bottom - rect.bottom); break;
    default: break;
    }
}

// The codes are not those of AlignRectInRect: 1 is the right edge here but the horizontal centre
// there.
int GetRectPart(const CRect& rect, int code)
{
    switch (code) {
    case 0: return rect.left;
    case 1: return rect.right;
    case 2: return rect.top;
    case 3: return rect.bottom;
    case 4: return rect.Width();
    case 5: return rect.Height();
    default: return 0;
    }
}

CSize GetCentringOffset(const CRect& rect, const CRect& reference, int code)
{
    const int dx = Centre(reference.left, reference.right) - Centre(rect.left, rect.right);
    const int dy = Centre(reference.top, reference.bottom) - Centre(rect.top, rect.bottom);
    switch (code) {
    case 0: return {dx, 0};
    case 1: return {0, dy};
    default: return {dx, dy};
    }
}
