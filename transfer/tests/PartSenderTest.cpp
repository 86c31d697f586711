// Splitting a part into blocks and sending it to the simulated panel, which
// checks the blocks and the sum on its own.
#include "Clock.h"
#include "FakeLink.h"
#include "FakePanel.h"
#include "PartSender.h"
#include "TransferProtocol.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Starts 3, 10, 17 and repeats only after 256 bytes. Blocks 56 bytes apart differ, so a swapped or
// repeated block changes the stored part.
Bytes Pattern(size_t length)
{
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

// The start value is a uint32_t, so the part sum is added up in 32 bits, unlike the one-byte sum
// of a frame.
uint32_t Sum(const Bytes& bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), uint32_t{0});
}

TEST(BlockSplitTest, CountsAndSizes)
{
    // A block frame spends 8 bytes on sync, length, code, index and sum, so a 64-byte packet
    // leaves 56 for data. Packets of 8 bytes or fewer give 0 instead of wrapping below zero.
    EXPECT_EQ(BlockDataSize(64), 56u);
    EXPECT_EQ(BlockDataSize(9), 1u);
    EXPECT_EQ(BlockDataSize(8), 0u);
    EXPECT_EQ(BlockDataSize(0), 0u);

    struct Case {
        uint32_t length;
        uint32_t count;
        size_t last;
    };
    // The last row guards the rounding up: adding 55 to 0xFFFFFFFF in 32 bits would wrap and give
    // 0 blocks. The right answer is 76695844 full blocks and one of 31 bytes.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {56, 1, 56}, {57, 2, 1}, {112, 2, 56}, {113, 3, 1},
                          {0xFFFFFFFFu, 76695845u, 0xFFFFFFFFu - 76695844u * 56u}};
    for (const Case& c : cases) {
        EXPECT_EQ(BlockCount(c.length, 56), c.count) << c.length;
        if (c.count != 0) {
            EXPECT_EQ(BlockLength(c.length, 56, c.count - 1), c.last) << c.length;
            // An index just past the last block has length 0, also when the part fills its blocks
            // exactly.
            EXPECT_EQ(BlockLength(c.length, 56, c.count), 0u) << c.length;
        }
    }
}

// Every test starts with an open link and the panel in download mode, since the panel refuses a
// part outside it. The checks in the constructor are EXPECT because ASSERT contains a return and
// can't be used there.
class PartSenderTest : public ::testing::Test {
protected:
    PartSenderTest() : protocol(clock, FakeLinkFactory(panel, clock))
    {
        CLinkParams params;
        params.m_nLinkType = kLinkTypeUsb;
        EXPECT_TRUE(protocol.Open(params));
        EXPECT_TRUE(protocol.EnterDownloadMode());
    }

    // Describes the part truthfully, with length and sum taken from the bytes. Tests that need a
    // false description build their own and call SendPart directly.
    SendPartResult Send(const Bytes& bytes, PartType type = PartType::UserData, IPartProgress* progress = nullptr)
    {
        CMemoryPartSource source(bytes.data(), bytes.size());
        PartDescription part;
        part.type = type;
        part.version = 0x0203;
        part.length = static_cast<uint32_t>(bytes.size());
        part.sum = Sum(bytes);
        return SendPart(protocol, part, source, progress);
    }

    // The block frames the panel received, in order.
    std::vector<Bytes> BlockFrames() const
    {
        std::vector<Bytes> blocks;
        // Covers the whole life of the fixture, so a test that sends several parts has to skip the
        // blocks of earlier ones. The size check keeps the read of the code at byte 4 in range.
        for (const Bytes& request : panel.Requests())
            if (request.size() > 4 && request[4] == 17)
                blocks.push_back(request);
        return blocks;
    }

    // The order matters: protocol is built from clock and a link factory over panel, so both have
    // to come before it and outlive it.
    ManualClock clock;
    FakePanel panel;
    CTransferProtocol protocol;
};

TEST_F(PartSenderTest, SplitTableAgainstThePanel)
{
    struct Case {
        size_t length;
        std::vector<size_t> frameLengths;
    };
    // Frame lengths are data plus 8: 57 bytes go out as 56 + 1, in frames of 64 and 9. An empty
    // part sends no block but is still begun, ended and stored.
    const Case cases[] = {{0, {}}, {56, {64}}, {57, {64, 9}}, {113, {64, 64, 9}}};
    for (const Case& c : cases) {
        const size_t before = BlockFrames().size();
        const Bytes bytes = Pattern(c.length);
        ASSERT_EQ(Send(bytes), SendPartResult::Ok) << c.length << ": " << panel.LastRejection();
        const std::vector<Bytes> all = BlockFrames();
        // Keeps only the frames of this round, as the panel's record still holds those of the
        // earlier rows.
        const std::vector<Bytes> frames(all.begin() + static_cast<long>(before), all.end());
        ASSERT_EQ(frames.size(), c.frameLengths.size()) << c.length;
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].size(), c.frameLengths[i]) << c.length;
            // Indexes start at 0 in every part.
            EXPECT_EQ(frames[i][5] | (frames[i][6] << 8), static_cast<int>(i)) << c.length;
        }
        ASSERT_FALSE(panel.StoredParts().empty());
        EXPECT_EQ(panel.StoredParts().back().bytes, bytes) << c.length;
        EXPECT_EQ(panel.StoredParts().back().version, 0x0203);
    }
    // All four parts went through in one download session, so a finished part leaves the panel
    // ready for the next.
    EXPECT_EQ(panel.Rejections(), 0);
}

TEST_F(PartSenderTest, WrongSumIsCaughtByThePanel)
{
    const Bytes bytes = Pattern(100);
    CMemoryPartSource source(bytes.data(), bytes.size());
    PartDescription part;
    part.length = 100;
    // Every block is correct and accepted, so the false sum shows only when the part ends, and the
    // panel then stores nothing.
    part.sum = Sum(bytes) + 1;
    EXPECT_EQ(SendPart(protocol, part, source), SendPartResult::EndFailed);
    EXPECT_TRUE(panel.StoredParts().empty());
    EXPECT_EQ(panel.LastRejection(), "part sum differs");
}

TEST_F(PartSenderTest, SourceEndingEarlyStopsBeforeTheEnd)
{
    const Bytes bytes = Pattern(60);
    CMemoryPartSource source(bytes.data(), bytes.size());
    PartDescription part;
    part.length = 120;
    part.sum = Sum(bytes);
    // 120 bytes need three blocks, but the source holds 60: block 0 takes 56, and the 4 left can't
    // fill block 1. Neither a short block nor the end command is sent, so the panel can't take the
    // part for complete.
    EXPECT_EQ(SendPart(protocol, part, source), SendPartResult::SourceEnded);
    const std::vector<uint8_t> codes = panel.RequestCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 17), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 18), 0);
}

TEST_F(PartSenderTest, EachFailingStepHasItsResult)
{
    const Bytes bytes = Pattern(150);
    // Commands 16, 17 and 18 begin a part, carry a block and end the part. A refusal, a missing
    // reply and a damaged reply each have to surface as the result of the step they hit.
    panel.InjectFault(16, FakePanel::Fault::Status0);
    EXPECT_EQ(Send(bytes), SendPartResult::BeginFailed);
    panel.InjectFault(17, FakePanel::Fault::NoReply, 2);
    EXPECT_EQ(Send(bytes), SendPartResult::BlockFailed);
    // The failed block left a part unfinished, so download mode is entered again first. The last
    // Send has to get through the begin and its three blocks, 56 + 56 + 38, to reach the fault on
    // the end command.
    EXPECT_TRUE(protocol.EnterDownloadMode());
    panel.InjectFault(18, FakePanel::Fault::BadChecksum);
    EXPECT_EQ(Send(bytes), SendPartResult::EndFailed);
}

TEST_F(PartSenderTest, PartNeedingMoreThan65535BlocksIsRefusedBeforeSending)
{
    const size_t before = panel.Requests().size();
    const Bytes none;
    CMemoryPartSource source(none.data(), 0);
    PartDescription part;
    // This length needs 65536 blocks, one more than the two-byte block count in the begin frame
    // can hold.
    part.length = 65535u * 56u + 1u;
    // The empty source shows that the length alone decides: the result is TooLarge and not
    // SourceEnded, and no request reaches the panel.
    EXPECT_EQ(SendPart(protocol, part, source), SendPartResult::TooLarge);
    EXPECT_EQ(panel.Requests().size(), before);
}

// Records the calls as text in the order they arrive, so one comparison checks order, count and
// indexes together.
class RecordingProgress : public IPartProgress {
public:
    void OnBlocksStart(uint32_t count) override { events.push_back("start " + std::to_string(count)); }
    void OnBlockSent(uint32_t index) override { events.push_back("block " + std::to_string(index)); }
    // Counts the questions and says yes from the one after cancelAfter: with 2, the first two
    // answers are no and the third is yes. The default of 1000 is far above what the three-block
    // part here asks.
    bool IsCancelled() override { return ++asked > cancelAfter; }

    std::vector<std::string> events;
    int asked = 0;
    int cancelAfter = 1000;
};

TEST_F(PartSenderTest, ProgressSeesEveryBlockAndCanStopBetweenBlocks)
{
    RecordingProgress progress;
    EXPECT_EQ(Send(Pattern(113), PartType::UserData, &progress), SendPartResult::Ok);
    // The block count is announced once, before any block, and each block is reported under its
    // zero-based index.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"start 3", "block 0", "block 1", "block 2"}));

    RecordingProgress stopping;
    stopping.cancelAfter = 2; // before the part, before block 0, then stop
    EXPECT_EQ(Send(Pattern(113), PartType::UserData, &stopping), SendPartResult::Cancelled);
    // Block 0 is sent and reported before the third question stops the transfer, so cancelling
    // takes effect between blocks and block 1 is never reported.
    EXPECT_EQ(stopping.events, (std::vector<std::string>{"start 3", "block 0"}));
}

} // namespace
