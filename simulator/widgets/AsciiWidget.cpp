/*
 * Draws a register's bytes as text: GetIndexText turns them into glyph indices, and DrawContent
 * draws these with the widget's first glyph string, inverted if the record loaded by Load says so.
 */
#include "AsciiWidget.h"

#include "ImageBytes.h"
#include "ProjectImage.h"

#include <algorithm>

bool CAsciiWidget::Load(uint32_t offset)
{
    m_nWord = 0;
    if (!CWidget::Load(offset))
        return false;
    // Taken only after the base class has loaded, since the record is read in sequence.
    const uint8_t* word = GetProjectImage().TakeRecord();
    if (!word)
        return false;
    m_nWord = LoadU32(word);
    SetFlag(kInvertText, (m_nWord & kTextInverted) != 0);
    return true;
}

std::string CAsciiWidget::GetIndexText() const
{
    const CCommRequest* slot0 = GetBinding(0);
    const uint8_t* data = slot0 ? slot0->DataIfAny() : nullptr;
    if (!data)
        return {};
    const int count = std::min({GetCharCount(), kMaxChars, static_cast<int>(slot0->GetByteLength())});
    std::string index;
    // Space (32) becomes 1 and 'A' (65) becomes 34; control bytes, zero included, share index 1
    // with the space.
    for (int i = 0; i < count; ++i)
        index += static_cast<char>(data[i] < 32 ? 1 : data[i] - 31);
    return index;
}

void CAsciiWidget::DrawContent(CSurface& surface)
{
    if (const CGlyphString* set = GetGlyphString(0))
        set->Draw(surface, {0, 0}, HasFlag(kInvertText), GetIndexText());
}
