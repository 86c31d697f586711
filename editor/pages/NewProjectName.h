// The wizard's first page: the project's name and its folder. The folder
// follows the name (its last part is the name; a name that may not be a
// folder leaves the folder's parent alone); the project file is
// <folder>/<name>.ZVX.
#pragma once

#include "CString.h"

#include <QWizardPage>

class CKQ820Project;
class QLineEdit;
class QPushButton;

class CNewProjectName : public QWizardPage {
    Q_OBJECT

public:
    explicit CNewProjectName(QWidget* parent = nullptr);

    CString GetName() const;   // trimmed
    CString GetFolder() const;
    CString GetProjectPath() const;

    // The name may become the project's folder and file name; else says so
    // and fails. Asks nothing.
    bool CheckName();
    // The folder may take the project: asks before reusing an existing
    // folder (No fails) and refuses a missing parent folder.
    bool CheckFolder();
    // The user may go on: CheckName, then CheckFolder.
    bool Validate();
    // Validate, then the project takes the project file's path.
    bool ApplyToProject(CKQ820Project& project);

    void OnNameEdited(const QString& text);
    void OnNameLeft();
    void OnBrowse();

    bool isComplete() const override;

    QLineEdit* nameEdit() const { return m_pName; }
    QLineEdit* folderEdit() const { return m_pFolder; }
    QPushButton* browseButton() const { return m_pBrowse; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_pName;
    QLineEdit* m_pFolder;
    QPushButton* m_pBrowse;
};
