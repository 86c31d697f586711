/*
 * Checks the simulated PLC memory and the driver that answers from it. The memory tests write
 * through an address reference and read back through the same one or one that overlaps it, each
 * test on a fresh memory so that page counts and neighbouring bytes start from nothing. The driver
 * test first checks the fault table, then repeats one call on a manual clock while it changes the
 * control register and the owed rest. Its expected times add up from call to call, so the order of
 * those calls matters.
 */
#include "Runtime.h"
#include "SimPlcMemory.h"
#include "PanelMemory.h"
#include "PlcDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The default type 0x22 means 2 bytes per value and 2 bytes per address step, so the word at
// address n starts at byte 2n of its register's space.
CAddressRef Words(uint32_t address, uint16_t count, uint8_t port = 0, uint8_t station = 1, uint8_t regId = 3,
                  uint8_t type = 0x22)
{
    return CAddressRef(0, port, station, regId, type, count, address);
}

CAddressRef Bits(uint32_t address, uint16_t count)
{
    return CAddressRef(0, 0, 1, 5, 0, count, address);
}

TEST(SimPlcMemoryTest, ARegisterNeverWrittenReadsZeroAndCostsNoPage)
{
    CSimPlcMemory memory;
    // The 0xEE filling shows that the read really stores zeros and doesn't just leave the buffer
    // alone.
    std::vector<uint8_t> bytes(8, 0xEE);
    EXPECT_TRUE(memory.Read(Words(0xFFFFF000u, 4), bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));
    EXPECT_EQ(memory.PageCount(), 0u);
}

TEST(SimPlcMemoryTest, EveryAddressIsServedAndTheSpaceWraps)
{
    CSimPlcMemory memory;
    struct Case {
        const char* name;
        CAddressRef address;
    } cases[] = {
        {"word at 0", Words(0, 2)},
        {"word near the top", Words(0xFFFFF000u, 2)},
        {"double words at the last address", Words(0xFFFFFFFFu, 2, 0, 1, 3, 0x44)},
        {"words crossing the end of the byte space", Words(0x7FFFFFFFu, 2)},
        {"bits crossing the last bit", Bits(0xFFFFFFFCu, 8)},
    };
    // The cases share one memory and their order counts: the words crossing the end come after the
    // word at 0, so their last two bytes, 0xA3 and 0xA4, replace its first two. The bit case that
    // follows uses register 5 and leaves register 3 as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t length = c.address.GetByteLength();
        std::vector<uint8_t> written(length);
        for (uint32_t i = 0; i < length; ++i)
            written[i] = static_cast<uint8_t>(0xA1 + i);
        ASSERT_TRUE(memory.Write(c.address, written.data(), length));
        std::vector<uint8_t> read(length, 0);
        ASSERT_TRUE(memory.Read(c.address, read.data(), length));
        EXPECT_EQ(read, written);
    }
    // Words 0x7FFFFFFF-0x80000000 are the last two bytes of the space and
    // its first two: they share bytes 0 and 1 with the word at 0.
    uint8_t first[2] = {};
    memory.Read(Words(0, 1), first, 2);
    EXPECT_EQ(first[0], 0xA3);
    EXPECT_EQ(first[1], 0xA4);
}

TEST(SimPlcMemoryTest, BitsMergeIntoTheirBytesAndWordsShareThem)
{
    CSimPlcMemory memory;
    const uint8_t ones[2] = {0xFF, 0xFF};
    memory.Write(Words(0, 1, 0, 1, 5), ones, 2);
    const uint8_t bits = 0x05; // bits 6 on, 7 off, 8 on
    // Only bit 7 changes: byte 0 goes from 0xFF to 0x7F, while bit 8, the lowest of byte 1, is
    // written on and was on already.
    ASSERT_TRUE(memory.Write(Bits(6, 3), &bits, 1));
    uint8_t bytes[2] = {};
    memory.Read(Words(0, 1, 0, 1, 5), bytes, 2);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(bytes[1], 0xFF);
    // A read leaves the unused bits of the last byte 0.
    uint8_t three = 0xFF;
    memory.Read(Bits(6, 3), &three, 1);
    EXPECT_EQ(three, 0x05);
}

TEST(SimPlcMemoryTest, PortsStationsAndRegistersAreSeparate)
{
    CSimPlcMemory memory;
    // Each later reference differs from the first in just one of port, station and register.
    // Station 18 has the same low four bits as station 2, so a key that kept only those bits would
    // mix the two.
    const CAddressRef spaces[] = {Words(10, 1, 0, 1, 3), Words(10, 1, 1, 1, 3), Words(10, 1, 0, 2, 3),
                                  Words(10, 1, 0, 1, 4), Words(10, 1, 0, 18, 3)};
    for (uint8_t i = 0; i < 5; ++i) {
        const uint8_t value[2] = {static_cast<uint8_t>(i + 1), 0};
        memory.Write(spaces[i], value, 2);
    }
    // Reading starts after the last write; checked one by one, two references sharing a register
    // would still pass.
    for (uint8_t i = 0; i < 5; ++i) {
        uint8_t value[2] = {};
        memory.Read(spaces[i], value, 2);
        EXPECT_EQ(value[0], i + 1) << int{i};
    }
}

TEST(SimPlcMemoryTest, AShortBufferMovesNothing)
{
    CSimPlcMemory memory;
    uint8_t bytes[3] = {1, 2, 3};
    // Two words need 4 bytes. With 3 the call is refused as a whole: no part is moved and no page
    // is made.
    EXPECT_FALSE(memory.Write(Words(0, 2), bytes, 3));
    EXPECT_FALSE(memory.Read(Words(0, 2), bytes, 3));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(memory.PageCount(), 0u);
}

TEST(SimPlcDriverTest, FaultsComeFirstAndFollowTheCallsPort)
{
    struct Case {
        uint16_t control;
        int port;
        int result;
    } cases[] = {
        {0x04, 0, kPlcTimeout}, {0x08, 0, kPlcError},   {0x0C, 0, kPlcTimeout}, {0x04, 1, kPlcOk},
        {0x10, 1, kPlcTimeout}, {0x20, 1, kPlcError},   {0x30, 1, kPlcTimeout}, {0x3C, 2, kPlcOk},
        {0x02, 0, kPlcOk},      {0x28, 0, kPlcError},
    };
    // Bits 0x04 and 0x08 are port 0's timeout and error, 0x10 and 0x20 those of port 1. Timeout
    // wins when both are set, and 0x28 gives port 0 an error because only its 0x08 part concerns
    // that port.
    for (const Case& c : cases)
        EXPECT_EQ(InjectedFault(c.control, c.port), c.result) << c.control << " port " << c.port;

    CRuntime runtime;
    auto clock = std::make_shared<ManualClock>();
    CSimPlcDriver driver(GetPanelMemory(), GetSimPlcMemory(), clock);
    const CAddressRef address = Words(4, 1);
    uint8_t buffer[2] = {7, 0};
    PlcCall call;
    call.address = &address;
    call.count = 1;
    call.buffer = buffer;
    call.length = 2;
    call.operation = kPlcWrite;
    EXPECT_EQ(driver.Call(call), kPlcOk);
    EXPECT_EQ(clock->Milliseconds(), 100u);
    // An injected error is answered without the 100 ms of a normal call, so the clock stays at
    // 100.
    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 0x08);
    EXPECT_EQ(driver.Call(call), kPlcError);
    EXPECT_EQ(clock->Milliseconds(), 100u);
    // The rest the port owes is waited first, also before a fault's answer.
    call.restMs = 11;
    EXPECT_EQ(driver.Call(call), kPlcError);
    EXPECT_EQ(clock->Milliseconds(), 111u);
    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 0);
    EXPECT_EQ(driver.Call(call), kPlcOk);
    // 111 so far, 11 of rest and 100 for the call itself.
    EXPECT_EQ(clock->Milliseconds(), 222u);
    call.restMs = 0;
    // The control register is 0 again, so this timeout is the driver's own answer to the operation
    // and not an injected fault.
    PlcCall init;
    init.operation = kPlcInit1;
    EXPECT_EQ(driver.Call(init), kPlcTimeout);
    call.length = 1; // shorter than the register
    EXPECT_EQ(driver.Call(call), kPlcError);
}

} // namespace
