/*
 * Brings up the managers one after another and returns the image's load result, which stops none
 * of the steps.
 */
#include "RuntimeStart.h"

#include "AlarmManager.h"
#include "CommPort.h"
#include "DataEntry.h"
#include "DataTransferEngine.h"
#include "DisplayManager.h"
#include "ManagerSources.h"
#include "ProjectImage.h"
#include "SystemSettings.h"
#include "TrendSampler.h"

bool StartPanelRuntime(const std::string& imagePath)
{
    CProjectImage& image = GetProjectImage();
    image.SetPath(imagePath);
    const bool loaded = image.Load();
    StartPortThreads();
    GetSystemSettings().Start();
    GetAlarmManager().Load();
    // The entry takes keys from the first pass on.
    GetDataEntry();
    // Only queues the start screen; it is loaded in the first idle pass, after the tables below.
    GetDisplayManager().Start();
    GetTrendSampler().Load();
    GetDataTransferEngine().Load();
    UseManagerSources();
    return loaded;
}
