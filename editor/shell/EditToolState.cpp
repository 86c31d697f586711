#include "EditToolState.h"

#include "CanvasModel.h"

void CEditToolState::ResetToSelect(CCanvasModel& canvas)
{
    m_nCurrentShape = kShapeSelect;
    canvas.ResetTracking();
}
