/*
 * Exercises the screen list of CKQ820Project in memory, without files: ordered insertion, lookup
 * by number, neighbours, the next free number, removal and sorting. Screens normally enter through
 * AddFrame, which takes ownership and keeps numbers unique and ascending; the sorting test fills
 * m_Frames directly to get duplicates that AddFrame would refuse. Lookup and insertion go by
 * number, whereas neighbours and removal go by the screen object itself.
 */
#include "KQ820Project.h"

#include "HMIFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the raw pointer before ownership moves to the project. It stays valid while the project
// keeps the screen; after a refusal the screen no longer exists, so null is returned instead.
CHMIFrame* AddScreen(CKQ820Project& project, uint16_t number, const char16_t* desc = u"")
{
    auto screen = std::make_unique<CHMIFrame>();
    screen->SetNumber(number);
    screen->SetDesc(desc);
    CHMIFrame* raw = screen.get();
    return project.AddFrame(std::move(screen)) ? raw : nullptr;
}

std::vector<int> Numbers(const CKQ820Project& project)
{
    std::vector<int> numbers;
    for (const auto& screen : project.m_Frames)
        numbers.push_back(screen->GetNumber());
    return numbers;
}

TEST(ProjectFrames, AddingKeepsTheListAscendingAndRefusesTakenNumbers)
{
    CKQ820Project project;
    CHMIFrame* five = AddScreen(project, 5);
    ASSERT_NE(AddScreen(project, 1), nullptr);
    // As a signed 16-bit value 0xFFFF would be -1 and land in front of screen 1.
    ASSERT_NE(AddScreen(project, 0xFFFF), nullptr); // compared unsigned
    ASSERT_NE(AddScreen(project, 3), nullptr);
    EXPECT_EQ(Numbers(project), (std::vector<int>{1, 3, 5, 0xFFFF}));

    // The differing description marks the refused screen: the empty one found below shows that the
    // first screen 5 was not replaced.
    EXPECT_EQ(AddScreen(project, 5, u"other"), nullptr);
    EXPECT_FALSE(project.AddFrame(nullptr));
    EXPECT_EQ(Numbers(project), (std::vector<int>{1, 3, 5, 0xFFFF}));
    EXPECT_EQ(project.FindFrame(5), five);
    EXPECT_EQ(project.FindFrame(5)->GetDesc(), u"");
    EXPECT_EQ(project.FindFrame(4), nullptr);
}

TEST(ProjectFrames, NeighboursInListOrder)
{
    CKQ820Project project;
    CHMIFrame* one = AddScreen(project, 1);
    CHMIFrame* two = AddScreen(project, 2);
    // Number 3 is left out, so the screen before 4 is 2: neighbours follow the list, not number
    // minus one.
    CHMIFrame* four = AddScreen(project, 4);
    CHMIFrame stranger;
    EXPECT_EQ(project.GetPrevFrame(one), nullptr);
    EXPECT_EQ(project.GetNextFrame(one), two);
    EXPECT_EQ(project.GetPrevFrame(four), two);
    EXPECT_EQ(project.GetNextFrame(four), nullptr);
    EXPECT_EQ(project.GetPrevFrame(&stranger), nullptr);
    EXPECT_EQ(project.GetNextFrame(&stranger), nullptr);
    EXPECT_EQ(project.GetNextFrame(nullptr), nullptr);
}

TEST(ProjectFrames, FreeNumberIsTheFirstGap)
{
    CKQ820Project project;
    EXPECT_EQ(project.GetFreeFrameNumber(), 1);
    AddScreen(project, 1);
    AddScreen(project, 2);
    AddScreen(project, 4);
    // The gap at 3 is used before 5, the number after the highest. Once 3 is taken, the next free
    // number is 5.
    EXPECT_EQ(project.GetFreeFrameNumber(), 3);
    AddScreen(project, 3);
    EXPECT_EQ(project.GetFreeFrameNumber(), 5);
}

TEST(ProjectFrames, RemovingOnlyDeletesAListedScreen)
{
    CKQ820Project project;
    CHMIFrame* one = AddScreen(project, 1);
    AddScreen(project, 2);
    CHMIFrame stranger;
    // Has the same number as a listed screen, so a removal that compared numbers would wrongly
    // succeed.
    stranger.SetNumber(2);
    EXPECT_FALSE(project.RemoveFrame(&stranger));
    EXPECT_FALSE(project.RemoveFrame(nullptr));
    // The screen is deleted here, so one must not be used afterwards.
    EXPECT_TRUE(project.RemoveFrame(one));
    EXPECT_EQ(Numbers(project), std::vector<int>{2});
    EXPECT_EQ(project.FindFrame(1), nullptr);
}

TEST(ProjectFrames, SortingPutsEqualNumbersInReverseOrder)
{
    // Equal numbers only come from files; the list is filled directly.
    CKQ820Project project;
    for (auto [number, desc] : {std::pair{5, u"a"}, {1, u"b"}, {5, u"c"}, {3, u"d"}, {5, u"e"}}) {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(static_cast<uint16_t>(number));
        screen->SetDesc(desc);
        project.m_Frames.push_back(std::move(screen));
    }
    project.SortFrames();
    std::vector<std::u16string> order;
    for (const auto& screen : project.m_Frames)
        order.push_back(screen->GetDesc().Str());
    // The fives were added as a, c, e and come out as e, c, a. A stable sort would keep a first
    // and fail here.
    EXPECT_EQ(order, (std::vector<std::u16string>{u"b", u"d", u"e", u"c", u"a"}));
    // The first of equal numbers is found.
    EXPECT_EQ(project.FindFrame(5)->GetDesc(), u"e");
}

} // namespace
