// The document's host in the editor program: the document's notices reach
// the windows through the shell's roads. A change the document announces
// becomes the view message of ViewMessages.h for its receiver
// (RouteViewMessage, ShellWindows.h); the caption goes to the main window;
// a text still being typed is committed by moving the focus off its control.
#pragma once

#include "DocumentHost.h"

class CShellDocumentHost : public IDocumentHost {
public:
    void SetMainWindowTitle(const CString& title) override;
    void CommitPendingEdit() override;
    // The message goes with the document's current screen where the message
    // carries a screen.
    void SendViewMessage(unsigned message) override;
    // The change's messages go with its own screen and element, so the view
    // repaints the element that changed.
    void OnDocumentChanged(const DocumentChange& change) override;
    void SendViewNotice(const DocumentChange& notice) override;
    // Only while the clipboard still holds this program's elements.
    void ClearClipboard() override;
};
