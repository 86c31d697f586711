// Data transfers: edges, periods, run limits, windows, value conversion
// between byte orders, the 256-byte block and ports that do not answer.
#include "TableTestImage.h"

#include "DataTransferEngine.h"
#include "DisplayManager.h"

#include <gtest/gtest.h>

using namespace tabletest;

namespace {

constexpr uint32_t kPeriodic = 0x01;
constexpr uint32_t kRising = 0x02;
constexpr uint32_t kFalling = 0x04;
constexpr uint32_t kWindow = 0x10;
constexpr uint32_t kLimited = 0x20;

std::vector<uint8_t> PlcBytes(uint32_t address, uint16_t words, uint8_t port = 0)
{
    std::vector<uint8_t> bytes(2u * words);
    GetSimPlcMemory().Read(AddressOf(PlcWord(address, words, 0, port)), bytes.data(), bytes.size());
    return bytes;
}

void SetPlcBytes(uint32_t address, const std::vector<uint8_t>& bytes, uint8_t port = 0)
{
    GetSimPlcMemory().Write(AddressOf(PlcWord(address, static_cast<uint16_t>(bytes.size() / 2), 0, port)),
                            bytes.data(), bytes.size());
}

class TransferTest : public TableTest {
protected:
    // Starts and runs `passes` passes (the first shows the start screen).
    void StartTasks(const std::vector<Task>& tasks, int passes = 1)
    {
        builder = Screens();
        Tables tables;
        tables.tasks = tasks;
        StartTables(builder, tables);
        Step(passes);
    }

    static CTransferTask& TaskAt(size_t n) { return *GetDataTransferEngine().GetTask(n); }

    screentest::Builder builder;
};

} // namespace

TEST_F(TransferTest, AnEdgeTriggeredTaskCopiesOncePerEdge)
{
    struct Case {
        const char* what;
        uint32_t flags;
        uint32_t transfers;
    };
    // The trigger goes 1, 0, 1, 0 with three passes at each value.
    const Case cases[] = {{"rising", kRising, 2}, {"falling", kFalling, 2}, {"both", kRising | kFalling, 4}};
    for (const Case& c : cases) {
        CRuntime fresh;
        Prepare();
        StartTasks({{c.flags, LW(10), LW(20), LWBit(0), 0}});
        uint16_t copied = 0;
        for (uint16_t bit : {1, 0, 1, 0}) {
            SetLW(0, bit);
            for (int pass = 0; pass < 3; ++pass) {
                SetLW(10, static_cast<uint16_t>(GetTickCounter().GetCount()));
                Step();
                if (pass == 0 && TaskAt(0).GetTransferCount() != 0)
                    copied = GetLW(20); // the value of the last edge's pass
            }
            EXPECT_EQ(GetLW(20), copied) << c.what << ": copied again after the edge";
        }
        EXPECT_EQ(TaskAt(0).GetTransferCount(), c.transfers) << c.what;
        EXPECT_FALSE(TaskAt(0).IsArmed()) << c.what;
    }
}

TEST_F(TransferTest, APlcTriggerIsReadAsAStandingRead)
{
    StartTasks({{kRising, LW(10), LW(20), PlcWord(50), 0}});
    SetLW(10, 77);
    Step(3);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 0u);
    PokePlc(50, 1);
    Step(3);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 1u);
    EXPECT_EQ(GetLW(20), 77);
}

TEST_F(TransferTest, ALimitedTaskRunsItsRunsPeriodTicksApartAfterEachEdge)
{
    StartTasks({{kRising | kLimited, LW(10), LW(20), LWBit(0), 10, 0, 3}});
    std::vector<uint32_t> copiedAt;
    const auto run = [&](int passes) {
        for (int i = 0; i < passes; ++i) {
            SetLW(10, static_cast<uint16_t>(GetTickCounter().GetCount() + 1));
            const uint32_t before = TaskAt(0).GetTransferCount();
            Step();
            if (TaskAt(0).GetTransferCount() != before) {
                copiedAt.push_back(GetTickCounter().GetCount());
                EXPECT_EQ(GetLW(20), GetTickCounter().GetCount()); // this pass's value
            }
        }
    };
    run(4);
    EXPECT_TRUE(copiedAt.empty());
    const uint32_t edge = GetTickCounter().GetCount() + 1;
    SetLW(0, 1);
    run(60);
    EXPECT_EQ(copiedAt, (std::vector<uint32_t>{edge, edge + 10, edge + 20}));
    EXPECT_EQ(TaskAt(0).GetRunCount(), 3u);

    // The next edge starts three more runs.
    SetLW(0, 0);
    run(2);
    SetLW(0, 1);
    run(60);
    EXPECT_EQ(copiedAt.size(), 6u);
}

TEST_F(TransferTest, APeriodicTaskWithALimitStopsAtIt)
{
    // Runs 1 at period 0: once, not on every pass.
    StartTasks({{kPeriodic | kLimited, LW(10), LW(20), LW(0), 0, 0, 1},
                {kPeriodic, LW(11), LW(21), LW(0), 4, 0, 0}});
    Step(20);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 1u);
    EXPECT_FALSE(TaskAt(0).IsArmed());
    // Without a limit: every period, from the first pass on.
    EXPECT_EQ(TaskAt(1).GetTransferCount(), 6u); // ticks 1, 5, 9, 13, 17, 21
    EXPECT_TRUE(TaskAt(1).IsArmed());
}

TEST_F(TransferTest, AWindowStopsTheTaskAndRestartsItsCount)
{
    StartTasks({{kPeriodic | kWindow | kLimited, LW(10), LW(20), LW(0), 5, 2, 2},
                {kPeriodic | kWindow, LW(11), LW(21), LW(0), 5, 2, 0}});
    Step(10);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 0u);
    EXPECT_EQ(TaskAt(1).GetTransferCount(), 0u);

    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Step(); // the switch comes after the transfers in the pass
    Step(30);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 2u); // its limit holds
    EXPECT_EQ(TaskAt(1).GetTransferCount(), 6u); // every 5 ticks for 30 ticks

    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 1);
    Step();
    Step(20);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 2u);
    EXPECT_EQ(TaskAt(1).GetTransferCount(), 7u); // the pass of the switch still had screen 2
    EXPECT_FALSE(TaskAt(1).IsArmed());

    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    Step(2);
    EXPECT_EQ(TaskAt(0).GetRunCount(), 1u); // counting from 0 again
    Step(30);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 4u);
}

TEST_F(TransferTest, ABlockArrivesAsValuesAcrossByteOrders)
{
    constexpr uint16_t kSwapped = CAddressRef::kFlagSwapped;
    const std::vector<uint8_t> bigEndian = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    const std::vector<uint8_t> littleEndian = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A};
    struct Case {
        const char* what;
        Reg source;
        Reg destination;
        std::vector<uint8_t> sourceBytes;      // raw in the source (LW 10 or PLC 100)
        std::vector<uint8_t> destinationBytes; // raw in the destination (LW 20 or PLC 200)
    };
    const Case cases[] = {
        {"swapped PLC to plain LW", PlcWord(100, 3, kSwapped), LW(20, 3), bigEndian, littleEndian},
        {"plain LW to swapped PLC", LW(10, 3), PlcWord(200, 3, kSwapped), littleEndian, bigEndian},
        {"swapped PLC to swapped PLC", PlcWord(100, 3, kSwapped), PlcWord(200, 3, kSwapped), bigEndian, bigEndian},
        {"plain PLC to plain LW", PlcWord(100, 3), LW(20, 3), littleEndian, littleEndian},
        {"one swapped word", PlcWord(100, 1, kSwapped), LW(20, 1), {0x12, 0x34}, {0x34, 0x12}},
    };
    for (const Case& c : cases) {
        CRuntime fresh;
        Prepare();
        StartTasks({{kPeriodic | kLimited, c.source, c.destination, LW(0), 0, 0, 1}}, 0);
        if (c.source.port == 255) {
            for (size_t i = 0; i < c.sourceBytes.size(); i += 2) {
                const auto word = static_cast<uint16_t>(c.sourceBytes[i] | c.sourceBytes[i + 1] << 8);
                SetLW(10 + static_cast<int>(i / 2), word);
            }
        } else {
            SetPlcBytes(100, c.sourceBytes);
        }
        Step(4);
        EXPECT_EQ(TaskAt(0).GetTransferCount(), 1u) << c.what;
        const auto words = static_cast<uint16_t>(c.destinationBytes.size() / 2);
        std::vector<uint8_t> arrived;
        if (c.destination.port == 255) {
            for (uint16_t i = 0; i < words; ++i) {
                arrived.push_back(static_cast<uint8_t>(GetLW(20 + i)));
                arrived.push_back(static_cast<uint8_t>(GetLW(20 + i) >> 8));
            }
        } else {
            arrived = PlcBytes(200, words);
        }
        EXPECT_EQ(arrived, c.destinationBytes) << c.what;
    }
}

TEST_F(TransferTest, BlocksAreCutAt256BytesWithoutTouchingTheRest)
{
    // 200 words (400 bytes): the first 128 go over, words 128-199 of the
    // destination keep what they held.
    StartTasks({{kPeriodic | kLimited, LW(0, 200), PlcWord(1000, 200), LW(0), 0, 0, 1}}, 0);
    for (int n = 0; n < 200; ++n) {
        SetLW(n, static_cast<uint16_t>(0x100 + n));
        PokePlc(1000 + n, 0xEEEE);
    }
    EXPECT_EQ(TaskAt(0).GetSource().GetByteLength(), 256u);
    EXPECT_EQ(TaskAt(0).GetDestination().GetByteLength(), 256u);
    Step(4);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 1u);
    for (int n = 0; n < 200; ++n)
        EXPECT_EQ(PeekPlc(1000 + n), n < 128 ? 0x100 + n : 0xEEEE) << n;
}

TEST_F(TransferTest, ASourceWhosePortDoesNotAnswerNeverWritesTheDestination)
{
    // Port 0 times out on every exchange; port 1 has no record at all.
    StartTasks({{kPeriodic, PlcWord(100), LW(20), LW(0), 2}, {kPeriodic, PlcWord(100, 1, 0, 1), LW(21), LW(0), 2}},
               0);
    PokePlc(100, 5);
    SetLW(20, 0xAAAA);
    SetLW(21, 0xBBBB);
    SetLW(CPanelMemory::kWordControl, 1u << 2);
    Step(30);
    EXPECT_EQ(TaskAt(0).GetTransferCount(), 0u);
    EXPECT_EQ(TaskAt(1).GetTransferCount(), 0u);
    EXPECT_EQ(GetLW(20), 0xAAAA);
    EXPECT_EQ(GetLW(21), 0xBBBB);
    EXPECT_TRUE(TaskAt(0).IsPending());
}

TEST_F(TransferTest, ADestinationWriteGoesOutBeforeTheNextTransfer)
{
    // A PLC destination is written by its port; the task waits for that
    // write (no writes pile up) and the PLC ends up with the newest value.
    StartTasks({{kPeriodic, LW(10), PlcWord(300), LW(0), 0}});
    for (uint16_t value = 1; value <= 5; ++value) {
        SetLW(10, value);
        Step();
        EXPECT_EQ(PeekPlc(300), value - 1); // the pump of the pass wrote the last pass's value
        EXPECT_EQ(GetCommPort(0).GetWaitingWriteCount(), 1u);
        EXPECT_TRUE(GetCommPort(0).IsWriteWaiting(TaskAt(0).GetDestination()));
    }
    Step();
    EXPECT_EQ(PeekPlc(300), 5);
}
