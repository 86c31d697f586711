/*
 * Tests how a settings block lets one register switch the shown screen and another report it. The
 * tests build a small image with Screens and Control, start it, then change a register or post a
 * request and run Pass before checking the result. Registers in the panel's own memory need only
 * Pass, while those in the simulated PLC also need PumpPorts to carry values across the port. The
 * last two tests damage the control block in the image bytes and expect the registers to be
 * refused.
 */
#include "KeyTestRuntime.h"

#include "SimPlcMemory.h"

using namespace keytest;
using displaytest::TestElement;
using screentest::Builder;

namespace {

// Screen 1 is the one shown at start. Number 4 is left out on purpose, so that a test can ask for
// a screen that does not exist.
Builder Screens()
{
    Builder builder;
    for (uint16_t number : {1, 2, 3, 5, 8, 9})
        builder.AddScreen(number, {TestElement(0, 0, 7, 7)});
    return builder;
}

// Mask bit 0 turns on the switch register and bit 1 the report register. The list holds only the
// registers whose bits are set, in that order: mask 3 takes switch then report, mask 2 takes the
// report register alone.
Settings Control(uint16_t mask, std::vector<Register> registers)
{
    Settings settings;
    settings.controlMask = mask;
    settings.control = std::move(registers);
    return settings;
}

// A word register of the simulated PLC on port 0, station 3.
Register Plc(uint32_t address)
{
    return {0, 3, 1, 2, 1, address};
}

} // namespace

class ScreenControlTest : public KeyTest {};

TEST_F(ScreenControlTest, TheSwitchRegisterSwitchesOnChangesAndTheCurrentRegisterFollows)
{
    Builder builder = Screens();
    StartWith(builder, Control(3, {LW(100), LW(101)}));
    CDisplayManager& manager = GetDisplayManager();
    CPanelMemory& memory = GetPanelMemory();
    EXPECT_EQ(Shown(), 1);
    // The start screen is reported before the test runs its first Pass.
    EXPECT_EQ(Word(101), 1);

    memory.SetRegister(100, 5);
    Pass();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Word(101), 5);
    manager.PostRequest(CDisplayManager::kSwitch, 2); // the user goes elsewhere
    Pass();
    EXPECT_EQ(Word(101), 2);
    Pass(3); // the register still says 5: no new switch
    EXPECT_EQ(Shown(), 2);

    memory.SetRegister(100, 0); // remembered, not shown
    Pass();
    EXPECT_EQ(Shown(), 2);
    memory.SetRegister(100, 5); // 5 again after the 0: switches again
    Pass();
    EXPECT_EQ(Shown(), 5);
    // A switch made by the register records the screen it left, just as a user's switch does.
    EXPECT_EQ(manager.GetPreviousScreen(), 2);
    EXPECT_EQ(Word(101), 5);

    // Pop-ups and returns are reported too.
    manager.PostRequest(CDisplayManager::kPopup, 8);
    Pass();
    EXPECT_EQ(Word(101), 8);
    manager.ReturnToCurrent();
    Pass();
    EXPECT_EQ(Word(101), 5);

    // A screen the image lacks changes nothing and reports nothing.
    memory.SetRegister(100, 4);
    Pass();
    EXPECT_EQ(Shown(), 5);
    EXPECT_EQ(Word(101), 5);
    // No request for screen 4 may stay queued for a later pass.
    EXPECT_TRUE(manager.GetRequests().empty());
}

TEST_F(ScreenControlTest, OnlyTheReportBitUsesTheConfiguredRegister)
{
    Builder builder = Screens();
    StartWith(builder, Control(2, {LW(120)}));
    EXPECT_EQ(GetSystemSettings().GetSwitchRegister(), nullptr);
    EXPECT_EQ(Word(120), 1);
    GetPanelMemory().SetRegister(121, 3);
    GetDisplayManager().PostRequest(CDisplayManager::kSwitch, 3);
    Pass();
    EXPECT_EQ(Word(120), 3);
}

TEST_F(ScreenControlTest, PlcRegistersGoThroughThePort)
{
    Builder builder = Screens();
    builder.AddPorts({0});
    StartWith(builder, Control(3, {Plc(40), Plc(41)}));
    const CAddressRef reported = CAddressRef(0, 0, 3, 1, 2, 1, 41);
    uint8_t bytes[2] = {0, 0};
    // The report reaches the PLC's memory only through the port, so the port is pumped before the
    // memory is read.
    PumpPorts(8);
    ASSERT_TRUE(GetSimPlcMemory().Read(reported, bytes, sizeof bytes));
    EXPECT_EQ(bytes[0], 1);

    const uint8_t three[2] = {3, 0};
    ASSERT_TRUE(GetSimPlcMemory().Write(CAddressRef(0, 0, 3, 1, 2, 1, 40), three, sizeof three));
    PumpPorts(8); // the standing read fetches it
    Pass();
    EXPECT_EQ(Shown(), 3);
    PumpPorts(8); // the report is written
    ASSERT_TRUE(GetSimPlcMemory().Read(reported, bytes, sizeof bytes));
    EXPECT_EQ(bytes[0], 3);
}

TEST_F(ScreenControlTest, ABadControlBlockGivesNoScreenControl)
{
    struct Case {
        const char* name;
        int count;
        uint32_t offset; // 0: where it was appended
    };
    // Each case spoils one thing: the count cases keep the offset as built, and the offset cases
    // keep the right count of 2. Offset 1 is only a marker, replaced below by the image size minus
    // 2.
    const Case cases[] = {
        {"count 0", 0, 0},
        {"count 3", 3, 0},
        {"offset past the image", 2, 0xFFFFFFF0u},
        {"offset at the image's last bytes", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own runtime, so registers and screens left by one case cannot affect
        // the next.
        CRuntime fresh;
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(std::make_shared<ManualClock>());
        GetLcdDevice().Init(192, 64);
        Builder builder = Screens();
        Settings settings = Control(3, {LW(100), LW(101)});
        settings.controlCount = c.count;
        CByteArray image = WithSettings(builder.Build(), settings);
        if (c.offset == 1)
            WriteU32At(image, testimage::kFirstSection + 48, static_cast<uint32_t>(image.size() - 2));
        else if (c.offset != 0)
            WriteU32At(image, testimage::kFirstSection + 48, c.offset);
        testimage::Finish(image);
        StartImage(image);
        EXPECT_EQ(GetSystemSettings().GetSwitchRegister(), nullptr);
        EXPECT_EQ(GetSystemSettings().GetCurrentScreenRegister(), nullptr);
        GetPanelMemory().SetRegister(100, 2);
        Pass();
        EXPECT_EQ(Shown(), 1);
        // Not even start screen 1 was reported, so the report half is off as well as the switch
        // half.
        EXPECT_EQ(Word(101), 0);
    }
}

TEST_F(ScreenControlTest, ASwitchRegisterRecordCutShortIsRefused)
{
    Builder builder = Screens();
    CByteArray image = WithSettings(builder.Build(), Control(1, {LW(100)}));
    // The register record's length byte says 2 units: too short to be one.
    const uint32_t block = image[testimage::kFirstSection + 48] | image[testimage::kFirstSection + 49] << 8;
    image[block + 4] = 2;
    testimage::Finish(image);
    StartImage(image);
    EXPECT_EQ(GetSystemSettings().GetSwitchRegister(), nullptr);
}
