/*
 * Checks the intrusive list, the ordered map and the widget cache through small objects that embed
 * their own nodes. The containers link these nodes without owning them, so much of the checking is
 * about lifetime: what a node reports after removal, after Clear, and when either the object or
 * the container is destroyed first. Helpers turn a list or tree into a vector of numbers, so one
 * comparison covers both the order and the links walked.
 */
#include "IntrusiveList.h"
#include "OrderedMap.h"
#include "WidgetCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An object that can sit in two lists at once, as an element does.
struct Item {
    explicit Item(int id) : id(id) {}
    int id;
    // Each node carries the address of its Item, so the object can be reached from whichever node
    // a list holds.
    CListNode first{this};
    CListNode second{this};
};

std::vector<int> FrontToBack(const CIntrusiveListOf<Item>& list)
{
    std::vector<int> ids;
    for (CListNode* node = list.First(); node; node = list.Next(*node))
        ids.push_back(CIntrusiveListOf<Item>::Item(node)->id);
    return ids;
}

// Follows the backward links, which a forward walk would not show to be broken.
std::vector<int> BackToFront(const CIntrusiveListOf<Item>& list)
{
    std::vector<int> ids;
    for (CListNode* node = list.Last(); node; node = list.Previous(*node))
        ids.push_back(CIntrusiveListOf<Item>::Item(node)->id);
    return ids;
}

} // namespace

TEST(IntrusiveListTest, PushBackKeepsImageOrder)
{
    Item a(1), b(2), c(3);
    CIntrusiveListOf<Item> list;
    EXPECT_TRUE(list.PushBack(a.first));
    EXPECT_TRUE(list.PushBack(b.first));
    EXPECT_TRUE(list.PushBack(c.first));
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(FrontToBack(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(BackToFront(list), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(list.ItemAt(0), &a);
    EXPECT_EQ(list.ItemAt(2), &c);
    EXPECT_EQ(list.ItemAt(3), nullptr);
    // SIZE_MAX turns into 0 when one is added and into -1 as a signed number, so a careless bounds
    // check would let it through.
    EXPECT_EQ(list.ItemAt(SIZE_MAX), nullptr);
    EXPECT_EQ(list.FirstItem(), &a);
    EXPECT_EQ(list.LastItem(), &c);
}

TEST(IntrusiveListTest, PushFrontAndPopBackIsFirstInFirstOut)
{
    // Three requests posted in one pass come out in the order posted.
    Item a(1), b(2), c(3);
    CIntrusiveListOf<Item> queue;
    queue.PushFront(a.first);
    queue.PushFront(b.first);
    queue.PushFront(c.first);
    // Walked from the front the newest comes first.
    EXPECT_EQ(FrontToBack(queue), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(queue.PopBackItem(), &a);
    EXPECT_EQ(queue.PopBackItem(), &b);
    EXPECT_EQ(queue.PopBackItem(), &c);
    EXPECT_EQ(queue.PopBackItem(), nullptr);
    EXPECT_EQ(queue.Count(), 0u);
    // A popped node belongs to no list, which is what allows it to be posted again.
    EXPECT_EQ(a.first.List(), nullptr);
}

TEST(IntrusiveListTest, PopBackOnAnEmptyListGivesNothing)
{
    CIntrusiveList list;
    EXPECT_EQ(list.PopBack(), nullptr);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Last(), nullptr);
    EXPECT_EQ(list.At(0), nullptr);
}

TEST(IntrusiveListTest, AnObjectSitsInTwoListsThroughItsTwoNodes)
{
    Item a(1), b(2), c(3);
    CIntrusiveListOf<Item> elements;
    CIntrusiveListOf<Item> focus;
    for (Item* item : {&a, &b, &c})
        elements.PushBack(item->first);
    // The second list has its own order, 3 then 1, independent of the order in the first.
    focus.PushBack(c.second);
    focus.PushBack(a.second);
    EXPECT_EQ(FrontToBack(elements), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FrontToBack(focus), (std::vector<int>{3, 1}));

    // A node already linked is not linked again, not even into another list.
    EXPECT_FALSE(focus.PushBack(a.first));
    EXPECT_FALSE(elements.PushFront(a.first));
    EXPECT_EQ(elements.Count(), 3u);

    // Removing unlinks only that membership.
    EXPECT_FALSE(focus.Remove(b.first)); // not a member of this list
    EXPECT_TRUE(elements.Remove(b.first));
    EXPECT_FALSE(elements.Remove(b.first));
    EXPECT_EQ(FrontToBack(elements), (std::vector<int>{1, 3}));
    EXPECT_EQ(elements.Count(), 2u);
    EXPECT_EQ(FrontToBack(focus), (std::vector<int>{3, 1}));
    // Since a removed node has no next, a loop that removes the node it stands on must fetch the
    // next one beforehand.
    EXPECT_EQ(elements.Next(b.first), nullptr); // walking from a non-member
}

TEST(IntrusiveListTest, DestroyedMembersLeaveTheirLists)
{
    CIntrusiveListOf<Item> list;
    Item a(1), c(3);
    list.PushBack(a.first);
    {
        // This item dies between two linked neighbours, so its destruction has to join 1 and 3 in
        // both the links and the count.
        Item b(2);
        list.PushBack(b.first);
        list.PushBack(c.first);
    }
    EXPECT_EQ(FrontToBack(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.Count(), 2u);

    auto d = std::make_unique<Item>(4);
    {
        // The opposite order: the list dies while its member lives. The member must forget the
        // list, or the later PushBack would refuse it as still linked.
        CIntrusiveListOf<Item> shortLived;
        shortLived.PushBack(d->first);
    }
    EXPECT_EQ(d->first.List(), nullptr);
    EXPECT_TRUE(list.PushBack(d->first)); // free to join another list
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(a.first.List(), nullptr);
}

namespace {

// A register range in the map's order: area first, then a node that
// contains the other compares equal.
struct Range : CMapNode {
    Range(int area, int start, int last) : area(area), start(start), last(last) {}
    // Gives 0 when this range covers the other, not the reverse. 98..110 compared with 100..104
    // gives 0, but 100..104 compared with 98..110 gives 1. The lookups below therefore need the
    // stored node as the object and the request as the argument.
    int Compare(const CMapNode& node) const override
    {
        const auto& other = static_cast<const Range&>(node);
        if (area != other.area)
            return area < other.area ? -1 : 1;
        if (other.start < start)
            return 1;
        if (last < other.last)
            return -1;
        return 0;
    }
    int area, start, last;
};

// Recurses once per tree level, so it suits the small tree below but not the 2000-node run.
void InOrder(const CMapNode* node, std::vector<int>& starts)
{
    if (!node)
        return;
    InOrder(node->Left(), starts);
    starts.push_back(static_cast<const Range*>(node)->start);
    InOrder(node->Right(), starts);
}

} // namespace

TEST(OrderedMapTest, FindReturnsTheBlockContainingTheRequest)
{
    Range block(1, 98, 110);
    Range low(1, 10, 20);
    Range otherArea(2, 98, 110);
    COrderedMap map;
    EXPECT_TRUE(map.Insert(block));
    EXPECT_TRUE(map.Insert(low));
    EXPECT_TRUE(map.Insert(otherArea));
    EXPECT_EQ(map.Count(), 3u);

    EXPECT_EQ(map.Find(Range(1, 100, 104)), &block);
    EXPECT_EQ(map.Find(Range(1, 98, 110)), &block);
    // The start 108 lies inside 98..110, but 110 < 112 makes the block compare as less, so a
    // partial overlap is no match.
    EXPECT_EQ(map.Find(Range(1, 108, 112)), nullptr); // runs past the block
    // Here 97 < 98 already makes the block compare as greater; the low range ends at 20 and does
    // not cover it either.
    EXPECT_EQ(map.Find(Range(1, 97, 100)), nullptr);
    EXPECT_EQ(map.Find(Range(1, 12, 12)), &low);
    EXPECT_EQ(map.Find(Range(2, 100, 100)), &otherArea);
    EXPECT_EQ(map.Find(Range(3, 100, 100)), nullptr);
}

TEST(OrderedMapTest, ABlockInsideAnotherIsNotInserted)
{
    Range block(1, 98, 110);
    Range inside(1, 100, 104);
    Range same(1, 98, 110);
    COrderedMap map;
    ASSERT_TRUE(map.Insert(block));
    EXPECT_FALSE(map.Insert(inside));
    EXPECT_FALSE(map.Insert(same));
    EXPECT_FALSE(map.Insert(block)); // already in a map
    EXPECT_EQ(map.Count(), 1u);
    // A refused node stays unlinked, so its owner may still enter it elsewhere.
    EXPECT_EQ(inside.Map(), nullptr);
}

TEST(OrderedMapTest, KeepsRangesInOrderAndClearsWithoutFreeing)
{
    std::vector<std::unique_ptr<Range>> ranges;
    COrderedMap map;
    // Each range spans start to start + 5 and the starts lie at least 10 apart, so none covers
    // another and all eight go in.
    for (int start : {50, 20, 80, 10, 30, 70, 90, 60})
        ranges.push_back(std::make_unique<Range>(1, start, start + 5));
    for (auto& range : ranges)
        EXPECT_TRUE(map.Insert(*range));
    std::vector<int> starts;
    InOrder(map.Root(), starts);
    EXPECT_EQ(starts, (std::vector<int>{10, 20, 30, 50, 60, 70, 80, 90}));
    // The first node entered stays the root, and 20, being less than 50, hangs directly below it.
    EXPECT_EQ(map.Root(), ranges[0].get());
    EXPECT_EQ(ranges[1]->Parent(), ranges[0].get());

    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_EQ(map.Root(), nullptr);
    EXPECT_EQ(map.Find(Range(1, 50, 50)), nullptr);
    // The nodes live on and can be entered again.
    EXPECT_EQ(ranges[3]->Map(), nullptr);
    // Entry 3 is the range 10..15, so the request 12..14 lies within it.
    EXPECT_TRUE(map.Insert(*ranges[3]));
    EXPECT_EQ(map.Find(Range(1, 12, 14)), ranges[3].get());
}

TEST(OrderedMapTest, ANodeDestroyedInsideItsMapLeavesNoDanglingNode)
{
    COrderedMap map;
    Range keep(1, 0, 5);
    map.Insert(keep);
    {
        Range gone(1, 10, 15);
        map.Insert(gone);
    }
    // Destroying one member empties the whole map, not just its own place: the surviving node is
    // released too and has to be inserted again.
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_EQ(map.Find(Range(1, 10, 10)), nullptr);
    EXPECT_TRUE(map.Insert(keep));
}

TEST(OrderedMapTest, ALongAscendingRunStaysUsable)
{
    // Requests arrive sorted, so the tree degenerates into a list; clearing
    // it must not recurse that deep.
    std::vector<std::unique_ptr<Range>> ranges;
    COrderedMap map;
    for (int i = 0; i < 2000; ++i) {
        // Single-value ranges at 0, 2, up to 3998: each is greater than all before it and so goes
        // to the far right.
        ranges.push_back(std::make_unique<Range>(1, 2 * i, 2 * i));
        ASSERT_TRUE(map.Insert(*ranges.back()));
    }
    EXPECT_EQ(map.Find(Range(1, 3998, 3998)), ranges.back().get());
    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
}

namespace {

struct Cached {
    explicit Cached(std::string name) : name(std::move(name)) {}
    std::string name;
    // The link is given the address of the whole object, which is what Find hands back as an
    // untyped pointer.
    CCacheLink link{this};
};

} // namespace

TEST(WidgetCacheTest, FindsByKeyInFiveBuckets)
{
    Cached a("a"), b("b"), c("c"), d("d");
    CWidgetCache cache;
    EXPECT_TRUE(cache.Add(a.link, 3));
    EXPECT_TRUE(cache.Add(b.link, 8));
    EXPECT_TRUE(cache.Add(c.link, 13));
    EXPECT_TRUE(cache.Add(d.link, 4));
    EXPECT_EQ(cache.Count(), 4u);
    EXPECT_EQ(cache.Find(3), &a);
    EXPECT_EQ(cache.Find(8), &b);
    EXPECT_EQ(cache.Find(13), &c);
    EXPECT_EQ(cache.Find(4), &d);
    // Key 18 also falls into bucket 3, so the walk must compare full keys and not accept the first
    // entry there.
    EXPECT_EQ(cache.Find(18), nullptr);
    EXPECT_EQ(cache.Find(0), nullptr);

    // 3, 8 and 13 share bucket 3, newest at the front.
    const CIntrusiveList& bucket = cache.Bucket(3);
    ASSERT_EQ(bucket.Count(), 3u);
    EXPECT_EQ(bucket.At(0), &c.link);
    EXPECT_EQ(bucket.At(2), &a.link);
    EXPECT_EQ(cache.Bucket(4).Count(), 1u);
    EXPECT_EQ(cache.Bucket(0).Count(), 0u);

    EXPECT_FALSE(cache.Add(a.link, 3)); // already in
    // This entry sits in the middle of its bucket; 13 in front of it must still be found
    // afterwards.
    EXPECT_TRUE(cache.Remove(b.link));
    EXPECT_FALSE(cache.Remove(b.link));
    EXPECT_EQ(cache.Find(8), nullptr);
    EXPECT_EQ(cache.Find(13), &c);
    EXPECT_EQ(cache.Count(), 3u);
}

TEST(WidgetCacheTest, ADamagedNegativeKeyStillHasABucket)
{
    Cached a("a");
    CWidgetCache cache;
    EXPECT_EQ(CWidgetCache::BucketOf(-7), 3);
    // INT32_MIN % 5 is -3, which becomes 2. Taking the absolute value first would overflow for
    // this key.
    EXPECT_EQ(CWidgetCache::BucketOf(INT32_MIN), 2);
    EXPECT_TRUE(cache.Add(a.link, -7));
    EXPECT_EQ(cache.Find(-7), &a);
}

// The cache keeps bare pointers to its entries, so an element that dies must unlink itself or Find
// would return a dead object.
TEST(WidgetCacheTest, DestroyedObjectsLeaveTheCache)
{
    CWidgetCache cache;
    {
        Cached gone("gone");
        cache.Add(gone.link, 100);
    }
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Find(100), nullptr);
}
