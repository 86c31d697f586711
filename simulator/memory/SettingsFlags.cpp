#include "SettingsFlags.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

uint32_t GetSettingsFlags()
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    return settings ? LoadU32(settings) : 0;
}

int GetFocusDisplayMode()
{
    return static_cast<int>((GetSettingsFlags() >> 4) & 3);
}

int GetSettingsScreen(SettingsScreen which)
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    return settings ? LoadU16(settings + which) : 0;
}
