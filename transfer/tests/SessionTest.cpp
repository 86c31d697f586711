// Whole conversations with the simulated panel through the protocol: a
// download of parts, the road through the boot loader with the panel
// leaving the bus and coming back, and the protocol's answer to each fault
// the panel can show.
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
using Fault = FakePanel::Fault;

// The type has to be set: the default of CLinkParams is not the USB type.
CLinkParams UsbParams()
{
    CLinkParams params;
    params.m_nLinkType = kLinkTypeUsb;
    return params;
}

// Sends a block of bytes as one part, with the length and checksum that belong to it, so that a
// refusal does not stem from the description.
SendPartResult SendBytes(CTransferProtocol& protocol, PartType type, uint16_t version, const Bytes& bytes)
{
    // A local object, which is enough because SendPart is done with it when it returns.
    CMemoryPartSource source(bytes.data(), bytes.size());
    // The checksum of a part is the plain sum of its bytes. std::accumulate adds in the type of
    // its start value, so uint32_t{0} keeps the sum 32 bits wide: 20 bytes of 0x42 give 1320.
    PartDescription part{type, version, static_cast<uint32_t>(bytes.size()),
                         std::accumulate(bytes.begin(), bytes.end(), uint32_t{0})};
    return SendPart(protocol, part, source);
}

TEST(SessionTest, DownloadStoresEveryPartWithItsSum)
{
    ManualClock clock;
    FakePanel panel;
    panel.modeConstant = {1, 2, 3, 4, 5, 6};
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
    // Has to equal the panel's constant, or EnterDownloadMode below is refused.
    protocol.SetModeConstant({1, 2, 3, 4, 5, 6});

    ASSERT_TRUE(protocol.Open(UsbParams()));
    DeviceInfo info;
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.runMode, 1);
    EXPECT_EQ(info.firmwareVersion, 0x0100);
    ASSERT_TRUE(protocol.EnterDownloadMode());

    // The values fall from 255 to 5 and repeat after 251 bytes. That is no multiple of a block of
    // 56, so lost or swapped blocks change the image.
    Bytes image(1000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(255 - i % 251);
    const Bytes driver0(20, 0x42);
    // 57 bytes are one more than a 64-byte packet can carry as data, so this part cannot go in a
    // single one.
    const Bytes driver1(57, 0x99);
    EXPECT_EQ(SendBytes(protocol, PartType::UserData, 0, image), SendPartResult::Ok);
    EXPECT_EQ(SendBytes(protocol, PartType::FirstDriver, 0, driver0), SendPartResult::Ok);
    EXPECT_EQ(SendBytes(protocol, PartType::FurtherDriver, 0, driver1), SendPartResult::Ok);
    EXPECT_TRUE(protocol.LeaveDownloadMode());
    protocol.Close();

    // Fatal, because the lines below index the parts. They must be stored in the order they were
    // sent, under the type numbers 2, 3 and 4.
    ASSERT_EQ(panel.StoredParts().size(), 3u) << panel.LastRejection();
    EXPECT_EQ(panel.StoredParts()[0].type, 2);
    EXPECT_EQ(panel.StoredParts()[0].bytes, image);
    EXPECT_EQ(panel.StoredParts()[1].type, 3);
    EXPECT_EQ(panel.StoredParts()[2].type, 4);
    EXPECT_EQ(panel.StoredParts()[2].bytes, driver1);
    EXPECT_FALSE(panel.InDownloadMode());
    EXPECT_EQ(panel.Rejections(), 0);
}

TEST(SessionTest, WrongModeConstantIsRefused)
{
    ManualClock clock;
    FakePanel panel;
    panel.modeConstant = {1, 2, 3, 4, 5, 6};
    // SetModeConstant is not called, so the protocol sends the constant it starts with, which is
    // not the panel's.
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
    ASSERT_TRUE(protocol.Open(UsbParams()));
    EXPECT_FALSE(protocol.EnterDownloadMode());
    EXPECT_FALSE(panel.InDownloadMode());
}

TEST(SessionTest, FirmwareRoadThroughTheBootLoader)
{
    // Neither side is given a mode constant here; the ones they start with agree, which is why
    // commands 4 and 2 are accepted.
    ManualClock clock;
    FakePanel panel;
    panel.opensWhileRestarting = 5;
    // Raised by the factory for each link it makes, which shows that a reopen does not reuse an
    // old one.
    int links = 0;
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock, &links));

    ASSERT_TRUE(protocol.Open(UsbParams()));
    ASSERT_TRUE(protocol.EnterBootMode());
    // The panel left the bus: the old connection reaches nothing.
    DeviceInfo info;
    EXPECT_FALSE(protocol.GetDeviceInfo(info));

    // It comes back after five refused opens, each on a new link.
    int attempts = 0;
    // Counts failed opens only, since the body runs when Open returns false. The limit of 100 ends
    // the test if the panel does not come back.
    while (!protocol.Open(UsbParams()) && attempts < 100)
        ++attempts;
    EXPECT_EQ(attempts, 5);
    // The first link, five for the refused opens and one for the open that succeeded.
    EXPECT_EQ(links, 7);
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    // Run mode 0 is the boot loader; the application reports 1, as at the end of this test.
    EXPECT_EQ(info.runMode, 0);

    ASSERT_TRUE(protocol.EnterDownloadMode());
    // User data is refused in the boot loader; the firmware goes.
    EXPECT_EQ(SendBytes(protocol, PartType::UserData, 0, Bytes(10, 1)), SendPartResult::BeginFailed);
    // The version sent along with the part is what the panel reports as its own after the restart.
    EXPECT_EQ(SendBytes(protocol, PartType::Firmware, 0x0321, Bytes(200, 7)), SendPartResult::Ok);

    // After the firmware the panel restarts into the application with the new version.
    EXPECT_FALSE(protocol.GetDeviceInfo(info));
    while (!protocol.Open(UsbParams()))
        ;
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.runMode, 1);
    EXPECT_EQ(info.firmwareVersion, 0x0321);
}

TEST(SessionTest, OpenFailuresThenSuccess)
{
    ManualClock clock;
    FakePanel panel;
    panel.FailNextOpens(2);
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
    EXPECT_FALSE(protocol.Open(UsbParams()));
    EXPECT_FALSE(protocol.Open(UsbParams()));
    EXPECT_TRUE(protocol.Open(UsbParams()));
    // Refused opens count as attempts too: two failures and one success.
    EXPECT_EQ(panel.OpenAttempts(), 3);
}

// Each fault on the reply to command 1, and what the protocol makes of it.
TEST(SessionTest, FaultTableOnDeviceInfo)
{
    struct Case {
        Fault fault;
        bool accepted;
        uint64_t waitedMs; // 100 before reading, 2000 more when nothing came
    };
    // Status 2 is accepted because command 1 allows it, and junk after the frame does not spoil
    // it. A delayed reply costs the full 2000 ms, as a missing one does; faulty frames are there
    // at once and cost just the 100 ms.
    const Case cases[] = {
        {Fault::NoReply, false, 2100},      {Fault::BadChecksum, false, 100},
        {Fault::WrongCode, false, 100},     {Fault::Status0, false, 100},
        {Fault::Status2, true, 100},        {Fault::ShortFrame, false, 100},
        {Fault::LengthBeyondData, false, 100}, {Fault::TrailingJunk, true, 100},
        {Fault::DelayedReply, false, 2100},
    };
    for (const Case& c : cases) {
        // A new clock and panel for each row, so the time starts at 0 and no fault or late reply
        // is left over from the row before.
        ManualClock clock;
        FakePanel panel;
        panel.firmwareVersion = 0x1234;
        CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
        ASSERT_TRUE(protocol.Open(UsbParams()));
        // Set after Open and tied to command 1, the one command this loop sends.
        panel.InjectFault(1, c.fault);
        DeviceInfo info;
        EXPECT_EQ(protocol.GetDeviceInfo(info), c.accepted) << static_cast<int>(c.fault);
        // The clock counts from the start of the row, so the match also shows that opening takes
        // no time on it.
        EXPECT_EQ(clock.Milliseconds(), c.waitedMs) << static_cast<int>(c.fault);
        if (c.accepted) {
            EXPECT_EQ(info.firmwareVersion, 0x1234);
        }
    }
}

TEST(SessionTest, DelayedReplyIsNotTakenForTheNextCommand)
{
    ManualClock clock;
    FakePanel panel;
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
    ASSERT_TRUE(protocol.Open(UsbParams()));
    panel.InjectFault(1, Fault::DelayedReply);
    DeviceInfo info;
    EXPECT_FALSE(protocol.GetDeviceInfo(info));
    // The late reply to command 1 arrives where command 2's is read.
    EXPECT_FALSE(protocol.EnterDownloadMode());
}

TEST(SessionTest, FaultOnALaterOccurrence)
{
    ManualClock clock;
    FakePanel panel;
    CTransferProtocol protocol(clock, FakeLinkFactory(panel, clock));
    ASSERT_TRUE(protocol.Open(UsbParams()));
    // The last argument picks the occurrence: the third command 2 gets status 0, while the first
    // two and the fourth are answered normally.
    panel.InjectFault(2, Fault::Status0, 3);
    EXPECT_TRUE(protocol.EnterDownloadMode());
    EXPECT_TRUE(protocol.EnterDownloadMode());
    EXPECT_FALSE(protocol.EnterDownloadMode());
    EXPECT_TRUE(protocol.EnterDownloadMode());
}

} // namespace
