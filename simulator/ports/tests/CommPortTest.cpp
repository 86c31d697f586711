// Ports in synchronous mode over the simulated PLC: blocks, reads, writes,
// operations, one-shot and standing reads, faults and the cut-off.
#include "CommPort.h"
#include "PanelMemory.h"
#include "Platform.h"
#include "PortTestImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "SimPlcMemory.h"
#include "StatusLine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using porttest::Record;

constexpr uint8_t kWordType = 0x22;

// Station 1 and register 3 match Poke and Peek, so with the same port all three reach the same
// simulated words. Their differing first argument does not matter, as the memory is told apart by
// register id, port and station.
CAddressRef WordAt(uint32_t address, uint16_t count = 1, uint8_t port = 0)
{
    return CAddressRef(0x0003, port, 1, 3, kWordType, count, address);
}

// Register 5 is a space of its own in the simulated memory, so bits never overlap the words of
// WordAt.
CAddressRef BitAt(uint32_t address, uint16_t count = 1, uint8_t port = 0)
{
    return CAddressRef(0x0003, port, 1, 5, 0, count, address);
}

// The simulated PLC's words of port `port`, station 1, register 3.
void Poke(uint32_t address, uint16_t value, uint8_t port = 0)
{
    // Words lie low byte first: 0x1234 is stored as 0x34, 0x12.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    GetSimPlcMemory().Write(CAddressRef(0, port, 1, 3, kWordType, 1, address), bytes, 2);
}

// Reads the simulated memory directly, past the port and its blocks. It shows what really reached
// the PLC, where ReadWord shows what the port holds.
uint16_t Peek(uint32_t address, uint8_t port = 0)
{
    uint8_t bytes[2] = {};
    GetSimPlcMemory().Read(CAddressRef(0, port, 1, 3, kWordType, 1, address), bytes, 2);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

class CommPortTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime exists when its platform is set
    // up. Without threads a port moves only when a test pumps it, and the manual clock makes
    // elapsed time exact. Both must be set before Load starts the ports.
    CommPortTest()
    {
        m_clock = std::make_shared<ManualClock>();
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(m_clock);
    }

    // The records are taken by value so that they can be changed here. Clearing `slave` keeps out
    // the two initialisation calls, which would otherwise be mixed into the steps and times the
    // tests count.
    void Load(std::vector<Record> records = {Record{0}, Record{1}}, uint32_t settings = kSettingsEnglish)
    {
        for (Record& r : records)
            r.slave = 0;
        // A failed ASSERT leaves only this function, so the ports are not started, but the calling
        // test goes on.
        ASSERT_TRUE(porttest::LoadImage((m_folder.Path() / "hmi.bin").string(), settings, records));
        StartPortThreads();
    }

    // Queues the screen's requests on port 0, builds the blocks and polls
    // each block once.
    void ShowScreen(const std::vector<CAddressRef>& requests)
    {
        // The old requests and blocks must go before the new ones are queued, and StartPolling
        // must come last because the rebuild stops polling. Nothing is exchanged here: the blocks
        // hold no values until a later Pump.
        CCommPort& port = GetCommPort(0);
        port.ClearElementRequests();
        port.RebuildAfterScreenChange();
        for (const CAddressRef& address : requests)
            port.Queue(CCommRequest(address), CCommPort::kReadElement);
        port.BuildBlocks();
        port.StartPolling();
    }

    // Ignores the length Read returns. The bytes stay 0 when nothing is delivered, so a caller
    // that must tell a real 0 from no answer has to pass `status`.
    uint16_t ReadWord(const CAddressRef& address, int type = CCommPort::kReadElement, uint32_t* status = nullptr)
    {
        CCommRequest request(address);
        uint8_t bytes[2] = {};
        GetRequestPort(request).Read(request, bytes, sizeof bytes, type);
        if (status)
            *status = request.GetStatus();
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    }

    // Members are destroyed in reverse order, so the folder outlives the runtime that loaded its
    // image from there.
    TempFolder m_folder;
    CRuntime m_runtime;
    std::shared_ptr<ManualClock> m_clock;
};

TEST_F(CommPortTest, ElementRequestsAreReadFromTheirPolledBlocks)
{
    Load();
    Poke(10, 0x1111);
    Poke(13, 0x1313);
    Poke(40, 0x4040);
    ShowScreen({WordAt(40), WordAt(12, 2), WordAt(10)});
    // Words 10 and 12-13 share the block 10-13 and word 40 lies too far off. Word 11 is therefore
    // polled too, although nobody asked for it.
    EXPECT_EQ(GetCommPort(0).GetBlockCount(), 2u);

    uint32_t status = 0;
    ReadWord(WordAt(13), CCommPort::kReadElement, &status);
    // The block exists but has not been polled, which the status tells.
    EXPECT_EQ(status, CCommRequest::kStatusNever);
    // One step for each block; port 1 has nothing to poll and adds none.
    EXPECT_EQ(PumpPorts(2), 2);
    EXPECT_EQ(ReadWord(WordAt(13), CCommPort::kReadElement, &status), 0x1313);
    EXPECT_EQ(status, CCommRequest::kStatusOk);
    EXPECT_EQ(ReadWord(WordAt(10)), 0x1111);
    EXPECT_EQ(ReadWord(WordAt(40)), 0x4040);
    // Never written: 0.
    EXPECT_EQ(ReadWord(WordAt(11), CCommPort::kReadElement, &status), 0);
    EXPECT_EQ(status, CCommRequest::kStatusOk);
    // Outside every block: nothing.
    CCommRequest outside(WordAt(20));
    // Left unset because Read must deliver 0 bytes here; word 20 lies between the two blocks.
    uint8_t bytes[2];
    EXPECT_EQ(GetCommPort(0).Read(outside, bytes, 2, CCommPort::kReadElement), 0u);
    // Two blocks cost two driver calls of 100 ms each.
    EXPECT_EQ(m_clock->Milliseconds(), 200u);
}

TEST_F(CommPortTest, AWriteShowsInItsBlockBeforeTheBlockIsPolledAgain)
{
    Load();
    ShowScreen({WordAt(10, 4)});
    PumpPorts(1);
    // With polling stopped, a new value in the block can come only from the write itself.
    GetCommPort(0).StopPolling();

    CCommRequest field(WordAt(12));
    const uint8_t value[2] = {0x34, 0x12};
    // Write only hands the value over; the driver is called in the Pump below.
    ASSERT_TRUE(GetCommPort(0).Write(field, value, 2));
    EXPECT_EQ(GetCommPort(0).Pump(10), 1); // the write only: polling is stopped
    EXPECT_EQ(Peek(12), 0x1234);
    EXPECT_EQ(ReadWord(WordAt(12)), 0x1234);
    EXPECT_EQ(GetCommPort(0).GetWaitingWriteCount(), 0u);
}

TEST_F(CommPortTest, OperationWritesReadModifyAndWrite)
{
    Load();
    ShowScreen({WordAt(0, 8)});
    // The blocks have not been polled yet, so the operations cannot start from block values and
    // must read 98, 9 and 95 from the PLC.
    GetCommPort(0).StopPolling();
    Poke(1, 98);
    Poke(2, 9);
    Poke(3, 95);
    CCommRequest add(WordAt(1));
    CCommRequest wrap(WordAt(2));
    CCommRequest limited(WordAt(3));
    GetCommPort(0).WriteOp(add, WordOp{33, 5, 100});      // 98 + 5 > 100: not stored
    GetCommPort(0).WriteOp(wrap, WordOp{39, 1, 9});       // 9 + 1 > 9: wraps to 0
    GetCommPort(0).WriteOp(limited, WordOp{33, 5, 100});  // 95 + 5 = 100
    // All three operations are done in a single step.
    EXPECT_EQ(GetCommPort(0).Pump(10), 1);
    EXPECT_EQ(Peek(1), 98);
    EXPECT_EQ(Peek(2), 0);
    EXPECT_EQ(Peek(3), 100);
    // The block was never polled, so the 100 was put there by the operation's write.
    EXPECT_EQ(ReadWord(WordAt(3)), 100);
}

TEST_F(CommPortTest, AStepSendsPlainWritesBeforeOperationWritesQueuedEarlier)
{
    Load();
    ShowScreen({WordAt(0, 8)});
    GetCommPort(0).StopPolling();
    Poke(5, 10);
    CCommRequest key(WordAt(5));
    // Queued first on purpose: the order of the calls is the reverse of the order in which they
    // are carried out.
    ASSERT_TRUE(GetCommPort(0).WriteOp(key, WordOp{33, 1, 100}));
    const uint8_t value[2] = {50, 0};
    ASSERT_TRUE(GetCommPort(0).Write(key, value, 2));
    // Both kinds of write are handled within one step, so Pump counts 1.
    EXPECT_EQ(GetCommPort(0).Pump(10), 1);
    // The write first (50), then the operation on what it finds (51), not
    // the other way round (10 + 1, then 50).
    EXPECT_EQ(Peek(5), 51);
    EXPECT_EQ(ReadWord(WordAt(5)), 51);
}

TEST_F(CommPortTest, BitWritesMergeIntoTheirBytes)
{
    Load();
    const uint8_t ones[2] = {0xFF, 0xFF};
    // All 16 bits start as 1, so a neighbour lost by writing a whole byte would show as 0.
    GetSimPlcMemory().Write(CAddressRef(0, 0, 1, 5, 0, 16, 0), ones, 2);
    CCommRequest lamp(BitAt(5));
    const uint8_t off = 0;
    ASSERT_TRUE(GetCommPort(0).Write(lamp, &off, 1));
    CCommRequest pair(BitAt(9, 2));
    // The value's bit 0 belongs to the request's first register, not to the register's place in
    // its byte: bit 0 is for register 9 and bit 1 for register 10.
    const uint8_t onOff = 0x02; // bit 9 off, bit 10 on
    ASSERT_TRUE(GetCommPort(0).Write(pair, &onOff, 1));
    GetCommPort(0).Pump(10);
    uint8_t bytes[2] = {};
    GetSimPlcMemory().Read(CAddressRef(0, 0, 1, 5, 0, 16, 0), bytes, 2);
    // Only bit 5 is cleared: 0xFF - 0x20 = 0xDF. In the next byte register 9 is bit 1, so 0xFF -
    // 0x02 = 0xFD.
    EXPECT_EQ(bytes[0], 0xDF);
    EXPECT_EQ(bytes[1], 0xFD);
}

TEST_F(CommPortTest, AHeldRequestWaitsInThePortUntilWritten)
{
    Load();
    CCommRequest destination(WordAt(30));
    // A held request is kept in the port as this one object, so a second write replaces the
    // waiting value instead of adding an entry.
    destination.SetStateBits(CCommRequest::kHeld);
    const uint8_t first[2] = {1, 0};
    const uint8_t second[2] = {2, 0};
    ASSERT_TRUE(GetCommPort(0).Write(destination, first, 2));
    ASSERT_TRUE(GetCommPort(0).Write(destination, second, 2));
    EXPECT_TRUE(GetCommPort(0).IsWriteWaiting(destination));
    EXPECT_EQ(GetCommPort(0).GetWaitingWriteCount(), 1u);
    // A write of it while the port is writing it is refused, not lost.
    auto driver = std::make_shared<porttest::RecordingDriver>();
    // A running port keeps the driver it was started with, so it is stopped and started again to
    // take the new one. The waiting write survives the restart.
    GetPlatform().SetDriver(driver);
    GetCommPort(0).StopThread();
    GetCommPort(0).StartSynchronous();
    bool refused = false;
    // Runs inside the driver call, that is, while the port is in the middle of the exchange.
    driver->during = [&](const porttest::Call& call) {
        if (call.operation != kPlcWrite)
            return;
        const uint8_t third[2] = {3, 0};
        refused = !GetCommPort(0).Write(destination, third, 2);
    };
    GetCommPort(0).Pump(10);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(GetCommPort(0).IsWriteWaiting(destination));
    EXPECT_EQ(destination.GetStatus(), CCommRequest::kStatusOk);
    // The request is a local of this test, so the port must have unlinked it before it goes out of
    // scope.
    EXPECT_EQ(destination.ListLink().List(), nullptr);
    ASSERT_EQ(driver->calls.size(), 1u);
    // One call with the second value: the first was replaced while waiting and the third was
    // refused.
    EXPECT_EQ(driver->calls[0].written, (std::vector<uint8_t>{2, 0}));
}

TEST_F(CommPortTest, OneShotReadsAreAnsweredOnce)
{
    Load();
    Poke(7, 777);
    CCommRequest sample(WordAt(7));
    uint8_t bytes[2] = {};
    ASSERT_TRUE(GetCommPort(0).Queue(sample, CCommPort::kReadOneShot));
    EXPECT_TRUE(GetCommPort(0).IsOneShotPending(sample));
    // An early Read delivers nothing and leaves the request pending.
    EXPECT_EQ(GetCommPort(0).Read(sample, bytes, 2, CCommPort::kReadOneShot), 0u);
    GetCommPort(0).Pump(10);
    // Being read from the PLC does not end the wait. The request stays pending until its answer is
    // collected, and the Read below does that.
    EXPECT_TRUE(GetCommPort(0).IsOneShotPending(sample));
    EXPECT_EQ(GetCommPort(0).Read(sample, bytes, 2, CCommPort::kReadOneShot), 2u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 777);
    EXPECT_FALSE(GetCommPort(0).IsOneShotPending(sample));
    EXPECT_EQ(GetCommPort(0).Read(sample, bytes, 2, CCommPort::kReadOneShot), 0u);

    // A one-shot read that failed delivers nothing but its status.
    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 1 << 3); // port 0 errors
    ASSERT_TRUE(GetCommPort(0).Queue(sample, CCommPort::kReadOneShot));
    GetCommPort(0).Pump(10);
    EXPECT_EQ(GetCommPort(0).Read(sample, bytes, 2, CCommPort::kReadOneShot), 0u);
    EXPECT_EQ(sample.GetStatus(), CCommRequest::kStatusError);
    // Collecting a failed answer also ends the request, although it delivered 0 bytes; otherwise
    // the caller would wait on it for good.
    EXPECT_FALSE(GetCommPort(0).IsOneShotPending(sample));
}

TEST_F(CommPortTest, StandingReadsArePolledBesideTheBlocks)
{
    Load();
    Poke(100, 5);
    Poke(3, 33);
    CCommRequest screenSwitch(WordAt(100));
    // Queued before ShowScreen, which clears the element requests and the blocks, so this also
    // shows that a standing read survives a screen change.
    ASSERT_TRUE(GetCommPort(0).Queue(screenSwitch, CCommPort::kReadStanding));
    ShowScreen({WordAt(3)});
    EXPECT_EQ(GetCommPort(0).Pump(2), 2); // one block and one standing read
    EXPECT_EQ(ReadWord(WordAt(100), CCommPort::kReadStanding), 5);
    EXPECT_EQ(ReadWord(WordAt(3)), 33);
    // A write shows in the standing read at once.
    CCommRequest write(WordAt(100));
    const uint8_t value[2] = {6, 0};
    // Stopped so that the 6 can come only from the write and not from a fresh poll.
    GetCommPort(0).StopPolling();
    GetCommPort(0).Write(write, value, 2);
    GetCommPort(0).Pump(1);
    EXPECT_EQ(ReadWord(WordAt(100), CCommPort::kReadStanding), 6);
}

TEST_F(CommPortTest, FaultInjectionTimesOutPortZeroWhilePortOneWorks)
{
    Load();
    // The same word number on both ports with different values: the ports have separate memories,
    // so a mix-up would show.
    Poke(1, 11, 0);
    Poke(1, 22, 1);
    CCommRequest zero(WordAt(1, 1, 0));
    CCommRequest one(WordAt(1, 1, 1));
    GetCommPort(0).Queue(zero, CCommPort::kReadStanding);
    GetCommPort(1).Queue(one, CCommPort::kReadStanding);
    GetCommPort(0).StartPolling();
    GetCommPort(1).StartPolling();
    // The 4 is bit 2 of the control word, which makes port 0 time out; bit 3, used in other tests,
    // makes it fail with an error.
    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 4);

    // Ten timeouts in a row, each followed by an update of the status line, bring up the message
    // checked below.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(GetCommPort(0).Pump(1), 1);
        GetStatusLine().Update();
    }
    EXPECT_EQ(m_clock->Milliseconds(), 0u); // a fault answers at once
    EXPECT_EQ(GetStatusLine().GetText(), "COM0 PLC1 Timeout");
    uint32_t status = 0;
    ReadWord(WordAt(1, 1, 0), CCommPort::kReadStanding, &status);
    EXPECT_EQ(status, CCommRequest::kStatusTimeout);

    EXPECT_EQ(GetCommPort(1).Pump(1), 1);
    // The whole 100 ms belong to port 1's single call.
    EXPECT_EQ(m_clock->Milliseconds(), 100u);
    EXPECT_EQ(ReadWord(WordAt(1, 1, 1), CCommPort::kReadStanding, &status), 22);
    EXPECT_EQ(status, CCommRequest::kStatusOk);
    EXPECT_FALSE(GetCommPort(0).IsCutOff()); // byte 35 is 0: never cut off
}

TEST_F(CommPortTest, TheFourthFailureCutsThePortOffAndKeepsItsValues)
{
    Record record{0};
    // With the cut-off on, `retries` failures are tolerated and the next one cuts the port off: 3
    // pass, the 4th does not.
    record.retries = 3;
    record.cutOff = 1;
    Load({record});
    Poke(5, 55);
    ShowScreen({WordAt(5)});
    GetCommPort(0).Pump(1);
    EXPECT_EQ(ReadWord(WordAt(5)), 55);

    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 1 << 3); // port 0 errors
    for (int failure = 1; failure <= 3; ++failure) {
        GetCommPort(0).Pump(1);
        EXPECT_FALSE(GetCommPort(0).IsCutOff()) << failure;
        EXPECT_EQ(GetCommPort(0).GetFailureCount(), failure);
    }
    GetCommPort(0).Pump(1);
    EXPECT_TRUE(GetCommPort(0).IsCutOff());

    // Nothing more is polled or taken; the values stay.
    GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 0);
    Poke(5, 56);
    EXPECT_EQ(GetCommPort(0).Pump(5), 0);
    EXPECT_EQ(ReadWord(WordAt(5)), 55);
    CCommRequest write(WordAt(5));
    const uint8_t value[2] = {1, 0};
    EXPECT_FALSE(GetCommPort(0).Write(write, value, 2));
}

TEST_F(CommPortTest, ASuccessRestartsTheFailureCount)
{
    Record record{0};
    record.retries = 3;
    record.cutOff = 1;
    Load({record});
    ShowScreen({WordAt(5)});
    // Six failures in all, more than the 3 tolerated, but never more than 3 in a row. The success
    // at the end of each round sets the count back to 0.
    for (int round = 0; round < 2; ++round) {
        GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 1 << 2);
        // The screen has one block, so each of the three steps polls it again and fails once.
        GetCommPort(0).Pump(3);
        EXPECT_EQ(GetCommPort(0).GetFailureCount(), 3);
        GetPanelMemory().SetRegister(CPanelMemory::kWordControl, 0);
        GetCommPort(0).Pump(1);
        EXPECT_EQ(GetCommPort(0).GetFailureCount(), 0);
    }
    EXPECT_FALSE(GetCommPort(0).IsCutOff());
}

TEST_F(CommPortTest, AScreenChangeFreesTheOldBlocksWhenThePollStepLetsGo)
{
    Load();
    auto driver = std::make_shared<porttest::RecordingDriver>();
    GetPlatform().SetDriver(driver);
    GetCommPort(0).StopThread();
    GetCommPort(0).StartSynchronous();
    ShowScreen({WordAt(0), WordAt(100)});
    ASSERT_EQ(GetCommPort(0).GetBlockCount(), 2u);

    // The user-interface thread changes the screen while the port is in
    // the middle of polling block 0.
    size_t oldDuring = 99;
    bool changed = false;
    driver->during = [&](const porttest::Call&) {
        // Only the first call may change the screen; a later one would overwrite `oldDuring`.
        if (changed)
            return;
        changed = true;
        GetCommPort(0).RebuildAfterScreenChange();
        oldDuring = GetCommPort(0).GetOldBlockCount();
    };
    EXPECT_EQ(GetCommPort(0).Pump(1), 1);
    // Of the two blocks only the one in use is kept; the other is not held back. The kept block is
    // released when its step ends, so the count is 0 after Pump.
    EXPECT_EQ(oldDuring, 1u); // the block being polled is kept aside
    EXPECT_EQ(GetCommPort(0).GetOldBlockCount(), 0u);
    EXPECT_EQ(GetCommPort(0).GetBlockCount(), 0u);
    EXPECT_EQ(GetCommPort(0).Pump(5), 0); // polling stopped with the change
}

TEST_F(CommPortTest, PanelRegistersAreServedAtOnce)
{
    Load();
    CCommRequest lw(CAddressRef(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 1, 20));
    // Panel registers need no polling, so a port refuses to queue them; Read and Write go straight
    // to the panel memory.
    EXPECT_FALSE(GetCommPort(1).Queue(lw, CCommPort::kReadElement));
    const uint8_t value[2] = {0x21, 0x43};
    EXPECT_TRUE(GetRequestPort(lw).Write(lw, value, 2));
    EXPECT_EQ(GetPanelMemory().GetRegister(20), 0x4321);
    uint8_t bytes[2] = {};
    EXPECT_EQ(GetRequestPort(lw).Read(lw, bytes, 2, CCommPort::kReadElement), 2u);
    EXPECT_EQ(lw.GetStatus(), CCommRequest::kStatusOk);
    EXPECT_EQ(bytes[1], 0x43);
    // The operation also takes effect without a Pump: 0x4321 + 1 = 0x4322, which is within the
    // limit of 0x7FFF.
    EXPECT_TRUE(GetRequestPort(lw).WriteOp(lw, WordOp{33, 1, 0x7FFF}));
    EXPECT_EQ(GetPanelMemory().GetRegister(20), 0x4322);

    // Two registers from 255 would also need register 256. The request is refused whole, with 0
    // bytes and an error status.
    CCommRequest beyond(CAddressRef(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 2, 255));
    EXPECT_EQ(GetRequestPort(beyond).Read(beyond, bytes, 2, CCommPort::kReadElement), 0u);
    EXPECT_EQ(beyond.GetStatus(), CCommRequest::kStatusError);
    // None of the panel writes went through the list of either port.
    EXPECT_EQ(GetCommPort(0).GetWaitingWriteCount() + GetCommPort(1).GetWaitingWriteCount(), 0u);
}

TEST_F(CommPortTest, OnlyStartedPortsTakeWrites)
{
    // Slot 0 holds port 1's record, slot 1 port 2's: only port 1 starts.
    Load({Record{1}, Record{2}});
    EXPECT_FALSE(GetCommPort(0).IsStarted());
    EXPECT_TRUE(GetCommPort(1).IsStarted());
    CCommRequest comTwo(WordAt(4, 1, 2));
    // An address of port 2 is served by port 0's object. That port was not started here, so it
    // refuses the write rather than keep it with nobody to send it.
    EXPECT_EQ(&GetRequestPort(comTwo), &GetCommPort(0));
    const uint8_t value[2] = {1, 0};
    EXPECT_FALSE(GetRequestPort(comTwo).Write(comTwo, value, 2));
    EXPECT_FALSE(GetCommPort(0).WriteOp(comTwo, WordOp{33, 1, 10}));
    CCommRequest comOne(WordAt(4, 1, 1));
    EXPECT_TRUE(GetRequestPort(comOne).Write(comOne, value, 2));
}

TEST_F(CommPortTest, RequestsOfNoUnitsAreRefusedWhereTheyAreQueued)
{
    // A damaged image can ask for 0 registers: nothing of it may reach the
    // poll step, whose exchange has nothing to send.
    Load();
    CCommPort& port = GetCommPort(0);
    // Polling is on, so the 0 steps at the end mean that nothing was queued, not that the port was
    // idle by order.
    port.StartPolling();
    const uint8_t value[2] = {1, 0};
    struct Case {
        const char* name;
        CAddressRef address;
    };
    const Case cases[] = {
        {"word", WordAt(8, 0)},
        {"bit", BitAt(8, 0)},
    };
    for (const Case& c : cases) {
        CCommRequest request(c.address);
        // Each way into the port has to refuse by itself, since each fills a list of its own.
        EXPECT_FALSE(port.Queue(request, CCommPort::kReadStanding)) << c.name;
        EXPECT_FALSE(port.Queue(request, CCommPort::kReadOneShot)) << c.name;
        EXPECT_FALSE(port.Queue(request, CCommPort::kReadElement)) << c.name;
        EXPECT_FALSE(port.Write(request, value, 2)) << c.name;
        EXPECT_FALSE(port.WriteOp(request, WordOp{33, 1, 10})) << c.name;
        EXPECT_FALSE(port.IsOneShotPending(request)) << c.name;
    }
    // Building the blocks now would reveal an element request that had been queued in spite of the
    // refusal.
    port.BuildBlocks();
    EXPECT_EQ(port.GetBlockCount(), 0u);
    EXPECT_EQ(port.GetWaitingWriteCount(), 0u);
    // With nothing queued the port has nothing to do.
    EXPECT_EQ(port.Pump(5), 0);
}

TEST_F(CommPortTest, SlaveProtocolsGetTheTwoInitialisationCalls)
{
    for (uint8_t slave : {uint8_t{1}, uint8_t{0}}) {
        // Each pass has a runtime of its own, so the platform is set up again. The fixture's Load
        // is not used because it clears `slave`. The driver is set before the ports start, so no
        // restart is needed.
        CRuntime runtime;
        auto clock = std::make_shared<ManualClock>();
        auto driver = std::make_shared<porttest::RecordingDriver>();
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(clock);
        GetPlatform().SetDriver(driver);
        Record record{0};
        record.slave = slave;
        ASSERT_TRUE(porttest::LoadImage((m_folder.Path() / "init.bin").string(), 0, {record}));
        StartPortThreads();
        PumpPorts(3);
        // Pumping again shows that the two calls are made once and not repeated.
        PumpPorts(3);
        if (slave) {
            ASSERT_EQ(driver->calls.size(), 2u);
            EXPECT_EQ(driver->calls[0].operation, 2);
            EXPECT_EQ(driver->calls[1].operation, 3);
            EXPECT_FALSE(driver->calls[0].hasAddress);
        } else {
            EXPECT_TRUE(driver->calls.empty());
        }
    }
}

TEST_F(CommPortTest, ALockNotObtainedInTimeSkipsTheHandOver)
{
    Load();
    GetPlatform().SetLockTimeout(20);
    std::mutex mutex;
    std::condition_variable changed;
    bool locked = false;
    bool release = false;
    // Another thread takes the port lock and keeps it until told to let go, so the calls below run
    // into their time limit.
    std::thread holder([&] {
        EXPECT_TRUE(GetPlatform().LockPorts());
        std::unique_lock<std::mutex> guard(mutex);
        locked = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
        GetPlatform().UnlockPorts();
    });
    {
        std::unique_lock<std::mutex> guard(mutex);
        // Waits until the lock is really taken. The flag is tested as well as the signal, so
        // neither an early nor a spurious wake-up matters.
        changed.wait(guard, [&] { return locked; });
    }
    CCommRequest request(WordAt(3));
    const uint8_t value[2] = {9, 0};
    uint8_t bytes[2] = {};
    EXPECT_FALSE(GetCommPort(0).Write(request, value, 2));
    EXPECT_FALSE(GetCommPort(0).Queue(request, CCommPort::kReadOneShot));
    EXPECT_EQ(GetCommPort(0).Read(request, bytes, 2, CCommPort::kReadElement), 0u);
    EXPECT_TRUE(GetCommPort(0).IsWriteWaiting(request)); // unknown: taken as still waiting
    EXPECT_FALSE(GetCommPort(0).Poll());
    {
        std::lock_guard<std::mutex> guard(mutex);
        release = true;
    }
    changed.notify_all();
    // The holder unlocks before it ends, so after the join the lock is free and the same write
    // succeeds. The failed attempts left nothing behind that blocks it.
    holder.join();
    EXPECT_TRUE(GetCommPort(0).Write(request, value, 2));
    GetCommPort(0).Pump(1);
    EXPECT_EQ(Peek(3), 9);
}

} // namespace
