// The editing tools the canvas hands its mouse input to. The canvas stores
// the raw canvas point in the current tool, converts it to panel pixels and
// calls the tool's handler with the key flags (kMkControl).
//
// CSelectTool selects, drags, resizes by handle and band-selects:
// - a click on an element not selected selects only it; on a selected one
//   keeps the selection and makes it the anchor; either may then be dragged;
// - Ctrl+click adds an element (and may drag) or removes a selected one
//   (no drag);
// - a press on empty canvas starts a band; without Ctrl the selection is
//   emptied first, with Ctrl the band adds to it;
// - a press on a resize handle of the one selected element resizes it while
//   the mouse moves.
#pragma once

#include "Geometry.h"

class CCanvasModel;

class CEditTool {
public:
    virtual ~CEditTool() = default;
    virtual void OnLButtonDown(CCanvasModel& canvas, unsigned flags, CPoint point) = 0;
    virtual void OnMouseMove(CCanvasModel& canvas, unsigned flags, CPoint point) = 0;
    virtual void OnLButtonUp(CCanvasModel& canvas, unsigned flags, CPoint point) = 0;

    // The last mouse point in canvas pixels, as the canvas received it.
    CPoint m_ptLast;
};

class CSelectTool : public CEditTool {
public:
    void OnLButtonDown(CCanvasModel& canvas, unsigned flags, CPoint point) override;
    void OnMouseMove(CCanvasModel& canvas, unsigned flags, CPoint point) override;
    void OnLButtonUp(CCanvasModel& canvas, unsigned flags, CPoint point) override;
};
