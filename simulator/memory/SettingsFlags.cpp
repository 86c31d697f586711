#include "SettingsFlags.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

uint32_t GetSettingsFlags()
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    return settings ? LoadU32(settings) : 0;
}
