// The insert tool: places a new element of the pending kind where its
// outline stands when the left button goes down. The outline follows the
// mouse snapped to 4 panel pixels and kept inside the display. Every insert
// kind takes the same road; only the element created differs
// (CreateInsertElement).
//
// The pointer is confined to the canvas while an insert is pending; every
// way out of the insert (element placed, refused, cancelled) frees it, and
// frees it before any message box is shown.
#pragma once

#include "EditTool.h"
#include "Geometry.h"

#include <memory>

class CGraphElement;
struct CEditToolState;

// The sample texts of new static and dynamic texts.
inline constexpr unsigned kIdsStaticTextSample = 61207;
inline constexpr unsigned kIdsDynamicTextSample = 61209;
// String 61240: a screen holds at most four trend graphs.
inline constexpr unsigned kIdsTooManyTrends = 61240;
inline constexpr int kMaxTrendsPerScreen = 4;

// A new element of the kind with its default contents (null for a kind no
// element has).
std::unique_ptr<CGraphElement> CreateInsertElement(int kind, int pictureId);
// The outline moved so that its top-left is the point snapped to 4 panel
// pixels (a remainder of 2 rounds down), then moved back inside the display.
CRect PlaceInsertOutline(const CRect& outline, CPoint point, const CRect& display);

class CInsertTool : public CEditTool {
public:
    explicit CInsertTool(CEditToolState& state) : m_state(state) {}
    void OnLButtonDown(CCanvasModel& canvas, unsigned flags, CPoint point) override;
    void OnMouseMove(CCanvasModel& canvas, unsigned flags, CPoint point) override;
    void OnLButtonUp(CCanvasModel& canvas, unsigned flags, CPoint point) override;

private:
    CEditToolState& m_state;
};
