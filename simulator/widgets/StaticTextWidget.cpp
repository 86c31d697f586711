/*
 * Loads the inverted-text flag of a fixed text; drawing is left to CWidget.
 */
#include "StaticTextWidget.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

bool CStaticTextWidget::Load(uint32_t offset)
{
    if (!CWidget::Load(offset))
        return false;
    const uint8_t* word = GetProjectImage().TakeRecord();
    if (!word)
        return false;
    SetFlag(kInvertText, (LoadU32(word) & kTextInverted) != 0);
    return true;
}
