#include "DirtyList.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr int kWidth = 48;
constexpr int kHeight = 24;

// Pixels of a 48 x 24 display, as a mask.
struct Mask {
    std::vector<int> count = std::vector<int>(kWidth * kHeight, 0);

    void Add(const PanelRect& r)
    {
        for (int y = std::max(r.top, 0); y <= std::min(r.bottom, kHeight - 1); ++y)
            for (int x = std::max(r.left, 0); x <= std::min(r.right, kWidth - 1); ++x)
                ++count[y * kWidth + x];
    }
};

PanelRect RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    std::uniform_int_distribution<int> size(1, 16);
    const int left = x(random);
    const int top = y(random);
    return {left, top, std::min(left + size(random) - 1, kWidth - 1), std::min(top + size(random) - 1, kHeight - 1)};
}

} // namespace

// Whatever is added, the list covers every added pixel (or stands for the
// whole display) and its rectangles never share a pixel.
TEST(DirtyListTest, CoversWhatWasAddedWithoutOverlaps)
{
    std::mt19937 random(1234);
    int fullRuns = 0;
    for (int run = 0; run < 400; ++run) {
        CDirtyList list;
        Mask added;
        const int additions = 1 + run % 10;
        for (int i = 0; i < additions; ++i) {
            const PanelRect r = RandomRect(random);
            added.Add(r);
            list.Add(r);
            if (list.IsFull())
                break;
            Mask listed;
            for (int k = 0; k < list.GetCount(); ++k)
                listed.Add(list.Get(k));
            for (size_t p = 0; p < added.count.size(); ++p) {
                ASSERT_LE(listed.count[p], 1) << "run " << run << " pixel " << p << " listed twice";
                ASSERT_EQ(listed.count[p] > 0, added.count[p] > 0) << "run " << run << " pixel " << p;
            }
        }
        fullRuns += list.IsFull();
    }
    EXPECT_GT(fullRuns, 0); // the full case was reached too
}

TEST(DirtyListTest, MergesRectanglesThatFormOne)
{
    CDirtyList list;
    list.Add({10, 5, 19, 14});
    list.Add({20, 5, 29, 14}); // beside it, same height
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Get(0).left, 10);
    EXPECT_EQ(list.Get(0).right, 29);
    EXPECT_EQ(list.Get(0).top, 5);
    EXPECT_EQ(list.Get(0).bottom, 14);

    list.Add({10, 15, 29, 20}); // below the merged one, same width
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.Get(0).bottom, 20);

    list.Add({30, 5, 39, 13}); // beside it, but not the same height: stays apart
    EXPECT_EQ(list.GetCount(), 2);
}

TEST(DirtyListTest, CutsAnOverlappingRectangleAndDropsOneInside)
{
    CDirtyList list;
    list.Add({10, 10, 19, 19});
    list.Add({12, 12, 15, 15}); // inside
    EXPECT_EQ(list.GetCount(), 1);
    list.Add({5, 5, 24, 24}); // around it: four bands are kept
    EXPECT_FALSE(list.IsFull());
    int area = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        area += list.Get(i).Width() * list.Get(i).Height();
    EXPECT_EQ(area, 20 * 20);
}

TEST(DirtyListTest, EightSeparateRectanglesStandForTheWholeDisplay)
{
    CDirtyList list;
    for (int i = 0; i < 7; ++i)
        list.Add({i * 6, i * 3, i * 6 + 2, i * 3 + 1});
    EXPECT_FALSE(list.IsFull());
    list.Add({44, 0, 46, 0});
    EXPECT_TRUE(list.IsFull());
    list.Add({0, 23, 0, 23}); // nothing more is kept
    EXPECT_EQ(list.GetCount(), 8);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    list.MarkAll();
    EXPECT_TRUE(list.IsFull());
    EXPECT_FALSE(list.IsEmpty());
}
