// What the document needs from the editor's windows, behind one interface so
// that the document stays free of any window code. The editor shell installs
// a host that reaches its main window, views and clipboard; tests install a
// recording one. The base class shows nothing: it changes the current
// folder, and its close step asks the document to save and clears it.
#pragma once

#include "CString.h"
#include "DocumentChange.h"

#include <vector>

class CKQ820Doc;

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // The main window's caption.
    virtual void SetMainWindowTitle(const CString& title);
    // A file the document opened or saved joins the recent-file list.
    virtual void AddToRecentFileList(const CString& path);
    // Releases the element data this program placed on the clipboard.
    virtual void ClearClipboard();
    // Makes the focused edit control apply a text it has not applied yet, so
    // that what is saved is what the user sees.
    virtual void CommitPendingEdit();
    // Every view redraws from the document (the whole screen).
    virtual void UpdateAllViews();
    // Sends a view message (ViewMessages.h) to the active view.
    virtual void SendViewMessage(unsigned message);
    // One edit of the document is done (DocumentChange.h). The base sends
    // the active view the messages ViewMessagesFor gives.
    virtual void OnDocumentChanged(const DocumentChange& change);
    // The main frame's close-project step: asks to save, then clears the
    // document's project (and the windows' views of it). False when the user
    // cancelled. The base asks SaveModified and clears the project.
    virtual bool CloseProject(CKQ820Doc& document);
    // The process's current folder becomes the opened project's folder.
    virtual void SetCurrentFolder(const CString& folder);
    // The save step of Yes on the save prompt: saves the document's project
    // and gives true when it was saved. The base saves it to its file, or,
    // for a project that has no file yet, where AskSavePath says (nothing
    // written when that is cancelled). The editor's frame saves as its save
    // command does: a file the user may not write is left as it is, and
    // another file is offered.
    virtual bool SaveProject(CKQ820Doc& document);
    // The save-as step for a project that has no file yet: asks the user
    // where to save it (`suggestedName` is the file name to offer) and gives
    // the chosen absolute path, or an empty text when the user cancelled.
    // The base has no one to ask and gives an empty text.
    virtual CString AskSavePath(const CString& suggestedName);
};

// The view messages the active view gets for a change, in order: its kind;
// for a project-wide tree rebuild (a screen removed, the ports changed) also
// WM_RELOAD_PAGES, since what a page shows may be gone or have fallen back;
// for a change of elements (WM_ELEMENT_CHANGED, WM_ELEMENT_MOVED or
// WM_ELEMENT_RESIZED) that altered a rectangle's size also
// WM_ELEMENT_RESIZED, and one that moved a rectangle's corner also
// WM_ELEMENT_MOVED (after the kind, each once, and never the kind twice);
// none for a change that only repaints.
std::vector<unsigned> ViewMessagesFor(const DocumentChange& change);
