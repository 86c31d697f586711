// The sample project's alarm, trend and transfer tables as the editor
// compiles them, run by the runtime over the simulated PLC: the sample
// compiled by the built kqtool.
//
// Sample tables: alarm 0 while PLC bit 1:5 is 1 (buzzer 3 s), alarm 1
// while word 5:13 is above 900, alarm 2 while word 5:12 is outside 20..80,
// alarm screen 3 with automatic pop-up; trend source 0 on word 5:12 every
// 20 ticks, 30 kept; task 0 copies words 5:100-103 to LW10-13 every 10
// ticks; task 1 copies LW20-21 to words 5:200-201 on a rising edge of bit
// 1:7 while screen 2 is current, at most 5 times.
#include "RuntimeStart.h"
#include "TableTestImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

using namespace tabletest;

namespace {

std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

// The sample's PLC registers: words of register 5, bits of register 1,
// station 1 on port 0.
void SetWord(uint32_t address, uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    GetSimPlcMemory().Write(CAddressRef(3, 0, 1, 5, 0x22, 1, address), bytes, 2);
}

uint16_t GetWord(uint32_t address)
{
    uint8_t bytes[2] = {};
    GetSimPlcMemory().Read(CAddressRef(3, 0, 1, 5, 0x22, 1, address), bytes, 2);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void SetPlcBit(uint32_t address, bool on)
{
    const uint8_t bit = on ? 1 : 0;
    GetSimPlcMemory().Write(CAddressRef(3, 0, 1, 1, 0, 1, address), &bit, 1);
}

class SampleTablesTest : public TableTest {
protected:
    // Compiles the sample into the test folder and starts the runtime on it.
    void StartSample()
    {
        const std::string image = (folder.Path() / "demo.bin").string();
        const std::string command = "KQCONFIG_HOME='" + EnvOr("KQ_SOURCE_DIR", ".") + "' '" +
                                    EnvOr("KQ_BUILD_DIR", ".") + "/bin/kqtool' compile '" +
                                    EnvOr("KQ_SOURCE_DIR", ".") + "/samples/demo.ZVX' '" + image + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        ASSERT_TRUE(StartPanelRuntime(image));
    }
};

} // namespace

TEST_F(SampleTablesTest, TheSamplesTablesRunOverTheSimulatedPlc)
{
    SetWord(12, 50); // inside 20..80: alarm 2 stays quiet
    for (uint16_t i = 0; i < 4; ++i)
        SetWord(100 + i, static_cast<uint16_t>(1 + i));
    StartSample();
    ASSERT_EQ(GetAlarmManager().GetEntryCount(), 3u);
    ASSERT_EQ(GetTrendSampler().GetCount(), 1u);
    ASSERT_EQ(GetDataTransferEngine().GetTaskCount(), 2u);

    Step(25);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(GetAlarmManager().GetActiveCount(), 0u);
    EXPECT_EQ((std::vector<uint16_t>{GetLW(10), GetLW(11), GetLW(12), GetLW(13)}),
              (std::vector<uint16_t>{1, 2, 3, 4}));
    uint8_t sample[2] = {};
    ASSERT_TRUE(GetTrendSampler().GetSample(0, 0, sample, sizeof sample));
    EXPECT_EQ(sample[0], 50);

    // Alarm 0 comes: the alarm screen pops up and the buzzer sounds.
    SetPlcBit(5, true);
    Step(5);
    EXPECT_EQ(GetAlarmManager().GetActiveCount(), 1u);
    EXPECT_EQ(Shown(), 3);
    EXPECT_GT(m_pBeeper->beeps, 0);
    // Word 5:12 leaves 20..80 as well: alarm 2 goes in front of it.
    SetWord(12, 90);
    Step(5);
    ASSERT_EQ(GetAlarmManager().GetActiveCount(), 2u);
    EXPECT_EQ(GetAlarmManager().GetActiveAt(0)->GetIndex(), 2);
    SetPlcBit(5, false);
    SetWord(12, 60);
    Step(5);
    EXPECT_EQ(GetAlarmManager().GetActiveCount(), 0u);
    EXPECT_EQ(Shown(), 1);

    // Task 1 on screen 2: a rising edge of bit 1:7 starts its 5 runs,
    // one per pass at period 0.
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 2);
    SetLW(20, 7);
    SetLW(21, 8);
    Step(5);
    SetPlcBit(7, true);
    Step(5);
    EXPECT_EQ(GetWord(200), 7);
    EXPECT_EQ(GetWord(201), 8);
    EXPECT_EQ(GetDataTransferEngine().GetTask(1)->GetTransferCount(), 5u);
    EXPECT_FALSE(GetDataTransferEngine().GetTask(1)->IsArmed());
}
