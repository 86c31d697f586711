// Exchanges with the PLC in packets, seen through a driver that records
// its calls.
#include "CommPort.h"
#include "PortTestImage.h"
#include "Runtime.h"
#include "StatusLine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using porttest::Record;

class ExchangeTest : public ::testing::Test {
protected:
    // The port threads are not started: the tests call Exchange directly on port 0, which gets its
    // driver and clock through UseServices. The driver shares the port's clock so that it can note
    // the time of each call.
    void Load(const Record& record)
    {
        ASSERT_TRUE(porttest::LoadImage((m_folder.Path() / "hmi.bin").string(), 0, {record}));
        m_driver = std::make_shared<porttest::RecordingDriver>();
        m_clock = std::make_shared<ManualClock>();
        m_driver->clock = m_clock;
        Port().UseServices(m_driver, m_clock);
    }
    CCommPort& Port() { return GetCommPort(0); }

    TempFolder m_folder;
    CRuntime m_runtime;
    std::shared_ptr<porttest::RecordingDriver> m_driver;
    std::shared_ptr<ManualClock> m_clock;
};

CCommRequest Words(uint32_t address, uint16_t count, uint8_t type = 0x22)
{
    return CCommRequest(CAddressRef(0x0003, 0, 1, 3, type, count, address));
}

CCommRequest Bits(uint32_t address, uint16_t count)
{
    return CCommRequest(CAddressRef(0x0003, 0, 1, 5, 0, count, address));
}

TEST_F(ExchangeTest, ThreeHundredWordsGoInFivePacketsOfSixtyFour)
{
    Record record;
    record.maxWords = 64;
    Load(record);
    CCommRequest request = Words(100, 300);
    EXPECT_EQ(Port().Exchange(request, 0), CCommRequest::kStatusOk);

    // 300 = 4 x 64 + 44. These words have one address each, so the address advances by the
    // packet's count.
    const uint32_t addresses[] = {100, 164, 228, 292, 356};
    const uint32_t counts[] = {64, 64, 64, 64, 44};
    ASSERT_EQ(m_driver->calls.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_driver->calls[i].operation, 0);
        EXPECT_EQ(m_driver->calls[i].port, 0);
        EXPECT_EQ(m_driver->calls[i].address, addresses[i]);
        EXPECT_EQ(m_driver->calls[i].count, counts[i]);
        EXPECT_EQ(m_driver->calls[i].length, counts[i] * 2);
    }
    // Each packet landed at its own place: byte 0 of packet 2 came from
    // address 228, at byte 256 of the request.
    EXPECT_EQ(request.DataIfAny()[0], 100);
    EXPECT_EQ(request.DataIfAny()[256], 228 & 0xFF);
    // The driver fills each byte with the low byte of address + index. The last packet starts at
    // byte 4 x 128 = 512, so byte 599 is its index 87.
    EXPECT_EQ(request.DataIfAny()[599], static_cast<uint8_t>(356 + 87));
    EXPECT_EQ(request.GetStatus(), CCommRequest::kStatusOk);
}

TEST_F(ExchangeTest, AWriteTriesThreeTimesAReadOnce)
{
    Record record;
    // The four words of each case make two packets.
    record.maxWords = 2;
    Load(record);
    // The results are given in the order of the calls: 0 is success, 2 a timeout, 3 an error. The
    // three tries of a write count for each packet anew, so a failure in packet 2 takes 1 + 3 = 4
    // calls. The last result decides the status, and after a failed packet no further one is sent.
    struct Case {
        const char* name;
        int operation;
        std::vector<int> results;
        size_t calls;
        uint32_t status;
    } cases[] = {
        {"read fails at once", 0, {2}, 1, CCommRequest::kStatusTimeout},
        {"read fails in packet 2", 0, {0, 3}, 2, CCommRequest::kStatusError},
        {"write succeeds on the third try", 1, {2, 3, 0, 0}, 4, CCommRequest::kStatusOk},
        {"write fails three times", 1, {3, 3, 3}, 3, CCommRequest::kStatusError},
        {"write fails in packet 2", 1, {0, 2, 2, 2}, 4, CCommRequest::kStatusTimeout},
        {"a driver's unknown result is an error", 0, {7}, 1, CCommRequest::kStatusError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver->calls.clear();
        m_driver->results = c.results;
        CCommRequest request = Words(0, 4);
        request.Data()[0] = 0x11;
        EXPECT_EQ(Port().Exchange(request, c.operation), c.status);
        EXPECT_EQ(request.GetStatus(), c.status);
        EXPECT_EQ(m_driver->calls.size(), c.calls);
    }
}

TEST_F(ExchangeTest, NoPacketLimitSendsTheWholeRequestOnce)
{
    Record record;
    record.maxWords = 0;
    record.maxBits = 0;
    Load(record);
    CCommRequest words = Words(10, 300);
    EXPECT_EQ(Port().Exchange(words, 0), CCommRequest::kStatusOk);
    CCommRequest bits = Bits(3, 1000);
    EXPECT_EQ(Port().Exchange(bits, 1), CCommRequest::kStatusOk);
    ASSERT_EQ(m_driver->calls.size(), 2u);
    EXPECT_EQ(m_driver->calls[0].count, 300u);
    EXPECT_EQ(m_driver->calls[0].length, 600u);
    EXPECT_EQ(m_driver->calls[1].count, 1000u);
    // 1000 bits / 8 = 125 bytes.
    EXPECT_EQ(m_driver->calls[1].length, 125u);
}

TEST_F(ExchangeTest, PacketsKeepWholeRegisters)
{
    // One word per packet cannot carry a double word: each packet takes one.
    Record record;
    // One word is 2 bytes and a register of type 0x44 has 4, so rounding down would give 0
    // registers per packet and the exchange would not advance.
    record.maxWords = 1;
    Load(record);
    CCommRequest request = Words(8, 3, 0x44);
    EXPECT_EQ(Port().Exchange(request, 0), CCommRequest::kStatusOk);
    ASSERT_EQ(m_driver->calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_driver->calls[i].address, 8 + i);
        EXPECT_EQ(m_driver->calls[i].count, 1u);
        EXPECT_EQ(m_driver->calls[i].length, 4u);
    }
}

TEST_F(ExchangeTest, BitPacketsLandAtTheirBitOffsets)
{
    Record record;
    record.maxBits = 10;
    Load(record);
    // The PLC's bit i of a packet is set when (packet address + i) is odd.
    m_driver->fill = [](uint32_t address, size_t index) {
        // Builds byte `index` of a packet, whose bit 0 stands for the address index x 8 further
        // on.
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit)
            if ((address + index * 8 + bit) % 2)
                byte |= static_cast<uint8_t>(1 << bit);
        return byte;
    };
    // 25 bits go as 10, 10 and 5. The second packet starts at bit 10 of the request, in the middle
    // of a byte, so its bits have to be shifted into place.
    CCommRequest request = Bits(3, 25);
    EXPECT_EQ(Port().Exchange(request, 0), CCommRequest::kStatusOk);
    ASSERT_EQ(m_driver->calls.size(), 3u);
    EXPECT_EQ(m_driver->calls[0].address, 3u);
    EXPECT_EQ(m_driver->calls[1].address, 13u);
    EXPECT_EQ(m_driver->calls[2].address, 23u);
    EXPECT_EQ(m_driver->calls[2].count, 5u);
    EXPECT_EQ(m_driver->calls[2].length, 1u);
    // Bits of addresses 3..27: address 3 + i is odd for even i; the unused
    // top bits of the last byte are 0.
    EXPECT_EQ(request.DataIfAny()[0], 0x55);
    EXPECT_EQ(request.DataIfAny()[1], 0x55);
    EXPECT_EQ(request.DataIfAny()[2], 0x55);
    // Only bit 24, address 27, remains for this byte. The driver's last byte is 0x55, whose bit 6
    // lies beyond the 5 bits asked for and must not get through.
    EXPECT_EQ(request.DataIfAny()[3], 0x01);

    // A write sends each packet's bits from bit 0 of its own buffer.
    m_driver->calls.clear();
    CCommRequest write = Bits(0, 12);
    write.Data()[0] = 0x00;
    write.Data()[1] = 0x0C; // bits 10 and 11
    EXPECT_EQ(Port().Exchange(write, 1), CCommRequest::kStatusOk);
    ASSERT_EQ(m_driver->calls.size(), 2u);
    EXPECT_EQ(m_driver->calls[1].address, 10u);
    // The second packet holds 12 - 10 = 2 bits; bits 10 and 11 of the request become its bits 0
    // and 1.
    EXPECT_EQ(m_driver->calls[1].written, std::vector<uint8_t>{0x03});
}

TEST_F(ExchangeTest, EveryCallIsFollowedByThePause)
{
    // The pause after a call is waited before the next one, together with
    // that call's own time (one wait instead of two).
    Record record;
    record.maxWords = 64;
    record.pause = 44;
    Load(record);
    // The read of 100 words takes two calls (64 and 36). The write fails three times on its first
    // packet, which makes five calls in all.
    m_driver->results = {0, 0, 3, 3, 3};
    CCommRequest request = Words(0, 100);
    EXPECT_EQ(Port().Exchange(request, 0), CCommRequest::kStatusOk);
    EXPECT_EQ(Port().Exchange(request, 1), CCommRequest::kStatusError);
    ASSERT_EQ(m_driver->calls.size(), 5u);
    // Nothing precedes the first call, so it has no rest. The pause also carries over from one
    // Exchange to the next and applies after failures, which puts call i at 44 x i ms.
    const uint32_t rests[] = {0, 44, 44, 44, 44};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_driver->calls[i].restMs, rests[i]);
        EXPECT_EQ(m_driver->calls[i].atMs, 44u * i);
    }
}

TEST_F(ExchangeTest, ResultsReachTheStatusLine)
{
    Record record;
    Load(record);
    m_driver->results = {2};
    CCommRequest request = Words(0, 1);
    Port().Exchange(request, 0);
    // With the exchange above, ten timeouts in a row, each followed by an update. A result is
    // added for each coming call.
    for (int i = 0; i < 9; ++i) {
        GetStatusLine().Update();
        m_driver->results.push_back(2);
        Port().Exchange(request, 0);
    }
    GetStatusLine().Update();
    EXPECT_EQ(GetStatusLine().GetShownKind(), CStatusLine::kKindTimeout);
    // A single success is enough to clear the message at the next update.
    m_driver->results.push_back(0);
    Port().Exchange(request, 0);
    GetStatusLine().Update();
    EXPECT_EQ(GetStatusLine().GetShownKind(), CStatusLine::kKindNone);
}

} // namespace
