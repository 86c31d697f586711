/*
 * Joins the project tree, the canvas and the property pages, and keeps them on the same selection.
 * Document changes become view messages that WindowProc answers by refreshing pages or rebuilding
 * the tree; choices made in the tree travel the other way, through the canvas model's selection.
 * The registry ties tree items to screens and elements, and m_PageElements records which element a
 * page edits. Both hold plain pointers, so code that removes a screen, an element or the tree has
 * to clear them as well. Toolbar, menu and tree commands go through RunCommand.
 */
#include "KQ820View.h"

#include "CommandActions.h"
#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "CopyFrameDlg.h"
#include "DrawWnd.h"
#include "EditorContext.h"
#include "ElementPages.h"
#include "EditorState.h"
#include "FramePropertyDlg.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "NewFrameDlg.h"
#include "ProjectProcedures.h"
#include "ProjectTreeLabels.h"
#include "QtText.h"
#include "ShellWindows.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "TreeCtrlEx.h"
#include "ViewMessages.h"
#include "WrapToolBar.h"
#include "ShellImages.h"
#include "WindowHelpers.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <string>

namespace {

// The next tree rebuild starts collapsed (a project was opened or made):
// set by the frame, taken by the rebuild. An object of the editor context.
struct NewTreeFlag {
    bool set = false;
};

bool& NewTree()
{
    return EditorObject<NewTreeFlag>().set;
}

// Placement in the view, in pixels.
const QRect kTreeRect(0, 0, 200, 550);
const QRect kCanvasArea(202, 0, 456, 168);
const QRect kPageArea(205, 173, 556, 377);
const QRect kToolBarArea(662, 6, 95, 150);

// Element kinds with a page and the page's template.
// The kinds that have a property page (kind 8 is reserved).
const int kPageKinds[] = {kKindLed,      kKindStaticText, kKindDynamicText, kKindFunckey, kKindRegister,
                          kKindBar,      kKindTrend,      kKindPicture,     kKindAscii,   kKindEventList};

// A null parent makes a top-level item. Qt appends new items after their siblings, so the order of
// the calls is the order shown.
QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, CTreeCtrlEx* tree, const CString& text, unsigned image)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, ToQString(text));
    tree->SetItemImage(item, TreeImageIndex(image));
    return item;
}

} // namespace

void CKQ820View::SetNewTree(bool newTree)
{
    NewTree() = newTree;
}

CKQ820View::CKQ820View(CKQ820Doc& document, QWidget* parent) : QWidget(parent), m_Doc(document)
{
    m_pTree = new CTreeCtrlEx(this);
    SetDlgItemId(m_pTree, 1202);
    // The tree's image list, in its resource order.
    std::vector<QIcon> images;
    for (int i = 0; i < static_cast<int>(TreeImageIds().size()); ++i)
        images.push_back(TreeImage(i));
    m_pTree->SetImageList(std::move(images));
    m_pCanvas = new CDrawWnd(this);
    SetDlgItemId(m_pCanvas, kDrawWndId);
    m_pCanvas->Model().SetParentView(this);
    // A resize by handle tells the element page shown now the size reached
    // at each step (the trend page limits its points by it).
    m_pCanvas->Model().SetElementPageSource([this]() -> CMsgTarget* { return m_pCurrentPage; });
    // The keyboard focus given to the view goes on to the canvas.
    setFocusProxy(m_pCanvas);
    // The element toolbar: the insert commands, every fourth entry
    // (separators counted) ending a row, so two keys to a row; each key
    // with its command's picture and tool tip.
    m_pToolBar = new CWrapToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("ToolBar%1").arg(kElementToolBar));
    for (const unsigned id : ToolBarButtons(kElementToolBar)) {
        // An id of 0 in the button list stands for a separator.
        if (id == 0) {
            m_pToolBar->AddSeparator();
            continue;
        }
        auto* action = new QAction(m_pToolBar);
        DescribeCommandAction(*action, id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        // The id stays on the button so that UseCommandActions can find the matching shared action
        // later.
        m_pToolBar->AddButton(action)->setProperty("kqCommand", id);
    }
    WrapToolBar(*m_pToolBar, 4);
    m_pPageArea = new QWidget(this);
    m_pFramePage = new CFramePropertyDlg(m_pPageArea);
    m_pFramePage->hide();
    // The pages are made once and hidden; selecting an element later attaches it to the page of
    // its kind instead of building a new one.
    for (const int kind : kPageKinds) {
        CPropPage* page = CreateElementPage(kind, m_pPageArea);
        page->hide();
        m_ElementPages[kind] = page;
    }
    Layout();
    m_pCanvas->SetDocument(&m_Doc);
    CenterCanvas();

    connect(m_pTree, &CTreeCtrlEx::itemClick, this, &CKQ820View::OnTreeClick);
    connect(m_pTree, &CTreeCtrlEx::itemDoubleClick, this, &CKQ820View::OnTreeDoubleClick);
    connect(m_pTree, &CTreeCtrlEx::itemRightClick, this, &CKQ820View::OnTreeRightClick);
    connect(m_pTree, &CTreeCtrlEx::keyDown, this, &CKQ820View::OnTreeKeyDown);

    // F6 and Shift+F6 move between the tree, the canvas and the page.
    for (const bool forward : {true, false}) {
        auto* action = new QAction(this);
        action->setObjectName(forward ? QStringLiteral("NextPane") : QStringLiteral("PreviousPane"));
        action->setShortcut(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, forward] { MovePaneFocus(forward); });
        addAction(action);
    }

    OnCommand(ID_NEW_FRAME, [this] { OnNewFrame(); });
    OnCommand(ID_COPY_FRAME, [this] { OnCopyFrame(); });
    OnCommand(ID_DELETE_FRAME, [this] { OnDeleteFrame(); });
    // Published last, when all the panes exist, so that whoever asks for the current view finds a
    // complete one.
    SetCurrentView(this);
}

CKQ820View::~CKQ820View()
{
    // Another view may have become the current one since; its registration must stay.
    if (GetCurrentView() == this)
        SetCurrentView(nullptr);
    // The canvas is a child widget and is deleted after this body has run. Its model lets go of
    // the selection and of this view first, so that it keeps no pointer to a view being destroyed.
    m_pCanvas->Model().ClearSelection(false);
    m_pCanvas->Model().SetParentView(nullptr);
}

// The tree and the page area count with the widgets inside them, such as a page's fields. Focus
// elsewhere, for instance on the toolbar, gives None.
ViewPane CKQ820View::FocusedPane() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return ViewPane::None;
    if (focus == m_pTree || m_pTree->isAncestorOf(focus))
        return ViewPane::Tree;
    if (focus == m_pCanvas)
        return ViewPane::Canvas;
    if (m_pPageArea->isAncestorOf(focus))
        return ViewPane::Page;
    return ViewPane::None;
}

void CKQ820View::MovePaneFocus(bool forward)
{
    // The page shown now: an element's, else the screen's.
    CPropPage* page = m_pCurrentPage && m_pCurrentPage->isVisible() ? m_pCurrentPage : m_pFramePage;
    // A hidden page, or one with no tab stop, leaves pageStop null, and canTakeFocus then turns
    // the page pane down.
    QWidget* pageStop = page->isVisible() ? FirstTabStop(page) : nullptr;
    const auto canTakeFocus = [&](ViewPane pane) {
        switch (pane) {
        case ViewPane::Tree: return m_pTree->isVisible() && m_pTree->isEnabled();
        case ViewPane::Canvas: return m_pCanvas->isVisible() && m_pCanvas->isEnabled();
        case ViewPane::Page: return pageStop != nullptr;
        case ViewPane::None: break;
        }
        return false;
    };
    switch (NextViewPane(FocusedPane(), forward, canTakeFocus)) {
    case ViewPane::Tree: m_pTree->setFocus(Qt::ShortcutFocusReason); break;
    case ViewPane::Canvas: m_pCanvas->setFocus(Qt::ShortcutFocusReason); break;
    // As Tab would: a field's text is selected.
    case ViewPane::Page: pageStop->setFocus(Qt::TabFocusReason); break;
    case ViewPane::None: break;
    }
}

// Replaces the buttons' own actions by those the caller has for the same command ids, so that a
// button and the caller's other uses of the action share one state. Where the caller returns null,
// the button keeps the action it has. It may be called again with other actions.
void CKQ820View::UseCommandActions(const std::function<QAction*(unsigned)>& action)
{
    for (int i = 0; i < m_pToolBar->EntryCount(); ++i) {
        // A separator is an entry without a button.
        QToolButton* button = m_pToolBar->Button(i);
        if (!button)
            continue;
        QAction* own = button->defaultAction();
        if (QAction* shared = action(button->property("kqCommand").toUInt())) {
            button->setDefaultAction(shared);
            // Only the button's first action is the toolbar's; after an
            // earlier call the button shows the frame's, which is not ours
            // to delete.
            if (own != shared && own && own->parent() == m_pToolBar)
                delete own;
        }
    }
}

void CKQ820View::Layout()
{
    // QRect's right() and bottom() are the last pixel inside, one less than position plus size.
    // The page area ends at 205 + 556 - 1 = 760, which gives a minimum width of 775; the tree ends
    // at 549, which gives a height of 550.
    setMinimumSize(kPageArea.right() + 15, kTreeRect.bottom() + 1);
    m_pTree->setGeometry(kTreeRect);
    m_pToolBar->setGeometry(kToolBarArea);
    m_pPageArea->setGeometry(kPageArea);
    m_pFramePage->setGeometry(0, 0, kPageArea.width(), kPageArea.height());
    for (const auto& [kind, page] : m_ElementPages)
        page->setGeometry(0, 0, kPageArea.width(), kPageArea.height());
}

// Centres the canvas in its area and then lifts it by 2 pixels. A view size of 320 by 120 lands at
// x = 202 + (456 - 320) / 2 = 270 and y = (168 - 120) / 2 - 2 = 22. A canvas wider than 456 gets a
// negative offset and starts left of the area.
void CKQ820View::CenterCanvas()
{
    m_pCanvas->UpdateSizeFromDocument();
    const CSize size = m_Doc.GetViewSize();
    const int x = kCanvasArea.left() + (kCanvasArea.width() - size.cx) / 2;
    const int y = kCanvasArea.top() + (kCanvasArea.height() - size.cy) / 2 - 2;
    m_pCanvas->move(x, y);
}

CPropPage* CKQ820View::ElementPage(int kind) const
{
    const auto found = m_ElementPages.find(kind);
    return found == m_ElementPages.end() ? nullptr : found->second;
}

// Null means either that the kind never had an element attached or that its element was detached;
// callers need not tell the two apart.
CGraphElement* CKQ820View::PageElement(int kind) const
{
    const auto found = m_PageElements.find(kind);
    return found == m_PageElements.end() ? nullptr : found->second;
}

// Messages handled here still go on to the base class afterwards. The screen case highlights the
// tree item itself because ShowFrameProperties does not, while ShowElementProperties does so on
// its own.
LRESULT CKQ820View::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_FRAME_SELECTED:
        ShowFrameProperties(ParamPointer<CHMIFrame>(wParam));
        HighlightSelection();
        break;
    case WM_ELEMENT_SELECTED:
        ShowElementProperties(ParamPointer<CGraphElement>(wParam));
        break;
    case WM_PROJECT_LOADED:
        // The road that loaded the project has published it.
        ReloadFromDocument();
        break;
    case WM_ELEMENT_CHANGED:
        if (auto* element = ParamPointer<CGraphElement>(wParam))
            m_pCanvas->Model().InvalidateElement(*element);
        break;
    case WM_RELOAD_PAGES:
        RefreshPanes();
        break;
    case WM_ELEMENT_MOVED:
        RefreshPosition();
        break;
    case WM_ELEMENT_RESIZED:
        RefreshSize();
        break;
    case WM_REBUILD_TREE:
        // The rebuilt tree keeps its current item; only one that went with
        // the edit (a deleted element) is replaced by the selection's.
        RebuildTree();
        if (!m_pTree->currentItem())
            HighlightSelection();
        break;
    default:
        break;
    }
    return CMsgTarget::WindowProc(message, wParam, lParam);
}

// Repaints the canvas, then runs the messages for the change in the order ViewMessagesFor lists
// them. The screen and element messages carry a pointer as their parameter; the others carry 0.
void CKQ820View::OnDocumentChanged(const DocumentChange& change)
{
    m_pCanvas->Model().RepaintChange(change);
    for (const unsigned message : ViewMessagesFor(change)) {
        WPARAM param = 0;
        if (message == WM_FRAME_SELECTED)
            param = PointerParam(change.screen);
        else if (message == WM_ELEMENT_SELECTED || message == WM_ELEMENT_CHANGED)
            param = PointerParam(change.element);
        SendMessage(this, message, param);
    }
}

void CKQ820View::ReloadFromDocument()
{
    // The display size goes into the document before CenterCanvas, which sizes and places the
    // canvas from the document. Without a project, or with a width of 0, the document keeps the
    // size it has.
    const CHardwareInfo& hardware = GetEditorState().HardwareInfo();
    if (m_Doc.GetProject() && hardware.m_nResolutionX > 0)
        m_Doc.SetDisplaySize(hardware.m_nResolutionX, hardware.m_nResolutionY);
    CenterCanvas();
    // Nothing the tools held on the project before stays.
    m_pCanvas->EndToolState();
    // The tree first: clearing the selection then makes the current
    // screen's item current.
    RebuildTree();
    m_pCanvas->Model().SelectOnly(nullptr);
    ShowFrameProperties(m_Doc.m_pCurFrame);
    m_pCanvas->Model().InvalidateAll();
}

void CKQ820View::ShowFrameProperties(CHMIFrame* frame)
{
    // A null m_pCurrentPage means that no element page is shown; MovePaneFocus then falls back to
    // the screen page.
    if (m_pCurrentPage)
        m_pCurrentPage->hide();
    m_pCurrentPage = nullptr;
    // The page gets its screen before it is shown and loaded. A null screen is passed on too, so
    // that the hidden page keeps no pointer to the previous one.
    m_pFramePage->SetFrame(frame);
    if (frame) {
        m_pFramePage->show();
        m_pFramePage->LoadFrame();
        m_pTree->setFocus();
    } else {
        m_pFramePage->hide();
    }
}

// An element whose kind has no page leaves the panes and the tree as they are. Otherwise the
// element is attached before its page is shown, so the page does not appear with the previous
// element. Going from one LED to another keeps the same page, and only the attached element
// changes.
void CKQ820View::ShowElementProperties(CGraphElement* element)
{
    if (!element)
        return;
    CPropPage* page = ElementPage(element->GetKind());
    if (!page)
        return;
    AttachPageElement(element->GetKind(), element);
    ShowPane(page);
    HighlightSelection();
}

// Does nothing while OnTreeKeyDown handles an arrow key: the tree is about to step by itself, and
// moving the current item here as well would make it step twice.
void CKQ820View::HighlightSelection()
{
    // The tree follows the selection, whoever made it: the anchor's item,
    // or the current screen's when nothing is selected.
    if (m_bTreeMovesItself)
        return;
    QTreeWidgetItem* item = nullptr;
    if (const CGraphElement* anchor = m_pCanvas->Model().GetAnchor())
        item = m_Registry.FindItem(anchor);
    else if (const CHMIFrame* screen = m_Doc.m_pCurFrame)
        item = m_Registry.FindScreenItem(screen->GetNumber());
    if (item && item != m_pTree->currentItem()) {
        // This move follows a selection already made, so the tree must not announce it as a new
        // one.
        const QSignalBlocker blocker(m_pTree);
        m_pTree->setCurrentItem(item);
    }
}

void CKQ820View::ShowPane(CPropPage* page)
{
    // The screen page is hidden even when the element page is already the current one, so the two
    // never stay on top of each other.
    m_pFramePage->hide();
    if (page == m_pCurrentPage)
        return;
    if (m_pCurrentPage)
        m_pCurrentPage->hide();
    page->show();
    m_pCurrentPage = page;
}

// Calls one CPropPage method, given by the caller, on the pages in view. ShowPane hides the screen
// page when it shows an element page, so normally just one of the two is refreshed.
void CKQ820View::RefreshPages(void (CPropPage::*refresh)())
{
    // The screen page first, then the element page; a hidden page is
    // loaded when it is shown again.
    for (CPropPage* page : {static_cast<CPropPage*>(m_pFramePage), m_pCurrentPage})
        if (page && IsWndVisible(page))
            (page->*refresh)();
}

void CKQ820View::RefreshPanes()
{
    RefreshPages(&CPropPage::LoadFromElement);
}

void CKQ820View::RefreshPosition()
{
    RefreshPages(&CPropPage::OnElementMoved);
}

void CKQ820View::RefreshSize()
{
    RefreshPages(&CPropPage::OnElementResized);
}

void CKQ820View::ClearAll()
{
    m_pCanvas->Model().ClearSelection(false);
    // Clearing the tree deletes its items. The registry and the root pointers refer to them and
    // are reset along with it, before anything can look an item up.
    m_pTree->clear();
    m_Registry.Clear();
    m_pCommRoot = m_pGlobalRoot = m_pAlarmRoot = m_pLanguageRoot = m_pScreensRoot = m_pNewItem = nullptr;
    // AttachPageElement writes to m_PageElements, so the loop runs over a copy.
    for (const auto& [kind, element] : std::map(m_PageElements))
        if (element)
            AttachPageElement(kind, nullptr);
    m_PageElements.clear();
    m_pFramePage->Reset();
    m_pFramePage->hide();
    for (const auto& [kind, page] : m_ElementPages)
        page->hide();
    m_pCurrentPage = nullptr;
    // Whatever was selected, the canvas shows no screen from now on.
    m_pCanvas->Model().InvalidateAll();
    update();
}

void CKQ820View::RebuildTree()
{
    // The open branches are noted while the old items still exist. A new project skips this, since
    // the old tree's branches belong to other screens.
    if (!NewTree() && m_pScreensRoot) {
        m_bCommExpanded = m_pCommRoot && m_pCommRoot->isExpanded();
        m_bScreensExpanded = m_pScreensRoot->isExpanded();
        // The table has a fixed size: when there are more screens than entries, the expansion of
        // the remaining ones is not noted.
        m_Expansion.fill({});
        // The screens follow the entry for making a new one. With that entry at index 0 they start
        // at 1; if it were not found, indexOfChild would give -1 and the count would start at 0.
        const int first = m_pScreensRoot->indexOfChild(m_pNewItem) + 1;
        for (int i = first, n = 0; i < m_pScreensRoot->childCount() && n < int(m_Expansion.size()); ++i, ++n) {
            QTreeWidgetItem* item = m_pScreensRoot->child(i);
            m_Expansion[n] = {m_Registry.FindScreenNumber(item), item->isExpanded()};
        }
    }

    // The current item is found again in the new tree: an element by
    // itself, a screen by its number, any other item by its place.
    QTreeWidgetItem* const current = m_pTree->currentItem();
    CGraphElement* const currentElement = m_Registry.FindElement(current);
    const uint16_t currentScreen = m_Registry.FindScreenNumber(current);
    // The place is the chain of child indexes from the top level down. The second port under the
    // first root, for example, is {0, 1}.
    std::vector<int> currentPlace;
    for (QTreeWidgetItem* item = current; item; item = item->parent())
        currentPlace.insert(currentPlace.begin(), item->parent() ? item->parent()->indexOfChild(item)
                                                                 : m_pTree->indexOfTopLevelItem(item));

    // From here on the old items are gone; what was noted above has to be enough to find the
    // current one again. The signals stay blocked to the end of the method, so neither the
    // clearing nor the new current item is reported as the user's doing.
    m_pTree->setUpdatesEnabled(false);
    const QSignalBlocker blocker(m_pTree);
    m_pTree->clear();
    m_Registry.Clear();
    m_pCommRoot = m_pGlobalRoot = m_pAlarmRoot = m_pLanguageRoot = m_pScreensRoot = m_pNewItem = nullptr;

    // Pages forget elements the edit took away.
    for (const auto& [kind, element] : std::map(m_PageElements))
        if (element && !m_Doc.FindFrameOf(element))
            AttachPageElement(kind, nullptr);

    const CKQ820Project* project = m_Doc.GetProject();
    // The tree stays empty without a project. Painting has to be turned on again on this way out
    // too, and the new-tree flag waits for a rebuild that has a project.
    if (!project) {
        m_pTree->setUpdatesEnabled(true);
        return;
    }

    m_pCommRoot = AddItem(nullptr, m_pTree, LoadStringId(61274), 203);
    for (const HardwarePortEntry& port : GetEditorState().HardwareInfo().m_Ports)
        if (port.m_nId >= 0 && port.m_nId <= 2)
            AddItem(m_pCommRoot, m_pTree, PortTreeLabel(*project, port.m_nId), 204);
    m_pCommRoot->setExpanded(m_bCommExpanded);
    m_pGlobalRoot = AddItem(nullptr, m_pTree, LoadStringId(61275), 192);
    m_pAlarmRoot = AddItem(nullptr, m_pTree, LoadStringId(61276), 193);
    m_pLanguageRoot = AddItem(nullptr, m_pTree, LoadStringId(61279), 206);
    m_pScreensRoot = AddItem(nullptr, m_pTree, LoadStringId(61277), 207);
    m_pNewItem = AddItem(m_pScreensRoot, m_pTree, LoadStringId(61280), 208);
    // Screens are registered by number and elements by address, the two keys by which the
    // selection, the expansion and the current item are found again.
    for (const auto& frame : project->m_Frames) {
        QTreeWidgetItem* screenItem = AddItem(m_pScreensRoot, m_pTree, ScreenTreeLabel(*frame), 191);
        m_Registry.AddGroup(frame->GetNumber(), screenItem);
        for (const auto& element : frame->GetElementList())
            m_Registry.AddItem(frame->GetNumber(),
                               AddItem(screenItem, m_pTree, ElementTreeLabel(*element),
                                       ElementTreeImage(element->GetKind())),
                               element.get());
    }
    m_pScreensRoot->setExpanded(m_bScreensExpanded);

    // The flag serves one rebuild; the following ones keep the branches as the user left them.
    if (NewTree()) {
        NewTree() = false;
    } else {
        // An entry with number -1 is unused. Screens are looked up by number, so one that was
        // removed meanwhile is simply passed over.
        for (const Expansion& entry : m_Expansion)
            if (entry.number != -1 && entry.expanded)
                if (QTreeWidgetItem* item = m_Registry.FindScreenItem(static_cast<uint16_t>(entry.number)))
                    item->setExpanded(true);
    }
    // An element goes before a screen, and a screen before a mere place. A screen number of 0
    // means that the item was no screen. Along a place, Qt returns null for an index that no
    // longer exists, which ends the walk and leaves the tree without a current item.
    QTreeWidgetItem* again = nullptr;
    if (currentElement) {
        again = m_Registry.FindItem(currentElement); // none when the element went
    } else if (currentScreen != 0) {
        again = m_Registry.FindScreenItem(currentScreen);
    } else if (!currentPlace.empty()) {
        again = m_pTree->topLevelItem(currentPlace.front());
        for (size_t i = 1; again && i < currentPlace.size(); ++i)
            again = again->child(currentPlace[i]);
    }
    if (again)
        m_pTree->setCurrentItem(again);
    m_pTree->setUpdatesEnabled(true);
}

// The page lets go of the element first, and the panes switch to the screen. The registry entry
// goes last, because FindItem needs it to find the item to delete.
void CKQ820View::RemoveElementItem(CGraphElement* element)
{
    if (!element)
        return;
    if (PageElement(element->GetKind()) == element)
        AttachPageElement(element->GetKind(), nullptr);
    SendMessage(this, WM_FRAME_SELECTED, PointerParam(m_Doc.m_pCurFrame));
    delete m_Registry.FindItem(element);
    m_Registry.RemoveElement(element);
}

void CKQ820View::AddFrameAndSelect(std::unique_ptr<CHMIFrame> frame)
{
    // Kept before the move empties the unique_ptr. If the document refuses the screen, the method
    // returns at once and neither the tree nor the panes change.
    CHMIFrame* added = frame.get();
    if (!m_Doc.AddFrame(std::move(frame)))
        return;
    m_pTree->setFocus();
    // The new screen needs its tree item before the selection changes, since HighlightSelection
    // looks the item up in the registry.
    RebuildTree();
    // The added screen is current: its item becomes the tree's.
    m_pCanvas->Model().SelectOnly(nullptr);
    ShowFrameProperties(added);
    m_pCanvas->Model().InvalidateAll();
}

// Changes the record and the page together, so that they agree on the element. Detaching stores
// null and keeps the entry, which is why loops over the map test the element.
void CKQ820View::AttachPageElement(int kind, CGraphElement* element)
{
    m_PageElements[kind] = element;
    if (CPropPage* page = ElementPage(kind))
        page->AttachElement(element);
}

// Must run while the document still holds the screen: FindFrameOf is what tells which of the
// attached elements belong to it.
void CKQ820View::DetachPagesOf(const CHMIFrame& frame)
{
    for (const auto& [kind, element] : std::map(m_PageElements))
        if (element && m_Doc.FindFrameOf(element) == &frame)
            AttachPageElement(kind, nullptr);
    if (m_pFramePage->GetFrame() == &frame)
        m_pFramePage->SetFrame(nullptr);
}

void CKQ820View::RemoveFrame(CHMIFrame* frame)
{
    CKQ820Project* project = m_Doc.GetProject();
    // Goes on only when the project holds this very screen under its number; another object with
    // the same number is not enough.
    if (!project || !frame || project->FindFrame(frame->GetNumber()) != frame)
        return;
    // The neighbour is looked up now, while the screen still has its place in the project. The
    // next screen is preferred and the previous one is the fallback.
    CHMIFrame* neighbour = project->GetNextFrame(frame);
    if (!neighbour)
        neighbour = project->GetPrevFrame(frame);
    // Nothing may point into the screen once it is gone: the canvas's
    // selection, the pages and the tree let go of it first.
    if (m_Doc.m_pCurFrame == frame)
        m_pCanvas->Model().ClearSelection(false);
    DetachPagesOf(*frame);
    // Deleting the screen's item below also deletes the element items under it, so their registry
    // entries go first.
    for (const auto& element : frame->GetElementList())
        m_Registry.RemoveElement(element.get());
    delete m_Registry.FindScreenItem(frame->GetNumber());
    m_Registry.RemoveGroup(frame->GetNumber());
    // Read before the document drops the screen, which can change m_pCurFrame. Removing a screen
    // that was not current leaves the user on the one shown, unless none is current afterwards.
    const bool wasCurrent = m_Doc.m_pCurFrame == frame;
    m_Doc.RemoveFrame(frame);
    if (neighbour && (wasCurrent || !m_Doc.m_pCurFrame))
        m_Doc.SetCurrentFrame(neighbour);
    // The current screen's item becomes the tree's.
    m_pCanvas->Model().SelectOnly(nullptr);
    m_pCanvas->Model().InvalidateAll();
    update();
}

// A command takes the first road there is: the sink when one is set, then the main router, and
// last the view's own handling. That last road knows the canvas's commands and the three for
// screens; any other id is ignored there.
void CKQ820View::RunCommand(unsigned id)
{
    if (m_commandSink) {
        m_commandSink(id);
        return;
    }
    if (CCommandRouter* router = GetMainCommandRouter()) {
        router->Execute(id);
        return;
    }
    if (m_pCanvas->HasCommand(id))
        m_pCanvas->RunCommand(id);
    else if (id == ID_NEW_FRAME)
        OnNewFrame();
    else if (id == ID_COPY_FRAME)
        OnCopyFrame();
    else if (id == ID_DELETE_FRAME)
        OnDeleteFrame();
}

void CKQ820View::OnNewFrame()
{
    CKQ820Project* project = m_Doc.GetProject();
    if (!project)
        return;
    CNewFrameDlg dialog(this);
    dialog.SetFrameNumber(project->GetFreeFrameNumber());
    if (RunSubDialog(dialog) != QDialog::Accepted)
        return;
    const auto number = static_cast<uint16_t>(dialog.GetFrameNumber());
    // A number already in use means replacing that screen. It is removed only after the user
    // agrees, and before the new one is added; cancelling leaves the project as it was.
    if (CHMIFrame* existing = m_Doc.FindFrame(number)) {
        if (ShowMessage(LoadStringId(61212), MessageButtons::OkCancel, MessageIcon::Warning) != MessageAnswer::Ok)
            return;
        RemoveFrame(existing);
    }
    auto frame = std::make_unique<CHMIFrame>();
    frame->SetNumber(number);
    // The links are set by number alone: screen 5 gets 4 and 6, whether or not those screens
    // exist.
    frame->SetPrev(static_cast<uint16_t>(number - 1));
    frame->SetNext(static_cast<uint16_t>(number + 1));
    frame->SetDesc(dialog.GetDescription());
    AddFrameAndSelect(std::move(frame));
}

void CKQ820View::OnCopyFrame()
{
    CKQ820Project* project = m_Doc.GetProject();
    CHMIFrame* source = m_Doc.m_pCurFrame;
    if (!project || !source)
        return;
    CCopyFrameDlg dialog(this);
    dialog.SetSourceFrame(source->GetNumber());
    dialog.SetNewFrame(project->GetFreeFrameNumber());
    if (RunSubDialog(dialog) != QDialog::Accepted)
        return;
    const auto number = static_cast<uint16_t>(dialog.GetNewFrame());
    // Copying a screen onto its own number would remove the source in favour of its copy, so it
    // ends here without a message.
    if (number == source->GetNumber())
        return;
    // The copy is taken before any screen goes, so it never reads a
    // removed one.
    std::unique_ptr<CHMIFrame> copy = source->Clone();
    if (CHMIFrame* existing = m_Doc.FindFrame(number)) {
        if (ShowMessage(LoadStringId(61212), MessageButtons::OkCancel, MessageIcon::Warning, LoadStringId(61254)) !=
            MessageAnswer::Ok)
            return;
        RemoveFrame(existing);
    }
    // The copy takes its own number and links in place of those it may have from the source,
    // before it enters the document.
    copy->SetNumber(number);
    copy->SetPrev(static_cast<uint16_t>(number - 1));
    copy->SetNext(static_cast<uint16_t>(number + 1));
    AddFrameAndSelect(std::move(copy));
}

void CKQ820View::OnDeleteFrame()
{
    CHMIFrame* frame = m_Doc.m_pCurFrame;
    if (!frame)
        return;
    const CString caption = LoadStringId(61243);
    // The question is the caption, the number and a question mark: for screen 5 the caption is
    // followed by " 5?".
    const CString text = caption + CString::FromUtf8(" " + std::to_string(frame->GetNumber()) + "?");
    if (ShowMessage(text, MessageButtons::OkCancel, MessageIcon::Warning, caption) == MessageAnswer::Ok)
        RemoveFrame(frame);
}

// An element's item sits directly under its screen's item, so the recursion goes one level up and
// ends there. The roots, the ports and the entry for a new screen give null.
CHMIFrame* CKQ820View::ScreenOfItem(QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    if (const uint16_t number = m_Registry.FindScreenNumber(item))
        return m_Doc.FindFrame(number);
    if (m_Registry.FindElement(item))
        return ScreenOfItem(item->parent());
    return nullptr;
}

void CKQ820View::MakeCurrent(CHMIFrame* frame)
{
    if (m_Doc.m_pCurFrame == frame)
        return;
    // The selection belongs to the screen being left.
    m_pCanvas->Model().ClearSelection(false);
    m_Doc.SetCurrentFrame(frame);
}

// ScreenOfItem finds a screen for element items as well, so those are turned away separately.
// SelectOnly runs even when the screen was already current: a click on its item then drops the
// selected elements.
void CKQ820View::SelectScreenItem(QTreeWidgetItem* item)
{
    CHMIFrame* frame = ScreenOfItem(item);
    if (!frame || m_Registry.FindElement(item))
        return;
    MakeCurrent(frame);
    m_pCanvas->Model().SelectOnly(nullptr);
}

void CKQ820View::SelectElementItem(QTreeWidgetItem* item)
{
    CGraphElement* element = m_Registry.FindElement(item);
    CHMIFrame* frame = ScreenOfItem(item);
    if (!element || !frame)
        return;
    // The screen changes first, because MakeCurrent clears the selection when it switches;
    // selecting the element before that would lose it again.
    MakeCurrent(frame);
    m_pCanvas->Model().SelectOnly(element);
}

void CKQ820View::OnTreeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Items that are neither element nor screen go to SelectScreenItem too, which ignores them.
    if (m_Registry.FindElement(item))
        SelectElementItem(item);
    else
        SelectScreenItem(item);
}

void CKQ820View::OnTreeDoubleClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (item == m_pGlobalRoot)
        RunCommand(ID_GLOBAL_SETTINGS);
    else if (item == m_pAlarmRoot)
        RunCommand(ID_ALARM_SETTINGS);
    else if (item == m_pLanguageRoot)
        RunCommand(ID_LANGUAGE_SETTINGS);
    else if (item == m_pNewItem)
        OnNewFrame();
    else if (item == m_pCommRoot)
        RunCommand(ID_COMM_SETTINGS);
    else if (m_pCommRoot && item->parent() == m_pCommRoot) {
        // The settings open on the port's own tab.
        SetCommPortTab(m_pCommRoot->indexOfChild(item));
        RunCommand(ID_COMM_SETTINGS);
        // Back to 0 once the command has run, so that a later opening from elsewhere does not
        // start on this port's tab.
        SetCommPortTab(0);
    }
}

void CKQ820View::OnTreeRightClick(QTreeWidgetItem* item, const QPoint& globalPos)
{
    if (!item)
        return;
    // Copy and delete work on the document's current screen, so the screen under the pointer
    // becomes current before the menu opens. An element's item is not selected here and gets no
    // menu, as its parent is a screen and not one of the two roots.
    SelectScreenItem(item);
    std::vector<unsigned> ids;
    if (item == m_pCommRoot || item->parent() == m_pCommRoot)
        ids = {ID_SWAP_COM_PORTS};
    else if (item == m_pScreensRoot || item->parent() == m_pScreensRoot)
        ids = {ID_NEW_FRAME, ID_COPY_FRAME, ID_DELETE_FRAME};
    if (ids.empty())
        return;
    // popup() returns while the menu is still open, so the menu lives on the heap and deletes
    // itself when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const unsigned id : ids) {
        QAction* action = menu->addAction(ToQString(CommandMenuText(id)));
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    }
    m_contextMenu = menu;
    menu->popup(globalPos);
}

void CKQ820View::OnTreeKeyDown(int key)
{
    QTreeWidgetItem* selected = m_pTree->currentItem();
    if (!selected)
        return;
    if (key == Qt::Key_Delete) {
        if (m_Registry.FindScreenNumber(selected)) {
            RunCommand(ID_DELETE_FRAME);
            m_pTree->setFocus();
            return;
        }
        if (!m_Registry.FindElement(selected))
            return;
        // The sibling is remembered by its element: the delete rebuilds the
        // tree, and the sibling may go with the selection.
        QTreeWidgetItem* parent = selected->parent();
        // The next sibling is preferred and the one before is the fallback. Of three elements,
        // deleting the last (index 2) finds nothing at 3 and takes the one at 1.
        const int index = parent ? parent->indexOfChild(selected) : -1;
        QTreeWidgetItem* sibling = parent ? parent->child(index + 1) : nullptr;
        if (!sibling && parent && index > 0)
            sibling = parent->child(index - 1);
        CGraphElement* survivor = m_Registry.FindElement(sibling);
        // After this command the item pointers taken above may refer to deleted items. The
        // survivor may be gone too, so it serves just as a key for the registry.
        RunCommand(ID_EDIT_DELETE);
        m_pTree->setFocus();
        // Selecting it makes its item the tree's.
        if (QTreeWidgetItem* item = m_Registry.FindItem(survivor))
            SelectElementItem(item);
        return;
    }
    // Keys other than Up and Down keep the current item as the target and so select it again. At
    // either end of the tree Qt returns null for the neighbour, and the selection stays.
    QTreeWidgetItem* target = selected;
    if (key == Qt::Key_Down)
        target = m_pTree->itemBelow(selected);
    else if (key == Qt::Key_Up)
        target = m_pTree->itemAbove(selected);
    if (!target)
        return;
    // The tree moves its current item to the target itself, after this.
    const QScopedValueRollback<bool> treeMoves(m_bTreeMovesItself, true);
    if (m_Registry.FindElement(target))
        SelectElementItem(target);
    else
        SelectScreenItem(target);
}
