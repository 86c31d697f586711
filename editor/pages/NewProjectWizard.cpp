#include "NewProjectWizard.h"

#include "HardwareCatalogue.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "NewProjectHmi.h"
#include "NewProjectName.h"
#include "NewProjectPlc.h"
#include "NewProjectRules.h"
#include "Paths.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "StringTable.h"

#include <algorithm>
#include <array>

namespace {

PortUses UsesOf(const std::array<CPortCom, kComPortCount>& com, const CPortCan& can)
{
    PortUses uses;
    for (int i = 0; i < kComPortCount; ++i)
        uses[static_cast<size_t>(i)] = PortUse{com[static_cast<size_t>(i)].m_bEnable != 0,
                                               com[static_cast<size_t>(i)].m_nPlcId};
    uses[3] = PortUse{can.m_bEnable != 0, can.m_nPlcId};
    return uses;
}

} // namespace

CNewProjectWizard::CNewProjectWizard(CKQ820Doc& document, Mode mode, QWidget* parent)
    : QWizard(parent), m_Document(document), m_Mode(mode), m_pName(new CNewProjectName(this)),
      m_pHmi(new CNewProjectHmi(this))
{
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    setOption(QWizard::NoBackButtonOnStartPage, false);
    m_pPlc = new CNewProjectPlc(
        [this]() -> const CHardwareInfo& {
            return m_Mode == Mode::CommSettings ? GetEditorState().HardwareInfo() : m_pHmi->GetHardware();
        },
        this);
    // Finish is offered on every page (enabled while the page is complete).
    m_pName->setFinalPage(true);
    m_pHmi->setFinalPage(true);
    addPage(m_pName);
    addPage(m_pHmi);
    m_nPlcId = addPage(m_pPlc);

    if (m_Mode == Mode::CommSettings) {
        setWindowTitle(ToQString(LoadStringId(61269)));
        m_pPlc->setTitle(ToQString(LoadStringId(61271)));
        setButtonLayout({QWizard::Stretch, QWizard::FinishButton, QWizard::CancelButton});
        setStartId(m_nPlcId);
        if (const CKQ820Project* project = m_Document.GetProject()) {
            m_SavedPorts = GetPortUses(*project);
            m_pPlc->CreatePanes(project);
        }
    } else {
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                         QWizard::CancelButton});
    }
}

void CNewProjectWizard::SetPortTab(int tab)
{
    m_pPlc->SetPortTab(tab);
}

void CNewProjectWizard::accept()
{
    if (OnFinish())
        QWizard::accept();
}

int CNewProjectWizard::OnFinish()
{
    return m_Mode == Mode::CommSettings ? FinishCommSettings() : FinishNewProject();
}

bool CNewProjectWizard::validateCurrentPage()
{
    // An empty name cannot go on anyway (Next is disabled for it).
    return currentPage() != m_pName || m_pName->GetName().IsEmpty() || m_pName->CheckName();
}

int CNewProjectWizard::FinishNewProject()
{
    // The name first: a name that cannot be the project's is refused before
    // any question.
    if (!m_pName->CheckName())
        return 0;
    if (GetHardwareCatalogue().size() > 1
        && ShowMessage(LoadStringId(61272), MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
        return 0;
    if (!m_pName->CheckFolder())
        return 0;
    const CString folder = m_pName->GetFolder();
    const bool folderExisted = PathExists(folder);
    if (!CreateDirectoryIfMissing(folder)) {
        ShowMessage(CString::Format(LoadStringId(257), folder), MessageButtons::Ok, MessageIcon::Error);
        return 0;
    }
    // The project reaches the document only once its file is saved, with
    // the protocol page's ports as they are: on the template road too the
    // template's addresses stay as they are (nothing is reset).
    const CString path = m_pName->GetProjectPath();
    CString error;
    if (!NewProjectFromModel(m_Document, m_pHmi->GetHardware().m_nId, path, error,
                             [this](CKQ820Project& project) { m_pPlc->ApplyToProject(project); })) {
        if (!error.IsEmpty())
            ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        // The editor stays as before the wizard: a folder made for the
        // project goes again when nothing else came into it.
        if (!folderExisted)
            RemoveDirectoryIfExists(folder);
        return 0;
    }
    m_strCreated = path;
    emit projectCreated(ToQString(path));
    return 1;
}

int CNewProjectWizard::FinishCommSettings()
{
    const CKQ820Project* project = m_Document.GetProject();
    if (!project)
        return 0;
    // Without the model the panes show no port: nothing is applied.
    if (!WhyCommSettingsCannotOpen(*project).IsEmpty())
        return 1;
    // The panes write over the project's own ports: a port the sheet does
    // not show (the CAN port, a port the model lacks) stays as stored.
    std::array<CPortCom, kComPortCount> com = project->m_Com;
    const CPortCan can = project->m_Can;
    m_pPlc->ApplyShownPorts(com);
    // Nothing changed: nothing to ask, nothing to apply, nothing marked.
    if (std::equal(com.begin(), com.end(), project->m_Com.begin(),
                   [](const CPortCom& a, const CPortCom& b) { return a.StoresSameAs(b); }))
        return 1;
    if (PrepareCommSettingsFinish(m_SavedPorts, UsesOf(com, can)) == CommSettingsFinish::AskBeforeReset
        && ShowMessage(LoadStringId(61268), MessageButtons::YesNo, MessageIcon::Question, LoadStringId(61260),
                       MessageAnswer::No)
               != MessageAnswer::Yes) {
        GetEditorState().g_bPortReset = {};
        return 0;
    }
    m_Document.ChangePorts([&com](std::array<CPortCom, kComPortCount>& ports, CPortCan&) { ports = com; });
    return 1;
}
