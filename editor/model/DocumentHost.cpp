#include "DocumentHost.h"

#include "KQ820Doc.h"
#include "Paths.h"
#include "StringIds.h"
#include "StringTable.h"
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

bool IDocumentHost::SaveProject(CKQ820Doc& document)
{
    CString path = document.GetPathName();
    if (path.IsEmpty())
        path = AskSavePath(LoadStringId(kIdsUntitled));
    return !path.IsEmpty() && document.OnSaveDocument(path);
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
    case WM_ELEMENT_CHANGED:
    case WM_ELEMENT_MOVED:
    case WM_ELEMENT_RESIZED: {
        // Whoever changed an element's rectangle (the canvas, a page, a
        // pane), the panes showing its place and size, and the ranges that
        // follow from them, are refreshed: a new size changes how far the
        // element may move, a new place how large it may grow.
        bool moved = false;
        bool resized = false;
        for (size_t i = 0; i < change.before.size() && i < change.after.size(); ++i) {
            const CRect& before = change.before[i];
            const CRect& after = change.after[i];
            moved = moved || before.left != after.left || before.top != after.top;
            resized = resized || before.Width() != after.Width() || before.Height() != after.Height();
        }
        std::vector<unsigned> messages{change.kind};
        if (resized && change.kind != WM_ELEMENT_RESIZED)
            messages.push_back(WM_ELEMENT_RESIZED);
        if (moved && change.kind != WM_ELEMENT_MOVED)
            messages.push_back(WM_ELEMENT_MOVED);
        return messages;
    }
    default:
        break;
    }
    return {change.kind};
}
