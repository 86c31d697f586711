// The document's host in the editor program: the document's notices reach
// the windows through the shell's roads. A change the document announces
// goes to the current view when it follows the document (IDocumentView: it
// repaints the damage and turns the change into the view messages); any
// other receiver gets the view messages of ViewMessages.h
// (RouteViewMessage, ShellWindows.h). The caption goes to the main window;
// a text still being typed is committed by moving the focus off its control.
#pragma once

#include "DocumentHost.h"

// A window that shows the document and follows its changes: it repaints
// what a change damaged and sends itself the change's view messages.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    virtual void OnDocumentChanged(const DocumentChange& change) = 0;
};

// Hands a change of the document to the current view (see above).
void DeliverDocumentChange(const DocumentChange& change);

class CShellDocumentHost : public IDocumentHost {
public:
    void SetMainWindowTitle(const CString& title) override;
    void CommitPendingEdit() override;
    // The message goes with the document's current screen where the message
    // carries a screen.
    void SendViewMessage(unsigned message) override;
    // DeliverDocumentChange.
    void OnDocumentChanged(const DocumentChange& change) override;
    // The current view paints the whole screen again.
    void UpdateAllViews() override;
    // Only while the clipboard still holds this program's elements.
    void ClearClipboard() override;
};
