// Panel images with the alarm, trend and data-transfer sections, laid out
// as the editor writes them, on top of the display tests' screens and
// settings; and a fresh runtime started in the program's order (image and
// ports, alarms, display manager, trends, transfers).
#pragma once

#include "AlarmManager.h"
#include "DataTransferEngine.h"
#include "DisplayTestRuntime.h"
#include "PanelMemory.h"
#include "SimPlcMemory.h"
#include "TrendSampler.h"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tabletest {

// A 12-byte register record: u16 length 3 units with the coding flags
// (0x0100 byte-swapped, 0x8000 BCD), port, station, register id, type,
// unit count, address.
struct Reg {
    uint16_t flags = 0;
    uint8_t port = 255;
    uint8_t station = 0;
    uint8_t regId = 255;
    uint8_t type = 2;
    uint16_t count = 1;
    uint32_t address = 0;
};

inline constexpr uint8_t kPlcWordType = 0x22;
inline constexpr uint8_t kPlcWordId = 3;
inline constexpr uint8_t kPlcStation = 1;

inline Reg LW(uint32_t address, uint16_t count = 1) { return {0, 255, 0, 255, 2, count, address}; }
// LW.B: bit a is bit a mod 16 of LW a / 16.
inline Reg LWBit(uint32_t bitAddress) { return {0, 255, 0, 249, 0, 1, bitAddress}; }
inline Reg PlcWord(uint32_t address, uint16_t count = 1, uint16_t flags = 0, uint8_t port = 0)
{
    return {flags, port, kPlcStation, kPlcWordId, kPlcWordType, count, address};
}

inline void AppendReg(CByteArray& image, const Reg& r)
{
    AppendU16(image, static_cast<uint16_t>(3 | r.flags));
    AppendU8(image, r.port);
    AppendU8(image, r.station);
    AppendU8(image, r.regId);
    AppendU8(image, r.type);
    AppendU16(image, r.count);
    AppendU32(image, r.address);
}

inline CAddressRef AddressOf(const Reg& r)
{
    return CAddressRef(static_cast<uint16_t>(3 | r.flags), r.port, r.station, r.regId, r.type, r.count, r.address);
}

struct Alarm {
    uint32_t flags = 0;
    int32_t a = 0;
    int32_t b = 0;
    uint16_t buzzer = 0;
    Reg reg;
    uint32_t text = 0; // offset of a text record, 0 none
};

struct AlarmSection {
    uint32_t count = 0xFFFFFFFF; // the alarms' count unless set
    uint16_t flags = 0x8001;
    uint16_t screen = 5;
    uint32_t stampText = 0;
    std::vector<Alarm> alarms;
};

struct Trend {
    Reg reg;
    uint32_t interval = 10;
    uint32_t kept = 20;
};

struct Task {
    uint32_t flags = 1;
    Reg source;
    Reg destination;
    Reg trigger;
    uint32_t period = 0;
    uint16_t window = 0;
    uint16_t runs = 0;
};

// The sections an image gets besides the builder's.
struct Tables {
    std::optional<AlarmSection> alarms;
    std::optional<std::vector<Trend>> trends;
    std::optional<std::vector<Task>> tasks;
    uint32_t trendCount = 0xFFFFFFFF; // the trends' count unless set
};

// Offsets of 0 in the count tables stand for records the test leaves out.
inline CByteArray Build(screentest::Builder& builder, const Tables& tables)
{
    CByteArray image = builder.Build();
    if (tables.alarms) {
        const AlarmSection& s = *tables.alarms;
        testimage::BeginSection(image, CProjectImage::kAlarms);
        const uint32_t count = s.count != 0xFFFFFFFF ? s.count : static_cast<uint32_t>(s.alarms.size());
        AppendU32(image, count);
        AppendU16(image, s.flags);
        AppendU16(image, s.screen);
        AppendU32(image, s.stampText);
        const auto slots = static_cast<uint32_t>(image.size());
        for (size_t i = 0; i < s.alarms.size(); ++i)
            AppendU32(image, 0);
        AppendU32(image, 0); // no extension block
        for (size_t i = 0; i < s.alarms.size(); ++i) {
            PadToFour(image);
            WriteU32At(image, slots + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(image.size()));
            const Alarm& a = s.alarms[i];
            AppendU32(image, a.flags);
            AppendU32(image, static_cast<uint32_t>(a.a));
            AppendU32(image, static_cast<uint32_t>(a.b));
            AppendU16(image, a.buzzer);
            AppendU16(image, 0);
            AppendReg(image, a.reg);
            AppendU32(image, a.text);
        }
    }
    if (tables.trends) {
        const std::vector<Trend>& trends = *tables.trends;
        testimage::BeginSection(image, CProjectImage::kTrends);
        AppendU32(image, tables.trendCount != 0xFFFFFFFF ? tables.trendCount : static_cast<uint32_t>(trends.size()));
        const uint32_t first = static_cast<uint32_t>(image.size()) + 4 * static_cast<uint32_t>(trends.size());
        for (size_t i = 0; i < trends.size(); ++i)
            AppendU32(image, first + 24 * static_cast<uint32_t>(i));
        for (const Trend& t : trends) {
            AppendU32(image, 0);
            AppendReg(image, t.reg);
            AppendU32(image, t.interval);
            AppendU32(image, t.kept);
        }
    }
    if (tables.tasks) {
        const std::vector<Task>& tasks = *tables.tasks;
        testimage::BeginSection(image, CProjectImage::kTransfers);
        AppendU32(image, static_cast<uint32_t>(tasks.size()));
        const auto slots = static_cast<uint32_t>(image.size());
        for (size_t i = 0; i < tasks.size(); ++i)
            AppendU32(image, 0);
        for (size_t i = 0; i < tasks.size(); ++i) {
            PadToFour(image);
            WriteU32At(image, slots + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(image.size()));
            const Task& t = tasks[i];
            AppendU32(image, t.flags);
            AppendReg(image, t.source);
            AppendReg(image, t.destination);
            AppendReg(image, t.trigger);
            AppendU32(image, t.period);
            AppendU16(image, t.window);
            AppendU16(image, t.runs);
        }
    }
    testimage::Finish(image);
    return image;
}

// Screens 1 to 5 (5 the alarm screen), password screen 8 and saver 9,
// each with one test element; a ports section with port 0.
inline screentest::Builder Screens(uint32_t settingsFlags = 1u << 6)
{
    screentest::Builder builder(settingsFlags, 1, 9, 8);
    builder.AddPorts({0});
    for (uint16_t number : {1, 2, 3, 4, 5, 8, 9})
        builder.AddScreen(number, {displaytest::TestElement(0, 0, 7, 7)});
    return builder;
}

// Counts the tones of the buzzer.
class CountingBeeper : public IBeeper {
public:
    void Beep(unsigned, unsigned) override { ++beeps; }
    int beeps = 0;
};

class TableTest : public displaytest::DisplayTest {
protected:
    TableTest()
    {
        m_pHostClock = std::make_shared<ManualClock>();
        GetPanelMemory().SetHostClock(m_pHostClock);
        m_pBeeper = std::make_shared<CountingBeeper>();
        GetPanelMemory().SetBeeper(m_pBeeper);
    }

    // Sets up a runtime made inside a test as the fixture's own: ports
    // synchronous on a clock that never waits, the LCD, the host clock.
    void Prepare()
    {
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(std::make_shared<ManualClock>());
        GetLcdDevice().Init(192, 64);
        GetPanelMemory().SetHostClock(m_pHostClock);
    }

    // Loads the image and starts the runtime as the program does.
    void StartTables(screentest::Builder& builder, const Tables& tables)
    {
        const std::string path = (folder.Path() / "panel.bin").string();
        std::ofstream(path, std::ios::binary) << testimage::Bytes(Build(builder, tables));
        GetProjectImage().SetPath(path);
        ASSERT_TRUE(GetProjectImage().Load());
        StartPortThreads();
        GetAlarmManager().Load();
        GetDisplayManager().Start();
        GetTrendSampler().Load();
        GetDataTransferEngine().Load();
    }

    // One tick, the ports' work of that tick, one idle pass.
    static void Step(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i) {
            GetTickCounter().Tick();
            PumpPorts(8);
            GetDisplayManager().Idle();
        }
    }

    static void SetLW(int n, uint16_t value) { GetPanelMemory().SetRegister(n, value); }
    static uint16_t GetLW(int n) { return GetPanelMemory().GetRegister(n); }
    static void PokePlc(uint32_t address, uint16_t value, uint8_t port = 0)
    {
        const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        GetSimPlcMemory().Write(AddressOf(PlcWord(address, 1, 0, port)), bytes, 2);
    }
    static uint16_t PeekPlc(uint32_t address, uint8_t port = 0)
    {
        uint8_t bytes[2] = {};
        GetSimPlcMemory().Read(AddressOf(PlcWord(address, 1, 0, port)), bytes, 2);
        return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    }
    static int Shown() { return GetDisplayManager().GetActiveScreen().GetNumber(); }

    std::shared_ptr<ManualClock> m_pHostClock;
    std::shared_ptr<CountingBeeper> m_pBeeper;
};

} // namespace tabletest
