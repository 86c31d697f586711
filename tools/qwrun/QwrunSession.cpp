#include "QwrunSession.h"

#include "Clock.h"
#include "CommPort.h"
#include "DisplayManager.h"
#include "LcdDevice.h"
#include "LcdPicture.h"
#include "Platform.h"
#include "PngWriter.h"
#include "ProjectImage.h"
#include "SystemSettings.h"
#include "TickCounter.h"

#include <memory>

bool CQwrunSession::Start(const std::string& image)
{
    CPlatform& platform = GetPlatform();
    platform.SetThreaded(false);
    // The simulated PLC's pauses only move this clock.
    platform.SetClock(std::make_shared<ManualClock>());
    GetLcdDevice().Init(kLcdWidth, kLcdHeight);
    CProjectImage& projectImage = GetProjectImage();
    projectImage.SetPath(image);
    const bool loaded = projectImage.Load();
    StartPortThreads();
    GetSystemSettings().Start();
    GetDisplayManager().Start();
    return loaded;
}

void CQwrunSession::Run(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        GetTickCounter().Tick();
        PumpPorts(kPortStepsPerTick);
        GetDisplayManager().Idle();
    }
}

bool CQwrunSession::WriteLcd(const std::string& path, std::string& error) const
{
    CString message;
    if (WritePng(CString::FromUtf8(path), RenderLcdPicture(GetLcdDevice()), message))
        return true;
    error = message.ToUtf8();
    return false;
}
