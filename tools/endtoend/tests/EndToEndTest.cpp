// The sample project compiled by the editor's compiler (the built kqtool)
// and run by the simulator's runtime: every element kind the sample holds
// draws what its reviewed picture shows, and two compiles give the same
// image and the same panel. See PanelRun.h for the pictures and how they
// are made again.
//
// The pictures of the alarm list and the trend draw from stand-ins set in
// place of the alarm manager and the trend sampler, so that their contents
// are fixed; the tests at the end drive the panel from outside (keys,
// alarms raised by the PLC, data transfers) over the real managers.
#include "PanelRun.h"

#include "AlarmManager.h"
#include "FakeSources.h"
#include "ImageBytes.h"
#include "KeyScanner.h"
#include "ProjectImage.h"
#include "RegisterWidget.h"
#include "TempFolder.h"
#include "TrendSampler.h"
#include "TrendWidget.h"
#include "WidgetSources.h"

#include <memory>

using namespace endtoend;

namespace {

// Element kinds.
enum Kind { kLamp = 0, kStaticText = 2, kDynamicText = 3, kBar = 5, kTrend = 6, kPicture = 7, kAscii = 9,
            kEventList = 10 };

// Alarm entries of the image's alarm section as the active list: text
// offsets and the time-stamp text read from the compiled section.
class ImageAlarmLines : public widgettest::FakeAlarmLines {
public:
    // Entries `active` (indexes of the alarm table), newest first.
    bool Load(const CProjectImage& image, const std::vector<int>& active, const AlarmStamp& stamp)
    {
        const uint32_t section = image.GetAlarmsOffset();
        const uint8_t* head = section ? image.At(section, 12) : nullptr;
        if (!head)
            return false;
        const uint32_t count = LoadU32(head);
        stampText = LoadU32(head + 8);
        for (int index : active) {
            const uint8_t* slot = index >= 0 && static_cast<uint32_t>(index) < count
                                      ? image.At(section + 12 + 4 * uint64_t(index), 4)
                                      : nullptr;
            const uint8_t* entry = slot ? image.At(LoadU32(slot), 32) : nullptr;
            if (!entry)
                return false;
            lines.push_back({LoadU32(entry + 28), stamp});
        }
        changed = true;
        return true;
    }
};

class EndToEndTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        std::string error;
        s_bCompiled = CompileSample(s_folder->Path(), "first.bin", error) &&
                      CompileSample(s_folder->Path(), "second.bin", error);
        s_error = error;
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    void SetUp() override { ASSERT_TRUE(s_bCompiled) << s_error; }

    static std::string Image(const char* name = "first.bin") { return (s_folder->Path() / name).string(); }

    static inline std::unique_ptr<TempFolder> s_folder;
    static inline bool s_bCompiled = false;
    static inline std::string s_error;
};

// The same register values for every run: screen 1's lamps and state
// text, screen 2's bar, screen 3's batch code.
void SetSampleValues(int screen)
{
    if (screen == 1) {
        PanelRun::SetValue(PanelRun::Find(kLamp, 0), {1});
        PanelRun::SetValue(PanelRun::Find(kDynamicText), {1, 0});
    } else if (screen == 2) {
        PanelRun::SetValue(PanelRun::Find(kBar), {0xF4, 0x01}); // 500
    } else if (screen == 3) {
        PanelRun::SetValue(PanelRun::Find(kAscii), {'K', 'Q', '-', '7', 'a', '~'});
    }
}

} // namespace

TEST_F(EndToEndTest, TwoCompilesGiveTheSameImageAndTheSamePanel)
{
    const std::string first = ReadBytes(Image("first.bin"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, ReadBytes(Image("second.bin")));

    std::vector<std::vector<uint8_t>> shown[2];
    const char* images[2] = {"first.bin", "second.bin"};
    for (int i = 0; i < 2; ++i) {
        PanelRun run(Image(images[i]));
        ASSERT_TRUE(run.IsStarted());
        for (int screen = 1; screen <= 3; ++screen) {
            run.ShowScreen(screen);
            SetSampleValues(screen);
            run.Run(6);
            shown[i].push_back(PanelRun::FrameBuffer());
        }
    }
    EXPECT_EQ(shown[0], shown[1]);
    // The three screens do differ.
    EXPECT_NE(shown[0][0], shown[0][1]);
    EXPECT_NE(shown[0][1], shown[0][2]);
}

// Screen 1: texts, lamps and the state text.
TEST_F(EndToEndTest, TheOverviewDrawsItsTextsLampsAndStateText)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.Run(5);
    ASSERT_EQ(GetDisplayManager().GetCurrentScreen(), 1);

    const FoundElement title = PanelRun::Find(kStaticText, 0); // "BOILER 1" in the 12-pixel dot font
    ASSERT_NE(title.widget, nullptr);
    ExpectGolden("static_text", PanelRun::Crop(title.rect));

    const FoundElement lamp = PanelRun::Find(kLamp, 0);
    ASSERT_NE(lamp.widget, nullptr);
    ExpectGolden("lamp_off", PanelRun::Crop(lamp.rect));
    ASSERT_TRUE(PanelRun::SetValue(lamp, {1}));
    run.Run(5);
    ExpectGolden("lamp_on", PanelRun::Crop(lamp.rect));

    const FoundElement state = PanelRun::Find(kDynamicText);
    ASSERT_NE(state.widget, nullptr);
    ExpectGolden("dynamic_text_stop", PanelRun::Crop(state.rect)); // value 0
    ASSERT_TRUE(PanelRun::SetValue(state, {2, 0}));
    run.Run(5);
    ExpectGolden("dynamic_text_fault", PanelRun::Crop(state.rect));
    ASSERT_TRUE(PanelRun::SetValue(state, {7, 0})); // no such state: nothing
    run.Run(5);
    EXPECT_EQ(AsText(PanelRun::Crop(state.rect)).find('#'), std::string::npos);
}

// The square lamp flashes while its bit is 1 (period 5 as compiled) and is
// shown steadily, with its off picture, once the bit is 0 again.
TEST_F(EndToEndTest, TheAlarmLampFlashesWhileItsBitIsOne)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.Run(5);
    const FoundElement lamp = PanelRun::Find(kLamp, 1);
    ASSERT_NE(lamp.widget, nullptr);
    const std::string off = AsText(PanelRun::Crop(lamp.rect));
    ASSERT_TRUE(PanelRun::SetValue(lamp, {1}));
    run.Run(5);
    std::vector<int> changes;
    bool dark = false;
    for (int tick = 0; tick < 40; ++tick) {
        run.Run(1);
        const bool isDark = AsText(PanelRun::Crop(lamp.rect)).find('#') == std::string::npos;
        if (isDark != dark) {
            dark = isDark;
            changes.push_back(tick);
        }
    }
    ASSERT_GE(changes.size(), 4u);
    for (size_t i = 1; i < changes.size(); ++i)
        EXPECT_EQ(changes[i] - changes[i - 1], 5);
    ASSERT_TRUE(PanelRun::SetValue(lamp, {0}));
    run.Run(8);
    for (int tick = 0; tick < 12; ++tick) {
        run.Run(1);
        EXPECT_EQ(AsText(PanelRun::Crop(lamp.rect)), off) << tick;
    }
}

// Screen 2: the level bar and the temperature trend.
TEST_F(EndToEndTest, TheTrendScreenDrawsItsBarAndTrend)
{
    widgettest::FakeTrendSamples samples;
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    GetWidgetSources().SetTrendSamples(&samples);
    run.ShowScreen(2);

    const FoundElement bar = PanelRun::Find(kBar);
    ASSERT_NE(bar.widget, nullptr);
    ASSERT_TRUE(PanelRun::SetValue(bar, {0xF4, 0x01})); // 500 of 0..1000
    run.Run(5);
    ExpectGolden("bar_half", PanelRun::Crop(bar.rect));

    const FoundElement trend = PanelRun::Find(kTrend);
    ASSERT_NE(trend.widget, nullptr);
    const auto* trendWidget = dynamic_cast<const CTrendWidget*>(trend.widget);
    ASSERT_NE(trendWidget, nullptr);
    EXPECT_EQ(trendWidget->GetSamplesShown(), 30);
    // A rise, a fall and a level over 0..100, more than the 30 shown.
    for (int n = 0; n < 34; ++n) {
        const int value = n < 12 ? n * 9 : n < 24 ? 99 - (n - 12) * 6 : 30;
        samples.Add(trendWidget->GetSourceIndex(), widgettest::BytesOf<int16_t>(static_cast<int16_t>(value)));
    }
    run.Run(2);
    ExpectGolden("trend", PanelRun::Crop(trend.rect));
    GetWidgetSources().SetTrendSamples(nullptr);
}

// Screen 3: the alarm list, the batch code and the picture.
TEST_F(EndToEndTest, TheAlarmScreenDrawsItsListCodeAndPicture)
{
    ImageAlarmLines alarms;
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.ShowScreen(3);

    const FoundElement list = PanelRun::Find(kEventList);
    ASSERT_NE(list.widget, nullptr);
    ExpectGolden("event_list_no_alarm", PanelRun::Crop(list.rect));

    // "Level high" (entry 1) then the pump alarm (entry 0), raised on
    // 2024-03-05 at 07:08:09.
    const AlarmStamp stamp{{9, 8, 7, 5, 3, 124}};
    ASSERT_TRUE(alarms.Load(GetProjectImage(), {1, 0}, stamp));
    GetWidgetSources().SetAlarmLines(&alarms);
    run.Run(2);
    ExpectGolden("event_list", PanelRun::Crop(list.rect));
    GetWidgetSources().SetAlarmLines(nullptr);

    const FoundElement code = PanelRun::Find(kAscii);
    ASSERT_NE(code.widget, nullptr);
    // The sample's six-character field covers three words: the field shows
    // every character they hold.
    ASSERT_NE(code.widget->GetBinding(0), nullptr);
    EXPECT_EQ(code.widget->GetBinding(0)->GetByteLength(), 6u);
    ASSERT_TRUE(PanelRun::SetValue(code, {'K', 'Q', '-', '7', 'a', '~'}));
    run.Run(5);
    ExpectGolden("ascii", PanelRun::Crop(code.rect));

    const FoundElement picture = PanelRun::Find(kPicture);
    ASSERT_NE(picture.widget, nullptr);
    ExpectGolden("picture", PanelRun::Crop(picture.rect));

    // The quiet lamp reads a panel bit (LW3.2).
    const FoundElement quiet = PanelRun::Find(kLamp);
    ASSERT_NE(quiet.widget, nullptr);
    const std::string off = AsText(PanelRun::Crop(quiet.rect));
    GetPanelMemory().SetRegister(3, 1u << 2);
    run.Run(2);
    const std::string on = AsText(PanelRun::Crop(quiet.rect));
    EXPECT_NE(on, off);
    GetPanelMemory().SetRegister(3, 0);
    run.Run(2);
    EXPECT_EQ(AsText(PanelRun::Crop(quiet.rect)), off);
}

// The sample driven from outside, with the real managers wired as the
// program wires them: keys, the simulated PLC and the data transfers.
namespace {

constexpr int kRegisterField = 4;

// The sample's PLC registers on port 0, station 1: words of register 5,
// bits of register 1.
CAddressRef PlcWord(uint32_t address, uint16_t words = 1)
{
    return CAddressRef(0, 0, 1, 5, 0x22, words, address);
}

uint16_t ReadPlcWord(uint32_t address)
{
    uint8_t bytes[2] = {0, 0};
    GetSimPlcMemory().Read(PlcWord(address), bytes, sizeof bytes);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void WritePlcWord(uint32_t address, uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    GetSimPlcMemory().Write(PlcWord(address), bytes, sizeof bytes);
}

void WritePlcBit(uint32_t address, bool on)
{
    const uint8_t bit = on ? 1 : 0;
    GetSimPlcMemory().Write(CAddressRef(0, 0, 1, 1, 0, 1, address), &bit, 1);
}

std::string Trimmed(std::string text)
{
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

// After 20 ticks the start screen is shown, as `qwrun demo.bin~ --ticks 20
// --lcd out.png` shows it.
TEST_F(EndToEndTest, TwentyTicksShowTheStartScreen)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.Run(20);
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 1);
    EXPECT_EQ(GetActiveScreen().GetNumber(), 1);
    const FoundElement title = PanelRun::Find(kStaticText, 0);
    ASSERT_NE(title.widget, nullptr);
    ExpectGolden("static_text", PanelRun::Crop(title.rect));

    // The trend graphs' source is the trend sampler: source 0 samples PLC
    // word 12 every 20 ticks.
    const ITrendSamples* samples = GetWidgetSources().GetTrendSamples();
    ASSERT_NE(samples, nullptr);
    WritePlcWord(12, 42);
    run.Run(21);
    EXPECT_EQ(samples->GetSampleCount(0), GetTrendSampler().GetBuffer(0)->GetSampleCount());
    EXPECT_GE(samples->GetSampleCount(0), 1u);
    uint8_t sample[2] = {0, 0};
    ASSERT_TRUE(samples->GetSample(0, 0, sample, sizeof sample));
    EXPECT_EQ(sample[0], 42);
    EXPECT_EQ(samples->GetSampleCount(7), 0u);
    EXPECT_FALSE(samples->GetSample(-1, 0, sample, sizeof sample));
}

// Screen 1: held, function key 2 adds 1 to PLC word 10 after a delay of 5
// ticks and then every 2 ticks; the register field on word 10 shows it.
TEST_F(EndToEndTest, AHeldFunctionKeyCountsUpTheWordItsFieldShows)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.Run(5);
    const FoundElement field = PanelRun::Find(kRegisterField);
    ASSERT_NE(field.widget, nullptr);
    const auto* registerField = dynamic_cast<const CRegisterWidget*>(field.widget);
    ASSERT_NE(registerField, nullptr);
    std::string text;
    ASSERT_TRUE(registerField->GetValueText(text));
    EXPECT_EQ(Trimmed(text), "0");
    const std::string before = AsText(PanelRun::Crop(field.rect));

    GetKeyScanner().PressKey(2); // through the scanner, as the window hands it on
    run.Run(12);
    GetKeyScanner().ReleaseKey(2);
    run.Run(4);
    const uint16_t value = ReadPlcWord(10);
    // Taken on the first pass, the first step 5 ticks later, then one per
    // 2 ticks until the release.
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 5);
    run.Run(3);
    EXPECT_EQ(ReadPlcWord(10), value); // released: no more steps
    ASSERT_TRUE(registerField->GetValueText(text));
    EXPECT_EQ(Trimmed(text), std::to_string(value));
    EXPECT_NE(AsText(PanelRun::Crop(field.rect)), before);
}

// PLC bit 1:5 raises alarm 0: the alarm screen (3) pops up over screen 1
// and its event list lists the alarm from the alarm manager; when the bit
// falls the list empties and screen 1 is back.
TEST_F(EndToEndTest, APlcBitRaisesTheAlarmScreenAndTheEventListListsIt)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.ShowScreen(3);
    const FoundElement quietList = PanelRun::Find(kEventList);
    ASSERT_NE(quietList.widget, nullptr);
    ExpectGolden("event_list_no_alarm", PanelRun::Crop(quietList.rect)); // from the real, empty list
    const std::string quiet = AsText(PanelRun::Crop(quietList.rect));
    run.ShowScreen(1);

    WritePlcBit(5, true);
    run.Run(5);
    EXPECT_EQ(GetActiveScreen().GetNumber(), 3);
    EXPECT_EQ(GetDisplayManager().GetCurrentScreen(), 1);
    const IAlarmLines* lines = GetWidgetSources().GetAlarmLines();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetActiveCount(), 1);
    uint32_t textOffset = 0;
    AlarmStamp stamp;
    ASSERT_TRUE(lines->GetActive(0, textOffset, stamp));
    ASSERT_NE(GetAlarmManager().GetEntry(0), nullptr);
    EXPECT_EQ(textOffset, LoadU32(GetAlarmManager().GetEntry(0)->GetRecord() + 28));
    EXPECT_EQ(lines->GetStampTextOffset(), GetAlarmManager().GetTimeStampTextOffset());
    EXPECT_NE(lines->GetStampTextOffset(), 0u);
    const FoundElement list = PanelRun::Find(kEventList);
    ASSERT_NE(list.widget, nullptr);
    EXPECT_NE(AsText(PanelRun::Crop(list.rect)), quiet);

    WritePlcBit(5, false);
    run.Run(5);
    EXPECT_EQ(lines->GetActiveCount(), 0);
    EXPECT_EQ(GetActiveScreen().GetNumber(), 1);
}

// Task 0 copies PLC words 5:100-103 into LW10-13 every 10 ticks.
TEST_F(EndToEndTest, TheDataTransferCopiesThePlcWordsIntoThePanel)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    for (uint16_t i = 0; i < 4; ++i)
        WritePlcWord(100 + i, static_cast<uint16_t>(1000 + i));
    run.Run(25);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetPanelMemory().GetRegister(10 + i), 1000 + i) << i;
    WritePlcWord(101, 7);
    run.Run(12);
    EXPECT_EQ(GetPanelMemory().GetRegister(11), 7);
}

// Screen 2: each press of the SET key (1) adds 7 to panel word LW20; the
// second register field of the screen shows LW20.
TEST_F(EndToEndTest, AFunctionKeyWritesAPanelRegisterItsFieldShows)
{
    PanelRun run(Image());
    ASSERT_TRUE(run.IsStarted());
    run.ShowScreen(2);
    GetPanelMemory().SetRegister(20, 30);
    run.Run(3);
    const FoundElement field = PanelRun::Find(kRegisterField, 1);
    ASSERT_NE(field.widget, nullptr);
    const auto* registerField = dynamic_cast<const CRegisterWidget*>(field.widget);
    ASSERT_NE(registerField, nullptr);
    ASSERT_NE(field.widget->GetBinding(0), nullptr);
    EXPECT_TRUE(field.widget->GetBinding(0)->GetAddress().IsPanelRegister());
    std::string text;
    ASSERT_TRUE(registerField->GetValueText(text));
    EXPECT_EQ(Trimmed(text), "30");
    const std::string before = AsText(PanelRun::Crop(field.rect));

    GetKeyScanner().PressKey(1);
    run.Run(3);
    GetKeyScanner().ReleaseKey(1);
    run.Run(3);
    EXPECT_EQ(GetPanelMemory().GetRegister(20), 37);
    ASSERT_TRUE(registerField->GetValueText(text));
    EXPECT_EQ(Trimmed(text), "37");
    const std::string once = AsText(PanelRun::Crop(field.rect));
    EXPECT_NE(once, before);

    // Adding does not repeat: a key held for 12 ticks adds 7 once.
    GetKeyScanner().PressKey(1);
    run.Run(12);
    GetKeyScanner().ReleaseKey(1);
    run.Run(3);
    EXPECT_EQ(GetPanelMemory().GetRegister(20), 44);
    ASSERT_TRUE(registerField->GetValueText(text));
    EXPECT_EQ(Trimmed(text), "44");
    EXPECT_NE(AsText(PanelRun::Crop(field.rect)), once);
    EXPECT_EQ(GetActiveScreen().GetNumber(), 2);
}
