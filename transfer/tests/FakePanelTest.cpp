// The simulated panel must be strict, or a faulty host would pass the other
// tests: every broken rule gets status 0 and changes nothing. Frames here are
// written out by hand.
#include "FakePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Each listed frame already states a length that counts the checksum appended here. kEnterDownload
// lists 11 bytes and states 0x0C, and its sum 0x5A + 0xA5 + 0x0C + 0x02 = 0x10D is appended as
// 0x0D.
Bytes WithSum(Bytes frame)
{
    uint8_t sum = 0;
    for (uint8_t b : frame)
        sum = static_cast<uint8_t>(sum + b);
    frame.push_back(sum);
    return frame;
}

// The status of the panel's reply to `frame`, or -1 without a reply.
int StatusOf(FakePanel& panel, const Bytes& frame)
{
    // The generation for TakeReply is read after the frame is handled, so a frame that changes the
    // generation leaves its reply out of reach and yields -1.
    panel.HandleFrame(frame.data(), frame.size());
    Bytes reply;
    if (!panel.TakeReply(panel.Generation(), reply))
        return -1;
    // Byte 5 follows two sync bytes, two length bytes and the code. A reply too short to hold a
    // status gives -2, so it can't pass for a missing reply or a refusal.
    return reply.size() > 5 ? reply[5] : -2;
}

const Bytes kEnterDownload = WithSum({0x5A, 0xA5, 0x0C, 0x00, 0x02, 0, 0, 0, 0, 0, 0});

TEST(FakePanelTest, AnswersDeviceInfoWithItsOwnFrame)
{
    FakePanel panel;
    panel.model = 0xFFFF;
    // The two bytes differ so the expected reply shows the order: 0x0105 is sent as 0x05, 0x01.
    panel.firmwareVersion = 0x0105;
    panel.HandleFrame(Bytes{0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06}.data(), 6);
    Bytes reply;
    ASSERT_TRUE(panel.TakeReply(panel.Generation(), reply));
    // 0xFF + 0x11 + 0x01 + 0x01 + 0x01 + 0x1FE + 0x05 + 0x01 = 0x317
    EXPECT_EQ(reply, (Bytes{0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00,
                            0x00, 0x05, 0x01, 0x17}));
}

TEST(FakePanelTest, BrokenRequestsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<Bytes> setup;
        Bytes frame;
    };
    // Opens a part of 0x39 = 57 bytes, which takes two blocks, 56 + 1. The rows below that reuse
    // this layout change only the type to 1 or the block count to 3.
    const Bytes begin2 = WithSum({0x5A, 0xA5, 0x13, 0x00, 0x10, 0x02, 0, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00});
    const Case cases[] = {
        {"bad sync", {}, WithSum({0x5A, 0xA4, 0x06, 0x00, 0x01})},
        {"length field off", {}, WithSum({0x5A, 0xA5, 0x07, 0x00, 0x01})},
        {"bad checksum", {}, {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x07}},
        {"unknown code", {}, WithSum({0x5A, 0xA5, 0x06, 0x00, 0x03})},
        {"command 1 with a payload", {}, WithSum({0x5A, 0xA5, 0x07, 0x00, 0x01, 0x00})},
        {"wrong mode constant", {}, WithSum({0x5A, 0xA5, 0x0C, 0x00, 0x02, 0, 0, 0, 0, 0, 1})},
        {"part outside download mode", {}, begin2},
        {"firmware part in the application", {kEnterDownload},
         WithSum({0x5A, 0xA5, 0x13, 0x00, 0x10, 0x01, 0, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00})},
        {"block count not for 56-byte blocks", {kEnterDownload},
         WithSum({0x5A, 0xA5, 0x13, 0x00, 0x10, 0x02, 0, 0, 0x39, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00})},
        {"block out of order", {kEnterDownload, begin2}, WithSum({0x5A, 0xA5, 0x09, 0x00, 0x11, 0x01, 0x00, 0xAA})},
        {"first block not full", {kEnterDownload, begin2}, WithSum({0x5A, 0xA5, 0x09, 0x00, 0x11, 0x00, 0x00, 0xAA})},
        {"end before the blocks", {kEnterDownload, begin2}, WithSum({0x5A, 0xA5, 0x06, 0x00, 0x12})},
        {"block without a part", {kEnterDownload}, WithSum({0x5A, 0xA5, 0x09, 0x00, 0x11, 0x00, 0x00, 0xAA})},
    };
    // A new panel for every row keeps the rejection count and the mode of one case out of the
    // next.
    for (const Case& c : cases) {
        FakePanel panel;
        for (const Bytes& frame : c.setup)
            EXPECT_EQ(StatusOf(panel, frame), 1) << c.name << ": " << panel.LastRejection();
        // The setup frames were accepted with status 1, so the single rejection counted below can
        // only come from this frame.
        EXPECT_EQ(StatusOf(panel, c.frame), 0) << c.name;
        EXPECT_EQ(panel.Rejections(), 1) << c.name;
        EXPECT_TRUE(panel.StoredParts().empty()) << c.name;
    }
}

TEST(FakePanelTest, CommandFourRestartsIntoTheBootLoader)
{
    FakePanel panel;
    // Two attempts to open fail while the panel restarts and the third succeeds, as the TryOpen
    // calls below check.
    panel.opensWhileRestarting = 2;
    const int before = panel.Generation();
    EXPECT_EQ(StatusOf(panel, WithSum({0x5A, 0xA5, 0x0C, 0x00, 0x04, 0, 0, 0, 0, 0, 0})), -1)
        << "the reply belongs to the connection before the restart";
    EXPECT_EQ(panel.Generation(), before + 1);
    EXPECT_FALSE(panel.IsOnBus());
    EXPECT_FALSE(panel.TryOpen());
    EXPECT_FALSE(panel.TryOpen());
    EXPECT_TRUE(panel.TryOpen());
    // Run mode 0 is the boot loader. The same frame that caused the restart now gets status 0
    // instead of causing another.
    EXPECT_EQ(panel.runMode, 0);
    // In the boot loader command 4 is refused.
    EXPECT_EQ(StatusOf(panel, WithSum({0x5A, 0xA5, 0x0C, 0x00, 0x04, 0, 0, 0, 0, 0, 0})), 0);
}

} // namespace
