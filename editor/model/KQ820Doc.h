// The editor's document: it owns at most one project, knows the screen being
// edited and the panel's display size, reads and writes the project file and
// decides at close time whether unsaved changes exist.
//
// Saving builds the whole file in memory and replaces the project file
// through a temporary file in the same folder, so a failed save reports why,
// leaves the old file as it was and keeps the document modified. The
// close-time check compares the project, stored in memory, with the file;
// nothing is written for it.
//
// Whatever the document needs from the windows (title, recent files,
// clipboard, view messages, pending edits) goes through an IDocumentHost;
// messages go through the message seam (Messages.h).
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "DocumentHost.h"
#include "Geometry.h"

#include <cstdint>
#include <memory>

class CArchive;
class CGraphElement;
class CHMIFrame;
class CKQ820Project;

// String ids of the framework texts the save prompt uses.
inline constexpr unsigned kIdsAskToSave = 61699; // "是否保存对%s的更改？"
inline constexpr unsigned kIdsUntitled = 61443;  // "无标题"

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

    // The screen being edited; null when none. Not owned.
    CHMIFrame* m_pCurFrame = nullptr;

    // The panel's display size; also the editor-wide one. The canvas is the
    // display at double scale rounded down to whole 8-pixel cells.
    void SetDisplaySize(int width, int height);
    CSize GetViewSize() const { return m_sizeCanvas; }
    int GetDisplayWidth() const { return m_nDisplayWidth; }
    int GetDisplayHeight() const { return m_nDisplayHeight; }

    // --- Screens and elements ---------------------------------------------

    // The project's screen with that number; null without a project.
    CHMIFrame* FindFrame(uint16_t number) const;
    // Adds the element to the current screen and marks the document
    // modified; false (and the element deleted) without a current screen or
    // when the screen refuses it.
    bool AddElement(std::unique_ptr<CGraphElement> element);
    // Marks the document modified; removes and deletes the element from the
    // current screen. False when it is not there.
    bool RemoveElement(const CGraphElement* element);
    // Marks the document modified and adds the screen to the project; on
    // success it becomes the current screen. False (the screen deleted, the
    // current screen unchanged) without a project or when its number is
    // taken.
    bool AddFrame(std::unique_ptr<CHMIFrame> frame);
    // Marks the document modified, forgets the current screen and removes
    // and deletes the screen from the project; false when it is not there.
    bool RemoveFrame(const CHMIFrame* frame);
    // The first element of the current screen, in list order, whose hit test
    // accepts the point; null when none.
    CGraphElement* FindElement(CPoint point) const;

    // --- Files --------------------------------------------------------------

    // For model templates: copies the template to the new path, closes the
    // open project (the host's close step) and opens the copy; the active
    // view then hears that a project was loaded. A file that cannot be read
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
    // reason, a damaged one with string 61281, a newer one with string
    // 61282; each leaves the document without a project and gives false.
    bool OnOpenDocument(const CString& path);
    // The same from the bytes of a project file that lies at `path`.
    bool OpenFromBytes(CByteArray bytes, const CString& path);
    // Why the last open found the file damaged ("<cause> at byte N"), for
    // a log beside the message box; empty after any other outcome.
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
    // Yes saves (a failed save gives false), No gives true.
    bool SaveModified();

    // --- Flag, title, path ------------------------------------------------

    bool IsModified() const { return m_bModified; }
    // Stores the flag and updates the title.
    void SetModifiedFlag(bool modified = true);
    // "KQconfig" without a project or a project path; else
    // "KQconfig - [file name]" with " *" inside the bracket when modified.
    void UpdateTitle();
    const CString& GetWindowTitle() const { return m_strWindowTitle; }
    // The document's path and title (its file name); the path joins the
    // recent files when asked.
    void SetPathName(const CString& path, bool addToRecentFiles = true);
    const CString& GetPathName() const { return m_strPathName; }
    const CString& GetTitle() const { return m_strTitle; }

    // Sends a view message to the active view through the host.
    void SendViewMessage(unsigned message);

private:
    IDocumentHost& Host() const;
    // Deletes the project without touching flag, views or clipboard.
    void DeleteProject();

    IDocumentHost* m_pHost = nullptr;
    std::unique_ptr<CKQ820Project> m_pProject;
    int m_nDisplayWidth = 0;
    int m_nDisplayHeight = 0;
    CSize m_sizeCanvas;
    bool m_bModified = false;
    CString m_strPathName;
    CString m_strTitle;
    CString m_strWindowTitle;
    CString m_strOpenFailureCause;
};

// The document the editor edits: the most recently constructed one that
// still exists; null when there is none.
CKQ820Doc* GetActiveDocument();
