// The editor's document: it owns at most one project, knows the screen being
// edited and the panel's display size, reads and writes the project file and
// decides at close time whether unsaved changes exist. It is the one road by
// which the editor changes the project: see "Edits" below.
//
// Saving builds the whole file in memory and replaces the project file
// through a temporary file in the same folder, so a failed save reports why,
// leaves the old file as it was and keeps the document modified. The
// close-time check compares the project, stored in memory, with the file;
// nothing is written for it.
//
// Whatever the document needs from the windows (title, recent files,
// clipboard, changes and view messages, pending edits, the save-as step)
// goes through an IDocumentHost;
// messages go through the message seam (Messages.h).
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "DocumentChange.h"
#include "DocumentHost.h"
#include "Geometry.h"
#include "PortCan.h"
#include "PortCom.h"
#include "StringIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CAlarmTable;
class CArchive;
class CClassRegistry;
class CDataTransferList;
class CGraphElement;
class CHMIFrame;
class CKQ820Project;
class CLangDefine;
class CPanelSetting;

// The program name in the main window's title.
inline constexpr char16_t kAppTitle[] = u"KQconfig";

class CKQ820Doc {
public:
    // Without a host the document changes the current folder on opening and
    // does nothing else a window would.
    explicit CKQ820Doc(IDocumentHost* host = nullptr);
    // Clears the project (ClearProject).
    ~CKQ820Doc();
    CKQ820Doc(const CKQ820Doc&) = delete;
    CKQ820Doc& operator=(const CKQ820Doc&) = delete;

    void SetHost(IDocumentHost* host);

    // --- The project ------------------------------------------------------

    CKQ820Project* GetProject() const { return m_pProject.get(); }
    // Takes a project made elsewhere (the new-project wizard); the one held
    // before is deleted. The current screen becomes its first screen.
    void SetProject(std::unique_ptr<CKQ820Project> project);
    // Deletes the project (it stops being the current project), forgets the
    // current screen, releases this program's clipboard data, clears the
    // modified flag, updates the views and the title.
    void ClearProject();

    // The screen being edited; null when none. Not owned. Only the document
    // writes it; the views ask for another screen with SetCurrentFrame.
    CHMIFrame* m_pCurFrame = nullptr;
    // Makes a screen of the project (or none) the one being edited. It is
    // no edit: nothing is marked modified; the host hears a change of kind
    // kRepaintOnly for the whole screen. False when it is already current or
    // not in the project.
    bool SetCurrentFrame(CHMIFrame* frame);

    // The panel's display size, kept once, in the editor-wide state
    // (`g_nDisplayWidth`, `g_nDisplayHeight`). The canvas is the display at
    // double scale rounded down to whole 8-pixel cells.
    void SetDisplaySize(int width, int height);
    CSize GetViewSize() const;
    int GetDisplayWidth() const;
    int GetDisplayHeight() const;

    // --- Edits ------------------------------------------------------------
    //
    // Every edit the editor makes goes through one of these operations:
    // pages, tools and dialogs never write the model behind them. An
    // operation that changes something marks the document modified (the
    // title follows) and tells the host exactly one DocumentChange
    // (DocumentChange.h; the kind each operation reports is given below),
    // with the rectangles every touched element covered before and after.
    // An operation that changes nothing (refused, nothing to do) tells
    // nothing and gives false; where noted it still marks the document, as
    // the editor always has.

    // The project's screen with that number; null without a project.
    CHMIFrame* FindFrame(uint16_t number) const;
    // The screen of the project that holds the element; null when none does.
    CHMIFrame* FindFrameOf(const CGraphElement* element) const;
    // The first element of the current screen, in list order, whose hit test
    // accepts the point; null when none.
    CGraphElement* FindElement(CPoint point) const;

    // Applies `edit` to an element of the project (a page writing one
    // property, a dialog writing several): WM_ELEMENT_CHANGED with its
    // screen and the element. False, and `edit` not called, when the element
    // is not in the project.
    //     document.ChangeElement(*bar, [](CBarGE& bar) { bar.SetDirection(2); });
    template <class Element, class Edit>
    bool ChangeElement(Element& element, Edit&& edit)
    {
        return ApplyToElement(element, [&](CGraphElement&) { edit(element); });
    }
    // Moves each element by (dx, dy): WM_ELEMENT_MOVED with the current
    // screen and the element when one moved alone. The caller (the canvas)
    // keeps moves inside the display. False for an empty list, an offset of
    // zero or an element not on the current screen (then nothing moves).
    bool MoveElements(const std::vector<CGraphElement*>& elements, int dx, int dy);
    // Moves each element's top-left corner to its point, keeping its size
    // (alignment, equal spacing, centring): as MoveElements.
    bool MoveElementsTo(const std::vector<std::pair<CGraphElement*, CPoint>>& positions);
    // Gives the element the rectangle (the position pane's size fields):
    // WM_ELEMENT_RESIZED with its screen and the element. False when the
    // element is not in the project.
    bool ResizeElement(CGraphElement& element, const CRect& rect);
    // One step of a resize by handle (CGraphElement::ResizeByHandle clamps
    // it): WM_ELEMENT_RESIZED as above.
    bool ResizeElementByHandle(CGraphElement& element, int handle, int dx, int dy);
    // Adds the element to the current screen: WM_REBUILD_TREE with the
    // screen and the element. False (and the element deleted) without a
    // current screen or when the screen refuses it.
    bool AddElement(std::unique_ptr<CGraphElement> element);
    // Adds the elements to the current screen in their order (a paste): one
    // WM_REBUILD_TREE with the screen, and the element when one was added.
    // Gives the elements added; those the screen refuses are deleted.
    std::vector<CGraphElement*> AddElements(std::vector<std::unique_ptr<CGraphElement>> elements);
    // Marks the document modified; removes and deletes the element from the
    // current screen: WM_REBUILD_TREE with the screen. False when it is not
    // there.
    bool RemoveElement(const CGraphElement* element);
    // The same for several elements at once (delete or cut of a selection):
    // one WM_REBUILD_TREE for all. False when none of them is there.
    bool RemoveElements(const std::vector<const CGraphElement*>& elements);
    // Moves the given elements of the current screen to the end (drawn
    // last, on top) or the start of its list, keeping their order:
    // WM_REBUILD_TREE with the screen. False when none of them moved.
    bool BringToFront(const std::set<const CGraphElement*>& elements);
    bool SendToBack(const std::set<const CGraphElement*>& elements);

    // Marks the document modified and adds the screen to the project; on
    // success it becomes the current screen: WM_REBUILD_TREE with the
    // screen. False (the screen deleted, the current screen unchanged)
    // without a project or when its number is taken.
    bool AddFrame(std::unique_ptr<CHMIFrame> frame);
    // Marks the document modified, forgets the current screen and removes
    // and deletes the screen from the project: WM_REBUILD_TREE with neither
    // screen nor element (the screen is gone). False when it is not there.
    bool RemoveFrame(const CHMIFrame* frame);
    // Applies `edit` to a screen of the project (the screen page: number,
    // name, description, previous and next): WM_REBUILD_TREE with the
    // screen. False, and `edit` not called, when the screen is not in the
    // project.
    bool ChangeFrame(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit);
    // The same for what no view shows of a screen (the Up and Down targets,
    // a description while it is being typed): kUnshownChange with the
    // screen, on which no view acts (the tree keeps its current item).
    bool ChangeFrameUnshown(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit);

    // Project-wide settings, each applied by `edit`: WM_RELOAD_PAGES with
    // neither screen nor element. False without a project.
    bool ChangePanelSetting(const std::function<void(CPanelSetting&)>& edit);
    bool ChangeAlarms(const std::function<void(CAlarmTable&)>& edit);
    bool ChangeTransfers(const std::function<void(CDataTransferList&)>& edit);
    bool ChangeLanguages(const std::function<void(CLangDefine&)>& edit);

    // The communication settings (the protocol page, the wizard's finish):
    // `edit` changes COM0..COM2 and the CAN port. Then the reset flags are
    // set for ports whose use or protocol changed (SetPortResetFlags); for
    // the current project the protocol configurations are reloaded; when
    // any flag is set every address on a flagged port falls back to a panel
    // register (CKQ820Project::RebindAddresses). One change: WM_REBUILD_TREE
    // with neither screen nor element. Ask the user before calling when
    // SetPortResetFlags says addresses will be reset. False without a
    // project.
    bool ChangePorts(const std::function<void(std::array<CPortCom, kComPortCount>&, CPortCan&)>& edit);
    // Exchanges serial ports a and b (CKQ820Project::SwapComPorts; it throws
    // CProjectException for a port outside 0..2 before anything changes);
    // for the current project the protocol configurations are reloaded.
    // WM_REBUILD_TREE with neither screen nor element. False for a == b or
    // without a project.
    bool SwapComPorts(int a, int b);
    // Every address on a port whose reset flag is set falls back to a panel
    // register (CKQ820Project::RebindAddresses): WM_RELOAD_PAGES. False
    // without a project.
    bool RebindAddresses();

    // The project's element-labels flag (the canvas's label switch). It is
    // no edit of the panel: the document is not marked modified, and the
    // close-time check does not count it as a change (the save prompt and
    // the title's "*" agree); every view is drawn again (the host's
    // UpdateAllViews). False without a project.
    bool SetShowLabels(bool show);

    // Compiles the project (it must be the published current one) into
    // `image`; `warnings` receives the compile's warnings. The project is
    // neither changed nor marked modified, and the host hears nothing: what
    // the compile fits (an address that fell back, a missing alarm screen, a
    // field's size and length) goes into the image only. False, with
    // `image` and `warnings` empty, without a project or when the compiler
    // refuses it (CDspPrmCompiler::Compile).
    bool Compile(CByteArray& image, std::vector<CString>& warnings);

    // --- Files --------------------------------------------------------------

    // For model templates: copies the template to the new path, closes the
    // open project (the host's close step) and opens the copy. The caller
    // (the wizard's finish) publishes the project and tells the view that a
    // project was loaded, once, when the project is complete. A file that cannot be read
    // or written is reported; false then, or when the close was cancelled or
    // the copy did not open.
    bool CopyAndOpen(const CString& templatePath, const CString& newPath);
    // Stores the project (screens sorted first, a pending edit committed)
    // and writes it to `path`. When `final`, the project takes the path, the
    // modified flag clears and the title follows. Any failure is reported
    // and gives false: the old file stays, the flag stays. False without a
    // project.
    bool SaveToFile(const CString& path, bool final);
    bool OnSaveDocument(const CString& path) { return SaveToFile(path, true); }
    // Reads the project file. The project held before is deleted first. On
    // success the project takes the path, the path joins the recent files,
    // the current folder becomes the project's, the flag clears and the
    // title follows. An unreadable file is reported with the system's
    // reason, a damaged or foreign one with string 61281 followed by a line
    // saying that the file (by its name) is no project or is damaged, the
    // path and the reader's cause, a newer one with string 61282; each
    // leaves the document
    // without a project and gives false.
    bool OnOpenDocument(const CString& path);
    // The same from the bytes of a project file that lies at `path`.
    bool OpenFromBytes(CByteArray bytes, const CString& path);
    // The end of an open whose file was read and checked beforehand
    // (ReadProjectFile), so that a file that is no project is refused before
    // the open project closes: the document takes `project` as read from
    // `path`, with the outcomes of a successful OnOpenDocument. The project
    // held before is deleted. False when `project` is null.
    bool TakeOpenedProject(std::unique_ptr<CKQ820Project> project, const CString& path);
    // Why the last open found the file damaged ("<cause> at byte N"), as
    // its message box and a log show it; empty after any other outcome.
    const CString& GetOpenFailureCause() const { return m_strOpenFailureCause; }
    // A document without a project.
    bool OnNewDocument();
    // Loading deletes the project held, reads a project object (nothing else
    // is accepted) and makes its first screen current; storing writes the
    // project object. Damaged data throws and leaves no project.
    void Serialize(CArchive& ar);
    // The project file's bytes as a save would write them (screens sorted,
    // a pending edit committed); false, with the reason, when the project
    // cannot be stored.
    bool StoreProject(CByteArray& bytes, CString& error);

    // Asked before the project is closed or replaced: true when the close
    // may go on. Without changes (the flag clear and the stored project equal
    // to the file) true at once; else the save prompt: Cancel gives false,
    // Yes saves through the host's save step (IDocumentHost::SaveProject)
    // and gives false when nothing was saved, No gives true.
    bool SaveModified();

    // --- Flag, title, path ------------------------------------------------

    bool IsModified() const { return m_bModified; }
    // Stores the flag and updates the title.
    void SetModifiedFlag(bool modified = true);
    // "KQconfig" without a project or a project path; else
    // "KQconfig - [file name]" with " *" inside the bracket when modified.
    void UpdateTitle();
    const CString& GetWindowTitle() const { return m_strWindowTitle; }
    // The document's path is its project's file path, kept once, in the
    // project (empty without one); the title is its file name. Setting it
    // gives the project the path and adds it to the recent files when asked.
    void SetPathName(const CString& path, bool addToRecentFiles = true);
    CString GetPathName() const;
    CString GetTitle() const;

    // Sends a view message to the active view through the host (messages
    // that are no edit, such as a project being loaded).
    void SendViewMessage(unsigned message);

private:
    IDocumentHost& Host() const;
    // The end of every edit: marks the document modified and tells the host.
    void Changed(const DocumentChange& change);
    bool ApplyToElement(CGraphElement& element, const std::function<void(CGraphElement&)>& edit);
    bool ApplyToFrame(CHMIFrame& frame, const std::function<void(CHMIFrame&)>& edit, unsigned kind);
    bool Reorder(const std::set<const CGraphElement*>& elements, bool toFront);
    // A project-wide setting: WM_RELOAD_PAGES.
    bool ChangeProjectSetting(const std::function<void(CKQ820Project&)>& edit);
    // Deletes the project without touching flag, views or clipboard.
    void DeleteProject();

    IDocumentHost* m_pHost = nullptr;
    std::unique_ptr<CKQ820Project> m_pProject;
    bool m_bModified = false;
    CString m_strWindowTitle;
    CString m_strOpenFailureCause;
    // The element-labels flag as the project file holds it (last opened or
    // saved): the close-time comparison stores the project with it.
    int m_nFileShowLabels = 1;
};

// The document the editor edits: the most recently constructed one of the
// current editor context that still exists; null when there is none.
CKQ820Doc* GetActiveDocument();

// The bytes of the project file that holds `project` as it stands (a
// project no document holds yet: the new-project road saves it before the
// document takes it); false, with the reason, when it cannot be stored.
bool StoreProjectBytes(CKQ820Project& project, CByteArray& bytes, CString& error);

// Reads the whole project file `file` into a project that no document
// holds, with the file path `path` (a model's template becoming a new
// project; a file checked before the open project closes). A file that
// cannot be read, is damaged or was made by a newer program is reported as
// OnOpenDocument reports it; null then, with the cause of damage in
// `cause` when given.
std::unique_ptr<CKQ820Project> ReadProjectFile(const CString& file, const CString& path, CString* cause = nullptr);
