// The document's host inside the main frame: the shell's roads (title,
// view messages, clipboard, pending edits) plus what only the frame can do:
// its recent-file list, its close-project step (which also drops the open
// lock and empties the view) and its save road, which offers another file
// when the user may not write the project's.
#pragma once

#include "ShellDocumentHost.h"

class CMainFrame;

class CMainFrameHost : public CShellDocumentHost {
public:
    explicit CMainFrameHost(CMainFrame& frame) : m_Frame(frame) {}

    void AddToRecentFileList(const CString& path) override;
    bool CloseProject(CKQ820Doc& document) override;
    bool SaveProject(CKQ820Doc& document) override;

private:
    CMainFrame& m_Frame;
};
