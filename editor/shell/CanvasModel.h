// The screen canvas without its window: the selection with its anchor, the
// hit tests, the arrange commands, drags, rubber bands, resizes by handle
// and the insert outline, all in panel pixels (outlines and bands in canvas
// pixels). CDrawWnd shows it; the editing tools (CEditTool) drive it; tests
// drive it without a window.
//
// Every change of an element goes through the document's edit operations
// (CKQ820Doc): moves, resizes, deletions and the stacking order. The model
// itself only keeps the selection, each element's selected flag and its own
// drag state. What it needs from its window (repaint an area, show an
// outline, take the focus) it asks through ICanvasWindow; the view messages
// go to the view (SendToCurrentView, or the parent view when one is set).
//
// Outlines drawn while tracking (drag outline, band, insert outline) are
// frames drawn with an exclusive-or pen over the window's picture of the
// screen, so no element is drawn again while they move. They are no kept
// list: what the tool state holds now is what is shown (GetXorFrames), and
// every change of that state repaints where a shape was and where it is.
// Ending the state (ResetTracking) therefore leaves nothing behind.
#pragma once

#include "CanvasGeometry.h"
#include "ClipboardData.h"
#include "MsgTarget.h"

#include <functional>
#include <optional>
#include <vector>

class CGraphElement;
class CHMIFrame;
class CKQ820Doc;
struct DocumentChange;

// What the canvas model asks of its window.
class ICanvasWindow {
public:
    virtual ~ICanvasWindow() = default;
    // The picture of the screen must be drawn again in that area (canvas
    // pixels).
    virtual void InvalidateCanvas(const CRect& area) = 0;
    virtual void InvalidateWholeCanvas() = 0;
    // Exclusive-or frames inside the area (canvas pixels) came or went:
    // the area is shown again from the kept picture with the frames over it.
    virtual void XorAreaChanged(const CRect& area) = 0;
    // What these elements draw changed: what was kept of their pictures is
    // drawn anew; when elements may have gone, what was kept of elements no
    // longer on the screen is let go.
    virtual void ElementPicturesChanged(const std::vector<CGraphElement*>& elements, bool elementsWent) = 0;
    // The same for one element (its selection changed: some elements draw
    // their handles while selected).
    virtual void ElementPictureChanged(const CGraphElement& element) = 0;
    virtual void TakeFocus() = 0;
    // The canvas keeps the mouse while a button is held, the pointer
    // confined to it while an element is dragged or resized.
    virtual void SetMouseCapture(bool capture) = 0;
    // The cursor shape follows the pointer's place again.
    virtual void RefreshCursor() = 0;
};

// The control key flag of the mouse handlers.
inline constexpr unsigned kMkControl = 0x0008;

class CCanvasModel {
public:
    CCanvasModel() = default;
    CCanvasModel(const CCanvasModel&) = delete;
    CCanvasModel& operator=(const CCanvasModel&) = delete;

    // --- Wiring -------------------------------------------------------------

    void SetDocument(CKQ820Doc* document) { m_pDocument = document; }
    CKQ820Doc* GetDocument() const { return m_pDocument; }
    void SetWindow(ICanvasWindow* window) { m_pWindow = window; }
    ICanvasWindow* GetWindow() const { return m_pWindow; }
    // The view the selection messages of SelectOnly go to; without one they
    // go to the current view.
    void SetParentView(CMsgTarget* view) { m_pParentView = view; }
    // Where the size of an element being resized by its handle goes
    // (WM_ELEMENT_SIZE_DRAGGED): the view's current element page.
    void SetElementPageSource(std::function<CMsgTarget*()> source) { m_elementPage = std::move(source); }
    // The document's current screen; null without a document or screen.
    CHMIFrame* CurrentScreen() const;

    // --- Display and insert outline ------------------------------------------

    // The display rectangle (panel pixels) shown by the canvas's client area.
    void SetClientRect(const CRect& client);
    CRect GetDisplayRect() const { return m_rectDisplay; }
    CRect GetInsertRect() const { return m_rectInsert; }
    // The insert outline and the dotted rectangle under it go where the
    // rectangle is now.
    void SetInsertRect(const CRect& rect);
    bool IsTracking() const { return m_bTracking; }
    // Without tracking no insert outline and no drag outline are shown.
    void SetTracking(bool tracking);
    // Whatever the tools hold on the canvas ends without effect: a pending
    // insert's outline goes, a drag moves nothing, a band adds nothing, a
    // resize by handle stops; the whole canvas is repainted.
    void ResetTracking();

    // --- Selection ------------------------------------------------------------

    // In selection order; the last element is the anchor.
    const std::vector<CGraphElement*>& GetSelection() const { return m_SelectedElements; }
    CGraphElement* GetAnchor() const;
    void SelectOnly(CGraphElement* element);
    void AddToSelection(CGraphElement* element, bool notify);
    void RemoveFromSelection(CGraphElement* element, bool notify);
    void ClearSelection(bool notify);
    void SelectAll();
    bool IsSelected(const CGraphElement* element) const;
    // Union of the selected rectangles; empty when nothing is selected.
    CRect GetSelectionBounds() const;
    // Sum of the widths and sum of the heights.
    CSize GetSelectionTotalSize() const;
    // The selected elements newest first, then the screen's from the top,
    // the first whose hit test takes the point; null when none.
    CGraphElement* ElementAt(CPoint point) const;
    // The resize handle under the point of the one selected element; 0 when
    // none or when not exactly one element is selected.
    int HitSelectedHandle(CPoint point) const;
    bool IsPointInSelection(CPoint point) const;

    // --- Repainting -------------------------------------------------------------

    void InvalidateRectArea(const CRect& rect, bool canvasPixels);
    void InvalidateElement(const CGraphElement& element);
    void InvalidateSelection();
    void InvalidateAll();
    // What a change of the document damaged on the shown screen: the
    // rectangles before and after, labels included, or the whole canvas.
    void RepaintChange(const DocumentChange& change);

    // --- Arranging (true when something moved) ---------------------------------

    // Nothing moves when any selected element would leave the display.
    bool MoveSelection(int dx, int dy);
    // AlignMode; at least two selected; the anchor stays.
    bool AlignSelection(int mode);
    // At least three selected.
    bool SpaceSelection(bool vertical);
    // CenterMode; at least one selected.
    bool CenterSelection(int mode);
    bool SendSelectionToBack();
    bool BringSelectionToFront();
    // Removes the selected elements from the screen; the selection empties
    // first, so no page keeps showing a removed element.
    bool Delete();

    // --- Drag, resize, band, outlines -------------------------------------------

    void BeginDrag(CPoint point);
    void DragTo(CPoint point);
    void EndDrag();
    void UpdateDragOffset(CPoint point);
    CPoint GetDragOffset() const { return m_ptDragOffset; }
    // A resize handle of the element under `point` was grabbed.
    void BeginResize(CPoint point);
    bool IsResizing() const { return m_bResizing; }
    void ClearResizeFlag() { m_bResizing = false; }

    // Canvas pixels.
    void BeginBandSelect(CPoint point);
    void TrackBandSelect(CPoint point);
    void EndBandSelect();
    // The band is no longer shown (it stays started).
    void EraseBand();
    bool IsBanding() const { return m_bBand; }
    // The exclusive-or frames the tool state shows now (canvas pixels): the
    // band, the pending insert's outline and, once a drag has moved, every
    // selected element's frame at the drag offset.
    std::vector<CRect> GetXorFrames() const;

    // The cursor for a panel point.
    CanvasCursor CursorAt(CPoint point) const;

    // --- Clipboard -----------------------------------------------------------------

    // The clipboard bytes of the selection: this project's path, the
    // current screen's number and the selected elements in selection order.
    CByteArray CopySelection() const;
    // The selection empties silently; with content, its elements are moved
    // by the paste offset, added to the current screen through the document
    // (which numbers them) and selected, the last one announced. The offset
    // grows by (4, 4) for elements from this project's current screen and
    // jumps to the block's top-left corner when the block would cross the
    // display's right or bottom edge. False when nothing was pasted.
    bool PasteElements(std::optional<CClipboardContent> content);

    // Paste offset of the clipboard; the copy command resets it.
    CPoint m_ptPasteOffset;

private:
    void Notify(unsigned message, WPARAM wParam);
    void NotifyParent(unsigned message, WPARAM wParam);
    void ResizeStep(CPoint point);
    bool MoveTo(const std::vector<CPoint>& topLefts);
    // The canvas area of the drag outline: the selection's bounds at the
    // present offset.
    CRect DragOutlineBounds() const;

    // The shapes the tool state shows (canvas pixels), none when absent.
    struct Shapes {
        std::optional<CRect> insert;
        std::optional<CRect> band;
        std::optional<CRect> drag; // the drag outline's bounds
        bool operator==(const Shapes&) const = default;
    };
    Shapes ShownShapes() const;
    bool DragOutlineShown() const { return m_bTracking && m_bDragMoved; }
    // Repaints where the shapes shown differ from `before`: the pending
    // insert's dotted rectangle is part of the picture of the screen, the
    // outlines lie over it.
    void RepaintShapes(const Shapes& before);

    CKQ820Doc* m_pDocument = nullptr;
    ICanvasWindow* m_pWindow = nullptr;
    CMsgTarget* m_pParentView = nullptr;
    std::function<CMsgTarget*()> m_elementPage;

    std::vector<CGraphElement*> m_SelectedElements;
    bool m_bTracking = false;
    CRect m_rectInsert;
    CRect m_rectDisplay;
    bool m_bBand = false;
    CPoint m_ptBandStart;
    CPoint m_ptBandEnd;
    CPoint m_ptDragStart;
    CPoint m_ptDragOffset;
    // The pointer moved since the drag began: its outline is shown.
    bool m_bDragMoved = false;
    bool m_bResizing = false;
    CPoint m_ptLastResize;
};
