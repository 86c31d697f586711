/*
 * Checks how the sampling sources of trend graphs are gathered into their own image section and
 * how each graph refers to its source by index. Graphs with the same register, interval and point
 * count share one source, and a newly found source goes to the front of the list. Section gives
 * the compiled trend section, while CompiledIndexes reads the indexes back from the screens
 * section; the two have to agree. Both work on the fixture's project, which SetUp makes the
 * current one because a graph looks up its index there.
 */
#include "TrendSection.h"

#include "BlockElement.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "ImageWalker.h"
#include "KQ820Project.h"
#include "ScreenSection.h"
#include "TrendBufferSet.h"
#include "TrendGE.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The register parameter of LW n (n < 256): 3 words, no flags, panel port,
// station 0, register 255, word register in words, one register.
Bytes LwRegPrm(uint8_t address)
{
    return {0x03, 0x00, 0xFF, 0x00, 0xFF, 0x22, 0x01, 0x00, address, 0x00, 0x00, 0x00};
}

// A sampling record by hand: 0, the register parameter, interval, samples.
Bytes SourceRecord(uint8_t lwAddress, uint8_t interval, uint8_t samples)
{
    // The record is 4 + 12 + 8 = 24 bytes long, which is the distance between neighbouring record
    // offsets in the tests. Interval and samples are given as single bytes, so this helper covers
    // values below 256.
    Bytes record = {0x00, 0x00, 0x00, 0x00};
    const Bytes regPrm = LwRegPrm(lwAddress);
    record.insert(record.end(), regPrm.begin(), regPrm.end());
    record.insert(record.end(), {interval, 0x00, 0x00, 0x00, samples, 0x00, 0x00, 0x00});
    return record;
}

// Little-endian, lowest byte first, like the counts and offsets in the image.
Bytes Le32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TrendSection : public testing::Test {
protected:
    void SetUp() override
    {
        GetEditorState().g_nDisplayWidth = 192;
        GetEditorState().g_nDisplayHeight = 64;
        GetEditorState().g_pCurrentProject = &m_Project;
    }

    CEditorContext m_Context;

    CHMIFrame* AddScreen(uint16_t number)
    {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        CHMIFrame* raw = screen.get();
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        // The project owns the screen from here on, so the raw pointer is valid as long as the
        // screen stays in it.
        EXPECT_TRUE(m_Project.AddFrame(std::move(screen)));
        return raw;
    }

    // A new graph's address already names LW, so setting the number is enough. The default
    // interval of 10 and 20 points match the SourceRecord(n, 10, 20) expected in most tests.
    static CTrendGE* AddTrend(CHMIFrame* screen, int lwAddress, int interval = 10, int points = 20)
    {
        auto trend = std::make_unique<CTrendGE>();
        trend->SetRect({0, 0, 32, 32});
        trend->m_Addr.m_nAddress = lwAddress;
        trend->m_SampleInterval = interval;
        trend->m_PointCount = points;
        CTrendGE* raw = trend.get();
        EXPECT_TRUE(screen->AddElement(std::move(trend)));
        return raw;
    }

    // The section compiled after `lead` bytes already in the image.
    Bytes Section(size_t lead = 0)
    {
        Bytes image(lead, 0xEE);
        CompileTrendSection(m_Project, image);
        // The filler is cut off, but the offsets in the result still count from the start of the
        // full image.
        return Bytes(image.begin() + static_cast<std::ptrdiff_t>(lead), image.end());
    }

    // The source index each trend graph compiles, screen by screen in
    // ascending number, elements in list order, read back from the screens
    // section.
    std::vector<int> CompiledIndexes()
    {
        CByteArray image;
        CompileScreenSection(m_Project, image);
        const ImageWalker walk(image);
        std::vector<int> indexes;
        const uint32_t screens = walk.U32(0);
        for (uint32_t s = 0; s < screens; ++s) {
            const size_t record = walk.U32(4 + 4 * s);
            const uint16_t elements = walk.U16(record + 18);
            for (uint16_t e = 0; e < elements; ++e) {
                const size_t blockOffset = walk.U32(record + 20 + 4 * e);
                // The kinds follow the whole table of block offsets, so their position depends on
                // the element count: with two elements they start at 20 + 8 = 28 in the record.
                const uint16_t kind = walk.U16(record + 20 + 4 * elements + 2 * e);
                if (kind != kKindTrend)
                    continue;
                const WalkedBlock block = walk.Block(blockOffset);
                EXPECT_EQ(block.bindingCount, 0);
                EXPECT_EQ(walk.U32(block.payloadOffset), 4u); // the source record
                // The index is the 16-bit value right after the record number in the payload.
                indexes.push_back(walk.U16(block.payloadOffset + 4));
            }
        }
        return indexes;
    }

    CKQ820Project m_Project;
};

TEST_F(TrendSection, WithoutTrendGraphsTheSectionIsTheCountAlone)
{
    EXPECT_EQ(Section(), Le32(0));
    AddScreen(1);
    AddScreen(2);
    EXPECT_EQ(Section(), Le32(0));
    EXPECT_EQ(m_Project.m_TrendBuffers.GetCount(), 0u);
}

TEST_F(TrendSection, TheSameSourceOnTwoScreensIsSampledOnce)
{
    CTrendGE* first = AddTrend(AddScreen(1), 5);
    CTrendGE* second = AddTrend(AddScreen(2), 5);
    // The first record follows the count and the one offset: 52 + 8.
    EXPECT_EQ(Section(52), Concat({Le32(1), Le32(60), SourceRecord(5, 10, 20)}));
    EXPECT_EQ(CompiledIndexes(), (std::vector<int>{0, 0}));
    EXPECT_EQ(m_Project.m_TrendBuffers.FindIndex(m_Project, first->m_Addr, 10, 20), 0u);
    EXPECT_EQ(m_Project.m_TrendBuffers.FindIndex(m_Project, second->m_Addr, 10, 20), 0u);
}

// LW 5 is found first and LW 6 is then put before it, so the graph on screen 1 has index 1. Two
// offsets move the first record to 52 + 12 = 64, and the second follows 24 bytes later at 88.
TEST_F(TrendSection, TheSourceAddedLastComesFirst)
{
    CTrendGE* t1 = AddTrend(AddScreen(1), 5);
    CTrendGE* t2 = AddTrend(AddScreen(2), 6);
    EXPECT_EQ(Section(52), Concat({Le32(2), Le32(64), Le32(88), SourceRecord(6, 10, 20), SourceRecord(5, 10, 20)}));
    EXPECT_EQ(m_Project.m_TrendBuffers.FindIndex(m_Project, t1->m_Addr, 10, 20), 1u);
    EXPECT_EQ(m_Project.m_TrendBuffers.FindIndex(m_Project, t2->m_Addr, 10, 20), 0u);
    EXPECT_EQ(CompiledIndexes(), (std::vector<int>{1, 0}));
}

TEST_F(TrendSection, EveryFieldOfTheSourceTells)
{
    struct Case {
        const char* label;
        int address, interval, points;
        size_t sources;
    };
    // The first graph is always LW 5 every 10 ticks over 20 points.
    const Case cases[] = {
        {"the same", 5, 10, 20, 1},
        {"another interval", 5, 11, 20, 2},
        {"another point count", 5, 10, 21, 2},
        {"another register", 300, 10, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh project for each case, so that sources from earlier cases cannot add to the
        // count.
        CKQ820Project project;
        GetEditorState().g_pCurrentProject = &project;
        auto owned = std::make_unique<CHMIFrame>();
        CHMIFrame* screen = owned.get();
        ASSERT_TRUE(project.AddFrame(std::move(owned)));
        AddTrend(screen, 5);
        AddTrend(screen, c.address, c.interval, c.points);
        project.m_TrendBuffers.Rebuild(project);
        EXPECT_EQ(project.m_TrendBuffers.GetCount(), c.sources);
        // The local project ends with this pass of the loop, so the shared pointer has to leave it
        // first.
        GetEditorState().g_pCurrentProject = &m_Project;
    }
}

TEST_F(TrendSection, ChangingOnePointCountGivesItANewEntry)
{
    AddTrend(AddScreen(1), 5);
    CTrendGE* second = AddTrend(AddScreen(2), 5);
    EXPECT_EQ(CompiledIndexes(), (std::vector<int>{0, 0}));
    second->m_PointCount = 30;
    // Section has not been called since the change: compiling the screens must itself bring the
    // source list up to date. The 30-point source is found last and takes index 0, which moves the
    // 20-point one to 1.
    EXPECT_EQ(CompiledIndexes(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Section(52), Concat({Le32(2), Le32(64), Le32(88), SourceRecord(5, 10, 30), SourceRecord(5, 10, 20)}));
}

TEST_F(TrendSection, ASourceSeenAgainKeepsItsFirstPlace)
{
    // A on screen 1, B on screen 1, A again on screen 2: A was first seen
    // first, so B leads.
    CHMIFrame* one = AddScreen(1);
    AddTrend(one, 5);
    AddTrend(one, 6);
    AddTrend(AddScreen(2), 5);
    EXPECT_EQ(Section(), Concat({Le32(2), Le32(12), Le32(36), SourceRecord(6, 10, 20), SourceRecord(5, 10, 20)}));
    EXPECT_EQ(CompiledIndexes(), (std::vector<int>{1, 0, 1}));
}

TEST_F(TrendSection, ScreensAreWalkedInListOrder)
{
    // The list keeps screens ascending whatever order they were added in.
    AddTrend(AddScreen(9), 5);
    AddTrend(AddScreen(3), 6);
    EXPECT_EQ(Section(), Concat({Le32(2), Le32(12), Le32(36), SourceRecord(5, 10, 20), SourceRecord(6, 10, 20)}));
}

// One source remains, with its record at 8 after the count and one offset. CompiledIndexes would
// not do here, as it picks elements by kind and would also read the block that only claims to be a
// trend.
TEST_F(TrendSection, OnlyTrendGraphsContribute)
{
    CHMIFrame* screen = AddScreen(1);
    EXPECT_TRUE(screen->AddElement(MakeBlockElement(kKindLed)));
    // An element that only claims the trend kind has no source to give.
    EXPECT_TRUE(screen->AddElement(MakeBlockElement(kKindTrend)));
    AddTrend(screen, 5);
    EXPECT_EQ(Section(), Concat({Le32(1), Le32(8), SourceRecord(5, 10, 20)}));
}

// The key has the same 24-byte layout as a sampling record. Odd values show that interval and
// samples keep their full 32 bits: -1 becomes four FF bytes and 0x10002 becomes 02 00 01 00.
TEST_F(TrendSection, SourceKeyBytes)
{
    CAddr address;
    address.Init(kAddrWord, true);
    address.m_nAddress = 0x123;
    address.m_strRegName = u"RW";
    const TrendSourceKey key = MakeTrendSourceKey(address, -1, 0x10002);
    const Bytes expected = {
        0x00, 0x00, 0x00, 0x00,                                                 //
        0x03, 0x00, 0xFF, 0x00, 0xFE, 0x22, 0x01, 0x00, 0x23, 0x01, 0x00, 0x00, // RW 0x123
        0xFF, 0xFF, 0xFF, 0xFF,                                                 // interval
        0x02, 0x00, 0x01, 0x00,                                                 // samples
    };
    EXPECT_EQ(Bytes(key.begin(), key.end()), expected);
}

// The project still holds two sources, but without a current project the graph has nowhere to look
// itself up. It must compile all the same, with 0 in the index at bytes 16 and 17.
TEST_F(TrendSection, WithoutAnOpenProjectTheIndexIsZero)
{
    AddTrend(AddScreen(1), 5);
    AddTrend(AddScreen(2), 6);
    GetEditorState().g_pCurrentProject = nullptr;
    CTrendGE lone;
    lone.m_Addr.m_nAddress = 5;
    CByteArray block;
    lone.CompileForDspPrm(block);
    ASSERT_EQ(block.size(), 40u);
    EXPECT_EQ(block[16], 0);
    EXPECT_EQ(block[17], 0);
}

// The source list stays in the project between compilations, so each one has to rebuild it rather
// than add to it or reverse its order.
TEST_F(TrendSection, CompilingTwiceGivesTheSameBytes)
{
    AddTrend(AddScreen(1), 5);
    AddTrend(AddScreen(2), 6);
    const Bytes first = Section(8);
    EXPECT_EQ(Section(8), first);
    EXPECT_EQ(CompiledIndexes(), CompiledIndexes());
}

} // namespace
