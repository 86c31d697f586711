/*
 * Holds the canvas's selection and mouse tool state and turns user actions into document
 * operations, repaint requests and view messages. The selection is an ordered list whose last
 * entry is the anchor, and each element's m_bSelected flag has to agree with it. Tool outlines
 * follow one pattern: take ShownShapes, change the state, then let RepaintShapes compare and
 * damage what differs. Moving, resizing and deleting go through the document, and RepaintChange
 * translates a document change into canvas damage. Element rectangles, the insert rectangle and
 * drag offsets are panel pixels, while the band is in canvas pixels.
 */
#include "CanvasModel.h"

#include "CanvasScale.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "DocumentChange.h"
#include "ShellWindows.h"
#include "ViewMessages.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

// An area holding the whole canvas, whatever its size.
constexpr CRect kEverywhere{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};

// The strips along a frame's four edges that a frame drawn through them
// (right and bottom included) can touch.
std::vector<CRect> FrameEdges(const CRect& frame)
{
    // Each strip is 4 pixels across: a left edge at 20 gives 18 to 22. Damaging strips instead of
    // the whole frame leaves the interior of a large outline alone.
    constexpr int kReach = 2;
    return {{frame.left - kReach, frame.top - kReach, frame.right + kReach, frame.top + kReach},
            {frame.left - kReach, frame.bottom - kReach, frame.right + kReach, frame.bottom + kReach},
            {frame.left - kReach, frame.top - kReach, frame.left + kReach, frame.bottom + kReach},
            {frame.right - kReach, frame.top - kReach, frame.right + kReach, frame.bottom + kReach}};
}

} // namespace

// Null without a document and also when the document has no current frame, so callers that use the
// screen test the result.
CHMIFrame* CCanvasModel::CurrentScreen() const
{
    return m_pDocument ? m_pDocument->m_pCurFrame : nullptr;
}

void CCanvasModel::SetClientRect(const CRect& client)
{
    // This display rectangle is the limit for moves and drags and the reference for centring.
    // PasteElements measures against the document's display size instead.
    m_rectDisplay = DisplayRectFromClient(client);
}

void CCanvasModel::SetInsertRect(const CRect& rect)
{
    const Shapes before = ShownShapes();
    m_rectInsert = rect;
    RepaintShapes(before);
}

void CCanvasModel::SetTracking(bool tracking)
{
    const Shapes before = ShownShapes();
    m_bTracking = tracking;
    // The offset itself is left alone here; EndDrag relies on that while the old outline is being
    // repainted.
    if (!tracking)
        m_bDragMoved = false;
    RepaintShapes(before);
}

void CCanvasModel::ResetTracking()
{
    m_bTracking = false;
    m_rectInsert = {};
    m_bDragMoved = false;
    m_ptDragOffset = {};
    m_bBand = false;
    // Equal end points make the band empty, so even a band flag set again would show no frame
    // until the pointer moves.
    m_ptBandStart = m_ptBandEnd;
    m_bResizing = false;
    // The whole canvas holds whatever the shapes were.
    InvalidateAll();
}

// --- Shapes of the tool state ----------------------------------------------------

CCanvasModel::Shapes CCanvasModel::ShownShapes() const
{
    // Every shape is given in canvas pixels: the insert rectangle and the drag bounds are doubled,
    // the band is used as it is. An absent shape stays an empty optional, which lets RepaintShapes
    // tell appearing and vanishing from moving.
    Shapes shapes;
    if (m_bTracking && !m_rectInsert.IsRectEmpty())
        shapes.insert = ScaleRectDouble(m_rectInsert);
    if (m_bBand && m_ptBandStart != m_ptBandEnd)
        shapes.band = NormalizedRect(m_ptBandStart, m_ptBandEnd);
    if (DragOutlineShown())
        shapes.drag = DragOutlineBounds();
    return shapes;
}

void CCanvasModel::RepaintShapes(const Shapes& before)
{
    const Shapes now = ShownShapes();
    // Most pointer movements inside one step of 4 leave the shapes equal, and then nothing is
    // repainted.
    if (!m_pWindow || now == before)
        return;
    // Both the old and the new place are damaged; with just the new one, the previous outline
    // would remain on the canvas.
    if (before.insert != now.insert)
        for (const std::optional<CRect>& frame : {before.insert, now.insert})
            if (frame)
                for (const CRect& edge : FrameEdges(*frame))
                    m_pWindow->InvalidateCanvas(edge);
    if (before.band != now.band)
        for (const std::optional<CRect>& frame : {before.band, now.band})
            if (frame)
                for (const CRect& edge : FrameEdges(*frame))
                    m_pWindow->XorAreaChanged(edge);
    // The whole bounds are reported, not edge strips, because a drag draws one frame per selected
    // element and those lie anywhere inside.
    if (before.drag != now.drag)
        for (const std::optional<CRect>& bounds : {before.drag, now.drag})
            if (bounds)
                m_pWindow->XorAreaChanged(*bounds);
}

std::vector<CRect> CCanvasModel::GetXorFrames() const
{
    std::vector<CRect> frames;
    const Shapes shapes = ShownShapes();
    for (const std::optional<CRect>& frame : {shapes.band, shapes.insert})
        if (frame)
            frames.push_back(*frame);
    if (shapes.drag)
        for (const CGraphElement* element : m_SelectedElements) {
            CRect rect = element->GetRect();
            // The offset is added in panel pixels, before doubling: (10, 20, 30, 40) dragged by
            // (4, 0) becomes (14, 20, 34, 40) and is shown at (28, 40, 68, 80).
            rect.OffsetRect(m_ptDragOffset.x, m_ptDragOffset.y);
            frames.push_back(ScaleRectDouble(rect));
        }
    return frames;
}

// --- Messages -------------------------------------------------------------------

void CCanvasModel::Notify(unsigned message, WPARAM wParam)
{
    SendToCurrentView(message, wParam);
}

void CCanvasModel::NotifyParent(unsigned message, WPARAM wParam)
{
    // The parent view gets the message directly when one is set; otherwise the current view takes
    // its place, as with Notify.
    if (m_pParentView)
        SendMessage(m_pParentView, message, wParam);
    else
        SendToCurrentView(message, wParam);
}

// --- Selection ------------------------------------------------------------------

CGraphElement* CCanvasModel::GetAnchor() const
{
    return m_SelectedElements.empty() ? nullptr : m_SelectedElements.back();
}

// Replaces the selection by one element, or by the screen itself when `element` is null. Selecting
// the sole selected element again does nothing and sends no message, whereas passing null
// announces the screen even if nothing was selected before.
void CCanvasModel::SelectOnly(CGraphElement* element)
{
    if (element && m_SelectedElements.size() == 1 && m_SelectedElements.front() == element)
        return;
    // The frames shown go (the anchor's with them), the new one comes.
    InvalidateSelection();
    for (CGraphElement* selected : m_SelectedElements)
        selected->m_bSelected = 0;
    // The list may be emptied only after the repaint and the flags, since both walk it.
    m_SelectedElements.clear();
    if (element) {
        m_SelectedElements.push_back(element);
        InvalidateElement(*element);
        element->m_bSelected = 1;
        NotifyParent(WM_ELEMENT_SELECTED, PointerParam(element));
    } else {
        NotifyParent(WM_FRAME_SELECTED, PointerParam(CurrentScreen()));
    }
}

// Appends the element as the new anchor; a null element is ignored. The previous anchor has to be
// looked up before the push, because GetAnchor returns whatever is last. With `notify` false the
// caller sends one message itself after adding several elements.
void CCanvasModel::AddToSelection(CGraphElement* element, bool notify)
{
    if (!element)
        return;
    if (element->m_bSelected) {
        // Re-adding makes it the anchor.
        m_SelectedElements.erase(std::remove(m_SelectedElements.begin(), m_SelectedElements.end(), element),
                                 m_SelectedElements.end());
        m_SelectedElements.push_back(element);
        // The order changed, so the old and the new anchor both need repainting; going over the
        // whole selection covers them.
        InvalidateSelection();
    } else {
        // The anchor's frame moves from the previous anchor to this one.
        if (CGraphElement* previous = GetAnchor())
            InvalidateElement(*previous);
        m_SelectedElements.push_back(element);
        InvalidateElement(*element);
        element->m_bSelected = 1;
    }
    if (notify)
        Notify(WM_ELEMENT_SELECTED, PointerParam(element));
}

void CCanvasModel::RemoveFromSelection(CGraphElement* element, bool notify)
{
    if (!element || !element->m_bSelected)
        return;
    m_SelectedElements.erase(std::remove(m_SelectedElements.begin(), m_SelectedElements.end(), element),
                             m_SelectedElements.end());
    // The element has already left the list, so the InvalidateSelection below would miss it.
    InvalidateElement(*element);
    element->m_bSelected = 0;
    // The anchor frame of the one left goes away too.
    InvalidateSelection();
    if (!notify)
        return;
    // The message names the anchor that remains. If the removed element was not the anchor, that
    // is the same one as before.
    if (m_SelectedElements.empty())
        Notify(WM_FRAME_SELECTED, PointerParam(CurrentScreen()));
    else
        Notify(WM_ELEMENT_SELECTED, PointerParam(m_SelectedElements.back()));
}

void CCanvasModel::ClearSelection(bool notify)
{
    // Has to come first: once the list is empty there is no record of which elements were shown as
    // selected.
    InvalidateSelection();
    for (CGraphElement* selected : m_SelectedElements)
        selected->m_bSelected = 0;
    m_SelectedElements.clear();
    if (notify)
        Notify(WM_FRAME_SELECTED, PointerParam(CurrentScreen()));
}

void CCanvasModel::SelectAll()
{
    CHMIFrame* screen = CurrentScreen();
    // An empty screen leaves the selection and the focus as they were and sends nothing.
    if (!screen || screen->GetElementList().empty())
        return;
    for (CGraphElement* selected : m_SelectedElements)
        selected->m_bSelected = 0;
    m_SelectedElements.clear();
    // The selection takes the order of the screen's list, so the last element of the list becomes
    // the anchor.
    for (const auto& element : screen->GetElementList()) {
        element->m_bSelected = 1;
        m_SelectedElements.push_back(element.get());
    }
    InvalidateAll();
    Notify(WM_ELEMENT_SELECTED, PointerParam(m_SelectedElements.back()));
    if (m_pWindow)
        m_pWindow->TakeFocus();
}

bool CCanvasModel::IsSelected(const CGraphElement* element) const
{
    // Compares addresses without touching the element, so a null pointer simply gives false.
    return std::find(m_SelectedElements.begin(), m_SelectedElements.end(), element) != m_SelectedElements.end();
}

CRect CCanvasModel::GetSelectionBounds() const
{
    if (m_SelectedElements.empty())
        return {};
    // The first rectangle seeds the union. Starting from an empty one at (0, 0) would pull the
    // bounds to the origin.
    CRect bounds = m_SelectedElements.front()->GetRect();
    for (const CGraphElement* element : m_SelectedElements)
        bounds = UnionRect(bounds, element->GetRect());
    return bounds;
}

// Adds up widths and heights, which differs from the size of the bounds: two elements of 40 by 20
// give 80 by 40 wherever they lie.
CSize CCanvasModel::GetSelectionTotalSize() const
{
    CSize total;
    for (const CGraphElement* element : m_SelectedElements) {
        total.cx += element->GetWidth();
        total.cy += element->GetHeight();
    }
    return total;
}

CGraphElement* CCanvasModel::ElementAt(CPoint point) const
{
    CHMIFrame* screen = CurrentScreen();
    if (!screen)
        return nullptr;
    // Selected elements are tried first, the anchor before the others, so one lying under another
    // element can still be grabbed. After them the screen's list is searched from its end, and
    // later entries win over earlier ones.
    for (auto it = m_SelectedElements.rbegin(); it != m_SelectedElements.rend(); ++it)
        if ((*it)->HitTest(point))
            return *it;
    const auto& elements = screen->GetElementList();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if ((*it)->HitTest(point))
            return it->get();
    return nullptr;
}

int CCanvasModel::HitSelectedHandle(CPoint point) const
{
    // Handles count just for a single selected element; with none or several the answer is 0, the
    // value for no handle.
    return m_SelectedElements.size() == 1 ? m_SelectedElements.front()->HitTestResizeHandle(point) : 0;
}

bool CCanvasModel::IsPointInSelection(CPoint point) const
{
    // Tests the plain rectangle in panel pixels and not HitTest, so the answer can differ from
    // what ElementAt finds at the same point.
    return std::any_of(m_SelectedElements.begin(), m_SelectedElements.end(),
                       [point](const CGraphElement* element) { return element->GetRect().PtInRect(point); });
}

// --- Repainting -------------------------------------------------------------------

void CCanvasModel::InvalidateRectArea(const CRect& rect, bool canvasPixels)
{
    if (m_pWindow)
        m_pWindow->InvalidateCanvas(RepaintArea(rect, canvasPixels));
}

// Damages the place the element occupies now. After its rectangle has changed, the old place must
// be damaged separately, as RepaintChange does from the change's `before` rectangles.
void CCanvasModel::InvalidateElement(const CGraphElement& element)
{
    if (!m_pWindow)
        return;
    m_pWindow->ElementPictureChanged(element);
    m_pWindow->InvalidateCanvas(ElementRepaintArea(element));
}

void CCanvasModel::InvalidateSelection()
{
    for (const CGraphElement* element : m_SelectedElements)
        InvalidateElement(*element);
}

void CCanvasModel::InvalidateAll()
{
    if (m_pWindow)
        m_pWindow->InvalidateWholeCanvas();
}

void CCanvasModel::RepaintChange(const DocumentChange& change)
{
    if (!m_pWindow)
        return;
    // Damaging everything covers all that the rest of the method would damage, so the single
    // elements are not looked at.
    if (change.wholeScreen) {
        InvalidateAll();
        return;
    }
    // Elements may have gone too (a delete): what was kept of them goes.
    const bool went = change.kind != WM_ELEMENT_CHANGED && change.kind != WM_ELEMENT_MOVED &&
                      change.kind != WM_ELEMENT_RESIZED;
    // Comes before the screen test, so the window also hears of changed elements on a screen that
    // is not shown.
    m_pWindow->ElementPicturesChanged(change.elements, went);
    // A change on a screen not shown damages nothing on the canvas.
    if (!change.screen || change.screen != CurrentScreen())
        return;
    // The old rectangles are panel pixels and are doubled first: (10, 10, 30, 20) becomes (20, 20,
    // 60, 40), and with label and margin the damaged area is (14, -6, 106, 46).
    for (const CRect& rect : change.before)
        m_pWindow->InvalidateCanvas(ElementRepaintArea(ScaleRectDouble(rect)));
    // Where the elements are now (`after` holds their rectangles), a name
    // wider than the usual label area included (the window damages where
    // it was shown).
    for (const CGraphElement* element : change.elements)
        m_pWindow->InvalidateCanvas(ElementRepaintArea(*element));
    // The drag outline follows the selection's rectangles.
    if (DragOutlineShown())
        m_pWindow->XorAreaChanged(kEverywhere);
}

// --- Arranging --------------------------------------------------------------------

bool CCanvasModel::MoveSelection(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || m_SelectedElements.empty() || !m_pDocument)
        return false;
    // All elements are checked before the document is asked, so a move that would take one of them
    // out of the display moves none.
    for (const CGraphElement* element : m_SelectedElements) {
        CRect moved = element->GetRect();
        moved.OffsetRect(dx, dy);
        if (!IsInsideDisplay(m_rectDisplay, moved))
            return false;
    }
    // The document's change repaints where the elements were and are.
    return m_pDocument->MoveElements(m_SelectedElements, dx, dy);
}

// Common end of aligning, spacing and centring. `topLefts` runs parallel to the selection, entry i
// belonging to element i, and a list of another length is refused.
bool CCanvasModel::MoveTo(const std::vector<CPoint>& topLefts)
{
    if (!m_pDocument || topLefts.size() != m_SelectedElements.size())
        return false;
    std::vector<std::pair<CGraphElement*, CPoint>> positions;
    for (size_t i = 0; i < topLefts.size(); ++i) {
        CGraphElement* element = m_SelectedElements[i];
        const CRect rect = element->GetRect();
        // Elements already in place are neither checked against the display nor passed to the
        // document.
        if (topLefts[i] == CPoint{rect.left, rect.top})
            continue;
        // An arrangement that would push an element out of the display
        // moves nothing, as a move does.
        const CRect moved{topLefts[i].x, topLefts[i].y, topLefts[i].x + rect.Width(), topLefts[i].y + rect.Height()};
        if (!IsInsideDisplay(m_rectDisplay, moved))
            return false;
        positions.emplace_back(element, topLefts[i]);
    }
    // Nothing to move means no document operation, and false tells the caller that nothing
    // changed.
    if (positions.empty())
        return false;
    return m_pDocument->MoveElementsTo(positions);
}

bool CCanvasModel::AlignSelection(int mode)
{
    // The anchor is the reference and stays put, so a second element is needed for there to be
    // anything to align.
    if (m_SelectedElements.size() < 2)
        return false;
    const CRect reference = m_SelectedElements.back()->GetRect();
    std::vector<CPoint> topLefts;
    // The anchor is given its own corner, which keeps the list parallel to the selection while
    // MoveTo skips that entry.
    for (const CGraphElement* element : m_SelectedElements)
        topLefts.push_back(element == m_SelectedElements.back() ? CPoint{reference.left, reference.top}
                                                                 : AlignedTopLeft(element->GetRect(), reference, mode));
    return MoveTo(topLefts);
}

bool CCanvasModel::SpaceSelection(bool vertical)
{
    std::vector<CRect> rects;
    for (const CGraphElement* element : m_SelectedElements)
        rects.push_back(element->GetRect());
    const std::vector<CPoint> topLefts = SpacedTopLefts(rects, vertical);
    // An empty result means too few elements or no room; it stops here and does not reach MoveTo.
    return !topLefts.empty() && MoveTo(topLefts);
}

bool CCanvasModel::CenterSelection(int mode)
{
    if (m_SelectedElements.empty())
        return false;
    // One offset is worked out from the common bounds and applied to every element, so their
    // positions relative to each other are kept.
    const CPoint offset = CenterOffset(m_rectDisplay, GetSelectionBounds(), mode);
    std::vector<CPoint> topLefts;
    for (const CGraphElement* element : m_SelectedElements)
        topLefts.push_back({element->GetLeft() + offset.x, element->GetTop() + offset.y});
    return MoveTo(topLefts);
}

bool CCanvasModel::SendSelectionToBack()
{
    // The set carries membership only; the order of selection does not reach the document.
    const std::set<const CGraphElement*> elements(m_SelectedElements.begin(), m_SelectedElements.end());
    return m_pDocument && !elements.empty() && m_pDocument->SendToBack(elements);
}

bool CCanvasModel::BringSelectionToFront()
{
    const std::set<const CGraphElement*> elements(m_SelectedElements.begin(), m_SelectedElements.end());
    return m_pDocument && !elements.empty() && m_pDocument->BringToFront(elements);
}

bool CCanvasModel::Delete()
{
    if (!m_pDocument || m_SelectedElements.empty())
        return false;
    // The pointers are copied because ClearSelection empties the list. Clearing precedes the
    // removal so that the flags are written while the elements still exist and the list holds no
    // pointer to a removed one.
    const std::vector<const CGraphElement*> removed(m_SelectedElements.begin(), m_SelectedElements.end());
    ClearSelection(true);
    // One operation: one change, one tree rebuild, however many go.
    return m_pDocument->RemoveElements(removed);
}

// --- Drag and resize ------------------------------------------------------------

void CCanvasModel::BeginDrag(CPoint point)
{
    // Tracking has to be switched on first; without it the start point is not recorded.
    if (!m_bTracking)
        return;
    const Shapes before = ShownShapes();
    m_ptDragStart = point;
    m_ptDragOffset = {};
    m_bDragMoved = false;
    RepaintShapes(before);
}

void CCanvasModel::DragTo(CPoint point)
{
    if (!m_bTracking)
        return;
    // Resizing needs exactly one element. If the selection has become another size since
    // BeginResize, the movement is treated as a drag.
    if (!m_bResizing || m_SelectedElements.size() != 1) {
        // The outline moves to the new offset: the window repaints the area
        // it left and the area it takes, whatever the selection's size.
        const Shapes before = ShownShapes();
        UpdateDragOffset(point);
        m_bDragMoved = true;
        RepaintShapes(before);
    } else {
        ResizeStep(point);
    }
}

// The offset is worked out from the drag's start each time, not added up step by step. Two
// movements of 3 thus count as 6 and give 4, where single steps would each have been cut to 0.
void CCanvasModel::UpdateDragOffset(CPoint point)
{
    // The selection as it is now: a key may have moved it or changed it
    // since the drag began.
    m_ptDragOffset = DragOffset(GetSelectionBounds(), m_ptDragStart, point, m_rectDisplay);
}

// Encloses the frames GetXorFrames returns for the drag, as both use the same offset and doubling.
// A change to one has to be made in the other.
CRect CCanvasModel::DragOutlineBounds() const
{
    CRect bounds = GetSelectionBounds();
    bounds.OffsetRect(m_ptDragOffset.x, m_ptDragOffset.y);
    return ScaleRectDouble(bounds);
}

void CCanvasModel::EndDrag()
{
    // A drag given up before (tracking cleared) shows nothing and moves
    // nothing.
    const CPoint offset = m_ptDragOffset;
    const bool tracking = m_bTracking;
    // Tracking ends while the offset is still set, because SetTracking takes the outline's old
    // place from it. Clearing the offset first would repaint the wrong area and leave the outline
    // behind.
    SetTracking(false);
    m_ptDragOffset = {};
    // MoveSelection ignores a zero offset, so a click without movement changes nothing in the
    // document.
    if (tracking)
        MoveSelection(offset.x, offset.y);
}

void CCanvasModel::BeginResize(CPoint point)
{
    m_ptLastResize = point;
    m_bResizing = true;
}

void CCanvasModel::ResizeStep(CPoint point)
{
    // Requires a selected element, since front() on an empty list is undefined; DragTo calls this
    // with exactly one.
    CGraphElement* element = m_SelectedElements.front();
    // Steps are measured from the previous point, unlike a drag: x going 10, 14, 15 gives 4 and
    // then 1.
    const int dx = point.x - m_ptLastResize.x;
    const int dy = point.y - m_ptLastResize.y;
    // The document's resize: its change repaints the old and new areas and
    // has the view refresh size and position.
    if (m_pDocument)
        m_pDocument->ResizeElementByHandle(*element, element->GetActiveHandle(), dx, dy);
    m_ptLastResize = point;
    // Sent after the resize, so width and height are those the element has now.
    if (m_elementPage)
        SendMessage(m_elementPage(), WM_ELEMENT_SIZE_DRAGGED, static_cast<WPARAM>(element->GetWidth()),
                    element->GetHeight());
}

// --- Band and outlines ------------------------------------------------------------

void CCanvasModel::BeginBandSelect(CPoint point)
{
    const Shapes before = ShownShapes();
    m_bBand = true;
    // Start and end coincide, so no frame is shown until TrackBandSelect moves the end.
    m_ptBandStart = m_ptBandEnd = point;
    RepaintShapes(before);
}

void CCanvasModel::TrackBandSelect(CPoint point)
{
    if (!m_bBand)
        return;
    const Shapes before = ShownShapes();
    m_ptBandEnd = point;
    RepaintShapes(before);
}

void CCanvasModel::EraseBand()
{
    if (!m_bBand)
        return;
    const Shapes before = ShownShapes();
    // Collapses the band without ending it: m_bBand stays set, and a later TrackBandSelect would
    // draw from this point on.
    m_ptBandStart = m_ptBandEnd;
    RepaintShapes(before);
}

void CCanvasModel::EndBandSelect()
{
    CHMIFrame* screen = CurrentScreen();
    if (!m_bBand || !screen)
        return;
    const CRect band = NormalizedRect(m_ptBandStart, m_ptBandEnd);
    CGraphElement* lastAdded = nullptr;
    for (const auto& element : screen->GetElementList()) {
        // The band adds to the selection. Elements already selected keep their place in the order,
        // and the others are compared by their view rectangles because the band is in canvas
        // pixels.
        if (element->m_bSelected || !IsInsideBand(band, element->GetViewRect()))
            continue;
        element->m_bSelected = 1;
        m_SelectedElements.push_back(element.get());
        lastAdded = element.get();
    }
    if (lastAdded) {
        // Repaints the earlier selection too, since the previous anchor has lost its role to the
        // last element added.
        InvalidateSelection();
        Notify(WM_ELEMENT_SELECTED, PointerParam(lastAdded));
    }
    // The flag is cleared after erasing, because EraseBand returns at once when m_bBand is false.
    EraseBand();
    m_bBand = false;
}

CanvasCursor CCanvasModel::CursorAt(CPoint point) const
{
    return ChooseCanvasCursor(HitSelectedHandle(point), m_bTracking, IsPointInSelection(point));
}

// --- Clipboard --------------------------------------------------------------------

CByteArray CCanvasModel::CopySelection() const
{
    const CKQ820Project* project = m_pDocument ? m_pDocument->GetProject() : nullptr;
    const CHMIFrame* screen = CurrentScreen();
    // File path and screen number go along so that PasteElements can tell whether it pastes onto
    // the screen the copy came from. Without a project the path is empty, and without a screen the
    // number is 0.
    return WriteClipboardData(project ? project->GetFilePath() : CString(), screen ? screen->GetNumber() : 0,
                              m_SelectedElements);
}

bool CCanvasModel::PasteElements(std::optional<CClipboardContent> content)
{
    // The old selection goes even if the paste then fails, and without a message; a successful
    // paste sends its own at the end.
    ClearSelection(false);
    CHMIFrame* screen = CurrentScreen();
    if (!content || !screen)
        return false;
    if (content->projectPath == m_pDocument->GetProject()->GetFilePath() &&
        content->screenNumber == screen->GetNumber()) {
        // The offset is kept between calls, so repeated pastes onto the source screen step on by 4
        // each time instead of covering one another. On another screen it is used as it stands.
        m_ptPasteOffset.x += 4;
        m_ptPasteOffset.y += 4;
    }
    CRect bounds = content->elements.empty() ? CRect() : content->elements.front()->GetRect();
    for (const auto& element : content->elements)
        bounds = UnionRect(bounds, element->GetRect());
    // If the group would cross the right or bottom edge, it goes to the display's top-left corner.
    // With a width of 320, a right edge of 312 and an offset of 12, 324 is too far, so a left edge
    // of 280 gives the offset -280. The next paste on the source screen then starts at 4.
    if (m_ptPasteOffset.x + bounds.right > m_pDocument->GetDisplayWidth() ||
        m_ptPasteOffset.y + bounds.bottom > m_pDocument->GetDisplayHeight())
        m_ptPasteOffset = {-bounds.left, -bounds.top};
    // Positions are set before the elements are handed over, so the document receives them in
    // their final place.
    for (auto& element : content->elements) {
        CRect rect = element->GetRect();
        rect.OffsetRect(m_ptPasteOffset.x, m_ptPasteOffset.y);
        element->SetRect(rect);
    }
    // One operation: one change, one tree rebuild, however many come.
    for (CGraphElement* added : m_pDocument->AddElements(std::move(content->elements)))
        AddToSelection(added, false);
    if (m_SelectedElements.empty())
        return false;
    // One message for the whole paste, naming the last added element, which is now the anchor.
    NotifyParent(WM_ELEMENT_SELECTED, PointerParam(m_SelectedElements.back()));
    return true;
}
