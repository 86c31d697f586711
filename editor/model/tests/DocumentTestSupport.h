// Test aids for the document and the project file: a host that records what
// the document asks of the windows, and small file helpers.
#pragma once

#include "ByteArray.h"
#include "CString.h"
#include "DocumentHost.h"
#include "Paths.h"

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class RecordingHost : public IDocumentHost {
public:
    void SetMainWindowTitle(const CString& title) override { m_Titles.push_back(title); }
    void AddToRecentFileList(const CString& path) override { m_RecentFiles.push_back(path); }
    void ClearClipboard() override { ++m_ClipboardClears; }
    void CommitPendingEdit() override
    {
        ++m_Commits;
        if (m_OnCommit)
            m_OnCommit();
    }
    void UpdateAllViews() override { ++m_ViewUpdates; }
    void SendViewMessage(unsigned message) override { m_ViewMessages.push_back(message); }
    // Records the change, then lets the base turn it into view messages.
    void OnDocumentChanged(const DocumentChange& change) override
    {
        m_Changes.push_back(change);
        IDocumentHost::OnDocumentChanged(change);
    }
    void SetCurrentFolder(const CString& folder) override { m_CurrentFolders.push_back(folder); }
    CString AskSavePath(const CString& suggestedName) override
    {
        m_SaveAsks.push_back(suggestedName);
        return m_SavePath;
    }

    std::vector<CString> m_Titles;
    std::vector<CString> m_RecentFiles;
    std::vector<unsigned> m_ViewMessages;
    std::vector<DocumentChange> m_Changes;
    std::vector<CString> m_CurrentFolders;
    // The names the save-as step was asked with, and the path it answers
    // (empty: the user cancelled).
    std::vector<CString> m_SaveAsks;
    CString m_SavePath;
    int m_ClipboardClears = 0;
    int m_Commits = 0;
    int m_ViewUpdates = 0;
    // What the focused edit control applies when asked.
    std::function<void()> m_OnCommit;
};

// A file's bytes; empty when it cannot be read.
inline CByteArray FileBytes(const CString& path)
{
    CByteArray bytes;
    CString error;
    ReadFileBytes(path, bytes, error);
    return bytes;
}

// Writes a test file plainly (no flush to the disk: many tests write many).
inline void PutFileBytes(const CString& path, const CByteArray& bytes)
{
    std::ofstream file(NativePath(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.ToUtf8());
}
