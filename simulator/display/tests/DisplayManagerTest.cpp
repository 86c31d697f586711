/*
 * Drives the display manager through whole passes: a test builds a small panel image, starts the
 * runtime on it, posts screen requests and runs idle passes. Posting alone changes no screen; the
 * change shows after a pass, so the tests read state before and after one. Results are read from
 * three places: the manager's screen numbers and request queue, the log that the test elements
 * write when created, entered, left or destroyed, and the lit pixels of the surface. The fixture
 * resets the log for each test, so its counts start from zero.
 */
#include "DisplayTestRuntime.h"

#include "Screen.h"
#include "WidgetCache.h"

using namespace displaytest;
using screentest::Builder;

namespace {

// Screens 1 to 4 with one test element each, password screen 8, saver 9.
Builder FourScreens()
{
    // The builder takes the saver screen before the password screen, hence 9 and then 8. The
    // numbers in the loop below must stay ascending, as AddScreen requires.
    Builder builder(1u << 6, 1, 9, 8);
    for (uint16_t number : {1, 2, 3, 4, 8, 9})
        builder.AddScreen(number, {TestElement(0, 0, 7, 7)});
    return builder;
}

// Keys come back in the order the events were logged, so a caller can check both how many elements
// got an event and in which sequence.
std::vector<int> Events(int event)
{
    std::vector<int> keys;
    for (const auto& [key, e] : CTestWidget::GetLog().events)
        if (e == event)
            keys.push_back(key);
    return keys;
}

} // namespace

TEST_F(DisplayTest, StartShowsTheStartScreen)
{
    Builder builder = FourScreens();
    Start(builder);
    CDisplayManager& manager = GetDisplayManager();
    // Starting the manager loads no screen yet; the number stays 0 until the first idle pass.
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 0);
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);
    EXPECT_EQ(manager.GetCurrentScreen(), 1);
    EXPECT_EQ(manager.GetPreviousScreen(), 0);
    EXPECT_EQ(Events(CVisual::kEventEnter).size(), 1u);
    // Rectangle corners are inclusive, so 0 to 7 in both directions is 8 x 8 = 64 pixels.
    EXPECT_EQ(LitCount({0, 0, 7, 7}), 64);
    EXPECT_EQ(LitCount({8, 0, 191, 63}), 0);
}

TEST_F(DisplayTest, RequestsAreTakenInTheOrderPosted)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    manager.PostRequest(CDisplayManager::kSwitch, 2);
    manager.PostRequest(CDisplayManager::kSwitch, 3);
    manager.PostRequest(CDisplayManager::kSwitch, 4);
    Pass();
    EXPECT_EQ(manager.GetCurrentScreen(), 4);
    EXPECT_EQ(manager.GetPreviousScreen(), 3);
    // Screens 1, 2 and 3 were left in that order.
    const std::vector<int> left = Events(CVisual::kEventLeave);
    // A key is the offset of the element's block, and the builder writes the blocks in screen
    // order. Rising keys therefore mean rising screen numbers.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_LT(left[0], left[1]);
    EXPECT_LT(left[1], left[2]);
    EXPECT_TRUE(manager.GetRequests().empty());
}

TEST_F(DisplayTest, SwitchingToTheScreenShownDoesNothing)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    // The first pass has already logged an enter event and a creation, so the counts are compared
    // with these values instead of zero.
    const size_t events = CTestWidget::GetLog().events.size();
    const int created = CTestWidget::GetLog().created;
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 1);
    Pass();
    EXPECT_EQ(CTestWidget::GetLog().events.size(), events); // no leave, no enter
    EXPECT_EQ(CTestWidget::GetLog().created, created);      // no reload
}

TEST_F(DisplayTest, AMomentaryHoldDefersScreenChanges)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    manager.GetActiveScreen().SetMomentaryHeld(true);
    manager.PostRequest(CDisplayManager::kSwitch, 2);
    // Two passes under the hold show that the deferred request is neither lost nor queued again.
    Pass();
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);
    EXPECT_EQ(manager.GetRequests().size(), 1u); // kept, not multiplied
    manager.GetActiveScreen().SetMomentaryHeld(false);
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 2);
}

TEST_F(DisplayTest, ASwitchDuringAPopupFollowsTheReturn)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    manager.PostRequest(CDisplayManager::kSwitch, 3);
    Pass();
    manager.PostRequest(CDisplayManager::kPopup, 8); // the password screen over screen 3
    Pass();
    ASSERT_EQ(manager.GetActiveScreen().GetNumber(), 8);
    EXPECT_EQ(manager.GetCurrentScreen(), 3); // a pop-up leaves the history alone
    EXPECT_TRUE(manager.GetActiveScreen().IsSpecialScreen());

    manager.PostRequest(CDisplayManager::kSwitch, 2);
    // While a pop-up is shown, a switch is noted as the wanted screen at the moment of posting and
    // never waits in the queue.
    EXPECT_EQ(manager.GetWantedScreen(), 2);
    EXPECT_TRUE(manager.GetRequests().empty());
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 8); // the pop-up stays

    // Coming back takes two passes: the first restores screen 3 beneath the pop-up, the second
    // goes on to the wanted screen 2. That is why 3 ends up as the previous screen.
    manager.ReturnToCurrent();
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 3);
    EXPECT_EQ(manager.GetCurrentScreen(), 3);
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 2);
    EXPECT_EQ(manager.GetCurrentScreen(), 2);
    EXPECT_EQ(manager.GetPreviousScreen(), 3);
}

TEST_F(DisplayTest, AMissingWantedScreenIsDropped)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    manager.PostRequest(CDisplayManager::kPopup, 9);
    Pass();
    manager.PostRequest(CDisplayManager::kSwitch, 77); // no such screen
    manager.PostRequest(CDisplayManager::kReturn, 1);
    // More passes than the return and the follow-up switch need, so a wanted screen that kept
    // being retried would show here. The wanted number must fall back to 1, the screen shown.
    for (int i = 0; i < 5; ++i)
        Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);
    EXPECT_EQ(manager.GetWantedScreen(), 1);
    EXPECT_TRUE(manager.GetRequests().empty());

    // A plain switch to a missing screen is consumed and changes nothing.
    manager.PostRequest(CDisplayManager::kSwitch, 0);
    manager.PostRequest(CDisplayManager::kSwitch, 5);
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);
    EXPECT_TRUE(manager.GetRequests().empty());
}

TEST_F(DisplayTest, GoPreviousAndRepaintRequests)
{
    Builder builder = FourScreens();
    Start(builder);
    Pass();
    CDisplayManager& manager = GetDisplayManager();
    manager.PostRequest(CDisplayManager::kSwitch, 4);
    Pass();
    manager.GoPrevious();
    Pass();
    EXPECT_EQ(manager.GetActiveScreen().GetNumber(), 1);

    // A repaint request invalidates the element with that key.
    const int32_t key = manager.GetActiveScreen().GetElementAt(0)->GetKey();
    Pass();
    EXPECT_TRUE(manager.GetDirtyList().IsEmpty());
    manager.PostRequest(CDisplayManager::kRepaint, key);
    // Called directly because a full pass would also redraw and leave the dirty list empty before
    // it could be checked.
    manager.ProcessRequests();
    ASSERT_EQ(manager.GetDirtyList().GetCount(), 1);
    EXPECT_EQ(manager.GetDirtyList().Get(0).right, 7);
}

TEST_F(DisplayTest, ScreenLoadKeepsOrderFocusChainAndLimits)
{
    Builder builder;
    std::vector<screentest::Element> elements;
    // Each element is one pixel wide with a gap beside it; the last lies at x = 138, still inside
    // the display and the byte-sized coordinates.
    for (int i = 0; i < 70; ++i)
        elements.push_back(TestElement(static_cast<uint8_t>(2 * i), 0, static_cast<uint8_t>(2 * i), 0));
    elements[1].kind = 8; // reserved kind: skipped
    elements[2].kind = 18; // not cut to 2 (a static text)
    // Focus chain: 5, 3, 66 (beyond the 64 kept), 1, then 69 and 70 (ends it).
    builder.AddScreen(1, elements, {5, 3, 66, 1, 69, 70, 4});
    Start(builder);
    Pass();
    CActiveScreen& screen = GetActiveScreen();
    ASSERT_EQ(screen.GetElementCount(), 64u);
    for (size_t i = 1; i < 64; ++i)
        EXPECT_LT(screen.GetElementAt(i - 1)->GetOffset(), screen.GetElementAt(i)->GetOffset());
    // A skipped kind still keeps its place, so the indexes of the focus chain go on matching those
    // in the image.
    EXPECT_EQ(screen.GetElementAt(1)->GetKind(), 8);
    // 62 of the 64 kinds make objects; kinds 8 and 18 none.
    EXPECT_EQ(GetWidgetCache().Count(), 62u);
    EXPECT_EQ(CTestWidget::GetLog().created, 62);
    EXPECT_EQ(Events(CVisual::kEventEnter).size(), 62u);

    // Of 5, 3, 66, 1, 69, 70, 4 the entries 66 and 69 are passed over. 70 is no valid index among
    // 70 elements and stops the reading, so the 4 behind it must not appear.
    ASSERT_EQ(screen.GetFocusCount(), 3u);
    EXPECT_EQ(screen.GetFocusAt(0), screen.GetElementAt(5));
    EXPECT_EQ(screen.GetFocusAt(1), screen.GetElementAt(3));
    EXPECT_EQ(screen.GetFocusAt(2), screen.GetElementAt(1));

    // The focus walks the chain only, is gone past its end, then starts again.
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(5));
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_FALSE(screen.MoveFocus(1));
    EXPECT_TRUE(screen.MoveFocus(1));
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(5));
    // Stepping back from the first entry loses the focus as well; the next step back enters at the
    // far end, element 1.
    EXPECT_FALSE(screen.MoveFocus(-1));
    EXPECT_TRUE(screen.MoveFocus(-1));
    EXPECT_EQ(screen.GetFocusedRef(), screen.GetElementAt(1));
    EXPECT_FALSE(screen.MoveFocus(0));
}

TEST_F(DisplayTest, UnloadFreesTheCachedObjects)
{
    Builder builder;
    builder.AddScreen(1, {TestElement(0, 0, 3, 3), TestElement(4, 0, 7, 3)});
    builder.AddScreen(2, {TestElement(0, 8, 3, 11)});
    Start(builder);
    Pass();
    EXPECT_EQ(GetWidgetCache().Count(), 2u);
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Pass();
    // Both objects of screen 1 are gone after the switch, and the one cached object left belongs
    // to screen 2.
    EXPECT_EQ(CTestWidget::GetLog().destroyed, 2);
    EXPECT_EQ(GetWidgetCache().Count(), 1u);
    EXPECT_EQ(LitCount({0, 0, 7, 3}), 0);
    EXPECT_EQ(LitCount({0, 8, 3, 11}), 16);
}

TEST_F(DisplayTest, DamagedScreenRecordsAreRefused)
{
    Builder builder;
    builder.AddScreen(1, {TestElement(0, 0, 3, 3)});
    CByteArray image = builder.Build();
    // Element count 0xFFFF: the tables would run past the image.
    const uint32_t screens = LoadU32(image.data() + testimage::kDirectory + 4 * CProjectImage::kScreens);
    // The section opens with a 4-byte screen count, so the offset of the first record is read 4
    // bytes in.
    const uint32_t record = LoadU32(image.data() + screens + 4);
    // The element count follows 8 head bytes and five 16-bit fields: 8 + 10 = 18.
    image[record + 18] = 0xFF;
    image[record + 19] = 0xFF;
    folder.WriteFile("bad.bin", testimage::Bytes(image));
    GetProjectImage().SetPath((folder.Path() / "bad.bin").string());
    // The image itself still loads; the bad count is only met when the screen is loaded.
    ASSERT_TRUE(GetProjectImage().Load());
    StartPortThreads();
    GetDisplayManager().Start();
    Pass();
    Pass();
    EXPECT_EQ(GetActiveScreen().GetElementCount(), 0u);
    // The request for the refused screen is used up, not tried again on each pass.
    EXPECT_TRUE(GetDisplayManager().GetRequests().empty());
}
