/*
 * Drives the panel runtime by hand: Start prepares platform, LCD and runtime, and Run then
 * supplies the ticks, key clicks, port steps and idle passes that a real timer would. The clicks
 * from AddPress wait in a list that Run searches at each tick.
 */
#include "QwrunSession.h"

#include "Clock.h"
#include "CommPort.h"
#include "DisplayManager.h"
#include "KeyScanner.h"
#include "LcdDevice.h"
#include "LcdPicture.h"
#include "Platform.h"
#include "PngWriter.h"
#include "RuntimeStart.h"
#include "TickCounter.h"

#include <memory>

bool CQwrunSession::Start(const std::string& image)
{
    // Threading and clock are set before the runtime starts, so the ports come up without threads
    // and without real waits.
    CPlatform& platform = GetPlatform();
    platform.SetThreaded(false);
    // The simulated PLC's pauses only move this clock.
    platform.SetClock(std::make_shared<ManualClock>());
    GetLcdDevice().Init(kLcdWidth, kLcdHeight);
    return StartPanelRuntime(image);
}

void CQwrunSession::Run(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        GetTickCounter().Tick();
        // Counted up before the comparison, so the first pass is tick 1; a click added for a tick
        // already passed is not taken.
        ++m_nTick;
        for (const auto& [code, tick] : m_presses)
            if (tick == m_nTick) {
                // Down and up before the pass: the scanner takes them in
                // this pass and the next.
                GetKeyScanner().PressKey(code);
                GetKeyScanner().ReleaseKey(code);
            }
        PumpPorts(kPortStepsPerTick);
        GetDisplayManager().Idle();
    }
}

void CQwrunSession::AddPress(int code, int tick)
{
    m_presses.emplace_back(code, tick);
}

bool CQwrunSession::WriteLcd(const std::string& path, std::string& error) const
{
    CString message;
    if (WritePng(CString::FromFileName(path), RenderLcdPicture(GetLcdDevice()), message))
        return true;
    error = message.ToUtf8();
    return false;
}
