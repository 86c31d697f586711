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
    switch (change.kind) {
    case kRepaintOnly:
    case kUnshownChange:
        return {};
    case WM_REBUILD_TREE:
        if (!change.screen && !change.element)
            return {WM_REBUILD_TREE, WM_RELOAD_PAGES};
        break;
    case WM_ELEMENT_RESIZED:
        // A handle on the left or top moves the element's corner too.
        for (size_t i = 0; i < change.before.size() && i < change.after.size(); ++i)
            if (change.before[i].left != change.after[i].left || change.before[i].top != change.after[i].top)
                return {WM_ELEMENT_RESIZED, WM_ELEMENT_MOVED};
        break;
    default:
        break;
    }
    return {change.kind};
}
