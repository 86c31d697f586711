/*
 * Shows a bit as one of two bitmaps and can make it flash. Load keeps the lamp word, GetStateValue
 * applies negative logic to the bitmap choice, and Refresh toggles the visible flag at the set
 * interval.
 */
#include "LampWidget.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

bool CLampWidget::Load(uint32_t offset)
{
    m_nWord = 0;
    if (!CWidget::Load(offset))
        return false;
    const uint8_t* word = GetProjectImage().TakeRecord();
    if (!word)
        return false;
    m_nWord = LoadU32(word);
    return true;
}

int32_t CLampWidget::GetStateValue() const
{
    const int32_t value = CWidget::GetStateValue();
    return (m_nWord & kNegative) ? value ^ 1 : value;
}

bool CLampWidget::Refresh()
{
    const bool changed = CWidget::Refresh();
    // Flashing follows the bit only while slot 0 holds a good value.
    if (!(m_nWord & kFlashing) || !GetBinding(0) || !HasValidData())
        return changed;
    // The raw bit is read past the override, so negative logic changes the bitmap but not which
    // bit state flashes.
    const bool bit = (CWidget::GetStateValue() & 1) != 0;
    const bool flashWhile = (m_nWord & kFlashWhileOn) != 0;
    if (bit == flashWhile) {
        if (Elapsed(GetFlashInterval())) {
            SetFlag(kVisible, !HasFlag(kVisible));
            Invalidate();
        }
    } else if (changed) {
        SetFlag(kVisible, true);
    }
    return changed;
}
