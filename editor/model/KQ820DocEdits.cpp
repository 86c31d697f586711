// The document's edit operations: the one road by which the editor changes
// the project. Each marks the document modified and tells the host one
// DocumentChange (KQ820Doc.h lists what each reports).
#include "KQ820Doc.h"

#include "AlarmTable.h"
#include "CompileDict.h"
#include "DataTransferList.h"
#include "DspPrmCompiler.h"
#include "EditorState.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "PanelSetting.h"
#include "ProjectProcedures.h"
#include "ViewMessages.h"

#include <algorithm>
#include <set>

namespace {

// Compares addresses and does not read through the element pointer, so it can be asked about an
// element that has already left the screen.
bool Holds(const CHMIFrame& screen, const CGraphElement* element)
{
    const auto& elements = screen.GetElementList();
    return std::any_of(elements.begin(), elements.end(), [element](const auto& held) { return held.get() == element; });
}

// A change of the project as a whole: any element may show it.
DocumentChange ProjectWide(unsigned kind)
{
    // No element or rectangle is listed, so the wholeScreen flag alone tells the host how much to
    // repaint.
    DocumentChange change{kind};
    change.wholeScreen = true;
    return change;
}

} // namespace

void CKQ820Doc::Changed(const DocumentChange& change)
{
    // The flag is set first, so a host that looks at it while handling the change finds the
    // document already marked.
    SetModifiedFlag(true);
    Host().OnDocumentChanged(change);
}

CHMIFrame* CKQ820Doc::FindFrame(uint16_t number) const
{
    return m_pProject ? m_pProject->FindFrame(number) : nullptr;
}

// Searches every screen of the project, not just the current one. The single-element edits use it
// as their ownership test: an element that no screen holds gives null, and the edit is refused.
CHMIFrame* CKQ820Doc::FindFrameOf(const CGraphElement* element) const
{
    if (!m_pProject || !element)
        return nullptr;
    for (const auto& frame : m_pProject->m_Frames)
        if (Holds(*frame, element))
            return frame.get();
    return nullptr;
}

CGraphElement* CKQ820Doc::FindElement(CPoint point) const
{
    if (!m_pCurFrame)
        return nullptr;
    // Where elements overlap, the one that comes first in the screen's list is returned.
    for (const auto& element : m_pCurFrame->GetElementList())
        if (element->HitTest(point))
            return element.get();
    return nullptr;
}

// False means the edit was not called. The edit works on the live element and must leave it in its
// screen, because its rectangle is read again afterwards.
bool CKQ820Doc::ApplyToElement(CGraphElement& element, const std::function<void(CGraphElement&)>& edit)
{
    CHMIFrame* screen = FindFrameOf(&element);
    if (!screen)
        return false;
    // A copy, since the edit may move or resize the element and the host needs the old area as
    // well as the new one.
    const CRect before = element.GetRect();
    edit(element);
    Changed({WM_ELEMENT_CHANGED, screen, &element, {&element}, {before}, {element.GetRect()}});
    return true;
}

// Turns one shared offset into a target point per element and leaves the checks on the screen to
// MoveElementsTo. An element at left 10, top 20 moved by dx 5, dy -3 gets the target 15, 17. A
// zero offset returns false and marks nothing.
bool CKQ820Doc::MoveElements(const std::vector<CGraphElement*>& elements, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return false;
    std::vector<std::pair<CGraphElement*, CPoint>> positions;
    positions.reserve(elements.size());
    for (CGraphElement* element : elements)
        if (element)
            positions.emplace_back(element, CPoint{element->GetLeft() + dx, element->GetTop() + dy});
    return MoveElementsTo(positions);
}

// The points are new top left corners, not offsets, and the size of each element is kept. The
// elements must be on the current screen, unlike in the resize methods, which accept an element of
// any screen.
bool CKQ820Doc::MoveElementsTo(const std::vector<std::pair<CGraphElement*, CPoint>>& positions)
{
    if (positions.empty() || !m_pCurFrame)
        return false;
    // All or nothing: an element elsewhere stops the whole move. The screen
    // is looked through once, however many elements move.
    std::set<const CGraphElement*> held;
    for (const auto& element : m_pCurFrame->GetElementList())
        held.insert(element.get());
    for (const auto& [element, point] : positions)
        if (!held.count(element))
            return false;
    // A change names a single element just when one element moves; for several it is null and the
    // receiver has to go through the list.
    DocumentChange change{WM_ELEMENT_MOVED, m_pCurFrame, positions.size() == 1 ? positions.front().first : nullptr};
    change.elements.reserve(positions.size());
    change.before.reserve(positions.size());
    change.after.reserve(positions.size());
    // The three lists grow in step, so one index gives an element, its old rectangle and its new
    // one.
    for (const auto& [element, point] : positions) {
        const CRect rect = element->GetRect();
        change.elements.push_back(element);
        change.before.push_back(rect);
        // Right and bottom follow from the old size: a 40 by 20 element sent to 15, 17 gets the
        // rectangle 15, 17, 55, 37.
        element->SetRect({point.x, point.y, point.x + rect.Width(), point.y + rect.Height()});
        // Read back from the element, so the host hears what SetRect really stored rather than
        // what was asked for.
        change.after.push_back(element->GetRect());
    }
    Changed(change);
    return true;
}

// The rectangle is absolute. It is not compared with the old one, so setting the same rectangle
// again still marks the document and is reported.
bool CKQ820Doc::ResizeElement(CGraphElement& element, const CRect& rect)
{
    CHMIFrame* screen = FindFrameOf(&element);
    if (!screen)
        return false;
    const CRect before = element.GetRect();
    element.SetRect(rect);
    Changed({WM_ELEMENT_RESIZED, screen, &element, {&element}, {before}, {element.GetRect()}});
    return true;
}

bool CKQ820Doc::ResizeElementByHandle(CGraphElement& element, int handle, int dx, int dy)
{
    CHMIFrame* screen = FindFrameOf(&element);
    if (!screen)
        return false;
    const CRect before = element.GetRect();
    // The element itself interprets the handle number and the offsets, so the resulting rectangle
    // is known only by asking it afterwards.
    element.ResizeByHandle(handle, dx, dy);
    Changed({WM_ELEMENT_RESIZED, screen, &element, {&element}, {before}, {element.GetRect()}});
    return true;
}

bool CKQ820Doc::AddElement(std::unique_ptr<CGraphElement> element)
{
    // Built with push_back because a unique_ptr cannot be copied out of an initializer list.
    std::vector<std::unique_ptr<CGraphElement>> one;
    one.push_back(std::move(element));
    return !AddElements(std::move(one)).empty();
}

// Takes ownership and returns plain pointers to the elements the screen accepted, in the order
// given. A null or refused entry is skipped and the rest still go in, so the result can be shorter
// than the input. Without a current screen the elements are destroyed on return.
std::vector<CGraphElement*> CKQ820Doc::AddElements(std::vector<std::unique_ptr<CGraphElement>> elements)
{
    std::vector<CGraphElement*> added;
    if (!m_pCurFrame)
        return added;
    DocumentChange change{WM_REBUILD_TREE, m_pCurFrame};
    for (auto& element : elements) {
        // The plain pointer has to be taken before the move below, which empties the unique_ptr.
        CGraphElement* adding = element.get();
        if (!adding || !m_pCurFrame->AddElement(std::move(element)))
            continue;
        added.push_back(adding);
        change.after.push_back(adding->GetRect());
    }
    if (added.empty())
        return added;
    change.element = added.size() == 1 ? added.front() : nullptr;
    change.elements = added;
    Changed(change);
    return added;
}

bool CKQ820Doc::RemoveElement(const CGraphElement* element)
{
    return RemoveElements({element});
}

bool CKQ820Doc::RemoveElements(const std::vector<const CGraphElement*>& elements)
{
    SetModifiedFlag(true);
    if (!m_pCurFrame)
        return false;
    // Only old rectangles are reported: pointers to removed elements would be of no use to the
    // host.
    DocumentChange change{WM_REBUILD_TREE, m_pCurFrame};
    for (const CGraphElement* element : elements) {
        // Asked again on each pass, so an element listed twice is removed once and its second
        // entry is skipped.
        if (!element || !Holds(*m_pCurFrame, element))
            continue;
        // Copied before the removal, since the element must not be read once the screen has let it
        // go.
        const CRect rect = element->GetRect();
        // Filled only after a successful removal, so an empty list below means that nothing was
        // removed.
        if (m_pCurFrame->RemoveElement(element))
            change.before.push_back(rect);
    }
    if (change.before.empty())
        return false;
    Changed(change);
    return true;
}

bool CKQ820Doc::Reorder(const std::set<const CGraphElement*>& elements, bool toFront)
{
    if (!m_pCurFrame)
        return false;
    // The screen returns how many elements it moved; zero means the order stayed as it was, and
    // nothing is marked or reported.
    const size_t moved = toFront ? m_pCurFrame->BringToFront(elements) : m_pCurFrame->SendToBack(elements);
    if (moved == 0)
        return false;
    // Only where the reordered elements lie can the picture change.
    DocumentChange change{WM_REBUILD_TREE, m_pCurFrame};
    // Runs over the screen's list after the reordering, so the elements are reported in their new
    // order and pointers the screen does not hold drop out.
    for (const auto& element : m_pCurFrame->GetElementList())
        if (elements.count(element.get())) {
            change.elements.push_back(element.get());
            change.before.push_back(element->GetRect());
        }
    // Reordering leaves positions alone, so the old rectangles serve as the new ones.
    change.after = change.before;
    Changed(change);
    return true;
}

bool CKQ820Doc::BringToFront(const std::set<const CGraphElement*>& elements)
{
    return Reorder(elements, true);
}

bool CKQ820Doc::SendToBack(const std::set<const CGraphElement*>& elements)
{
    return Reorder(elements, false);
}

bool CKQ820Doc::AddFrame(std::unique_ptr<CHMIFrame> frame)
{
    SetModifiedFlag(true);
    if (!m_pProject)
        return false;
    // The screen becomes current only once the project holds it: a refused
    // screen is deleted and must not stay current.
    CHMIFrame* added = frame.get();
    // The project refuses a null screen and one whose number is already taken.
    if (!m_pProject->AddFrame(std::move(frame)))
        return false;
    m_pCurFrame = added;
    DocumentChange change{WM_REBUILD_TREE, added};
    change.wholeScreen = true;
    Changed(change);
    return true;
}

bool CKQ820Doc::RemoveFrame(const CHMIFrame* frame)
{
    SetModifiedFlag(true);
    m_pCurFrame = nullptr;
    if (!m_pProject || !m_pProject->RemoveFrame(frame))
        return false;
    // Names no screen, because the project has just deleted the removed one.
    DocumentChange change{WM_REBUILD_TREE};
    change.wholeScreen = true;
    Changed(change);
    return true;
}

// Null is accepted and leaves no screen current. False means nothing was switched: the screen was
// current already or the project does not hold it.
bool CKQ820Doc::SetCurrentFrame(CHMIFrame* frame)
{
    if (frame == m_pCurFrame)
        return false;
    // The address is looked up before it is stored, so a screen from elsewhere cannot become
    // current.
    if (frame && (!m_pProject || std::none_of(m_pProject->m_Frames.begin(), m_pProject->m_Frames.end(),
                                              [frame](const auto& held) { return held.get() == frame; })))
        return false;
    m_pCurFrame = frame;
    // No edit: nothing is marked, the views show the other screen.
    DocumentChange change{kRepaintOnly, frame};
    change.wholeScreen = true;
    Host().OnDocumentChanged(change);
    return true;
}

bool CKQ820Doc::ChangeFrame(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit)
{
    return ApplyToFrame(frame, edit, WM_REBUILD_TREE);
}

// Still marks the document and informs the host; it differs from ChangeFrame in the kind reported.
bool CKQ820Doc::ChangeFrameUnshown(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit)
{
    return ApplyToFrame(frame, edit, kUnshownChange);
}

// Ownership is checked before the edit runs, so false means the screen was not touched.
bool CKQ820Doc::ApplyToFrame(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit, unsigned kind)
{
    if (!m_pProject || std::none_of(m_pProject->m_Frames.begin(), m_pProject->m_Frames.end(),
                                    [&frame](const auto& held) { return held.get() == &frame; }))
        return false;
    edit(frame);
    Changed({kind, &frame, nullptr});
    return true;
}

// The host is not told which setting changed, just that the pages need reloading. The panel,
// alarm, transfer and language edits below all pass through here.
bool CKQ820Doc::ChangeProjectSetting(const std::function<void(CKQ820Project&)>& edit)
{
    if (!m_pProject)
        return false;
    edit(*m_pProject);
    Changed(ProjectWide(WM_RELOAD_PAGES));
    return true;
}

bool CKQ820Doc::ChangePanelSetting(const std::function<void(CPanelSetting&)>& edit)
{
    return ChangeProjectSetting([&edit](CKQ820Project& project) { edit(project.m_PanelSetting); });
}

bool CKQ820Doc::ChangeAlarms(const std::function<void(CAlarmTable&)>& edit)
{
    return ChangeProjectSetting([&edit](CKQ820Project& project) { edit(project.m_AlarmTable); });
}

bool CKQ820Doc::ChangeTransfers(const std::function<void(CDataTransferList&)>& edit)
{
    return ChangeProjectSetting([&edit](CKQ820Project& project) { edit(project.m_DataTransfers); });
}

bool CKQ820Doc::ChangeLanguages(const std::function<void(CLangDefine&)>& edit)
{
    return ChangeProjectSetting([&edit](CKQ820Project& project) { edit(project.m_Languages); });
}

// The steps depend on each other: note the port uses, edit, set the reset flags from the
// difference, reload the protocol configurations, then rebind by those flags.
bool CKQ820Doc::ChangePorts(const std::function<void(std::array<CPortCom, kComPortCount>&, CPortCan&)>& edit)
{
    if (!m_pProject)
        return false;
    CKQ820Project& project = *m_pProject;
    // Taken before the edit, which overwrites the settings it is compared with.
    const PortUses before = GetPortUses(project);
    edit(project.m_Com, project.m_Can);
    const bool reset = SetPortResetFlags(before, GetPortUses(project));
    // Done only when this document's project is the editor's current one.
    if (GetEditorState().g_pCurrentProject == &project)
        LoadProjectPLCConfigs(project);
    // Calls the project directly rather than the document's RebindAddresses, so the host hears of
    // one change and not two.
    if (reset)
        project.RebindAddresses();
    Changed(ProjectWide(WM_REBUILD_TREE));
    return true;
}

bool CKQ820Doc::SwapComPorts(int a, int b)
{
    if (!m_pProject || a == b)
        return false;
    CKQ820Project& project = *m_pProject;
    // Throws for a port outside COM0 to COM2; the exception passes through to the caller before
    // anything is reloaded, marked or reported. No rebinding follows, since the addresses move
    // along with their ports' settings.
    project.SwapComPorts(a, b);
    if (GetEditorState().g_pCurrentProject == &project)
        LoadProjectPLCConfigs(project);
    Changed(ProjectWide(WM_REBUILD_TREE));
    return true;
}

bool CKQ820Doc::RebindAddresses()
{
    if (!m_pProject)
        return false;
    m_pProject->RebindAddresses();
    Changed(ProjectWide(WM_RELOAD_PAGES));
    return true;
}

bool CKQ820Doc::SetShowLabels(bool show)
{
    if (!m_pProject)
        return false;
    m_pProject->m_bShowLabels = show ? 1 : 0;
    // Every element's label comes or goes: the views paint the screen again.
    Host().UpdateAllViews();
    return true;
}

// The warnings are replaced, not added to. After a failed compile both outputs are empty, so the
// caller cannot pick up a half-built image.
bool CKQ820Doc::Compile(CByteArray& image, std::vector<CString>& warnings)
{
    if (!m_pProject)
        return false;
    // The compile reads the project and writes only the image: fallbacks
    // and fits go into working copies, so the document stays as it is,
    // neither changed nor marked.
    CDspPrmCompiler compiler;
    if (!compiler.Compile(*m_pProject, image)) {
        image.clear();
        warnings.clear();
        return false;
    }
    warnings = GetCompileWarnings();
    return true;
}
