// The screen canvas: the current screen at twice the panel's size, a child
// of the main view (control id 104). It paints the background, the grid,
// the elements (each draws itself), the selection frames and the anchor
// frame; hands mouse input to the current editing tool; nudges with the
// arrow keys and deletes with Delete before any accelerator sees them; and
// carries the edit, arrange and insert commands.
//
// The picture of the screen is kept and drawn again only where the canvas
// was damaged (a change of the document damages the old and new places of
// the elements it touched, labels included): only the elements that meet
// the damage are drawn, into the kept picture. Outlines that follow the
// mouse (drag outline, band, insert outline) are painted over it with an
// exclusive-or pen, so moving them never draws an element; they are drawn
// from the tool state as it is now, so ending that state removes them.
#pragma once

#include "CanvasModel.h"
#include "CmdTarget.h"
#include "EditTool.h"
#include "EditToolState.h"
#include "InsertTool.h"
#include "MsgTarget.h"
#include "OutlinePattern.h"

#include "MemoryCanvas.h"

#include <QImage>
#include <QRegion>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CCommandRouter;
class CKQ820Doc;
#include <QMenu>

// The canvas's control id in the view.
inline constexpr int kDrawWndId = 104;

class CDrawWnd : public QWidget, public CMsgTarget, public CCmdTarget, public ICanvasWindow {
    Q_OBJECT

public:
    explicit CDrawWnd(QWidget* parent = nullptr);
    ~CDrawWnd() override;

    // Set by the view after creation; the canvas takes the size of the
    // document's view (UpdateSizeFromDocument).
    void SetDocument(CKQ820Doc* document);
    CKQ820Doc* GetDocument() const { return m_model.GetDocument(); }
    // Fixes the canvas's size to the document's view size.
    void UpdateSizeFromDocument();

    CCanvasModel& Model() { return m_model; }
    const CCanvasModel& Model() const { return m_model; }

    // The tool mouse input goes to: the canvas's select or insert tool, as
    // its tool state says.
    CEditTool* CurrentTool();
    // What the insert commands start once the outline is set (kind, and the
    // picture's library id for a picture); without it the outline is only
    // shown.
    void SetInsertStarter(std::function<void(int kind, int pictureId)> starter) { m_insertStarter = std::move(starter); }
    // The router the canvas's keys and context menu run commands through;
    // without one they run the canvas's own handlers.
    void SetCommandRouter(CCommandRouter* router) { m_router = router; }

    // --- Commands ---------------------------------------------------------------

    // Runs a command of the canvas (through the router when there is one).
    bool RunCommand(unsigned id);
    // The insert commands: whatever the tools held ends, then the outline
    // of the kind at (0, 0), then the insert starter, or without one the
    // canvas's own insert tool with the pointer held while the window is
    // the active one.
    void BeginInsert(int kind, const CRect& outline, int pictureId = 0);
    // Ends whatever the tools hold without effect (a pending insert, a
    // drag, a band, a resize by handle), back to the select tool, the
    // pointer free. A project closing or opening, a modal window, another
    // window becoming the active one, a press off the canvas during an
    // insert and Escape end it so.
    void EndToolState();
    // An insert is pending or a drag, band or resize is under way.
    bool IsToolBusy() const;
    // Pastes the elements on the clipboard into the current screen; hostile
    // or foreign data pastes nothing. True when something was pasted.
    bool Paste();
    // A current screen and elements on the clipboard.
    bool CanPasteElements() const;
    // Paste (57637) on the target that decides paste for the canvas's
    // windows: the canvas itself leaves paste to the route, whose rule is
    // the clipboard's.
    void RegisterPasteOn(CCmdTarget& target);
    // Command 32804: asks for a monochrome bitmap file, adds it to the
    // project's picture library and starts its insert.
    void InsertPicture();
    // The canvas's context menu at a global point: cancels a pending insert
    // instead; else shows cut, copy, paste and delete.
    void OnContextMenu(const QPoint& globalPos);
    QMenu* LastContextMenu() const { return m_contextMenu.data(); }

    // --- Test aids ----------------------------------------------------------------

    const CEditToolState& ToolState() const { return m_toolState; }
    // How often the kept picture of the screen was drawn again (in part or
    // whole).
    int SceneRenderCount() const { return m_sceneRenders; }
    // The canvas as shown: the screen's picture with the outlines over it.
    QImage RenderToImage();
    // The canvas as a fresh render of the document would show it: the whole
    // picture drawn from nothing, with the outlines over it. What is shown
    // must always equal it.
    QImage RenderFresh();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // ICanvasWindow
    void InvalidateCanvas(const CRect& area) override;
    void InvalidateWholeCanvas() override;
    void XorAreaChanged(const CRect& area) override;
    void ElementPicturesChanged(const std::vector<CGraphElement*>& elements, bool elementsWent) override;
    void ElementPictureChanged(const CGraphElement& element) override;
    void TakeFocus() override;
    void SetMouseCapture(bool capture) override;
    void RefreshCursor() override;

    void RegisterCommands();
    // An insert waits for its click, its outline shown.
    bool IsInsertWaiting() const;
    // While an insert waits in the active window the canvas has the mouse
    // and the pointer stays on the editor's window (CursorClip.h).
    void HoldPointer();
    class CElementPicture;
    // An element of the current screen and its kept picture (none yet).
    struct PictureSlot {
        CGraphElement* element = nullptr;
        std::unique_ptr<CElementPicture> picture;
    };
    // Draws the screen's picture inside `area` (canvas pixels), nothing
    // outside it; the elements from their kept pictures or afresh.
    void DrawScene(CMemoryCanvas& canvas, const CRect& area, bool keptPictures);
    // The slots in the order of the screen's elements.
    void MatchSlotsTo(const CHMIFrame& screen);
    // The element's kept picture, drawn when there is none (or its place
    // changed).
    const CElementPicture& PictureOf(PictureSlot& slot, int canvasWidth, int canvasHeight);
    // The slot's picture is let go and the area it showed repainted.
    void ForgetPicture(PictureSlot& slot);
    void ForgetPictures(const std::vector<CGraphElement*>& elements);
    void ForgetAllPictures();
    // Draws the damaged parts of the kept picture again.
    void UpdateScene();
    // The project is open and a screen current: mouse input goes to the tool.
    bool AcceptsMouse() const;
    void UpdateCursorAt(const QPoint& canvasPoint);
    bool CanPaste() const;

    CCanvasModel m_model;
    CSelectTool m_selectTool;
    CEditToolState m_toolState;
    CInsertTool m_insertTool{m_toolState};
    std::function<void(int, int)> m_insertStarter;
    CCommandRouter* m_router = nullptr;
    CMemoryCanvas m_canvas;
    QImage m_scene;
    QRegion m_damage;
    COutlinePattern m_outlines;
    std::vector<PictureSlot> m_slots;
    std::vector<size_t> m_meetingElements; // kept to spare an allocation per paint
    int m_sceneRenders = 0;
    QPointer<QMenu> m_contextMenu;
};
