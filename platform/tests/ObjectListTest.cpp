/*
 * Checks the helpers for lists and maps of owned objects: reordering, deleting selected entries,
 * joining lists and clearing. Lists are built from a string with one item per letter and turned
 * back into a string, so that an order can be compared at a glance.
 */
#include "ObjectList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Item {
    std::string name;
};

std::vector<std::unique_ptr<Item>> MakeList(const std::string& names)
{
    std::vector<std::unique_ptr<Item>> list;
    for (char c : names)
        list.push_back(std::make_unique<Item>(Item{std::string(1, c)}));
    return list;
}

std::string Names(const std::vector<std::unique_ptr<Item>>& list)
{
    std::string out;
    for (const auto& item : list)
        out += item->name;
    return out;
}

TEST(ObjectList, MoveToFrontAndBackKeepRelativeOrder)
{
    auto list = MakeList("ABCD");
    // The set holds plain pointers. They stay valid through both moves because the list's owners
    // change places while the items stay where they are.
    const std::set<const Item*> bd = {list[1].get(), list[3].get()};
    EXPECT_EQ(MoveToFront(list, bd), 2u);
    EXPECT_EQ(Names(list), "ACBD");
    EXPECT_EQ(MoveToBack(list, bd), 2u);
    EXPECT_EQ(Names(list), "BDAC");
    EXPECT_EQ(MoveToBack(list, std::set<const Item*>{}), 0u);
    EXPECT_EQ(Names(list), "BDAC");
}

TEST(ObjectList, DeleteListedAndAppendAll)
{
    auto list = MakeList("ABC");
    // Not in the list, so DeleteListed neither counts nor deletes it, and the test has to free it
    // itself.
    const Item* outsider = new Item{"X"};
    EXPECT_EQ(DeleteListed(list, std::set<const Item*>{list[0].get(), outsider}), 1u);
    delete outsider;
    EXPECT_EQ(Names(list), "BC");

    auto more = MakeList("DE");
    // Owning pointers are moved, which leaves the source empty; the plain pointers further down
    // are copied and their source keeps its entry.
    AppendAllToList(more, list);
    EXPECT_EQ(Names(list), "BCDE");
    EXPECT_TRUE(more.empty());

    std::vector<Item*> borrowed = {list[0].get()};
    std::vector<Item*> target;
    AppendAllToList(borrowed, target);
    EXPECT_EQ(borrowed.size(), 1u);
    EXPECT_EQ(target.size(), 1u);

    DeleteAllObjects(list);
    EXPECT_TRUE(list.empty());
}

// Every value is deleted (null values too are dropped) and the map is empty.
TEST(ObjectList, DeleteAllMapValuesDeletesEachValueOnce)
{
    struct Counted {
        explicit Counted(int& deaths) : m_deaths(deaths) {}
        ~Counted() { ++m_deaths; }
        // A reference to the test's counter, so the count can still be read once the objects are
        // gone.
        int& m_deaths;
    };
    int deaths = 0;
    std::map<uint16_t, std::unique_ptr<Counted>> map;
    // The keys 0 and 0xFFFF are the two ends of the key type's range. The null entry between them
    // runs no destructor, hence two deaths for three entries.
    map[0] = std::make_unique<Counted>(deaths);
    map[7] = nullptr;
    map[0xFFFF] = std::make_unique<Counted>(deaths);
    DeleteAllMapValues(map);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(map.empty());
}

} // namespace
