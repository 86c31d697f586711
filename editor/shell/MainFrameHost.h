// The document's host inside the main frame: the shell's roads (title,
// view messages, clipboard, pending edits) plus what only the frame can do:
// its recent-file list, its close-project step (which also drops the open
// lock and empties the view) and the save chooser for a project without a
// file.
#pragma once

#include "ShellDocumentHost.h"

class CMainFrame;

class CMainFrameHost : public CShellDocumentHost {
public:
    explicit CMainFrameHost(CMainFrame& frame) : m_Frame(frame) {}

    void AddToRecentFileList(const CString& path) override;
    bool CloseProject(CKQ820Doc& document) override;
    CString AskSavePath(const CString& suggestedName) override;

private:
    CMainFrame& m_Frame;
};
