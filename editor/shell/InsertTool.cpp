/*
 * Creates elements for the insert kinds and runs the insert from moving outline to placed element.
 * While the canvas is tracking, moves shift the outline; the press takes the outline's rectangle,
 * spends it and adds the element there; the release frees the pointer and returns to the select
 * tool. The shared CEditToolState carries the pending kind and picture, and its armed flag ties a
 * release to a press this tool has seen.
 */
#include "InsertTool.h"

#include "AsciiGE.h"
#include "BarGE.h"
#include "CanvasModel.h"
#include "CursorClip.h"
#include "DynamicText.h"
#include "EditToolState.h"
#include "EventListGE.h"
#include "FunckeyGE.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "LedGE.h"
#include "Messages.h"
#include "PictureGE.h"
#include "RegisterGE.h"
#include "StaticText.h"
#include "StringTable.h"
#include "TrendGE.h"

namespace {

// The double modulo keeps the remainder in 0 to 3 for negative values too. So 6 goes to 4, 7 to 8,
// -1 to 0 and -2 to -4.
int SnapToFour(int value)
{
    const int remainder = ((value % 4) + 4) % 4;
    return remainder <= 2 ? value - remainder : value + 4 - remainder;
}

void EndCapture(CCanvasModel& canvas)
{
    ReleaseCursorClip();
    if (ICanvasWindow* window = canvas.GetWindow())
        window->SetMouseCapture(false);
}

} // namespace

std::unique_ptr<CGraphElement> CreateInsertElement(int kind, int pictureId)
{
    switch (kind) {
    case kKindLed:
        return std::make_unique<CLedGE>();
    case kKindFunckey:
        return std::make_unique<CFunckeyGE>();
    case kKindStaticText: {
        auto text = std::make_unique<CStaticText>();
        text->SetText(LoadStringId(kIdsStaticTextSample));
        return text;
    }
    case kKindDynamicText: {
        auto text = std::make_unique<CDynamicText>();
        if (CTextItem* state = text->GetState(1)) {
            state->SetValueText(CString(u"0"));
            state->SetDisplayText(LoadStringId(kIdsDynamicTextSample));
        }
        return text;
    }
    case kKindRegister:
        return std::make_unique<CRegisterGE>();
    case kKindBar:
        return std::make_unique<CBarGE>();
    case kKindTrend:
        return std::make_unique<CTrendGE>();
    case kKindPicture: {
        auto picture = std::make_unique<CPictureGE>();
        picture->SetPictureIndex(pictureId);
        return picture;
    }
    case kKindAscii:
        return std::make_unique<CAsciiGE>();
    case kKindEventList:
        return std::make_unique<CEventListGE>();
    default:
        return nullptr;
    }
}

// Right and bottom are corrected before left and top, so an outline larger than the display ends
// up at its top-left corner. With a display from 0 to 320 and an outline 100 wide, x = 250 snaps
// to 248, the right edge reaches 348, and the outline moves back to 220.
CRect PlaceInsertOutline(const CRect& outline, CPoint point, const CRect& display)
{
    CRect placed = outline;
    placed.OffsetRect(SnapToFour(point.x) - outline.left, SnapToFour(point.y) - outline.top);
    if (placed.right > display.right)
        placed.OffsetRect(display.right - placed.right, 0);
    if (placed.bottom > display.bottom)
        placed.OffsetRect(0, display.bottom - placed.bottom);
    if (placed.left < display.left)
        placed.OffsetRect(display.left - placed.left, 0);
    if (placed.top < display.top)
        placed.OffsetRect(0, display.top - placed.top);
    return placed;
}

void CInsertTool::OnLButtonDown(CCanvasModel& canvas, unsigned, CPoint)
{
    // Set before any early return: the release then frees the pointer and resets the tool even
    // when nothing was inserted.
    m_state.m_bInsertArmed = true;
    const CRect outline = canvas.GetInsertRect();
    if (outline.IsRectEmpty()) {
        // The insert was cancelled: this click belongs to no tool.
        m_state.m_nCurrentShape = kShapeSelect;
        EndCapture(canvas);
        return;
    }
    CHMIFrame* screen = canvas.CurrentScreen();
    CKQ820Doc* document = canvas.GetDocument();
    if (!screen || !document)
        return;
    // The outline goes; the element comes where it stood. The insert is
    // spent: whatever the next press is, it inserts nothing more.
    canvas.SetTracking(false);
    canvas.SetInsertRect({});
    if (m_state.m_nPendingKind == kKindTrend && screen->CountTrends() >= kMaxTrendsPerScreen) {
        // The pointer is freed before the message box, never left confined.
        EndCapture(canvas);
        ShowMessageId(kIdsTooManyTrends);
        return;
    }
    auto element = CreateInsertElement(m_state.m_nPendingKind, m_state.m_nPendingPictureId);
    if (!element)
        return;
    element->SetRect(outline);
    // The pointer is taken now because the unique_ptr is empty once it has been moved into the
    // document.
    CGraphElement* added = element.get();
    canvas.ClearSelection(true);
    if (ICanvasWindow* window = canvas.GetWindow())
        window->TakeFocus();
    if (!document->AddElement(std::move(element)))
        return;
    // Selecting it tells the view.
    canvas.SelectOnly(added);
    canvas.InvalidateElement(*added);
    ReleaseCursorClip();
}

void CInsertTool::OnMouseMove(CCanvasModel& canvas, unsigned, CPoint point)
{
    if (!canvas.IsTracking())
        return;
    canvas.SetInsertRect(PlaceInsertOutline(canvas.GetInsertRect(), point, canvas.GetDisplayRect()));
}

void CInsertTool::OnLButtonUp(CCanvasModel& canvas, unsigned, CPoint)
{
    // A release without a press seen by this tool leaves the pending insert alone.
    if (!m_state.m_bInsertArmed)
        return;
    EndCapture(canvas);
    m_state.ResetToSelect(canvas);
}
