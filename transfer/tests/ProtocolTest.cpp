// The request frames of every command, byte for byte, and which replies the
// protocol accepts, over a link that records what is sent and hands back
// scripted replies.
#include "Clock.h"
#include "TransferProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A link that passes every scripted reply on as the USB link would once it
// checked length and checksum; an empty script means no reply.
class ScriptedLink : public CLink {
public:
    // Lives in the test and not in the link, because the protocol owns the link and may destroy it
    // while the test still has to read the record.
    struct Log {
        std::vector<Bytes> sent;
        std::deque<Bytes> replies;
        std::vector<size_t> receiveSizes;
        // Sends and receives share this list in call order, so a command that gets as far as
        // reading adds two entries.
        std::vector<int> units;
        bool failSend = false;
        bool failOpen = false;
        int opens = 0;
        int closes = 0;
        // Raised by the destructor, which lets a test see that the protocol really let go of a
        // link and did not merely close it.
        int destroyed = 0;
    };
    // Keeps a reference, so the log must outlive each link made on it.
    explicit ScriptedLink(Log& log) : m_log(log) {}
    ~ScriptedLink() override { ++m_log.destroyed; }

    // The packet size. A block frame spends 8 bytes on sync, length, code, block number and
    // checksum, which leaves 56 for data.
    int GetMaxBlock() override { return 64; }
    bool Open() override
    {
        ++m_log.opens;
        return !m_log.failOpen;
    }
    bool Close() override
    {
        ++m_log.closes;
        return true;
    }
    bool Send(const uint8_t* bytes, size_t count, int units) override
    {
        // Noted before the failure check, so a refused send leaves its units behind but no frame
        // in sent.
        m_log.units.push_back(units);
        if (m_log.failSend)
            return false;
        m_log.sent.emplace_back(bytes, bytes + count);
        return true;
    }
    bool Receive(uint8_t* buffer, size_t size, int units) override
    {
        m_log.units.push_back(units);
        // Noted before the script is looked at, so receiveSizes counts attempts to read, with or
        // without a reply.
        m_log.receiveSizes.push_back(size);
        if (m_log.replies.empty())
            return false;
        // A copy, because pop_front destroys the element that front refers to.
        const Bytes reply = m_log.replies.front();
        m_log.replies.pop_front();
        // The smaller size keeps the copy inside both buffers. Bytes of the buffer past the reply
        // keep what they held before, as StaleBufferBytesCannotCompleteAShortReply needs.
        std::memcpy(buffer, reply.data(), std::min(size, reply.size()));
        return true;
    }

private:
    Log& m_log;
};

// A reply frame written out here: sync, length, code, status, data, sum.
Bytes Reply(uint8_t code, uint8_t status, Bytes data = {})
{
    // The two zeros hold the place of the length, which is known only once the data is in.
    Bytes frame = {0x5A, 0xA5, 0, 0, code, status};
    frame.insert(frame.end(), data.begin(), data.end());
    // The 1 stands for the checksum still to be appended: a reply with status only has 6 bytes
    // here and carries length 7. Just the low length byte is set, so the whole frame has to stay
    // within 255 bytes.
    frame[2] = static_cast<uint8_t>(frame.size() + 1);
    uint8_t sum = 0;
    // Runs after the length is filled in, because the length bytes are part of the sum. The sum
    // wraps at 256: Reply(2, 1) adds up to 0x109 and ends in 0x09.
    for (uint8_t b : frame)
        sum = static_cast<uint8_t>(sum + b);
    frame.push_back(sum);
    return frame;
}

// Gives each test a protocol already opened on a ScriptedLink, so a test just queues replies,
// calls commands and reads the log.
class ProtocolTest : public ::testing::Test {
protected:
    // The factory lambda touches lastType and log through this. It runs first when Open is called
    // in the body, after the members have been constructed.
    ProtocolTest()
        : protocol(clock, [this](const CLinkParams& params) -> std::unique_ptr<CLink> {
              lastType = params.m_nLinkType;
              return std::make_unique<ScriptedLink>(log);
          })
    {
        CLinkParams params;
        params.m_nLinkType = kLinkTypeUsb;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and
        // GoogleTest does not allow that in a constructor.
        EXPECT_TRUE(protocol.Open(params));
    }

    ManualClock clock;
    // Declared before protocol so that it is destroyed after it: the link that the protocol still
    // holds counts itself in this log while it goes.
    ScriptedLink::Log log;
    int lastType = -1;
    CTransferProtocol protocol;
};

TEST_F(ProtocolTest, GoldenRequestFrames)
{
    protocol.SetModeConstant({0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
    for (int i = 0; i < 8; ++i)
        log.replies.push_back(Reply(0, 1)); // refused (wrong code); only the requests matter
    // The results of the calls below are ignored, since each reply is refused; a refused command
    // does not stop the next one from being sent.
    DeviceInfo info;
    protocol.GetDeviceInfo(info);
    protocol.EnterDownloadMode();
    protocol.EnterBootMode();
    protocol.LeaveDownloadMode();
    protocol.BeginPart(PartType::UserData, 5, 0x100, 0x1234, 0);
    const uint8_t data = 0xAB;
    protocol.SendBlock(&data, 1, 1);
    protocol.EndPart();
    protocol.BeginPart(PartType::FurtherDriver, 0x0302, 0x0A0B0C0D, 0xF1F2F3F4, 0x0708);

    const std::vector<Bytes> expected = {
        {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06},
        // 0x5A + 0xA5 + 0x0C + 0x02 = 0x10D, the constant adds 0x165: 0x272.
        {0x5A, 0xA5, 0x0C, 0x00, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x72},
        {0x5A, 0xA5, 0x0C, 0x00, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x74},
        {0x5A, 0xA5, 0x0C, 0x00, 0x05, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x75},
        // type 2, version 0, length 0x100, sum 0x1234, 5 blocks.
        {0x5A, 0xA5, 0x13, 0x00, 0x10, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x34, 0x12, 0x00, 0x00,
         0x05, 0x00, 0x70},
        {0x5A, 0xA5, 0x09, 0x00, 0x11, 0x01, 0x00, 0xAB, 0xC5},
        {0x5A, 0xA5, 0x06, 0x00, 0x12, 0x17},
        // type 4, version 0x0708, length 0x0A0B0C0D, sum 0xF1F2F3F4, 0x0302
        // blocks: 0xFF + 0x13 + 0x10 + 0x04 + 0x0F + 0x2E + 0x3CA + 0x05 = 0x532.
        {0x5A, 0xA5, 0x13, 0x00, 0x10, 0x04, 0x08, 0x07, 0x0D, 0x0C, 0x0B, 0x0A, 0xF4, 0xF3, 0xF2, 0xF1,
         0x02, 0x03, 0x32},
    };
    // Fatal on a mismatch, because the loop below indexes sent by the size of expected.
    ASSERT_EQ(log.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(log.sent[i], expected[i]) << "request " << i;
    EXPECT_EQ(lastType, kLinkTypeUsb);
}

TEST_F(ProtocolTest, BlockFrameOfFiftySixBytesIsOnePacket)
{
    // 56 bytes are the most that fit: with the 8 bytes around them the frame is 64 long, the 0x40
    // in its length field. The block number 0x0102 goes out low byte first.
    Bytes data(56);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    log.replies.push_back(Reply(17, 1));
    ASSERT_TRUE(protocol.SendBlock(data.data(), 0x0102, data.size()));

    Bytes expected = {0x5A, 0xA5, 0x40, 0x00, 0x11, 0x02, 0x01};
    expected.insert(expected.end(), data.begin(), data.end());
    // 0xFF + 0x40 + 0x11 + 0x03 = 0x153, plus 0 + 1 + ... + 55 = 0x604: 0x757.
    expected.push_back(0x57);
    ASSERT_EQ(log.sent.size(), 1u);
    EXPECT_EQ(log.sent[0], expected);
}

TEST_F(ProtocolTest, BlockLargerThanOnePacketIsNotSent)
{
    // One byte more than fits, which would make a frame of 65 bytes.
    const Bytes data(57, 0);
    // A good reply is waiting, so the refusal cannot come from a missing answer; the empty sent
    // list shows that it happens before the link is used.
    log.replies.push_back(Reply(17, 1));
    EXPECT_FALSE(protocol.SendBlock(data.data(), 0, data.size()));
    EXPECT_TRUE(log.sent.empty());
}

TEST_F(ProtocolTest, DeviceInfoReplyIsDecoded)
{
    // Written out by hand instead of with Reply: 17 bytes, with the version in the last two before
    // the checksum, low byte first, so 0x05, 0x01 reads as 0x0105. The bytes add up to 0x11A,
    // which leaves 0x1A.
    log.replies.push_back(
        {0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x1A});
    DeviceInfo info;
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.runMode, 1);
    EXPECT_EQ(info.model, 1);
    EXPECT_EQ(info.firmwareVersion, 0x0105);
    // The reply is read into the full buffer, once, with one time unit.
    EXPECT_EQ(log.receiveSizes, std::vector<size_t>{5020});
    EXPECT_EQ(log.units, (std::vector<int>{1, 1}));
}

TEST_F(ProtocolTest, OnlyCommandOneWaitsBeforeReading)
{
    // Ten zero data bytes make the shortest reply to command 1 that is accepted, 17 bytes in all.
    log.replies.push_back(Reply(1, 1, Bytes(10, 0)));
    log.replies.push_back(Reply(2, 1));
    DeviceInfo info;
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(clock.Milliseconds(), 100u);
    ASSERT_TRUE(protocol.EnterDownloadMode());
    // The same reading as before the call: the 100 ms belong to command 1 and command 2 adds
    // nothing.
    EXPECT_EQ(clock.Milliseconds(), 100u);
}

// One row of the acceptance table: the command to call, the frame it is answered with, and the
// outcome. An empty reply means that nothing is queued.
struct AcceptCase {
    const char* name;
    uint8_t command;
    Bytes reply;
    bool accepted;
    const char* problem; // LastError after it
};

TEST_F(ProtocolTest, ReplyAcceptanceTable)
{
    Bytes badSync = Reply(2, 1);
    badSync[0] = 0x5B;
    // Raised by one together with the first byte, so the checksum still fits and the sync bytes
    // are the only thing wrong.
    badSync.back() = static_cast<uint8_t>(badSync.back() + 1);
    Bytes badSum = Reply(2, 1);
    // The frame stays well formed apart from its last byte, 0x0A where 0x09 belongs, so the
    // checksum is the sole reason to refuse it.
    badSum.back() = static_cast<uint8_t>(badSum.back() + 1);
    // The lengths in the messages count the whole frame: 6 bytes up to the status, then the data,
    // then the checksum. Nine data bytes therefore give 16, one short of what the version needs.
    const AcceptCase cases[] = {
        {"info, status 1", 1, Reply(1, 1, Bytes(10, 0)), true, ""},
        {"info, status 2", 1, Reply(1, 2, Bytes(10, 0)), true, ""},
        {"info, status 0", 1, Reply(1, 0, Bytes(10, 0)), false, "面板拒绝了命令1（状态0）"},
        {"info, status 3", 1, Reply(1, 3, Bytes(10, 0)), false, "面板拒绝了命令1（状态3）"},
        {"info one byte short of the version", 1, Reply(1, 1, Bytes(9, 0)), false, "命令1的应答长度16不对"},
        {"info with status only", 1, Reply(1, 1), false, "命令1的应答长度7不对"},
        {"info with a longer reply", 1, Reply(1, 1, Bytes(12, 0)), true, ""},
        {"mode, status 1", 2, Reply(2, 1), true, ""},
        {"mode, status 2 is only for info", 2, Reply(2, 2), false, "面板拒绝了命令2（状态2）"},
        {"mode, status 0", 2, Reply(2, 0), false, "面板拒绝了命令2（状态0）"},
        {"right checksum, another code", 2, Reply(4, 1), false, "命令2的应答带有命令码4"},
        {"boot, status 1", 4, Reply(4, 1), true, ""},
        {"leave, status 1", 5, Reply(5, 1), true, ""},
        {"begin, status 1", 16, Reply(16, 1), true, ""},
        {"block, status 1", 17, Reply(17, 1), true, ""},
        {"end, status 1", 18, Reply(18, 1), true, ""},
        {"end answered as a block", 18, Reply(17, 1), false, "命令18的应答带有命令码17"},
        {"a frame without a status byte", 18, {0x5A, 0xA5, 0x06, 0x00, 0x12, 0x17}, false, "命令18的应答长度6不对"},
        {"bad sync bytes", 2, badSync, false, "命令2的应答不是有效的帧"},
        {"bad checksum", 2, badSum, false, "命令2的应答校验和错误"},
        {"no reply", 2, {}, false, ""}, // the link cannot tell why
    };
    // The rows share one protocol, so they also show that LastError starts afresh with each
    // command: accepted rows that follow a refused one expect an empty text, and so does the last
    // row, which comes after a bad checksum.
    for (const AcceptCase& c : cases) {
        // Drops a reply that a failed row may have left unread, which would otherwise answer the
        // next command.
        log.replies.clear();
        if (!c.reply.empty())
            log.replies.push_back(c.reply);
        bool result = false;
        DeviceInfo info;
        const uint8_t data = 0;
        // The arguments are the smallest that get a frame sent; the outcome hangs on the reply
        // alone.
        switch (c.command) {
        case 1: result = protocol.GetDeviceInfo(info); break;
        case 2: result = protocol.EnterDownloadMode(); break;
        case 4: result = protocol.EnterBootMode(); break;
        case 5: result = protocol.LeaveDownloadMode(); break;
        case 16: result = protocol.BeginPart(PartType::UserData, 1, 1, 0, 0); break;
        case 17: result = protocol.SendBlock(&data, 0, 1); break;
        case 18: result = protocol.EndPart(); break;
        }
        EXPECT_EQ(result, c.accepted) << c.name;
        EXPECT_EQ(protocol.LastError(), c.problem) << c.name;
    }
}

TEST_F(ProtocolTest, FailedSendReadsNoReply)
{
    log.failSend = true;
    // This reply would be accepted if it were read, so a false result has to come from the send.
    log.replies.push_back(Reply(2, 1));
    EXPECT_FALSE(protocol.EnterDownloadMode());
    EXPECT_TRUE(log.receiveSizes.empty());
}

TEST_F(ProtocolTest, StaleBufferBytesCannotCompleteAShortReply)
{
    // A full reply first, then a short one: the second must not borrow the
    // first one's device information.
    log.replies.push_back(Reply(1, 1, Bytes(10, 7)));
    // Status only, 7 bytes long. The ten data bytes of the first reply may still lie in the read
    // buffer behind it, so the decision has to rest on the length of the frame.
    log.replies.push_back(Reply(1, 1));
    DeviceInfo info;
    EXPECT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_FALSE(protocol.GetDeviceInfo(info));
}

TEST(ProtocolOpenTest, OpenReplacesTheLinkAndReportsFailures)
{
    ManualClock clock;
    ScriptedLink::Log log;
    // Counts the links handed out. Calls refused for their type do not count, as the factory
    // returns before the increment.
    int made = 0;
    CTransferProtocol protocol(clock, [&](const CLinkParams& params) -> std::unique_ptr<CLink> {
        if (params.m_nLinkType != kLinkTypeUsb)
            return nullptr;
        ++made;
        return std::make_unique<ScriptedLink>(log);
    });
    CLinkParams params;
    EXPECT_FALSE(protocol.Open(params)); // no link for type 0
    // Without a link the block size is 0 and commands fail instead of reaching through a null
    // pointer.
    EXPECT_EQ(protocol.GetMaxBlock(), 0);
    DeviceInfo info;
    EXPECT_FALSE(protocol.GetDeviceInfo(info));

    params.m_nLinkType = kLinkTypeUsb;
    EXPECT_TRUE(protocol.Open(params));
    EXPECT_EQ(protocol.GetMaxBlock(), 64);
    // The factory still makes the second link; it is that link's own Open that fails.
    log.failOpen = true;
    EXPECT_FALSE(protocol.Open(params));
    // The first link was closed and released when the second was made.
    EXPECT_EQ(made, 2);
    // One and not two: the first link is gone, while the second, which failed to open, is still
    // held at this point.
    EXPECT_EQ(log.destroyed, 1);
    // A lower bound, because the test does not fix how often the protocol closes a link on its way
    // out.
    EXPECT_GE(log.closes, 1);
    protocol.Close();
    // A second Close on a protocol that is already closed must do no harm.
    protocol.Close();
}

} // namespace
