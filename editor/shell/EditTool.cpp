/*
 * Turns left-button presses, moves and releases into canvas calls; without a current screen the
 * handlers do nothing. A press settles the selection first, then starts a drag and, where it
 * applies, a band or a resize. Moves feed drag and band alike, and the release ends both before
 * tracking is reset.
 */
#include "EditTool.h"

#include "CanvasModel.h"
#include "GraphElement.h"

void CSelectTool::OnLButtonDown(CCanvasModel& canvas, unsigned flags, CPoint point)
{
    if (!canvas.CurrentScreen())
        return;
    CGraphElement* hit = canvas.ElementAt(point);
    if (flags & kMkControl) {
        if (!hit) {
            canvas.SetTracking(false);
            // The band works in canvas pixels, hence m_ptLast; the drag below takes the point in
            // panel pixels.
            canvas.BeginBandSelect(m_ptLast);
        } else if (hit->m_bSelected) {
            canvas.RemoveFromSelection(hit, true);
            canvas.SetTracking(false);
        } else {
            canvas.AddToSelection(hit, true);
            canvas.SetTracking(true);
        }
    } else if (hit) {
        // A press on one of several selected elements skips the clearing, so the whole group stays
        // selected for the drag.
        if (!hit->m_bSelected)
            canvas.ClearSelection(false);
        canvas.AddToSelection(hit, true);
        canvas.SetTracking(true);
    } else {
        canvas.ClearSelection(true);
        canvas.SetTracking(false);
        canvas.BeginBandSelect(m_ptLast);
    }
    canvas.BeginDrag(point);
    ICanvasWindow* window = canvas.GetWindow();
    if (window) {
        window->RefreshCursor();
        window->TakeFocus();
    }
    if (hit && hit->HitTestResizeHandle(point) != 0)
        canvas.BeginResize(point);
    // Captured once the press is known to drag, resize or draw a band: the
    // window confines the pointer for the first two only.
    if (window)
        window->SetMouseCapture(true);
}

void CSelectTool::OnMouseMove(CCanvasModel& canvas, unsigned, CPoint point)
{
    if (!canvas.CurrentScreen())
        return;
    canvas.DragTo(point);
    canvas.TrackBandSelect(m_ptLast);
}

void CSelectTool::OnLButtonUp(CCanvasModel& canvas, unsigned, CPoint)
{
    if (!canvas.CurrentScreen())
        return;
    ICanvasWindow* window = canvas.GetWindow();
    if (window)
        window->SetMouseCapture(false);
    canvas.EndDrag();
    canvas.EndBandSelect();
    canvas.ResetTracking();
    if (window)
        window->TakeFocus();
}
