/*
 * Shows one of several texts, picked by looking the register's value up in a list inside the
 * project image. Load checks the list once and keeps only its offset and count; each draw searches
 * it again through GetStateValue and uses the position found as the text entry number.
 */
#include "DynamicTextWidget.h"

#include "ImageBytes.h"
#include "ProjectImage.h"
#include "Surface.h"

bool CDynamicTextWidget::Load(uint32_t offset)
{
    m_nWord = 0;
    m_nValues = 0;
    m_nValueCount = 0;
    if (!CWidget::Load(offset))
        return false;
    CProjectImage& image = GetProjectImage();
    const uint8_t* word = image.TakeRecord();
    if (!word)
        return false;
    m_nWord = LoadU32(word);
    SetFlag(kInvertText, (m_nWord & kTextInverted) != 0);
    // The list is used in place; one that runs past the image counts as none.
    const uint32_t position = image.GetPosition();
    const uint8_t* count = image.At(position, 2);
    // The sum and the byte count are 64-bit, so an offset near the top of the range cannot wrap
    // and pass the check.
    if (count && image.At(uint64_t{position} + 2, 2 * uint64_t{LoadU16(count)})) {
        m_nValueCount = LoadU16(count);
        m_nValues = position + 2;
    }
    return true;
}

int32_t CDynamicTextWidget::GetStateValue() const
{
    if (m_nValueCount == 0)
        return -1;
    if (HasBindings()) {
        const CCommRequest* slot0 = GetBinding(0);
        if (!slot0 || !slot0->HasData())
            return -1;
    }
    const auto value = static_cast<uint16_t>(CWidget::GetStateValue());
    const uint8_t* values = GetProjectImage().At(m_nValues, 2 * uint64_t(m_nValueCount));
    // The first match wins when a value is listed twice.
    for (int i = 0; values && i < m_nValueCount; ++i)
        if (LoadU16(values + 2 * i) == value)
            return i;
    return -1;
}

void CDynamicTextWidget::DrawContent(CSurface& surface)
{
    const int32_t state = GetStateValue();
    if (state < 0)
        return;
    const CGlyphString* text = GetGlyphString(state);
    if (!text)
        return;
    int x = 0;
    // Negative when the text is wider than the element: width 100 and text 120 give x -20
    // right-aligned and -10 centred.
    const int room = surface.GetWidth() - text->GetTotalSize().cx;
    if (GetAlignment() == kRight)
        x = room;
    else if (GetAlignment() == kCentre)
        x = room / 2;
    text->Draw(surface, {x, 0}, HasFlag(kInvertText));
}
