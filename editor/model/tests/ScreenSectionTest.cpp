/*
 * Checks byte for byte how screens are compiled into the image: first a single screen record, then
 * the section that holds a count, a table of record offsets and the records. A record has a
 * 20-byte fixed part with the element count at its end, then block offsets, element kinds, the
 * focus chain and the element blocks. Offsets count from the start of the image, not of the
 * record, so several tests put filler bytes in front to tell the two apart. The display size in
 * the shared editor state feeds the rectangle and has to be set before compiling.
 */
#include "ScreenSection.h"

#include "BlockElement.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "ImageWalker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Starts each test at 192x64, which gives a right edge of 0xBF and a bottom edge of 0x3F. Tests
// that expect other edges call SetDisplaySize before they compile.
class ScreenCompileTest : public ::testing::Test {
protected:
    void SetUp() override { SetDisplaySize(192, 64); }

    CEditorContext m_Context;

    static void SetDisplaySize(int width, int height)
    {
        GetEditorState().g_nDisplayWidth = width;
        GetEditorState().g_nDisplayHeight = height;
    }
};

// Links the screen to its neighbours by number: screen 5 gets previous 4 and next 6. The casts
// wrap at 16 bits, so number 0 would get 0xFFFF as its previous screen.
std::unique_ptr<CHMIFrame> MakeScreen(uint16_t number)
{
    auto screen = std::make_unique<CHMIFrame>();
    screen->SetNumber(number);
    screen->SetPrev(static_cast<uint16_t>(number - 1));
    screen->SetNext(static_cast<uint16_t>(number + 1));
    return screen;
}

// The fixed part takes 20 bytes and the end mark of the focus chain 2. With no elements there are
// no tables and no padding, so the record may end off a 4-byte boundary.
TEST_F(ScreenCompileTest, AnEmptyScreenIsTwentyTwoBytes)
{
    SetDisplaySize(128, 64);
    CHMIFrame screen;
    screen.SetNumber(7);
    screen.SetPrev(6);
    screen.SetNext(0x1234);
    CByteArray image = {0xAA};
    screen.CompileForDspPrm(image);
    const Bytes expected = {
        0xAA,                   // what was there: the record is not aligned
        0x04, 0x00, 0x00, 0x00, // header length in 4-byte units
        0x00, 0x00, 0x7F, 0x3F, // rectangle 0,0,127,63
        0x07, 0x00, 0x00, 0x00, // number, reserved
        0x06, 0x00, 0x34, 0x12, // previous, next
        0x00, 0x00, 0x00, 0x00, // 0, no elements
        0xFF, 0xFF,             // empty focus chain
    };
    EXPECT_EQ(image, expected);
}

// The edges are size minus one, cut to a byte: 320 - 1 = 319 = 0x13F is stored as 0x3F, and 0 - 1
// = -1 as 0xFF.
TEST_F(ScreenCompileTest, TheRectangleTakesTheLowBytesOfTheDisplaySize)
{
    const struct {
        int width, height;
        uint8_t right, bottom;
    } cases[] = {
        {192, 64, 0xBF, 0x3F},
        {128, 64, 0x7F, 0x3F},
        {256, 128, 0xFF, 0x7F},
        {320, 240, 0x3F, 0xEF}, // wider than a byte: the low byte only
        {0, 0, 0xFF, 0xFF},     // no model loaded
    };
    for (const auto& c : cases) {
        SetDisplaySize(c.width, c.height);
        CHMIFrame screen;
        CByteArray image;
        screen.CompileForDspPrm(image);
        ASSERT_EQ(image.size(), 22u);
        EXPECT_EQ((Bytes{image[4], image[5], image[6], image[7]}), (Bytes{0, 0, c.right, c.bottom}))
            << c.width << "x" << c.height;
    }
}

// The record starts at 2, yet the first block sits at 48: alignment goes by the position in the
// image. Blocks of 5 and 3 bytes are padded to 8 and 4, while the last one gets no padding. The
// static text has no focus order and is missing from the chain.
TEST_F(ScreenCompileTest, ElementBlocksAreAlignedAndTheFocusChainOrdered)
{
    CHMIFrame screen;
    screen.SetNumber(3);
    screen.SetPrev(2);
    screen.SetNext(4);
    screen.AddElement(MakeBlockElement(kKindLed, {0x11, 0x12, 0x13, 0x14, 0x15}, 5));
    screen.AddElement(MakeBlockElement(kKindStaticText, {0x21, 0x22, 0x23}));
    screen.AddElement(MakeBlockElement(kKindTrend, {0x31}, 2));
    CByteArray image = {0xAA, 0xBB};
    screen.CompileForDspPrm(image);
    const Bytes expected = {
        0xAA, 0xBB,
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBF, 0x3F,  //  2: header, rectangle 0,0,191,63
        0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04, 0x00,  // 10: number, 0, previous, next
        0x00, 0x00, 0x03, 0x00,                          // 18: 0, three elements
        0x30, 0x00, 0x00, 0x00,                          // 22: block offsets 48,
        0x38, 0x00, 0x00, 0x00,                          //     56,
        0x3C, 0x00, 0x00, 0x00,                          //     60
        0x00, 0x00, 0x02, 0x00, 0x06, 0x00,              // 34: kinds lamp, static text, trend
        0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF,              // 40: focus chain: order 2, order 5, end
        0x00, 0x00,                                      // 46: padding
        0x11, 0x12, 0x13, 0x14, 0x15, 0x00, 0x00, 0x00,  // 48: first block, padding
        0x21, 0x22, 0x23, 0x00,                          // 56: second block, padding
        0x31,                                            // 60: third block
    };
    EXPECT_EQ(image, expected);
}

// The focus chain of a screen whose elements have these focus orders.
std::vector<uint16_t> FocusChain(const std::vector<int>& orders)
{
    CHMIFrame screen;
    for (int order : orders)
        screen.AddElement(MakeBlockElement(kKindRegister, {}, order));
    CByteArray image;
    screen.CompileForDspPrm(image);
    // The image was empty before compiling, so the record starts at 0 and its element count is at
    // 18.
    const ImageWalker walk(image);
    const size_t count = walk.U16(18);
    std::vector<uint16_t> chain;
    // The chain follows 4 bytes of offset and 2 of kind per element: with three elements it starts
    // at 20 + 18 = 38. The loop has no other end than the 0xFFFF mark, which the compiler must
    // therefore write even for an empty chain.
    for (size_t at = 20 + 6 * count;; at += 2) {
        const uint16_t index = walk.U16(at);
        if (index == 0xFFFF) {
            // Empty blocks: only the padding before the first one follows.
            const size_t end = at + 2;
            EXPECT_EQ(image.size(), count == 0 ? end : (end + 3) / 4 * 4);
            break;
        }
        chain.push_back(index);
    }
    return chain;
}

// The chain holds list indexes sorted by focus order, not the orders themselves. For {5, 2, none}
// element 1 comes before element 0 and element 2 is left out. Order 0 is a real order, and so is
// 0xFFFE, which sorts last.
TEST_F(ScreenCompileTest, FocusChainCases)
{
    constexpr int none = kNoFocusOrder;
    const struct {
        std::vector<int> orders;
        std::vector<uint16_t> chain;
    } cases[] = {
        {{5, 2, none}, {1, 0}},
        {{3, 3, 1}, {2, 0, 1}},          // equal orders in list order
        {{none, 7, none, 7, 0}, {4, 1, 3}},
        {{none, none}, {}},
        {{0xFFFE, 0}, {1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FocusChain(c.orders), c.chain);
}

// --- The section ------------------------------------------------------------

TEST_F(ScreenCompileTest, SectionOfAnEmptyProjectIsTheCountAlone)
{
    CKQ820Project project;
    CByteArray image = {1, 2, 3, 4};
    CompileScreenSection(project, image);
    EXPECT_EQ(image, (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
}

// The count at 8 and three offsets end at 24, where the first record starts. An empty record takes
// 22 bytes, so the next is at 46. Its 2-byte block ends at 78, and the third record starts there
// without padding: blocks are aligned, records are not.
TEST_F(ScreenCompileTest, SectionRecordsFollowEachOtherInAscendingNumber)
{
    SetDisplaySize(128, 64);
    CKQ820Project project;
    ASSERT_TRUE(project.AddFrame(MakeScreen(5)));
    auto three = MakeScreen(3);
    three->AddElement(MakeBlockElement(kKindBar, {0xC1, 0xC2}, 0));
    ASSERT_TRUE(project.AddFrame(std::move(three)));
    ASSERT_TRUE(project.AddFrame(MakeScreen(1)));

    CByteArray image(8, 0xEE);
    CompileScreenSection(project, image);
    const Bytes expected = {
        0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
        0x03, 0x00, 0x00, 0x00,                          //  8: three screens
        0x18, 0x00, 0x00, 0x00,                          // 12: records at 24,
        0x2E, 0x00, 0x00, 0x00,                          //     46,
        0x4E, 0x00, 0x00, 0x00,                          //     78
        // 24: screen 1, empty
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x3F,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
        0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
        // 46: screen 3, right after, with one element
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x3F,
        0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x04, 0x00,
        0x00, 0x00, 0x01, 0x00,
        0x4C, 0x00, 0x00, 0x00,                          // 66: block at 76
        0x05, 0x00,                                      // 70: bar graph
        0x00, 0x00, 0xFF, 0xFF,                          // 72: focus chain
        0xC1, 0xC2,                                      // 76: the block
        // 78: screen 5, right after the block
        0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x3F,
        0x05, 0x00, 0x00, 0x00, 0x04, 0x00, 0x06, 0x00,
        0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF,
    };
    EXPECT_EQ(image, expected);
}

TEST_F(ScreenCompileTest, SectionOrdersAnUnsortedListWithoutChangingIt)
{
    CKQ820Project project;
    // Pushed straight into the list instead of through AddFrame, which would have put the screens
    // in ascending order.
    project.m_Frames.push_back(MakeScreen(9));
    project.m_Frames.push_back(MakeScreen(2));
    CByteArray image;
    CompileScreenSection(project, image);
    const ImageWalker walk(image);
    ASSERT_EQ(walk.U32(0), 2u);
    EXPECT_EQ(walk.U32(4), 12u);
    EXPECT_EQ(walk.U32(8), 34u);
    // A screen's number lies 8 bytes into its record. The records start at 12, after the count and
    // two offsets, and at 12 + 22 = 34.
    EXPECT_EQ(walk.U16(12 + 8), 2);
    EXPECT_EQ(walk.U16(34 + 8), 9);
    // The order applies to the output alone: screen 9 is still first in the project.
    EXPECT_EQ(project.m_Frames[0]->GetNumber(), 9);
}

} // namespace
