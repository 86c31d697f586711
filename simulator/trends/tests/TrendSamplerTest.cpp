// Trend sampling: rings per source, newest first, panel registers read at
// once, PLC registers through one-shot reads, and untrusted sections.
#include "TableTestImage.h"

#include "TrendSampler.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

// Joins the first two sample bytes low byte first. 0xDEAD stands for a sample that is not held, so
// the tests must not store that value themselves.
uint16_t SampleWord(uint32_t index, uint32_t n)
{
    uint8_t bytes[2] = {0xEE, 0xEE};
    if (!GetTrendSampler().GetSample(index, n, bytes, sizeof bytes))
        return 0xDEAD;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

class TrendTest : public TableTest {
protected:
    void StartTrends(const std::vector<Trend>& trends, uint32_t count = 0xFFFFFFFF)
    {
        builder = Screens();
        Tables tables;
        tables.trends = trends;
        tables.trendCount = count;
        StartTables(builder, tables);
    }

    screentest::Builder builder;
};

} // namespace

// Interval 10 makes the source due at ticks 10, 20 and so on to 200, which fills the 20 slots
// exactly; at tick 199 the last one is still missing.
TEST_F(TrendTest, APanelRingIsFullAfterIntervalTimesSamplesAndNewestFirst)
{
    StartTrends({{LW(7), 10, 20}});
    const CTrendBuffer* buffer = GetTrendSampler().GetBuffer(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetSampleSize(), 2u);
    for (int tick = 1; tick <= 200; ++tick) {
        SetLW(7, static_cast<uint16_t>(tick)); // the register holds the tick it is read at
        Step();
        if (tick == 199) {
            EXPECT_EQ(buffer->GetHeldCount(), 19u);
        }
    }
    EXPECT_EQ(buffer->GetSampleCount(), 20u);
    EXPECT_EQ(buffer->GetHeldCount(), 20u);
    // Sample n was read 10 * n ticks before the newest: n 0 holds 200 and n 19 holds 10.
    for (uint32_t n = 0; n < 20; ++n)
        EXPECT_EQ(SampleWord(0, n), 200 - 10 * n) << n;
    EXPECT_EQ(SampleWord(0, 20), 0xDEAD);

    // Ten ticks more: the oldest falls out, the count goes on.
    for (int tick = 201; tick <= 210; ++tick) {
        SetLW(7, static_cast<uint16_t>(tick));
        Step();
    }
    EXPECT_EQ(buffer->GetSampleCount(), 21u);
    EXPECT_EQ(buffer->GetHeldCount(), 20u);
    EXPECT_EQ(SampleWord(0, 0), 210);
    // The sample of tick 10 was overwritten, so the oldest one left is that of tick 20.
    EXPECT_EQ(SampleWord(0, 19), 20);
}

TEST_F(TrendTest, SourcesSampleAtTheirOwnIntervalsAndNothingBeforeTheFirst)
{
    StartTrends({{LW(1), 3, 5}, {LW(2), 0, 4}});
    // Nothing is held before the first pass, so the call returns false without touching the null
    // destination.
    EXPECT_FALSE(GetTrendSampler().GetSample(0, 0, nullptr, 0));
    EXPECT_EQ(SampleWord(0, 0), 0xDEAD);
    // Nine passes reach ticks 3, 6 and 9 for interval 3. With interval 0 the elapsed ticks are
    // never below the interval, so each pass is due.
    Step(9);
    EXPECT_EQ(GetTrendSampler().GetBuffer(0)->GetSampleCount(), 3u);
    EXPECT_EQ(GetTrendSampler().GetBuffer(1)->GetSampleCount(), 9u); // interval 0: every pass
    EXPECT_EQ(GetTrendSampler().GetBuffer(2), nullptr);
    EXPECT_EQ(SampleWord(2, 0), 0xDEAD);
}

TEST_F(TrendTest, AThreeWordRegisterStoresSixByteSamples)
{
    StartTrends({{LW(10, 3), 1, 4}});
    SetLW(10, 0x1111);
    SetLW(11, 0x2222);
    SetLW(12, 0x3333);
    Step();
    const CTrendBuffer* buffer = GetTrendSampler().GetBuffer(0);
    EXPECT_EQ(buffer->GetSampleSize(), 6u);
    // The buffer is two bytes longer than a sample; the 0xAA bytes show that GetSample copies only
    // the six it has.
    uint8_t sample[8] = {0, 0, 0, 0, 0, 0, 0xAA, 0xAA};
    ASSERT_TRUE(buffer->GetSample(0, sample, sizeof sample));
    EXPECT_EQ(std::vector<uint8_t>(sample, sample + 8),
              (std::vector<uint8_t>{0x11, 0x11, 0x22, 0x22, 0x33, 0x33, 0xAA, 0xAA}));
}

TEST_F(TrendTest, APlcSourceIsReadByOneShotReadsThroughThePortPump)
{
    StartTrends({{PlcWord(30), 10, 8}});
    CTrendBuffer* buffer = GetTrendSampler().GetBuffer(0);
    CCommPort& port = GetCommPort(0);
    // At tick 9 only 9 ticks have passed since the initial stamp of 0, so no read has been queued
    // yet.
    Step(9);
    EXPECT_FALSE(port.IsOneShotPending(buffer->GetRequest()));
    PokePlc(30, 4321);
    // Tick 10: due, a one-shot read is queued; nothing stored yet.
    Step();
    EXPECT_TRUE(port.IsOneShotPending(buffer->GetRequest()));
    EXPECT_EQ(buffer->GetSampleCount(), 0u);
    // Tick 11: the pump answered it, the pass stores it.
    Step();
    EXPECT_EQ(buffer->GetSampleCount(), 1u);
    EXPECT_EQ(SampleWord(0, 0), 4321);
    EXPECT_FALSE(port.IsOneShotPending(buffer->GetRequest()));

    PokePlc(30, 99);
    // Ticks 12 to 21: the next read is queued at tick 20, ten after the last stamp, and its answer
    // is stored at tick 21.
    Step(10);
    EXPECT_EQ(buffer->GetSampleCount(), 2u);
    EXPECT_EQ(SampleWord(0, 0), 99);
    EXPECT_EQ(SampleWord(0, 1), 4321);
}

TEST_F(TrendTest, APlcSourceWhosePortDoesNotAnswerStoresNothing)
{
    // Port 0 times out on every exchange; port 1 has no record and never runs.
    StartTrends({{PlcWord(30), 2, 8}, {PlcWord(30, 1, 0, 1), 2, 8}});
    SetLW(CPanelMemory::kWordControl, 1u << 2);
    // Interval 2 comes due many times in 40 passes, so the zero counts below come from the missing
    // answers and not from a lack of attempts.
    Step(40);
    EXPECT_EQ(GetTrendSampler().GetBuffer(0)->GetSampleCount(), 0u);
    EXPECT_EQ(GetTrendSampler().GetBuffer(1)->GetSampleCount(), 0u);
    EXPECT_EQ(SampleWord(0, 0), 0xDEAD);
}

// Load drops a section whose count or offset table does not fit, while a buffer cuts an oversized
// ring or sample to its limits and goes on sampling.
TEST_F(TrendTest, SectionsFromOutsideAreBounded)
{
    struct Case {
        const char* what;
        std::vector<Trend> trends;
        uint32_t count;
        uint32_t buffers;
        uint32_t kept;
        uint32_t sampleSize;
    };
    // 256 is one above kMaxSources. 100 offsets need 400 bytes after the count. The 200-word
    // register has 400 bytes, of which a sample keeps 64.
    const std::vector<Case> cases = {
        {"256 sources are refused", {{LW(1), 1, 4}}, 256, 0, 0, 0},
        {"offsets past the image", {}, 100, 0, 0, 0},
        {"a huge ring is capped", {{LW(1), 1, 0xFFFFFFFF}}, 1, 1, CTrendBuffer::kMaxSamplesKept, 2},
        {"a wide sample keeps 64 bytes", {{LW(0, 200), 1, 4}}, 1, 1, 4, CTrendBuffer::kMaxSampleSize},
        {"no samples kept", {{LW(1), 1, 0}}, 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        // Each case loads into its own runtime, so no buffers or ticks carry over from the case
        // before.
        CRuntime fresh;
        Prepare();
        StartTrends(c.trends, c.count);
        EXPECT_EQ(GetTrendSampler().GetCount(), c.buffers) << c.what;
        Step(3);
        // The refused sections have no buffer 0, so for them only the count is checked.
        if (const CTrendBuffer* buffer = GetTrendSampler().GetBuffer(0)) {
            EXPECT_EQ(buffer->GetSamplesKept(), c.kept) << c.what;
            EXPECT_EQ(buffer->GetSampleSize(), c.sampleSize) << c.what;
            // Interval 1 takes a sample on each of the three passes. With no samples kept, Store
            // returns early and the held count stays 0.
            EXPECT_EQ(buffer->GetHeldCount(), std::min(3u, c.kept)) << c.what;
        }
    }
}
