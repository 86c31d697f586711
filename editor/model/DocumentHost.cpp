#include "DocumentHost.h"

#include "KQ820Doc.h"
#include "Paths.h"
#include "ViewMessages.h"

#include <filesystem>
#include <system_error>

void IDocumentHost::SetMainWindowTitle(const CString&) {}

void IDocumentHost::AddToRecentFileList(const CString&) {}

void IDocumentHost::ClearClipboard() {}

void IDocumentHost::CommitPendingEdit() {}

void IDocumentHost::UpdateAllViews() {}

void IDocumentHost::SendViewMessage(unsigned) {}

void IDocumentHost::SendViewNotice(const DocumentChange& notice)
{
    SendViewMessage(notice.kind);
}

void IDocumentHost::OnDocumentChanged(const DocumentChange& change)
{
    for (const unsigned message : ViewMessagesFor(change))
        SendViewMessage(message);
}

bool IDocumentHost::CloseProject(CKQ820Doc& document)
{
    if (!document.SaveModified())
        return false;
    document.ClearProject();
    return true;
}

CString IDocumentHost::AskSavePath(const CString&)
{
    return CString();
}

void IDocumentHost::SetCurrentFolder(const CString& folder)
{
    if (folder.IsEmpty())
        return;
    // A folder that cannot be entered leaves the current one; nothing relies
    // on it but the user's next file dialog.
    std::error_code error;
    std::filesystem::current_path(NativePath(folder), error);
}

std::vector<unsigned> ViewMessagesFor(const DocumentChange& change)
{
    if (change.kind == WM_REBUILD_TREE && !change.screen && !change.element)
        return {WM_REBUILD_TREE, WM_RELOAD_PAGES};
    return {change.kind};
}
