/*
 * Shows one tab per port of the current panel model and switches a stack of panes to match. A
 * tab's number is a position in the model's port list, while the record's m_nId picks the pane and
 * the project port, so the two numbers may differ. The model is asked for anew at each use, so a
 * changed model takes effect when the page is next initialized. Panes are given their port record
 * before they are shown, loaded or applied.
 */
#include "NewProjectPlc.h"

#include "HardwareInfo.h"
#include "KQ820Project.h"
#include "PortCanDlg.h"
#include "PortPlcDlg.h"
#include "QtText.h"

#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

CNewProjectPlc::CNewProjectPlc(std::function<const CHardwareInfo&()> hardware, QWidget* parent)
    : QWizardPage(parent), m_Hardware(std::move(hardware)), m_pTabs(new QTabBar(this)), m_pStack(new QStackedLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(m_pStack);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CNewProjectPlc::OnTabSelected);
}

void CNewProjectPlc::CreatePanes(const CKQ820Project* project)
{
    // Later visits keep the panes and with them the user's entries. A project passed in a later
    // call is not loaded; LoadFromProject does that.
    if (m_bCreated)
        return;
    for (int port = 0; port < kComPortCount; ++port) {
        m_Serial[static_cast<size_t>(port)] = new CPortPlcDlg(port, this);
        m_pStack->addWidget(m_Serial[static_cast<size_t>(port)]);
    }
    m_pCan = new CPortCanDlg(this);
    m_pStack->addWidget(m_pCan);
    m_bCreated = true;
    if (project)
        LoadFromProject(*project);
}

void CNewProjectPlc::initializePage()
{
    CreatePanes(nullptr);
    // Removing and adding tabs emits currentChanged, which would select panes from a half-built
    // bar. The blocker holds this back, and the direct OnTabSelected call at the end does the
    // selection once.
    const QSignalBlocker blocker(m_pTabs);
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    for (const HardwarePortEntry& port : m_Hardware().m_Ports)
        m_pTabs->addTab(ToQString(port.m_strDeviceName));
    // Tabs added while the page is hidden leave the layout with the empty
    // bar's height, which squeezes the port tabs out of sight.
    m_pTabs->updateGeometry();
    // A preset tab this model does not have is ignored, and the bar's own current tab stays.
    if (m_nPortTab >= 0 && m_nPortTab < m_pTabs->count())
        m_pTabs->setCurrentIndex(m_nPortTab);
    OnTabSelected(m_pTabs->currentIndex());
}

void CNewProjectPlc::OnTabSelected(int tab)
{
    const auto& ports = m_Hardware().m_Ports;
    // An empty bar reports tab -1, which ends here.
    if (!m_bCreated || tab < 0 || static_cast<size_t>(tab) >= ports.size())
        return;
    const HardwarePortEntry& record = ports[static_cast<size_t>(tab)];
    // With records of ids 0 and 3 there are two tabs: tab 0 shows the first serial pane, and tab 1
    // reads id 3 and shows the CAN pane.
    if (record.m_nId >= 0 && record.m_nId < kComPortCount) {
        CPortPlcDlg* pane = m_Serial[static_cast<size_t>(record.m_nId)];
        pane->TakePortRecord(record);
        m_pStack->setCurrentWidget(pane);
    } else if (record.m_nId == 3) {
        m_pStack->setCurrentWidget(m_pCan);
    }
}

void CNewProjectPlc::ApplyToPorts(std::array<CPortCom, kComPortCount>& com, CPortCan& can) const
{
    // Cleared first so that ports the model lacks, or a page without panes, end up unused whatever
    // the project held before.
    for (CPortCom& port : com)
        port.m_bEnable = 0;
    can.m_bEnable = 0;
    if (!m_bCreated)
        return;
    ApplyShownPorts(com);
    for (const HardwarePortEntry& record : m_Hardware().m_Ports)
        if (record.m_nId == 3)
            m_pCan->ApplyToProject(can);
}

void CNewProjectPlc::ApplyShownPorts(std::array<CPortCom, kComPortCount>& com) const
{
    if (!m_bCreated)
        return;
    for (const HardwarePortEntry& record : m_Hardware().m_Ports) {
        if (record.m_nId >= 0 && record.m_nId < kComPortCount) {
            CPortPlcDlg* pane = m_Serial[static_cast<size_t>(record.m_nId)];
            // Given again here because the user may not have opened this port's tab.
            pane->TakePortRecord(record);
            pane->ApplyToPort(com[static_cast<size_t>(record.m_nId)]);
        }
    }
}

void CNewProjectPlc::ApplyToProject(CKQ820Project& project) const
{
    ApplyToPorts(project.m_Com, project.m_Can);
}

void CNewProjectPlc::LoadFromProject(const CKQ820Project& project)
{
    // Needs CreatePanes to have run: until then m_Serial holds null pointers.
    for (const HardwarePortEntry& record : m_Hardware().m_Ports) {
        if (record.m_nId >= 0 && record.m_nId < kComPortCount) {
            CPortPlcDlg* pane = m_Serial[static_cast<size_t>(record.m_nId)];
            pane->TakePortRecord(record);
            pane->LoadPort(project);
        }
    }
}
