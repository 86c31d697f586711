// Scenario tests of keys, settings, passwords and function keys: a fresh
// runtime (as the display tests make it) whose image carries a full
// settings block and, when asked, a screen-control block; a beeper and a
// data entry that record what reaches them.
#pragma once

#include "AlarmManager.h"
#include "DataEntry.h"
#include "DisplayTestRuntime.h"
#include "KeyRouting.h"
#include "KeyScanner.h"
#include "LcdDevice.h"
#include "LoginState.h"
#include "PanelMemory.h"
#include "ScreenTestImage.h"
#include "SettingsFlags.h"
#include "SystemSettings.h"

#include <array>
#include <fstream>
#include <optional>
#include <vector>

namespace keytest {

using screentest::Register;

// The settings block fields past those the screen builder writes.
struct Settings {
    uint32_t flags = 1u << 6;
    uint16_t startScreen = 1;
    uint16_t saverScreen = 9;
    uint16_t saverMinutes = 0;
    uint8_t wakeLevel = 1;
    uint16_t levelMask = 0xFF;
    std::array<uint32_t, 8> passwords{5173, 5173, 5173, 5173, 5173, 5173, 5173, 5173};
    uint16_t passwordScreen = 8;
    // Screen control: mask bits 0 and 1 with their registers in bit order;
    // count -1 = the number of registers.
    uint16_t controlMask = 0;
    std::vector<Register> control;
    int controlCount = -1;
};

inline void AppendRegister(CByteArray& image, const Register& r)
{
    AppendU16(image, 3);
    AppendU8(image, r.port);
    AppendU8(image, r.station);
    AppendU8(image, r.regId);
    AppendU8(image, r.type);
    AppendU16(image, r.count);
    AppendU32(image, r.address);
}

// The built image with the settings block rewritten and the control block
// appended.
inline CByteArray WithSettings(CByteArray image, const Settings& s)
{
    const uint32_t at = testimage::kFirstSection;
    WriteU32At(image, at, s.flags);
    image[at + 4] = static_cast<uint8_t>(s.startScreen);
    image[at + 5] = static_cast<uint8_t>(s.startScreen >> 8);
    image[at + 6] = static_cast<uint8_t>(s.saverScreen);
    image[at + 7] = static_cast<uint8_t>(s.saverScreen >> 8);
    image[at + 8] = static_cast<uint8_t>(s.saverMinutes);
    image[at + 9] = static_cast<uint8_t>(s.saverMinutes >> 8);
    image[at + 10] = s.wakeLevel;
    image[at + 12] = static_cast<uint8_t>(s.levelMask);
    image[at + 13] = static_cast<uint8_t>(s.levelMask >> 8);
    for (int i = 0; i < 8; ++i)
        WriteU32At(image, at + 16 + 4 * i, s.passwords[i]);
    image[at + 52] = static_cast<uint8_t>(s.passwordScreen);
    image[at + 53] = static_cast<uint8_t>(s.passwordScreen >> 8);
    if (s.controlMask != 0) {
        PadToFour(image);
        WriteU32At(image, at + 48, static_cast<uint32_t>(image.size()));
        AppendU8(image, static_cast<uint8_t>(s.controlCount < 0 ? s.control.size() : s.controlCount));
        AppendU8(image, 0);
        AppendU16(image, s.controlMask);
        for (const Register& r : s.control)
            AppendRegister(image, r);
    }
    testimage::Finish(image);
    return image;
}

inline Register LW(uint32_t address, uint16_t words = 1)
{
    return {255, 0, CAddressRef::kRegLW, 2, words, address};
}

inline Register LWBit(uint32_t address)
{
    return {255, 0, CAddressRef::kRegLWBit, 0, 1, address};
}

// A function-key block: key code, action code, parameters, access level,
// extra action-word bits, the written register (slot 1) and the picture.
struct Key {
    uint8_t keyCode = 1;
    uint8_t code = 0;
    std::vector<uint32_t> params;
    uint32_t level = 0;
    uint32_t bits = 0;
    std::optional<Register> reg;
    uint32_t texts = 0;
    std::array<uint8_t, 4> rect{0, 0, 15, 15};
};

inline screentest::Element FuncKey(const Key& k)
{
    std::vector<uint8_t> payload;
    auto put = [&payload](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put((1 + static_cast<uint32_t>(k.params.size())) | k.code << 8 | uint32_t{k.keyCode} << 16 | k.bits);
    for (uint32_t p : k.params)
        put(p);
    put(1 | k.level << 10);
    std::vector<Register> regs;
    if (k.reg)
        regs.push_back(*k.reg);
    return {1, screentest::Block(k.rect[0], k.rect[1], k.rect[2], k.rect[3], regs, k.reg ? 2 : 0, 0, k.texts,
                                 payload)};
}

class CRecordingBeeper : public IBeeper {
public:
    void Beep(unsigned, unsigned) override { ++beeps; }
    int beeps = 0;
};

// A data entry that records every key offered and takes them while told to.
// It stands in for the runtime's data entry, which is made first so that
// it does not register over this one later.
class CRecordingEntry : public IKeyConsumer {
public:
    CRecordingEntry()
    {
        GetDataEntry();
        GetKeyScanner().SetKeyConsumer(this);
    }
    ~CRecordingEntry() override { GetKeyScanner().SetKeyConsumer(nullptr); }
    bool OnKey(const PanelEvent& event) override
    {
        keys.push_back(event);
        return take;
    }
    bool IsActive() const override { return active; }
    bool IsTarget(int32_t key) const override { return focusKey != 0 && key == focusKey; }
    bool TakeRedrawRequest() override { return false; }
    void StartFocusMode(int32_t key) override { focusKey = key; }
    bool ShowsFocusCursor(int32_t key) const override { return IsTarget(key) && !blinkOn; }

    std::vector<PanelEvent> keys;
    bool take = false;
    bool active = false;
    bool blinkOn = false;
    int32_t focusKey = 0;
};

// An alarm manager that records its pop-up calls, in place of the
// runtime's (made first, as above).
class CRecordingAlarms : public IAlarmPopup {
public:
    CRecordingAlarms()
    {
        GetAlarmManager();
        GetKeyScanner().SetAlarmPopup(this);
    }
    ~CRecordingAlarms() override { GetKeyScanner().SetAlarmPopup(nullptr); }
    bool OpenPopup() override
    {
        ++opened;
        return true;
    }
    void ClosePopup() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

class KeyTest : public displaytest::DisplayTest {
protected:
    KeyTest() { GetPanelMemory().SetBeeper(beeper); }

    // Loads the image with the settings, starts ports, settings and the
    // display manager, and shows the start screen.
    void StartWith(screentest::Builder& builder, const Settings& settings)
    {
        StartImage(WithSettings(builder.Build(), settings));
    }
    void StartImage(const CByteArray& image)
    {
        const std::string path = (folder.Path() / "panel.bin").string();
        std::ofstream(path, std::ios::binary) << testimage::Bytes(image);
        GetProjectImage().SetPath(path);
        ASSERT_TRUE(GetProjectImage().Load());
        StartPortThreads();
        GetSystemSettings().Start();
        GetDisplayManager().Start();
        Pass();
    }

    // One click: pressed in one pass, released in the next.
    static void Click(int code)
    {
        GetKeyScanner().PressKey(code);
        GetKeyScanner().ReleaseKey(code);
        Pass();
        Pass();
    }

    static int Shown() { return GetActiveScreen().GetNumber(); }
    static uint16_t Word(int n) { return GetPanelMemory().GetRegister(n); }
    // Types a password into LW254-LW255 as the password field does.
    static void EnterPassword(uint32_t value)
    {
        const CAddressRef entry(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 2, 254);
        const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                  static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
        GetPanelMemory().Write(entry, bytes, sizeof bytes);
    }

    std::shared_ptr<CRecordingBeeper> beeper = std::make_shared<CRecordingBeeper>();
};

} // namespace keytest
