// The USB link over a fake bus: which device it takes, which endpoints,
// what each transfer asks for, how it fails and how it lets go.
#include "Clock.h"
#include "FakePanel.h"
#include "FakeUsbBackend.h"
#include "PartSender.h"
#include "TransferProtocol.h"
#include "UsbLink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Two ids of the same vendor that differ in the product. Link() accepts both unless a test gives
// its own list.
const UsbDeviceId kApp{0x1209, 0x0001};
const UsbDeviceId kBoot{0x1209, 0x0002};

// A complete reply to command 1: 17 bytes, as its length byte 0x11 says, ending in the right
// checksum, because the link checks both before it passes a reply on.
Bytes InfoReply()
{
    return {0x5A, 0xA5, 0x11, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x01, 0x1A};
}

class UsbLinkTest : public ::testing::Test {
protected:
    // Shared with the links, so a test can still look at handles, claims and transfers after a
    // link has been closed or destroyed.
    std::shared_ptr<FakeUsbBackend> bus = std::make_shared<FakeUsbBackend>();

    // Returns the index for DeviceAt. The devices sit on bus 1 and are told apart by their
    // address.
    size_t AddPanel(UsbDeviceId id, uint8_t address)
    {
        return bus->AddDevice(FakeUsbBackend::PanelDevice(id.vendorId, id.productId, 1, address));
    }
    // Takes the list by value and moves it into the link. The link shares the fixture's bus and is
    // not opened yet, so a test can still set up devices and failures.
    std::unique_ptr<CUsbLink> Link(std::vector<UsbDeviceId> ids = {kApp, kBoot})
    {
        return std::make_unique<CUsbLink>(bus, std::move(ids));
    }
};

TEST_F(UsbLinkTest, TakesTheFirstListedPanelThatOpensAndClaims)
{
    bus->AddDevice(FakeUsbBackend::PanelDevice(0x1234, 0x5678, 1, 1)); // not a panel
    const size_t refusesOpen = AddPanel(kBoot, 2);
    const size_t refusesClaim = AddPanel(kApp, 3);
    // This device has the second id of the list and the next one the first, so the test also shows
    // that the order on the bus decides, not the order of the ids.
    const size_t good = AddPanel(kBoot, 4);
    const size_t second = AddPanel(kApp, 5);
    bus->DeviceAt(refusesOpen).openResult = UsbResult::Access;
    bus->DeviceAt(refusesClaim).claimResult = UsbResult::Busy;

    auto link = Link();
    ASSERT_TRUE(link->Open()) << link->LastError();
    // The three attempts are the device that refuses to open, the one that refuses the claim and
    // the good one; the search stops there.
    EXPECT_EQ(bus->OpenAttempts(), 3); // the foreign device is never opened
    EXPECT_EQ(bus->DeviceAt(refusesClaim).openHandles, 0) << "a device that cannot be claimed is closed again";
    EXPECT_EQ(bus->DeviceAt(good).openHandles, 1);
    EXPECT_EQ(bus->DeviceAt(good).claimed, std::set<uint8_t>{0});
    EXPECT_EQ(bus->DeviceAt(second).openHandles, 0);
}

TEST_F(UsbLinkTest, NoPanelFailsWithAReason)
{
    bus->AddDevice(FakeUsbBackend::PanelDevice(0x1234, 0x5678, 1, 1));
    auto link = Link();
    EXPECT_FALSE(link->Open());
    EXPECT_FALSE(link->IsOpen());
    EXPECT_NE(link->LastError().find("未找到面板（USB标识1209:0001,1209:0002）"), std::string::npos)
        << link->LastError();

    // Now an id matches, so the reason has to change from no panel found to why this one could not
    // be opened.
    const size_t locked = AddPanel(kApp, 2);
    bus->DeviceAt(locked).openResult = UsbResult::Access;
    EXPECT_FALSE(link->Open());
    EXPECT_NE(link->LastError().find("LIBUSB_ERROR_ACCESS"), std::string::npos) << link->LastError();

    // Fails one step earlier, while the devices are being listed, before any id is compared.
    bus->listResult = UsbResult::NoMemory;
    EXPECT_FALSE(link->Open());
    EXPECT_NE(link->LastError().find("无法列出USB设备"), std::string::npos);

    bus->listResult = UsbResult::Success;
    bus->DeviceAt(locked).openResult = UsbResult::Success;
    // Listing and opening work again at this point, so the empty id list is the only reason left
    // to fail.
    auto noIds = Link({});
    EXPECT_FALSE(noIds->Open());
    EXPECT_NE(noIds->LastError().find("未设置面板的USB标识"), std::string::npos);
}

TEST_F(UsbLinkTest, UsesTheFirstBulkInAndOutOfTheFirstSuitableInterface)
{
    // Built on the usual panel with its interfaces replaced, so the ids still match and the choice
    // depends on the interfaces alone.
    UsbDevice device = FakeUsbBackend::PanelDevice(kApp.vendorId, kApp.productId, 1, 7);
    device.interfaces.clear();
    // An interface has its number, its alternate setting and its endpoints. An endpoint has its
    // address, whose top bit marks the direction in, its transfer type, 2 for bulk and 3 for
    // interrupt, and its packet size.
    UsbInterface interrupts{0, 0, {{0x81, 0x03, 8}, {0x02, 0x03, 8}}}; // interrupt endpoints only
    UsbInterface alternate{1, 1, {{0x86, 0x02, 64}, {0x07, 0x02, 64}}}; // not the default setting
    // Out is 0x02, the first bulk endpoint without the top bit. In is 0x84: 0x83 comes before it
    // but is an interrupt endpoint, and 0x85 and 0x06 come too late.
    UsbInterface bulk{1, 0, {{0x02, 0x02, 64}, {0x83, 0x03, 64}, {0x84, 0x02, 64}, {0x85, 0x02, 64}, {0x06, 0x02, 64}}};
    device.interfaces = {interrupts, alternate, bulk};
    const size_t index = bus->AddDevice(device);
    bus->DeviceAt(index).inResults.push_back({UsbResult::Success, InfoReply()});

    auto link = Link();
    ASSERT_TRUE(link->Open()) << link->LastError();
    // The interface number is claimed, not its place in the list, where it stands third.
    EXPECT_EQ(bus->DeviceAt(index).claimed, std::set<uint8_t>{1});
    const Bytes frame = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06};
    ASSERT_TRUE(link->Send(frame.data(), frame.size(), 1));
    Bytes buffer(5020);
    ASSERT_TRUE(link->Receive(buffer.data(), buffer.size(), 1));
    ASSERT_EQ(bus->Transfers().size(), 2u);
    EXPECT_EQ(bus->Transfers()[0].endpoint, 0x02);
    EXPECT_EQ(bus->Transfers()[0].out, frame);
    EXPECT_EQ(bus->Transfers()[1].endpoint, 0x84);

    // Calls the search directly, without a bus. With nothing but interrupt endpoints there is no
    // pair to find, and it has to say so.
    UsbDevice noPair = FakeUsbBackend::PanelDevice(kApp.vendorId, kApp.productId, 2, 1);
    noPair.interfaces = {interrupts};
    uint8_t number = 0, in = 0, out = 0;
    EXPECT_FALSE(FindBulkEndpoints(noPair, number, in, out));
}

TEST_F(UsbLinkTest, EveryReadAsksForExactlyOnePacket)
{
    const size_t index = AddPanel(kApp, 1);
    Bytes padded = InfoReply();
    // The same reply filled up to a whole packet. The 0xEE bytes lie outside the frame's own
    // length and its checksum.
    padded.resize(64, 0xEE);
    bus->DeviceAt(index).inResults = {{UsbResult::Success, InfoReply()}, {UsbResult::Success, padded},
                                      {UsbResult::Success, InfoReply()}};
    auto link = Link();
    ASSERT_TRUE(link->Open());

    Bytes big(5020, 0);
    ASSERT_TRUE(link->Receive(big.data(), big.size(), 1));
    EXPECT_EQ(Bytes(big.begin(), big.begin() + 17), InfoReply());
    // Just the 17 bytes that arrived are copied; the rest of the buffer stays as it was.
    EXPECT_EQ(big[17], 0);
    ASSERT_TRUE(link->Receive(big.data(), big.size(), 1));
    // The padding is handed on too: the link copies what the transfer brought, not what the
    // frame's length field says.
    EXPECT_EQ(big[63], 0xEE);
    EXPECT_EQ(big[64], 0);

    // A small buffer gets only what fits; nothing past it is written.
    Bytes small(12, 0x77);
    // The size given is 8 while the vector has 12 bytes, so the last four act as a guard and must
    // still hold 0x77.
    ASSERT_TRUE(link->Receive(small.data(), 8, 1));
    const Bytes info = InfoReply();
    EXPECT_EQ(Bytes(small.begin(), small.begin() + 8), Bytes(info.begin(), info.begin() + 8));
    EXPECT_EQ(Bytes(small.begin() + 8, small.end()), Bytes(4, 0x77));

    for (const auto& transfer : bus->Transfers())
        EXPECT_EQ(transfer.length, 64);
}

TEST_F(UsbLinkTest, TimeOutsOfWritesAndReads)
{
    const size_t index = AddPanel(kApp, 1);
    // One reply for each of the four reads below, so that none fails for want of data.
    for (int i = 0; i < 4; ++i)
        bus->DeviceAt(index).inResults.push_back({UsbResult::Success, InfoReply()});
    auto link = Link();
    ASSERT_TRUE(link->Open());
    const Bytes frame = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06};
    ASSERT_TRUE(link->Send(frame.data(), frame.size(), 5));
    Bytes buffer(64);
    // The first two lie inside the limits and give 2000 and 6000 ms. 0 is raised to 1 and gives
    // 2000; 1000 is lowered to 60 and gives 120000. The first 2000 in the expected list belongs to
    // the write, although that was called with 5 units.
    for (int units : {1, 3, 0, 1000})
        ASSERT_TRUE(link->Receive(buffer.data(), buffer.size(), units));
    std::vector<unsigned> timeouts;
    for (const auto& transfer : bus->Transfers())
        timeouts.push_back(transfer.timeoutMs);
    // The write waits 2000 ms whatever the units; a read units x 2000, with
    // the units kept between 1 and 60 so no wait is endless or wraps.
    EXPECT_EQ(timeouts, (std::vector<unsigned>{2000, 2000, 6000, 2000, 120000}));
}

TEST_F(UsbLinkTest, ReadOutcomes)
{
    struct Case {
        const char* name;
        FakeUsbBackend::InResult in;
        bool good;
    };
    Bytes padded = InfoReply();
    padded.resize(64, 0xEE);
    // A reply needs at least five bytes, no more than its packet, and a length field that the
    // bytes received can fill. The checksum is looked for at the end that this field gives, so in
    // the padded row it is byte 17 and the filling after it does not count.
    const Case cases[] = {
        {"reply there at once", {UsbResult::Success, InfoReply()}, true},
        {"time-out", {UsbResult::Timeout, {}}, false},
        {"device gone", {UsbResult::NoDevice, {}}, false},
        {"stall", {UsbResult::Pipe, {}}, false},
        {"more than a packet", {UsbResult::Success, Bytes(65, 0)}, false},
        {"four bytes", {UsbResult::Success, {0x5A, 0xA5, 0x04, 0x00}}, false},
        {"five bytes, length 5", {UsbResult::Success, {0x5A, 0xA5, 0x05, 0x00, 0x04}}, true},
        {"length beyond the bytes", {UsbResult::Success, {0x5A, 0xA5, 0x08, 0x00, 0x01, 0x06}}, false},
        {"length 0", {UsbResult::Success, {0x00, 0xA5, 0x00, 0x00, 0x01}}, true},
        {"64 bytes, length 17", {UsbResult::Success, padded}, true},
        {"bad checksum", {UsbResult::Success, {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x07}}, false},
        {"empty packet", {UsbResult::Success, {}}, false},
    };
    const size_t index = AddPanel(kApp, 1);
    auto link = Link();
    // The rows share this one opening. Good rows that follow failed ones show that a failed read
    // leaves the link open and usable.
    ASSERT_TRUE(link->Open());
    for (const Case& c : cases) {
        // Replaces the whole queue, so nothing left over from an earlier row can be read by
        // mistake.
        bus->DeviceAt(index).inResults = {c.in};
        Bytes buffer(5020);
        EXPECT_EQ(link->Receive(buffer.data(), buffer.size(), 1), c.good) << c.name;
    }
}

TEST_F(UsbLinkTest, WriteOutcomes)
{
    const size_t index = AddPanel(kApp, 1);
    auto link = Link();
    const Bytes frame = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06};
    // Tried before Open: both directions have to fail by themselves when there is no handle.
    EXPECT_FALSE(link->Send(frame.data(), frame.size(), 1)) << "not open";
    Bytes buffer(64);
    EXPECT_FALSE(link->Receive(buffer.data(), buffer.size(), 1)) << "not open";
    ASSERT_TRUE(link->Open());

    EXPECT_TRUE(link->Send(frame.data(), frame.size(), 1));
    // The fake bus takes one byte less than it is given, 5 of 6. The transfer itself reports
    // success, so the link has to compare the counts.
    bus->DeviceAt(index).outShortBy = 1;
    EXPECT_FALSE(link->Send(frame.data(), frame.size(), 1));
    EXPECT_NE(link->LastError().find("6字节只发送了5字节"), std::string::npos) << link->LastError();
    bus->DeviceAt(index).outShortBy = 0;
    bus->DeviceAt(index).outResult = UsbResult::Timeout;
    EXPECT_FALSE(link->Send(frame.data(), frame.size(), 1));
    bus->DeviceAt(index).outResult = UsbResult::Success;

    // The number of transfers so far. It must not move with the next send, because a frame of 65
    // bytes is refused before it reaches the bus.
    const size_t transfers = bus->Transfers().size();
    const Bytes tooLong(65, 0);
    EXPECT_FALSE(link->Send(tooLong.data(), tooLong.size(), 1));
    EXPECT_EQ(bus->Transfers().size(), transfers);
    // Exactly one packet, the longest frame that is allowed.
    const Bytes packet(64, 0);
    EXPECT_TRUE(link->Send(packet.data(), packet.size(), 1));
}

// Every library error reaches the reason line as what happened, in the
// transfer tool's language, with the library's name after it for a report;
// the same words whichever operation met it.
TEST_F(UsbLinkTest, EveryUsbErrorSaysWhatHappened)
{
    struct Row {
        UsbResult result;
        const char* reason;
    };
    const Row rows[] = {
        {UsbResult::Io, "USB读写出错（LIBUSB_ERROR_IO）"},
        {UsbResult::InvalidParam, "USB请求的参数无效（LIBUSB_ERROR_INVALID_PARAM）"},
        {UsbResult::Access, "没有访问面板的权限（LIBUSB_ERROR_ACCESS）"},
        {UsbResult::NoDevice, "面板已被拔出或断电（LIBUSB_ERROR_NO_DEVICE）"},
        {UsbResult::NotFound, "面板上找不到所需的接口或端点（LIBUSB_ERROR_NOT_FOUND）"},
        {UsbResult::Busy, "面板正被另一个程序占用（LIBUSB_ERROR_BUSY）"},
        {UsbResult::Timeout, "面板没有及时应答（LIBUSB_ERROR_TIMEOUT）"},
        {UsbResult::Overflow, "面板发来的数据超过了一个数据包（LIBUSB_ERROR_OVERFLOW）"},
        {UsbResult::Pipe, "面板拒绝了这次传输（LIBUSB_ERROR_PIPE）"},
        {UsbResult::Interrupted, "传输被中断（LIBUSB_ERROR_INTERRUPTED）"},
        {UsbResult::NoMemory, "内存不足（LIBUSB_ERROR_NO_MEM）"},
        {UsbResult::NotSupported, "本系统不支持这项USB操作（LIBUSB_ERROR_NOT_SUPPORTED）"},
        {UsbResult::Other, "未知的USB错误（LIBUSB_ERROR_OTHER）"},
    };
    const Bytes frame = {0x5A, 0xA5, 0x06, 0x00, 0x01, 0x06};
    Bytes buffer(64);
    // Used where the reason is only part of a longer message; the other checks compare the whole
    // text.
    const auto contains = [](const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    };
    for (const Row& row : rows) {
        // Adds the row's reason to each failure reported in this round, since the checks below are
        // the same for all rows.
        SCOPED_TRACE(row.reason);
        const std::string reason = row.reason;
        EXPECT_EQ(UsbResultReason(row.result), reason);

        // A bus of its own for each row, so the results set at the end of one round do not reach
        // the next.
        auto usbBus = std::make_shared<FakeUsbBackend>();
        const size_t index = usbBus->AddDevice(FakeUsbBackend::PanelDevice(kApp.vendorId, kApp.productId, 1, 2));
        FakeUsbBackend::Device& device = usbBus->DeviceAt(index);
        CUsbLink link(usbBus, {kApp});
        ASSERT_TRUE(link.Open()) << link.LastError();
        // The reads and writes are tried while the link is open; the steps of opening follow after
        // Close. The message starts with the operation that failed and goes on with the same
        // reason.
        device.inResults = {{row.result, {}}};
        EXPECT_FALSE(link.Receive(buffer.data(), buffer.size(), 1));
        EXPECT_EQ(link.LastError(), "接收失败：" + reason);
        device.outResult = row.result;
        EXPECT_FALSE(link.Send(frame.data(), frame.size(), 1));
        EXPECT_EQ(link.LastError(), "发送失败：" + reason);
        link.Close();

        device.claimResult = row.result;
        EXPECT_FALSE(link.Open());
        // A failed opening also names the device by id, bus and address, and tells claiming apart
        // from opening, since several devices may have been tried.
        EXPECT_TRUE(contains(link.LastError(), "1209:0001（总线1，地址2）：占用接口失败：" + reason)) << link.LastError();
        device.claimResult = UsbResult::Success;
        device.openResult = row.result;
        EXPECT_FALSE(link.Open());
        EXPECT_TRUE(contains(link.LastError(), "1209:0001（总线1，地址2）：打开失败：" + reason)) << link.LastError();
        // openResult is still set to fail, but listing comes first, so the message speaks of the
        // list and names no device.
        usbBus->listResult = row.result;
        EXPECT_FALSE(link.Open());
        EXPECT_EQ(link.LastError(), "无法列出USB设备：" + reason);
        // No library constant stands alone: each follows its words.
        EXPECT_FALSE(contains(link.LastError(), "：LIBUSB_"));
    }
}

TEST_F(UsbLinkTest, CloseReleasesOnceAndReopenUsesANewHandle)
{
    const size_t index = AddPanel(kApp, 1);
    // A reference to the bus's own record, so the counts read below are current, even after the
    // link is gone.
    FakeUsbBackend::Device& device = bus->DeviceAt(index);
    {
        auto link = Link();
        ASSERT_TRUE(link->Open());
        // A second link cannot have the claimed panel.
        auto other = Link();
        EXPECT_FALSE(other->Open());
        // The second link gets as far as opening the device and fails at the claim, which is why
        // its attempt counts further down.
        EXPECT_NE(other->LastError().find("LIBUSB_ERROR_BUSY"), std::string::npos) << other->LastError();

        EXPECT_TRUE(link->Close());
        EXPECT_TRUE(link->Close());
        // Two calls of Close, one release: the second finds nothing to let go of and still returns
        // true.
        EXPECT_EQ(device.releases, 1);
        EXPECT_EQ(device.openHandles, 0);
        EXPECT_TRUE(device.claimed.empty());

        ASSERT_TRUE(link->Open());
        ASSERT_TRUE(link->Open()); // opening an open link starts over
        // The handle of the first opening was closed before the second one, otherwise there would
        // be two.
        EXPECT_EQ(device.openHandles, 1);
        // One attempt for the first opening, one by the other link, and two for the openings just
        // above.
        EXPECT_EQ(bus->OpenAttempts(), 4);
    }
    // The destructor lets go of everything.
    EXPECT_EQ(device.openHandles, 0);
    EXPECT_TRUE(device.claimed.empty());
}

// Runs on the real libusb backend and not on the fake bus, so it must pass on machines with and
// without USB.
TEST(UsbLinkRealBusTest, NoDeviceFailsCleanly)
{
    // Vendor 0 is never assigned, so whatever this machine has attached
    // (or no USB at all), opening fails and says why.
    CUsbLink link(GetLibusbBackend(), {{0x0000, 0x0000}});
    EXPECT_FALSE(link.Open());
    EXPECT_FALSE(link.LastError().empty());
    // Close succeeds on a link that was never opened, and the block size is known without a
    // device.
    EXPECT_TRUE(link.Close());
    EXPECT_EQ(link.GetMaxBlock(), 64);
}

TEST(CreateLinkTest, OnlyTheUsbTypeMakesALink)
{
    // Types that are not kLinkTypeUsb; if one of them gets a link of its own, it has to leave this
    // list.
    for (int type : {0, 1, 3, -1}) {
        CLinkParams params;
        params.m_nLinkType = type;
        EXPECT_EQ(CreateLink(params), nullptr) << type;
    }
    CLinkParams params;
    params.m_nLinkType = kLinkTypeUsb;
    // The link is made but not opened, so no panel has to be attached.
    const std::unique_ptr<CLink> link = CreateLink(params);
    ASSERT_NE(link, nullptr);
    // The cast gives null if the object behind the pointer is some other kind of link.
    EXPECT_NE(dynamic_cast<CUsbLink*>(link.get()), nullptr);
    EXPECT_EQ(link->GetMaxBlock(), 64);
}

// CLink can be used by itself: its operations report success and do nothing, and its block size is
// 0. A derived link that fails to override one of them therefore inherits a success, not an error.
TEST(CLinkBaseTest, BaseOperationsSucceedAndCarryNothing)
{
    CLink link;
    uint8_t byte = 0x33;
    EXPECT_EQ(link.GetMaxBlock(), 0);
    EXPECT_TRUE(link.Open());
    EXPECT_TRUE(link.SetParams(CLinkParams()));
    EXPECT_TRUE(link.Send(&byte, 1, 1));
    EXPECT_TRUE(link.Receive(&byte, 1, 1));
    // Receive returned true without writing to the buffer, so success from the base class does not
    // mean that data came in.
    EXPECT_EQ(byte, 0x33);
    EXPECT_TRUE(link.Close());
}

// The protocol over the USB link over the fake bus, with the simulated panel
// behind it: the same bytes as a real panel would see.
TEST_F(UsbLinkTest, SessionThroughTheUsbLink)
{
    FakePanel panel;
    const size_t index = AddPanel(kApp, 1);
    // From here on the simulated panel answers the transfers of this device, in place of replies
    // queued by the test.
    bus->DeviceAt(index).panel = &panel;
    ManualClock clock;
    CTransferProtocol protocol(clock, [this](const CLinkParams&) -> std::unique_ptr<CLink> {
        // Each Open of the protocol gets a new link on the same bus, so the panel can be found
        // again after it has left.
        return std::make_unique<CUsbLink>(bus, std::vector<UsbDeviceId>{kApp});
    });
    CLinkParams params;
    params.m_nLinkType = kLinkTypeUsb;
    ASSERT_TRUE(protocol.Open(params));
    DeviceInfo info;
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.model, 1);
    ASSERT_TRUE(protocol.EnterDownloadMode());
    // At 56 data bytes a packet, 130 bytes need at least three blocks, the last one not full. The
    // values 1 to 130 do not repeat, so a block stored in the wrong place shows.
    Bytes image(130);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i + 1);
    CMemoryPartSource source(image.data(), image.size());
    // The checksum of 1 + 2 + ... + 130 by the usual formula, 8515, worked out independently of
    // the vector.
    PartDescription part{PartType::UserData, 0, 130, 130 * 131 / 2};
    EXPECT_EQ(SendPart(protocol, part, source), SendPartResult::Ok) << panel.LastRejection();
    ASSERT_EQ(panel.StoredParts().size(), 1u);
    EXPECT_EQ(panel.StoredParts()[0].bytes, image);

    // Command 4: the panel leaves the bus; the link fails, a new one finds it again.
    panel.opensWhileRestarting = 1;
    EXPECT_TRUE(protocol.EnterBootMode()) << panel.LastRejection();
    EXPECT_FALSE(protocol.GetDeviceInfo(info));
    EXPECT_FALSE(protocol.Open(params));
    // The panel refuses one open while it restarts; this second one finds it, now with run mode 0.
    EXPECT_TRUE(protocol.Open(params));
    ASSERT_TRUE(protocol.GetDeviceInfo(info));
    EXPECT_EQ(info.runMode, 0);
    protocol.Close();
    // Closing the protocol has to reach through to the bus: no handle is left open and no
    // interface claimed, over all the links this session used.
    EXPECT_EQ(bus->DeviceAt(index).openHandles, 0);
    EXPECT_TRUE(bus->DeviceAt(index).claimed.empty());
}

} // namespace
