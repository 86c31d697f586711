// The ports with real threads and no waits: the user-interface thread
// changes screens, reads, writes and queues while both port threads poll.
// Run under ThreadSanitizer as well (label "tsan"); it ends by itself.
#include "CommPort.h"
#include "PanelMemory.h"
#include "Platform.h"
#include "PortTestImage.h"
#include "Runtime.h"
#include "SimPlcMemory.h"
#include "StatusLine.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using porttest::Record;

CAddressRef WordAt(uint32_t address, uint16_t count, uint8_t port)
{
    return CAddressRef(0x0003, port, 1, 3, 0x22, count, address);
}

CAddressRef BitAt(uint32_t address, uint16_t count, uint8_t port)
{
    return CAddressRef(0x0003, port, 1, 5, 0, count, address);
}

// Waits (a bounded time) until `done` holds. It sleeps between looks:
// every look takes the port mutex, and a loop that only yields takes it
// again at once, so on a busy machine with few cores it would keep the
// port threads from the very work it waits for.
template <class Done>
bool WaitFor(Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Records every wait a port's thread asks of it, with the number of turns
// the port had finished then (the turn the wait belongs to); each wait
// lasts a millisecond of real time, whatever was asked.
class RecordingClock : public IClock {
public:
    struct Wait {
        uint64_t turn;
        uint32_t ms;
    };
    explicit RecordingClock(const CCommPort& port) : m_port(port) {}
    LocalTime Now() const override { return LocalTime(); }
    uint64_t Milliseconds() const override { return 0; }
    void Sleep(uint32_t milliseconds) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_waits.push_back(Wait{m_port.GetTurnCount(), milliseconds});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<Wait> Waits() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waits;
    }

private:
    const CCommPort& m_port;
    mutable std::mutex m_mutex;
    std::vector<Wait> m_waits;
};

class PortThreadsTest : public ::testing::Test {
protected:
    void Start()
    {
        GetPlatform().SetThreaded(true);
        GetPlatform().SetClock(std::make_shared<porttest::NoWaitClock>());
        Record zero{0};
        Record one{1};
        zero.maxWords = 8; // several packets per block
        one.maxBits = 12;
        ASSERT_TRUE(porttest::LoadImage((m_folder.Path() / "hmi.bin").string(), 0, {zero, one}));
        StartPortThreads();
        ASSERT_TRUE(GetCommPort(0).IsThreadRunning());
        ASSERT_TRUE(GetCommPort(1).IsThreadRunning());
    }

    TempFolder m_folder;
    CRuntime m_runtime;
};

TEST_F(PortThreadsTest, ScreenChangesWhilePollingEndCleanly)
{
    Start();
    CCommRequest trigger(WordAt(500, 1, 0));
    CCommRequest alarm(BitAt(70, 3, 1));
    GetCommPort(0).Queue(trigger, CCommPort::kReadStanding);
    GetCommPort(1).Queue(alarm, CCommPort::kReadStanding);
    CCommRequest destination(WordAt(600, 2, 0));
    destination.SetStateBits(CCommRequest::kHeld);
    CCommRequest sample(WordAt(700, 4, 1));

    uint8_t bytes[64];
    for (int screen = 0; screen < 200; ++screen) {
        const auto base = static_cast<uint32_t>(screen % 7 * 20);
        for (int p = 0; p < 2; ++p) {
            CCommPort& port = GetCommPort(p);
            port.ClearElementRequests();
            port.RebuildAfterScreenChange();
            for (uint32_t i = 0; i < 6; ++i) {
                port.Queue(CCommRequest(WordAt(base + 7 * i, 3, static_cast<uint8_t>(p))), CCommPort::kReadElement);
                port.Queue(CCommRequest(BitAt(base + 11 * i, 4, static_cast<uint8_t>(p))), CCommPort::kReadElement);
            }
            port.BuildBlocks();
            port.StartPolling();
        }
        for (int pass = 0; pass < 3; ++pass) {
            for (uint32_t i = 0; i < 6; ++i) {
                CCommRequest field(WordAt(base + 7 * i, 3, static_cast<uint8_t>(i % 2)));
                GetRequestPort(field).Read(field, bytes, sizeof bytes, CCommPort::kReadElement);
            }
            GetCommPort(0).Read(trigger, bytes, sizeof bytes, CCommPort::kReadStanding);
            GetCommPort(1).Read(alarm, bytes, sizeof bytes, CCommPort::kReadStanding);
            GetStatusLine().Update();
            std::this_thread::yield();
        }
        CCommRequest key(WordAt(base + 1, 1, static_cast<uint8_t>(screen % 2)));
        const uint8_t value[2] = {static_cast<uint8_t>(screen), 0};
        GetRequestPort(key).Write(key, value, 2);
        GetRequestPort(key).WriteOp(key, WordOp{33, 1, 30000});
        if (!GetCommPort(0).IsWriteWaiting(destination))
            GetCommPort(0).Write(destination, value, 2);
        if (!GetCommPort(1).IsOneShotPending(sample))
            GetCommPort(1).Queue(sample, CCommPort::kReadOneShot);
        GetCommPort(1).Read(sample, bytes, sizeof bytes, CCommPort::kReadOneShot);
    }

    // The last value written shows in its block once the port has written
    // it. Its register is one no function key works on: the loop's key
    // operations may still be waiting, and a poll step sends the plain
    // writes before the operation writes, so an older operation on the same
    // register could land on top of this value, which would then show only
    // for the moment between the two.
    const uint32_t lastBase = 199 % 7 * 20;
    const uint32_t lastAddress = lastBase + 7; // in the last screen's blocks; no key is there
    CCommRequest last(WordAt(lastAddress, 1, 0));
    const uint8_t value[2] = {0x5A, 0xA5};
    ASSERT_TRUE(GetCommPort(0).Write(last, value, 2));
    EXPECT_TRUE(WaitFor([&] { return GetCommPort(0).GetWaitingWriteCount() == 0; }));
    EXPECT_TRUE(WaitFor([&] {
        uint8_t shown[2] = {};
        CCommRequest field(WordAt(lastAddress, 1, 0));
        GetCommPort(0).Read(field, shown, 2, CCommPort::kReadElement);
        return shown[0] == 0x5A && shown[1] == 0xA5;
    }));
    EXPECT_TRUE(WaitFor([&] { return !GetCommPort(0).IsWriteWaiting(destination); }));

    StopPortThreads();
    EXPECT_FALSE(GetCommPort(0).IsThreadRunning());
    EXPECT_FALSE(GetCommPort(1).IsThreadRunning());
    EXPECT_FALSE(GetCommPort(0).IsStarted());
}

TEST_F(PortThreadsTest, TheRuntimeStopsRunningThreadsBeforeItsManagersGo)
{
    auto runtime = std::make_unique<CRuntime>();
    Start();
    CCommRequest held(WordAt(10, 1, 0));
    held.SetStateBits(CCommRequest::kHeld);
    const uint8_t value[2] = {1, 2};
    GetCommPort(0).Write(held, value, 2);
    GetCommPort(1).StartPolling();
    // No StopPortThreads: the runtime's end joins the threads first.
    runtime.reset();
    EXPECT_EQ(held.ListLink().List(), nullptr);
}

// The rests of a port thread, on clocks that record every wait asked.
class PortRestTest : public ::testing::Test {
protected:
    void Load(const std::vector<Record>& records)
    {
        GetPlatform().SetThreaded(true);
        ASSERT_TRUE(porttest::LoadImage((m_folder.Path() / "hmi.bin").string(), 0, records));
    }
    // Starts each port on a recording clock of its own.
    void StartPorts()
    {
        for (int p = 0; p < 2; ++p) {
            m_clocks[p] = std::make_shared<RecordingClock>(GetCommPort(p));
            GetPlatform().SetClock(m_clocks[p]);
            ASSERT_TRUE(StartPortThread(p));
        }
    }

    TempFolder m_folder;
    CRuntime m_runtime;
    std::shared_ptr<RecordingClock> m_clocks[2];
};

TEST_F(PortRestTest, EveryTurnRestsAndNoWaitOutgrowsOneExchange)
{
    // A damaged image: its only standing read has 0 units. The port must
    // neither spin nor save up its rests for the next real exchange.
    constexpr uint8_t kPause = 5;
    Record zero{0};
    zero.slave = 0;
    zero.pause = kPause;
    Load({zero});
    StartPorts();
    CCommPort& port = GetCommPort(0);
    port.Queue(CCommRequest(WordAt(40, 0, 0)), CCommPort::kReadStanding);
    port.StartPolling();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CCommRequest key(WordAt(10, 1, 0));
    const uint8_t value[2] = {7, 0};
    ASSERT_TRUE(port.Write(key, value, 2));
    ASSERT_TRUE(WaitFor([&] { return port.GetWaitingWriteCount() == 0; }));
    const uint64_t written = port.GetTurnCount();
    ASSERT_TRUE(WaitFor([&] { return port.GetTurnCount() >= written + 3; }));
    StopPortThreads();

    const uint64_t turns = port.GetTurnCount();
    const std::vector<RecordingClock::Wait> waits = m_clocks[0]->Waits();
    std::set<uint64_t> rested;
    for (const RecordingClock::Wait& wait : waits)
        rested.insert(wait.turn);
    // Every finished turn asked for a wait (the turn being finished may not).
    EXPECT_GE(rested.size(), turns) << turns << " turns";
    const uint32_t exchangeRest = CSimPlcDriver::kCallMs + kPause + CCommPort::kTurnSleepMs;
    const auto longest = std::max_element(waits.begin(), waits.end(),
                                          [](const auto& a, const auto& b) { return a.ms < b.ms; });
    ASSERT_NE(longest, waits.end());
    EXPECT_LE(longest->ms, exchangeRest);
    for (const RecordingClock::Wait& wait : waits)
        EXPECT_GE(wait.ms, CCommPort::kTurnSleepMs);
    // The write went out, in one driver call of 100 ms.
    EXPECT_TRUE(
        std::any_of(waits.begin(), waits.end(), [](const auto& wait) { return wait.ms >= CSimPlcDriver::kCallMs; }));
}

TEST_F(PortRestTest, APollingPortRestsPauseAndTurnWithEachCallAndAnIdleOneItsIdleRest)
{
    constexpr uint8_t kPause = 7;
    Record zero{0};
    zero.slave = 0;
    zero.pause = kPause;
    Record one{1};
    one.slave = 0;
    Load({zero, one});
    GetCommPort(0).Queue(CCommRequest(WordAt(40, 2, 0)), CCommPort::kReadStanding);
    GetCommPort(0).StartPolling();
    StartPorts();
    ASSERT_TRUE(WaitFor([&] { return m_clocks[0]->Waits().size() >= 6 && m_clocks[1]->Waits().size() >= 6; }));
    StopPortThreads();

    struct Case {
        const char* port;
        std::vector<RecordingClock::Wait> waits;
        uint32_t first; // the first wait: nothing owed yet
        uint32_t each;
    };
    const Case cases[] = {
        {"polling", m_clocks[0]->Waits(), CSimPlcDriver::kCallMs,
         CSimPlcDriver::kCallMs + kPause + CCommPort::kTurnSleepMs},
        {"idle", m_clocks[1]->Waits(), CCommPort::kIdleSleepMs + CCommPort::kTurnSleepMs,
         CCommPort::kIdleSleepMs + CCommPort::kTurnSleepMs},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.waits.size(), 6u) << c.port;
        EXPECT_EQ(c.waits[0].ms, c.first) << c.port;
        for (size_t i = 1; i < c.waits.size(); ++i) {
            EXPECT_EQ(c.waits[i].ms, c.each) << c.port << " wait " << i;
            EXPECT_EQ(c.waits[i].turn, c.waits[i - 1].turn + 1) << c.port << " wait " << i;
        }
    }
}

} // namespace
