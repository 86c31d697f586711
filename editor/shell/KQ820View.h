// The editor's main view: the project tree on the left, the screen canvas
// (with the element toolbar beside it) at the top right and the property
// page area below it. It turns the view messages into page switches, canvas
// repaints and tree rebuilds, and owns the new, copy and delete screen
// commands. Every edit goes through the document's operations; each change
// the document announces comes here (IDocumentView): the canvas repaints
// what it damaged, then the view sends itself the change's messages. The
// view publishes nothing: a project arrives published (WM_PROJECT_LOADED).
#pragma once

#include "CmdTarget.h"
#include "MsgTarget.h"
#include "ShellDocumentHost.h"
#include "TreeItemRegistry.h"
#include "ViewPanes.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class CCopyFrameDlg;
class CDrawWnd;
class CFramePropertyDlg;
class CGraphElement;
class CHMIFrame;
class CKQ820Doc;
class CNewFrameDlg;
class CPropPage;
class CTreeCtrlEx;
class CWrapToolBar;
class QAction;
class QDialog;
class QMenu;
class QTreeWidgetItem;

class CKQ820View : public QWidget, public CMsgTarget, public CCmdTarget, public IDocumentView {
    Q_OBJECT

public:
    explicit CKQ820View(CKQ820Doc& document, QWidget* parent = nullptr);
    ~CKQ820View() override;

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
    // The canvas repaints the change's damage; then its view messages.
    void OnDocumentChanged(const DocumentChange& change) override;

    CDrawWnd& Canvas() const { return *m_pCanvas; }
    CTreeCtrlEx& Tree() const { return *m_pTree; }
    CFramePropertyDlg& FramePage() const { return *m_pFramePage; }
    // The element toolbar beside the canvas.
    CWrapToolBar& ElementToolBar() const { return *m_pToolBar; }
    const CTreeItemRegistry& Registry() const { return m_Registry; }
    // The element page shown now; null when none.
    CPropPage* CurrentElementPage() const { return m_pCurrentPage; }
    // The page of an element kind; null for kinds without one.
    CPropPage* ElementPage(int kind) const;
    // The element attached to a page of an element kind; null when none.
    CGraphElement* PageElement(int kind) const;

    // The roots: communication, global, alarms, languages, screens; "新建".
    QTreeWidgetItem* CommRoot() const { return m_pCommRoot; }
    QTreeWidgetItem* ScreensRoot() const { return m_pScreensRoot; }

    // The next tree build follows a new, opened or dropped project: the
    // expansion memory is neither refreshed nor restored.
    static void SetNewTree(bool newTree);

    void ReloadFromDocument();
    void ShowFrameProperties(CHMIFrame* frame);
    void ShowElementProperties(CGraphElement* element);
    // The tree's current item follows the canvas's selection.
    void HighlightSelection();
    void ShowPane(CPropPage* page);
    void RefreshPanes();
    void RefreshPosition();
    void RefreshSize();
    void ClearAll();
    void RebuildTree();
    void RemoveElementItem(CGraphElement* element);
    void AddFrameAndSelect(std::unique_ptr<CHMIFrame> frame);
    void RemoveFrame(CHMIFrame* frame);

    void OnNewFrame();
    void OnCopyFrame();
    void OnDeleteFrame();

    // Tree notifications (the item under the pointer).
    void OnTreeClick(QTreeWidgetItem* item);
    void OnTreeDoubleClick(QTreeWidgetItem* item);
    void OnTreeRightClick(QTreeWidgetItem* item, const QPoint& globalPos);
    void OnTreeKeyDown(int key);

    // The element toolbar's keys show these actions from now on (the main
    // frame's, whose enabled state follows the commands' rules).
    void UseCommandActions(const std::function<QAction*(unsigned)>& action);

    // Where a command the view hands on (global settings, delete ...) goes;
    // the default is the main frame's router.
    void SetCommandSink(std::function<void(unsigned)> sink) { m_commandSink = std::move(sink); }
    QMenu* LastContextMenu() const { return m_contextMenu.data(); }

    // The pane that holds the keyboard focus now; None when none does.
    ViewPane FocusedPane() const;
    // F6 and Shift+F6: the focus goes to the next (previous) pane that can
    // take it; in the page, to its first control.
    void MovePaneFocus(bool forward);

private:
    void Layout();
    void CenterCanvas();
    // Calls `refresh` on the visible ones of the screen page and the
    // current element page, in this order.
    void RefreshPages(void (CPropPage::*refresh)());
    void RunCommand(unsigned id);
    // The screen of a screen item or of an element item's parent.
    CHMIFrame* ScreenOfItem(QTreeWidgetItem* item) const;
    // Asks the document to make the screen its current one (the canvas
    // selection, which belongs to the old one, is dropped).
    void MakeCurrent(CHMIFrame* frame);
    void SelectScreenItem(QTreeWidgetItem* item);
    void SelectElementItem(QTreeWidgetItem* item);
    // The page of the kind shows the element from now on (null: none).
    void AttachPageElement(int kind, CGraphElement* element);
    // Detaches every element page whose element lies on the screen.
    void DetachPagesOf(const CHMIFrame& frame);

    CKQ820Doc& m_Doc;
    CTreeCtrlEx* m_pTree = nullptr;
    CDrawWnd* m_pCanvas = nullptr;
    // An arrow key in the tree: the tree moves its own current item.
    bool m_bTreeMovesItself = false;
    CWrapToolBar* m_pToolBar = nullptr;
    QWidget* m_pPageArea = nullptr;
    CFramePropertyDlg* m_pFramePage = nullptr;
    std::map<int, CPropPage*> m_ElementPages;
    std::map<int, CGraphElement*> m_PageElements;
    CPropPage* m_pCurrentPage = nullptr;

    QTreeWidgetItem* m_pCommRoot = nullptr;
    QTreeWidgetItem* m_pGlobalRoot = nullptr;
    QTreeWidgetItem* m_pAlarmRoot = nullptr;
    QTreeWidgetItem* m_pLanguageRoot = nullptr;
    QTreeWidgetItem* m_pScreensRoot = nullptr;
    QTreeWidgetItem* m_pNewItem = nullptr;
    bool m_bCommExpanded = true;
    bool m_bScreensExpanded = true;
    struct Expansion {
        int number = -1;
        bool expanded = false;
    };
    std::array<Expansion, 100> m_Expansion{};
    CTreeItemRegistry m_Registry;

    std::function<void(unsigned)> m_commandSink;
    QPointer<QMenu> m_contextMenu;
};
