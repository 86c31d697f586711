// A fresh runtime for the display tests: ports run synchronously on a
// clock that never waits, the LCD is 192 x 64, and a test element kind
// records what happens to its objects.
#pragma once

#include "Clock.h"
#include "CommPort.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "LcdDevice.h"
#include "Platform.h"
#include "Runtime.h"
#include "ScreenTestImage.h"
#include "Surface.h"
#include "TempFolder.h"
#include "TickCounter.h"
#include "Widget.h"
#include "WidgetFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace displaytest {

// A kind of its own (cached) object that fills its whole rectangle and
// logs its screen events and its end.
class CTestWidget : public CWidget {
public:
    struct Log {
        std::vector<std::pair<int32_t, int>> events; // key, event
        int destroyed = 0;
        int created = 0;
    };
    static Log& GetLog()
    {
        static Log log;
        return log;
    }

    CTestWidget() { ++GetLog().created; }
    ~CTestWidget() override { ++GetLog().destroyed; }
    int OnEvent(int event) override
    {
        GetLog().events.push_back({GetKey(), event});
        return 0;
    }
    void DrawContent(CSurface& surface) override
    {
        if (bFill)
            surface.DrawFrame({0, 0, surface.GetWidth() - 1, surface.GetHeight() - 1}, true, 0);
    }
    static inline bool bFill = true;
};

inline constexpr int kTestKind = 0;

class DisplayTest : public ::testing::Test {
protected:
    DisplayTest()
    {
        CTestWidget::GetLog() = CTestWidget::Log();
        CTestWidget::bFill = true;
        GetPlatform().SetThreaded(false);
        GetPlatform().SetClock(std::make_shared<ManualClock>());
        GetLcdDevice().Init(192, 64);
        GetWidgetKinds().Set(kTestKind, {[]() -> std::unique_ptr<CWidget> { return std::make_unique<CTestWidget>(); },
                                         false});
    }

    // Loads the image, starts the ports and the display manager.
    void Start(screentest::Builder& builder)
    {
        ASSERT_TRUE(builder.Load((folder.Path() / "panel.bin").string()));
        StartPortThreads();
        GetDisplayManager().Start();
    }

    // One tick of the timer and one idle pass.
    static void Pass(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            GetTickCounter().Tick();
        GetDisplayManager().Idle();
    }

    static bool Lit(int x, int y) { return GetDisplayManager().GetSurface()->GetPixel(x, y); }
    static int LitCount(const PanelRect& r)
    {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x)
                n += Lit(x, y);
        return n;
    }

    CRuntime runtime;
    TempFolder folder;
};

inline screentest::Element TestElement(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom)
{
    return {kTestKind, screentest::Block(left, top, right, bottom, {}, 0, 0, 0, {})};
}

} // namespace displaytest
