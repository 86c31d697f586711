/*
 * Checks the rectangle helpers that test containment, align one rectangle to another, read out a
 * single part and compute a centring offset. Each takes plain rectangles, and all but the
 * containment test pick their action by a number, so the tests also pin down what unknown numbers
 * do. Centres are halved sums of two edges, rounded toward zero.
 */
#include "RectUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(RectUtils, RectInRectUsesTheLastInsidePixel)
{
    const CRect outer{0, 0, 10, 8};
    struct Case { CRect inner; bool inside; };
    // An empty inner rectangle is judged by the pixel before its corner: {3, 3, 3, 3} ends at (2,
    // 2), which is inside, but {0, 0, 0, 0} ends at (-1, -1), which is not.
    for (const Case& c : {Case{{0, 0, 10, 8}, true}, Case{{2, 3, 5, 4}, true}, Case{{0, 0, 11, 8}, false},
                          Case{{-1, 0, 5, 5}, false}, Case{{9, 7, 10, 8}, true}, Case{{3, 3, 3, 3}, true},
                          Case{{0, 0, 0, 0}, false}, Case{{5, 5, 20, 6}, false}})
        EXPECT_EQ(RectInRect(outer, c.inner), c.inside)
            << c.inner.left << "," << c.inner.top << "," << c.inner.right << "," << c.inner.bottom;
}

TEST(RectUtils, AlignmentKeepsTheSizeAndRoundsCentresTowardZero)
{
    // Odd sizes so that the centres fall between pixels; one case on negative
    // coordinates, where rounding toward zero differs from rounding down.
    const CRect rect{3, 4, 10, 9};          // 7 x 5, centres 6 and 6
    const CRect reference{20, 30, 25, 43};  // 5 x 13, centres 22 and 36
    struct Case { int code; CRect expected; };
    // Codes 0 to 2 move horizontally to the left edge, centre and right edge, and 3 to 5 do the
    // same vertically. For code 1 the shift is 22 - 6 = 16, so left goes from 3 to 19.
    for (const Case& c : {Case{0, {20, 4, 27, 9}}, Case{1, {19, 4, 26, 9}}, Case{2, {18, 4, 25, 9}},
                          Case{3, {3, 30, 10, 35}}, Case{4, {3, 34, 10, 39}}, Case{5, {3, 38, 10, 43}},
                          Case{6, rect}, Case{-1, rect}}) {
        CRect moved = rect;
        AlignRectInRect(moved, reference, c.code);
        EXPECT_EQ(moved, c.expected) << "code " << c.code;
        EXPECT_EQ(moved.Width(), rect.Width());
        EXPECT_EQ(moved.Height(), rect.Height());
    }
    CRect moved{0, 0, 3, 3};                          // centre 1
    AlignRectInRect(moved, {-8, -8, -3, -3}, 1);      // centre -11 / 2 = -5
    EXPECT_EQ(moved, (CRect{-6, 0, -3, 3}));
    // Works on the rectangle already moved, so the horizontal result has to stay.
    AlignRectInRect(moved, {-8, -8, -3, -3}, 4);
    EXPECT_EQ(moved, (CRect{-6, -6, -3, -3}));
}

TEST(RectUtils, RectParts)
{
    const CRect rect{-3, 4, 8, 15};
    // In code order: left, right, top, bottom, then the two sizes, both 11 here. Unknown codes
    // give 0.
    const int expected[] = {-3, 8, 4, 15, 11, 11, 0, 0};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(GetRectPart(rect, codes[i]), expected[i]) << codes[i];
}

TEST(RectUtils, CentringOffsetPerCode)
{
    const CRect rect{0, 0, 5, 3};             // centres 2 and 1
    const CRect reference{10, 20, 17, 31};    // centres 13 and 25
    // The offset is reference centre minus rectangle centre: 13 - 2 = 11 across and 25 - 1 = 24
    // down. Code 7 acts like 2 and gives both.
    EXPECT_EQ(GetCentringOffset(rect, reference, 0), (CSize{11, 0}));
    EXPECT_EQ(GetCentringOffset(rect, reference, 1), (CSize{0, 24}));
    EXPECT_EQ(GetCentringOffset(rect, reference, 2), (CSize{11, 24}));
    EXPECT_EQ(GetCentringOffset(rect, reference, 7), (CSize{11, 24}));
    // Negative sums round toward zero: (-7 + 0) / 2 = -3.
    EXPECT_EQ(GetCentringOffset({-7, -7, 0, 0}, {0, 0, 1, 1}, 2), (CSize{3, 3}));
}

}  // namespace
