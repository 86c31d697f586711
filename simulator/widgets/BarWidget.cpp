/*
 * Draws a register value as a bar inside a lit frame. Load keeps the scale record, and DrawContent
 * turns the bound value into a pixel length and anchors it to the edge the direction names.
 */
#include "BarWidget.h"

#include "ProjectImage.h"
#include "Surface.h"

bool CBarWidget::Load(uint32_t offset)
{
    m_scale = ScaleRecord();
    if (!CWidget::Load(offset))
        return false;
    CProjectImage& image = GetProjectImage();
    const uint32_t position = image.GetPosition();
    const uint8_t* record = image.TakeRecord();
    // FromBytes reads 12 bytes unchecked, so a shorter record fails the load.
    if (!record || image.GetPosition() - position < ScaleRecord::kSize)
        return false;
    m_scale = ScaleRecord::FromBytes(record);
    return true;
}

void CBarWidget::DrawContent(CSurface& surface)
{
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    surface.DrawFrame({0, 0, width - 1, height - 1}, true, 1);

    // Without a value the frame alone remains.
    const CCommRequest* slot0 = GetBinding(0);
    uint8_t value[ScaleRecord::kMaxValueSize] = {};
    if (!slot0 || !slot0->GetData(value, sizeof value))
        return;
    const int direction = GetDirection();
    const int length = ScaleToPixels(value, direction <= kDown ? height : width, m_scale);
    if (length <= 0)
        return;
    // The rectangle's edges are inclusive: height 100, scale 0 to 200 and value 50 give length 25,
    // so an upward bar covers rows 75 to 99.
    PanelRect bar{0, 0, width - 1, height - 1};
    switch (direction) {
    case kUp:
        bar.top = height - length;
        break;
    case kDown:
        bar.bottom = length - 1;
        break;
    case kLeft:
        bar.left = width - length;
        break;
    default:
        bar.right = length - 1;
        break;
    }
    surface.DrawFrame(bar, true, 0);
}
