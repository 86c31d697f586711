/*
 * Drops a pending insert and makes the select tool current again.
 */
#include "EditToolState.h"

#include "CanvasModel.h"

void CEditToolState::ResetToSelect(CCanvasModel& canvas)
{
    m_nCurrentShape = kShapeSelect;
    m_nPendingKind = 0;
    m_nPendingPictureId = 0;
    m_bInsertArmed = false;
    canvas.ResetTracking();
}
