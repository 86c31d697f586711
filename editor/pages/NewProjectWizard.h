// The new-project wizard (name, model, protocol pages) and, in its
// communication-settings mode, the protocol page alone for the open
// project. Finish makes the project (a copy of the model's template project
// when there is one) with the chosen ports, saves it and only then puts it
// into the document, so a failed save leaves the editor without a project;
// or it changes the open project's ports through the document's port
// operation.
#pragma once

#include "CString.h"
#include "EditorState.h"
#include "ProjectProcedures.h"

#include <QWizard>

class CKQ820Doc;
class CNewProjectHmi;
class CNewProjectName;
class CNewProjectPlc;

class CNewProjectWizard : public QWizard {
    Q_OBJECT

public:
    enum class Mode { NewProject, CommSettings };

    // In CommSettings mode the document holds the open project; its ports
    // are taken as the saved ports. In NewProject mode the document holds
    // no project; Finish puts the new one into it.
    CNewProjectWizard(CKQ820Doc& document, Mode mode, QWidget* parent = nullptr);

    // The tab the protocol page opens on.
    void SetPortTab(int tab);

    // Finish: 1 when done (the sheet closes), 0 to keep the sheet open (the
    // reason shown; in new-project mode the document still holds nothing).
    int OnFinish();

    // The project file Finish made (new-project mode), empty before.
    const CString& CreatedProjectPath() const { return m_strCreated; }

    CNewProjectName* namePage() const { return m_pName; }
    CNewProjectHmi* modelPage() const { return m_pHmi; }
    CNewProjectPlc* protocolPage() const { return m_pPlc; }
    int protocolPageId() const { return m_nPlcId; }

    void accept() override;
    // Next checks nothing but a name that would leave its folder (a
    // separator, "." or ".."), refused on the name page before any
    // question; Finish checks in OnFinish.
    bool validateCurrentPage() override;

signals:
    // A new project was made and saved at `path`, and the document holds it.
    void projectCreated(const QString& path);

private:
    int FinishNewProject();
    int FinishCommSettings();

    CKQ820Doc& m_Document;
    Mode m_Mode;
    CNewProjectName* m_pName;
    CNewProjectHmi* m_pHmi;
    CNewProjectPlc* m_pPlc;
    int m_nPlcId = -1;
    PortUses m_SavedPorts{};
    CString m_strCreated;
};
