/*
 * Keeps a name edit and a folder edit in step and checks both before a project takes its file path
 * from them. While the user types, the folder's last part follows the name; leaving the name field
 * also writes the trimmed name back. ApplyToProject sets the path only after the name and then the
 * folder have passed.
 */
#include "NewProjectName.h"

#include "FileDialogs.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "NewProjectRules.h"
#include "Paths.h"
#include "QtText.h"
#include "StringTable.h"
#include "WindowHelpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CNewProjectName::CNewProjectName(QWidget* parent)
    : QWizardPage(parent), m_pName(new QLineEdit(this)), m_pFolder(new QLineEdit(this)),
      m_pBrowse(new QPushButton(tr("浏览..."), this))
{
    setTitle(tr("工程名称"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_pFolder);
    folderRow->addWidget(m_pBrowse);
    auto* form = new QFormLayout(this);
    form->addRow(tr("工程名称"), m_pName);
    form->addRow(tr("工程目录"), folderRow);

    // The default folder ends in '/', so the first name typed is appended to it: ".../KQconfig/"
    // becomes ".../KQconfig/Pump".
    m_pFolder->setText(ToQString(DefaultProjectsFolder()));
    m_pName->installEventFilter(this);
    // textEdited comes from typing only, so the setText in OnNameLeft does not call back into
    // OnNameEdited.
    connect(m_pName, &QLineEdit::textEdited, this, &CNewProjectName::OnNameEdited);
    connect(m_pBrowse, &QPushButton::clicked, this, &CNewProjectName::OnBrowse);
}

CString CNewProjectName::GetName() const
{
    return TrimProjectName(FromQString(m_pName->text()));
}

CString CNewProjectName::GetFolder() const
{
    return FromQString(m_pFolder->text());
}

CString CNewProjectName::GetProjectPath() const
{
    return ProjectFilePath(GetFolder(), GetName());
}

bool CNewProjectName::isComplete() const
{
    // Uses the trimmed name, so a name of spaces alone keeps the page incomplete. Forbidden
    // characters are reported later, by CheckName.
    return !GetName().IsEmpty();
}

void CNewProjectName::OnNameEdited(const QString& text)
{
    m_pFolder->setText(ToQString(FolderFollowingName(GetFolder(), FromQString(text))));
    emit completeChanged();
}

void CNewProjectName::OnNameLeft()
{
    const CString trimmed = GetName();
    // Done on leaving, not while typing, where it would remove a space before the next word is
    // typed. The folder followed the untrimmed text until now, so it is set again too.
    m_pName->setText(ToQString(trimmed));
    m_pFolder->setText(ToQString(FolderFollowingName(GetFolder(), trimmed)));
    emit completeChanged();
}

void CNewProjectName::OnBrowse()
{
    // ParentOfFolder keeps the final '/', so the loop drops it before each step up:
    // "/data/KQconfig/" leads to "/data/".
    CString folder = ParentOfFolder(GetFolder());
    // The default projects folder is made only when a project goes there:
    // until then the chooser starts at the nearest folder that exists.
    while (!folder.IsEmpty() && !PathExists(folder) && folder != u"/")
        folder = ParentOfFolder(folder.Left(folder.GetLength() - 1));
    if (!BrowseForFolder(LoadStringId(61229), this, folder))
        return;
    // Without the final '/', the chosen folder's own last part would be replaced: "/data/work"
    // with the name "Pump" would give "/data/Pump" instead of "/data/work/Pump".
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'/')
        folder += u'/';
    m_pFolder->setText(ToQString(FolderFollowingName(folder, GetName())));
}

bool CNewProjectName::CheckName()
{
    const CString name = GetName();
    if (IsValidProjectName(name))
        return true;
    // A separator or "." / ".." would put the project outside its folder.
    ShowMessage(FromQString(tr("工程名称(%1)无效，请重新输入！").arg(ToQString(name))));
    return false;
}

bool CNewProjectName::Validate()
{
    // The name goes first, so no question about the folder is asked for a name that is refused
    // anyway.
    return CheckName() && CheckFolder();
}

bool CNewProjectName::CheckFolder()
{
    const CString folder = GetFolder();
    if (PathExists(folder)
        && ShowMessage(CString::Format(LoadStringId(255), folder), MessageButtons::YesNo, MessageIcon::Question,
                       CString(), MessageAnswer::No)
               != MessageAnswer::Yes)
        return false;
    const CString parent = ParentOfFolder(folder);
    // The default projects folder is the program's own: made on first use.
    if (!parent.IsEmpty() && !PathExists(parent) && IsSameFolder(parent, DefaultProjectsFolder()))
        MakeDefaultProjectsFolder();
    // Looks at the disk again because the result of MakeDefaultProjectsFolder is not used: if
    // making it failed, the user is told here.
    if (parent.IsEmpty() || !PathExists(parent)) {
        ShowMessage(CString::Format(LoadStringId(256), parent));
        return false;
    }
    return true;
}

bool CNewProjectName::ApplyToProject(CKQ820Project& project)
{
    if (!Validate())
        return false;
    project.SetFilePath(GetProjectPath());
    return true;
}

bool CNewProjectName::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event still goes on to the base class.
    if (watched == m_pName && IsFieldLeftEvent(event))
        OnNameLeft();
    return QWizardPage::eventFilter(watched, event);
}
