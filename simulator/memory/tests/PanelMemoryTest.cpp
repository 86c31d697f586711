#include "CommRequest.h"
#include "PanelMemory.h"
#include "PanelTestImage.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "TempFolder.h"
#include "TickCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

CAddressRef LW(uint32_t word, uint16_t count = 1)
{
    return CAddressRef(0, 255, 0, CAddressRef::kRegLW, 0x22, count, word);
}

CAddressRef LWBit(uint32_t bit, uint16_t count = 1)
{
    return CAddressRef(0, 255, 0, CAddressRef::kRegLWBit, 0x00, count, bit);
}

CAddressRef RW(uint32_t word, uint16_t count = 1)
{
    return CAddressRef(0, 255, 0, CAddressRef::kRegRW, 0x22, count, word);
}

CAddressRef RWBit(uint32_t bit, uint16_t count = 1)
{
    return CAddressRef(0, 255, 0, CAddressRef::kRegRWBit, 0x00, count, bit);
}

Bytes ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class PanelMemoryTest : public ::testing::Test {
protected:
    PanelMemoryTest() { GetProjectImage().SetPath(ImagePath()); }

    std::string ImagePath() const { return (m_folder.Path() / "demo.bin~").string(); }
    std::filesystem::path RetentivePath() const { return m_folder.Path() / "demo.rcp"; }
    CPanelMemory& Memory() { return GetPanelMemory(); }

    TempFolder m_folder;
    CRuntime m_runtime;
};

class FakeBeeper : public IBeeper {
public:
    void Beep(unsigned frequencyHz, unsigned milliseconds) override
    {
        ++beeps;
        lastFrequency = frequencyHz;
        lastDuration = milliseconds;
    }
    int beeps = 0;
    unsigned lastFrequency = 0;
    unsigned lastDuration = 0;
};

} // namespace

TEST_F(PanelMemoryTest, WordsReadAndWriteLittleEndian)
{
    const uint8_t value[4] = {0x01, 0x02, 0x03, 0x04};
    EXPECT_EQ(Memory().Write(LW(10, 2), value, sizeof value), 4u);
    EXPECT_EQ(Memory().GetRegister(10), 0x0201);
    EXPECT_EQ(Memory().GetRegister(11), 0x0403);
    EXPECT_EQ(Memory().GetRegister32(10), 0x04030201u);
    uint8_t out[4] = {};
    EXPECT_EQ(Memory().Read(LW(10, 2), out, sizeof out), 4u);
    EXPECT_EQ(Bytes(out, out + 4), Bytes(value, value + 4));
    // Through a request as the ports hand them over.
    CCommRequest request(LW(11));
    EXPECT_EQ(Memory().Read(request, out, sizeof out), 2u);
    EXPECT_EQ(out[0], 0x03);

    Memory().SetRegister32(20, 0xAABBCCDD);
    EXPECT_EQ(Memory().GetRegister(20), 0xCCDD);
    EXPECT_EQ(Memory().GetRegister(21), 0xAABB);
    // LW is volatile: nothing went to the retentive file.
    EXPECT_FALSE(std::filesystem::exists(RetentivePath()));
}

TEST_F(PanelMemoryTest, BitWriteKeepsTheOtherBitsOfTheWord)
{
    Memory().SetRegister(0, 0xFFF0);
    const uint8_t on = 1;
    EXPECT_EQ(Memory().Write(LWBit(3), &on, 1), 1u); // LW.B 3: word 0, bit 3
    EXPECT_EQ(Memory().GetRegister(0), 0xFFF8);
    const uint8_t off = 0;
    EXPECT_EQ(Memory().Write(LWBit(4), &off, 1), 1u);
    EXPECT_EQ(Memory().GetRegister(0), 0xFFE8);
    uint8_t out = 0xFF;
    EXPECT_EQ(Memory().Read(LWBit(3), &out, 1), 1u);
    EXPECT_EQ(out, 1);
}

TEST_F(PanelMemoryTest, BitsAcrossWordsArePackedFromBitZero)
{
    Memory().SetRegister(0, 0x8000); // bit 15
    Memory().SetRegister(1, 0x0003); // bits 16 and 17
    uint8_t out = 0xFF;
    EXPECT_EQ(Memory().Read(LWBit(14, 4), &out, 1), 4u);
    EXPECT_EQ(out, 0x0E); // 14 off, 15 16 17 on
    const uint8_t in = 0x05; // 14 and 16 on, 15 and 17 off
    EXPECT_EQ(Memory().Write(LWBit(14, 4), &in, 1), 4u);
    EXPECT_EQ(Memory().GetRegister(0), 0x4000);
    EXPECT_EQ(Memory().GetRegister(1), 0x0001);
}

TEST_F(PanelMemoryTest, RetentiveWordsLandAtTwiceTheirNumber)
{
    const uint8_t value[2] = {0x34, 0x12}; // RW10 = 0x1234
    EXPECT_EQ(Memory().Write(RW(10), value, sizeof value), 2u);
    Bytes expected(2048, 0);
    expected[20] = 0x34;
    expected[21] = 0x12;
    EXPECT_EQ(ReadWholeFile(RetentivePath()), expected);

    const uint8_t on = 1;
    EXPECT_EQ(Memory().Write(RWBit(511 * 16 + 15), &on, 1), 1u); // RW511 bit 15
    expected[1023] = 0x80;
    EXPECT_EQ(ReadWholeFile(RetentivePath()), expected);
}

TEST_F(PanelMemoryTest, RetentiveFileIsCreatedZeroedOnFirstUse)
{
    uint8_t out[2] = {0xFF, 0xFF};
    EXPECT_EQ(Memory().Read(RW(5), out, sizeof out), 2u);
    EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 0}));
    EXPECT_EQ(ReadWholeFile(RetentivePath()), Bytes(2048, 0));
    EXPECT_EQ(Memory().GetRetentiveFile().GetPath(), RetentivePath().string());
}

TEST_F(PanelMemoryTest, RetentiveValuesSurviveANewRuntime)
{
    {
        CRuntime first;
        GetProjectImage().SetPath(ImagePath());
        const uint8_t value[4] = {0x11, 0x22, 0x33, 0x44};
        EXPECT_EQ(GetPanelMemory().Write(RW(500, 2), value, sizeof value), 4u);
        const uint8_t on = 1;
        EXPECT_EQ(GetPanelMemory().Write(RWBit(16 * 3 + 2), &on, 1), 1u);
    }
    CRuntime second;
    GetProjectImage().SetPath(ImagePath());
    uint8_t out[4] = {};
    EXPECT_EQ(GetPanelMemory().Read(RW(500, 2), out, sizeof out), 4u);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x11, 0x22, 0x33, 0x44}));
    uint8_t word[2] = {};
    EXPECT_EQ(GetPanelMemory().Read(RW(3), word, sizeof word), 2u);
    EXPECT_EQ(word[0], 0x04);
}

TEST_F(PanelMemoryTest, AccessesOutsideTheRegistersMoveNothing)
{
    struct Case {
        const char* what;
        CAddressRef address;
    };
    const Case cases[] = {
        {"LW255 with LW256", LW(255, 2)},
        {"LW256", LW(256)},
        {"LW at the top of the address space", LW(0xFFFFFFFF, 2)},
        {"LW.B past word 255", LWBit(256 * 16)},
        {"LW.B 255.15 with the next bit", LWBit(255 * 16 + 15, 2)},
        {"RW511 with RW512", RW(511, 2)},
        {"RW512", RW(512)},
        {"RW far away", RW(0x7FFFFFF0)},
        {"RW.B past word 511", RWBit(512 * 16)},
        {"a double-word register", CAddressRef(0, 255, 0, CAddressRef::kRegLW, 0x44, 1, 0)},
        {"an unknown register id", CAddressRef(0, 255, 0, 7, 0x22, 1, 0)},
        {"no units", LW(0, 0)},
    };
    const uint8_t value[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Memory().Write(c.address, value, sizeof value), 0u);
        uint8_t out[8] = {};
        EXPECT_EQ(Memory().Read(c.address, out, sizeof out), 0u);
        EXPECT_EQ(Bytes(out, out + 8), Bytes(8, 0));
    }
    for (int n = 0; n < CPanelMemory::kWordCount; ++n)
        ASSERT_EQ(Memory().GetRegister(n), 0) << n;
    EXPECT_FALSE(std::filesystem::exists(RetentivePath()));
    EXPECT_FALSE(Memory().IsPasswordEntryPending());

    // The last registers themselves are served.
    EXPECT_EQ(Memory().Write(LW(255), value, 2), 2u);
    EXPECT_EQ(Memory().GetRegister(255), 0x0201);
    EXPECT_EQ(Memory().Write(RW(511), value, 2), 2u);
    EXPECT_EQ(ReadWholeFile(RetentivePath()).size(), 2048u);

    // Direct access outside LW is refused too.
    Memory().SetRegister(256, 1);
    Memory().SetRegister(-1, 1);
    Memory().SetRegister32(255, 0xFFFFFFFF);
    EXPECT_EQ(Memory().GetRegister(256), 0);
    EXPECT_EQ(Memory().GetRegister32(255), 0u);
    EXPECT_EQ(Memory().GetRegister(255), 0x0201);
}

TEST_F(PanelMemoryTest, ShortDestinationsAreNotOverrun)
{
    Memory().SetRegister(0, 0xBBAA);
    Memory().SetRegister(1, 0xDDCC);
    uint8_t out[3] = {0, 0, 0x55};
    EXPECT_EQ(Memory().Read(LW(0, 2), out, 2), 2u);
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{0xAA, 0xBB, 0x55}));
    // A short source changes only its bytes.
    const uint8_t one = 0x11;
    EXPECT_EQ(Memory().Write(LW(0, 2), &one, 1), 1u);
    EXPECT_EQ(Memory().GetRegister(0), 0xBB11);
    EXPECT_EQ(Memory().GetRegister(1), 0xDDCC);
}

TEST_F(PanelMemoryTest, WordWriteToLW254MarksAPasswordEntry)
{
    Memory().SetRegister(CPanelMemory::kWordPassword, 5173);
    Memory().SetRegister32(CPanelMemory::kWordPassword, 5173);
    EXPECT_FALSE(Memory().IsPasswordEntryPending());
    const uint8_t on = 1;
    Memory().Write(LWBit(254 * 16), &on, 1);
    EXPECT_FALSE(Memory().IsPasswordEntryPending());
    const uint8_t value[4] = {0x35, 0x14, 0, 0};
    Memory().Write(LW(253), value, 2);
    EXPECT_FALSE(Memory().IsPasswordEntryPending());
    Memory().Write(LW(253, 2), value, 4); // covers LW254
    EXPECT_TRUE(Memory().IsPasswordEntryPending());
    Memory().ClearPasswordEntryPending();
    EXPECT_FALSE(Memory().IsPasswordEntryPending());
    Memory().Write(LW(254, 2), value, 4);
    EXPECT_TRUE(Memory().IsPasswordEntryPending());
}

TEST_F(PanelMemoryTest, OperationWritesReadApplyAndStore)
{
    Memory().SetRegister(7, 95);
    EXPECT_TRUE(Memory().WriteOp(LW(7), WordOp{33, 5, 100}));
    EXPECT_EQ(Memory().GetRegister(7), 100);
    EXPECT_FALSE(Memory().WriteOp(LW(7), WordOp{33, 5, 100}));
    EXPECT_EQ(Memory().GetRegister(7), 100);
    // Bit invert on a retentive bit.
    EXPECT_TRUE(Memory().WriteOp(RWBit(16 * 2 + 1), WordOp{18}));
    uint8_t word[2] = {};
    Memory().Read(RW(2), word, sizeof word);
    EXPECT_EQ(word[0], 0x02);
    EXPECT_FALSE(Memory().WriteOp(LW(300), WordOp{18}));
}

TEST_F(PanelMemoryTest, AnUnusableRetentiveFileReadsNothing)
{
    CRuntime runtime;
    GetProjectImage().SetPath((m_folder.Path() / "missing" / "x.bin").string());
    uint8_t out[2] = {0xFF, 0xFF};
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetPanelMemory().Read(RW(1), out, sizeof out), 0u);
    EXPECT_EQ(GetPanelMemory().Write(RW(1), out, sizeof out), 0u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("x.rcp"), std::string::npos);
    EXPECT_FALSE(GetPanelMemory().GetRetentiveFile().GetLastError().empty());
}

TEST_F(PanelMemoryTest, BuzzerSoundsUnlessTheSettingsTurnItOff)
{
    auto beeper = std::make_shared<FakeBeeper>();
    Memory().SetBeeper(beeper);
    ASSERT_TRUE(paneltest::LoadImage((m_folder.Path() / "a.bin").string(), 0));
    Memory().Buzz();
    EXPECT_EQ(beeper->beeps, 1);
    EXPECT_EQ(beeper->lastFrequency, 1000u);
    EXPECT_EQ(beeper->lastDuration, 100u);
    ASSERT_TRUE(paneltest::LoadImage((m_folder.Path() / "b.bin").string(), kSettingsBuzzerOff));
    Memory().Buzz();
    EXPECT_EQ(beeper->beeps, 1);
}

TEST_F(PanelMemoryTest, RepaintGoesToTheHandler)
{
    Memory().RequestRepaint(); // no handler: nothing happens
    int repaints = 0;
    Memory().SetRepaintHandler([&repaints] { ++repaints; });
    Memory().RequestRepaint();
    EXPECT_EQ(repaints, 1);
}

// The clock registers through a fake computer clock that the panel never sets.
class PanelClockRegistersTest : public PanelMemoryTest {
protected:
    PanelClockRegistersTest()
    {
        m_host->SetNow(Time(2024, 5, 6, 7, 8, 9));
        Memory().SetHostClock(m_host);
    }

    static LocalTime Time(int year, int month, int day, int hour, int minute, int second)
    {
        LocalTime time;
        time.year = year;
        time.month = month;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        time.second = second;
        return time;
    }

    // Runs ticks with one idle pass each.
    void RunTicks(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            GetTickCounter().Tick();
            Memory().SyncClock();
        }
    }

    std::vector<int> ClockWords()
    {
        std::vector<int> words;
        for (int n = CPanelMemory::kWordYear; n <= CPanelMemory::kWordSecond; ++n)
            words.push_back(Memory().GetRegister(n));
        return words;
    }

    std::shared_ptr<ManualClock> m_host = std::make_shared<ManualClock>();
};

TEST_F(PanelClockRegistersTest, RegistersFollowTheClockEveryTenTicks)
{
    RunTicks(9);
    EXPECT_EQ(ClockWords(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    RunTicks(1);
    EXPECT_EQ(ClockWords(), (std::vector<int>{2024, 5, 6, 7, 8, 9}));
    m_host->SetNow(Time(2024, 5, 6, 7, 8, 10));
    RunTicks(9);
    EXPECT_EQ(ClockWords()[5], 9);
    RunTicks(1);
    EXPECT_EQ(ClockWords()[5], 10);
}

TEST_F(PanelClockRegistersTest, WritingTheYearMovesThePanelClockOnly)
{
    RunTicks(10);
    Memory().SetRegister(CPanelMemory::kWordYear, 2030);
    Memory().SyncClock();
    EXPECT_EQ(ClockWords(), (std::vector<int>{2030, 5, 6, 7, 8, 9}));
    // The computer's clock is untouched; the panel's runs on from 2030.
    EXPECT_EQ(m_host->Now().year, 2024);
    m_host->SetNow(Time(2024, 5, 6, 7, 8, 11));
    RunTicks(10);
    EXPECT_EQ(ClockWords(), (std::vector<int>{2030, 5, 6, 7, 8, 11}));
    uint8_t clock[6] = {};
    Memory().GetClock(clock);
    EXPECT_EQ(Bytes(clock, clock + 6), (Bytes{11, 8, 7, 6, 5, 130}));
}

TEST_F(PanelClockRegistersTest, YearRegisterIsTakenModulo256From1900)
{
    const std::pair<int, int> years[] = {
        {1990, 1990}, {2024, 2024}, {2048, 2048}, {2155, 2155}, {2156, 1900}, {1899, 2155},
    };
    for (const auto& [written, seen] : years) {
        SCOPED_TRACE(written);
        CRuntime runtime;
        GetPanelMemory().SetHostClock(m_host);
        RunTicks(10);
        GetPanelMemory().SetRegister(CPanelMemory::kWordYear, static_cast<uint16_t>(written));
        GetPanelMemory().SyncClock();
        RunTicks(10);
        EXPECT_EQ(GetPanelMemory().GetRegister(CPanelMemory::kWordYear), seen);
    }
}

TEST_F(PanelClockRegistersTest, AnImpossibleTimeIsIgnored)
{
    RunTicks(10);
    Memory().SetRegister(CPanelMemory::kWordMonth, 13);
    Memory().SyncClock();
    EXPECT_EQ(Memory().GetPanelClock().GetOffsetSeconds(), 0);
    RunTicks(10);
    EXPECT_EQ(ClockWords(), (std::vector<int>{2024, 5, 6, 7, 8, 9}));
    // Before the first load the registers hold no date at all.
    CRuntime fresh;
    GetPanelMemory().SetHostClock(m_host);
    GetPanelMemory().SetRegister(CPanelMemory::kWordYear, 2030);
    GetPanelMemory().SyncClock();
    EXPECT_EQ(GetPanelMemory().GetPanelClock().GetOffsetSeconds(), 0);
}

TEST_F(PanelClockRegistersTest, ClockBytes)
{
    uint8_t clock[6] = {};
    Memory().GetClock(clock);
    EXPECT_EQ(Bytes(clock, clock + 6), (Bytes{9, 8, 7, 6, 5, 124}));
    const uint8_t noon[6] = {0, 0, 12, 1, 1, 130}; // 2030-01-01 12:00:00
    EXPECT_TRUE(Memory().SetClock(noon));
    Memory().GetClock(clock);
    EXPECT_EQ(Bytes(clock, clock + 6), Bytes(noon, noon + 6));
    const uint8_t bad[6] = {0, 0, 12, 32, 1, 130};
    EXPECT_FALSE(Memory().SetClock(bad));
    Memory().GetClock(clock);
    EXPECT_EQ(Bytes(clock, clock + 6), Bytes(noon, noon + 6));
    EXPECT_EQ(m_host->Now().year, 2024);
}
