// The sample project compiled by the editor's compiler (the built kqtool)
// and run by the simulator's runtime: every element kind the sample holds
// draws what its reviewed picture shows, and two compiles give the same
// image and the same panel. See PanelRun.h for the pictures and how they
// are made again.
//
// The alarm list and the trend draw from stand-ins of the alarm manager
// and the trend sampler that read the compiled image; further steps that
// drive the panel from outside (keys, alarms raised by the PLC, data
// transfers) add their own tests on the same PanelRun.
#include "PanelRun.h"

#include "FakeSources.h"
#include "ImageBytes.h"
#include "ProjectImage.h"
#include "TempFolder.h"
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
    // The sample binds its six-character field to a single word: the
    // field shows the two characters that word holds.
    ASSERT_NE(code.widget->GetBinding(0), nullptr);
    EXPECT_EQ(code.widget->GetBinding(0)->GetByteLength(), 2u);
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
