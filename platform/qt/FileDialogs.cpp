/*
 * Sends each request for a path to the one installed IFileDialogs. The asking functions build a
 * FileDialogRequest in AskFor and pass it to g_dialogs, which cancels everything until
 * SetFileDialogs installs something else. The Qt choosers translate the request, its filter
 * through QtFilterList, into QFileDialog calls; the scripted ones replay queued answers.
 */
#include "FileDialogs.h"

#include "QtText.h"

#include <QFileDialog>

namespace {

class CCancellingFileDialogs : public IFileDialogs {
public:
    std::optional<CString> Ask(const FileDialogRequest&, QWidget*) override { return std::nullopt; }
};

CCancellingFileDialogs g_cancelling;
// Never null, so AskFor calls through it unchecked. It does not own the choosers: they must
// outlive their installation.
IFileDialogs* g_dialogs = &g_cancelling;

std::optional<CString> AskFor(FileDialogRequest::Kind kind, const CString& caption, const CString& initialPath,
                              const CString& filter, QWidget* owner)
{
    // confirmOverwrite keeps its default, so a save asked for this way confirms before replacing a
    // file.
    FileDialogRequest request;
    request.kind = kind;
    request.caption = caption;
    request.initialPath = initialPath;
    request.filter = filter;
    return g_dialogs->Ask(request, owner);
}

} // namespace

IFileDialogs* SetFileDialogs(IFileDialogs* dialogs)
{
    // The default is reported as null, which passed back in installs it again; ScopedFileDialogs
    // relies on this to restore what it found.
    IFileDialogs* previous = g_dialogs == &g_cancelling ? nullptr : g_dialogs;
    g_dialogs = dialogs ? dialogs : &g_cancelling;
    return previous;
}

std::optional<CString> AskOpenFilePath(const CString& caption, const CString& initialPath, const CString& filter,
                                       QWidget* owner)
{
    return AskFor(FileDialogRequest::Kind::Open, caption, initialPath, filter, owner);
}

std::optional<CString> AskSaveFilePath(const CString& caption, const CString& initialPath, const CString& filter,
                                       QWidget* owner)
{
    return AskFor(FileDialogRequest::Kind::Save, caption, initialPath, filter, owner);
}

bool BrowseForFolder(const CString& title, QWidget* owner, CString& path)
{
    // `path` serves as the starting folder and is written only after a folder that is not empty
    // came back.
    const std::optional<CString> chosen = AskFor(FileDialogRequest::Kind::Folder, title, path, CString(), owner);
    if (!chosen || chosen->IsEmpty())
        return false;
    path = *chosen;
    return true;
}

std::vector<CString> QtFilterList(const CString& filter)
{
    std::vector<CString> list;
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    // Takes description and patterns in pairs. "A(*.ZVX)|*.ZVX||" splits into four parts; the
    // second pair has an empty description and ends the list. An empty filter gives one part and
    // so no entries.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString description = parts[i];
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Written spelling first, then lower and upper case, without repeats: "*.ZVX" gives
            // "*.ZVX *.zvx", "*.Zvx" gives three patterns.
            for (const QString& spelling : {pattern.trimmed(), pattern.trimmed().toLower(), pattern.trimmed().toUpper()})
                if (!spelling.isEmpty() && !patterns.contains(spelling))
                    patterns << spelling;
        }
        list.push_back(FromQString(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
                                   + QLatin1Char(')')));
    }
    return list;
}

std::optional<CString> CQtFileDialogs::Ask(const FileDialogRequest& request, QWidget* owner)
{
    QStringList filters;
    for (const CString& entry : QtFilterList(request.filter))
        filters << ToQString(entry);
    const QString caption = ToQString(request.caption);
    const QString initial = ToQString(request.initialPath);
    QString chosen;
    switch (request.kind) {
    case FileDialogRequest::Kind::Open:
        chosen = QFileDialog::getOpenFileName(owner, caption, initial, filters.join(QStringLiteral(";;")));
        break;
    case FileDialogRequest::Kind::Save:
        chosen = QFileDialog::getSaveFileName(
            owner, caption, initial, filters.join(QStringLiteral(";;")), nullptr,
            request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
        break;
    case FileDialogRequest::Kind::Folder:
        chosen = QFileDialog::getExistingDirectory(owner, caption, initial, QFileDialog::ShowDirsOnly);
        break;
    }
    // Qt returns an empty string when the user cancels.
    if (chosen.isEmpty())
        return std::nullopt;
    return FromQString(chosen);
}

std::optional<CString> CScriptedFileDialogs::Ask(const FileDialogRequest& request, QWidget*)
{
    // Recorded before the answer is looked up, so a request that finds the script used up still
    // appears in Requests().
    m_requests.push_back(request);
    if (m_answers.empty())
        return std::nullopt;
    // Copied before pop_front destroys the element. A queued cancel is an empty optional and uses
    // up its turn like a path.
    std::optional<CString> answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}
