// The one road to the file and folder choosers. Nothing else in the programs
// calls QFileDialog (a modal chooser would hang an offscreen test): code
// asks through these functions, each program installs the Qt choosers
// (CQtFileDialogs), tests install a CScriptedFileDialogs with the answers.
// Message boxes have their own road: ShowMessage (platform/Messages.h).
#pragma once

#include "CString.h"

#include <deque>
#include <optional>
#include <vector>

class QWidget;

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    CString caption;
    // The folder and/or file name the chooser starts at.
    CString initialPath;
    // Filters in the "description|patterns|...|" form ("KQconfig 工程文件(*.ZVX)|*.ZVX||").
    CString filter;
    // Save: ask before replacing an existing file.
    bool confirmOverwrite = true;
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The chosen path; nothing when the user cancelled.
    virtual std::optional<CString> Ask(const FileDialogRequest& request, QWidget* owner) = 0;
};

// Installs the choosers for the whole program; null restores the default,
// which cancels every request. Returns the ones installed before.
IFileDialogs* SetFileDialogs(IFileDialogs* dialogs);

std::optional<CString> AskOpenFilePath(const CString& caption, const CString& initialPath, const CString& filter,
                                       QWidget* owner = nullptr);
std::optional<CString> AskSaveFilePath(const CString& caption, const CString& initialPath, const CString& filter,
                                       QWidget* owner = nullptr);

// The folder chooser: preselects the folder `path` names; when the user
// confirms a folder, `path` becomes it and the result is true; on cancel
// `path` is unchanged.
bool BrowseForFolder(const CString& title, QWidget* owner, CString& path);

// The Qt choosers. They take names as text: a file whose name is not UTF-8
// is not offered by them (such a project opens from the command line, the
// desktop and the recent-file list, which keep its bytes), while every
// name they do give back keeps its bytes here.
class CQtFileDialogs : public IFileDialogs {
public:
    std::optional<CString> Ask(const FileDialogRequest& request, QWidget* owner) override;
};

// "desc|*.A;*.B|desc2|*.C||" as Qt's filter list ("desc (*.A *.a *.B *.b)",
// ...). Qt reads the patterns from the text's last parentheses: a pattern
// list the description already ends with is replaced, not repeated. Names
// are case-sensitive here: each pattern also comes in its other case.
std::vector<CString> QtFilterList(const CString& filter);

// For tests: records every request and answers from a script (then cancels).
class CScriptedFileDialogs : public IFileDialogs {
public:
    std::optional<CString> Ask(const FileDialogRequest& request, QWidget* owner) override;
    void QueueAnswer(const CString& path) { m_answers.push_back(path); }
    void QueueCancel() { m_answers.push_back(std::nullopt); }
    const std::vector<FileDialogRequest>& Requests() const { return m_requests; }

private:
    std::deque<std::optional<CString>> m_answers;
    std::vector<FileDialogRequest> m_requests;
};

// Installs choosers for the lifetime of this object.
class ScopedFileDialogs {
public:
    explicit ScopedFileDialogs(IFileDialogs& dialogs) : m_previous(SetFileDialogs(&dialogs)) {}
    ~ScopedFileDialogs() { SetFileDialogs(m_previous); }
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

private:
    IFileDialogs* m_previous;
};
