// The wizard's protocol page: one tab per port of the panel model, each
// showing the pane of that port (a serial pane per COM port, the CAN pane).
// The panes are made on the first visit; a page never visited applies no
// port in use.
#pragma once

#include "PortCan.h"
#include "PortCom.h"

#include <QWizardPage>

#include <array>
#include <functional>

class CHardwareInfo;
class CKQ820Project;
class CPortCanDlg;
class CPortPlcDlg;
class QStackedLayout;
class QTabBar;

class CNewProjectPlc : public QWizardPage {
    Q_OBJECT

public:
    // `hardware` gives the panel model whose ports the page shows.
    CNewProjectPlc(std::function<const CHardwareInfo&()> hardware, QWidget* parent = nullptr);

    // Makes the panes (once); `project` when given loads them from its ports.
    void CreatePanes(const CKQ820Project* project);
    // The tab selected when the page is shown.
    void SetPortTab(int tab) { m_nPortTab = tab; }

    // Clears the use of all four ports, then writes each pane into its port
    // (the CAN pane leaves the CAN port unused): the new project's ports.
    void ApplyToPorts(std::array<CPortCom, kComPortCount>& com, CPortCan& can) const;
    // Writes the pane of each serial port the model has into its port and
    // leaves every other port as it is: the communication settings change
    // only what they show.
    void ApplyShownPorts(std::array<CPortCom, kComPortCount>& com) const;
    void ApplyToProject(CKQ820Project& project) const;
    void LoadFromProject(const CKQ820Project& project);

    void initializePage() override;

    QTabBar* tabBar() const { return m_pTabs; }
    CPortPlcDlg* serialPane(int port) const { return m_Serial.at(static_cast<size_t>(port)); }
    CPortCanDlg* canPane() const { return m_pCan; }

    void OnTabSelected(int tab);

private:
    std::function<const CHardwareInfo&()> m_Hardware;
    QTabBar* m_pTabs;
    QStackedLayout* m_pStack;
    std::array<CPortPlcDlg*, kComPortCount> m_Serial{};
    CPortCanDlg* m_pCan = nullptr;
    bool m_bCreated = false;
    int m_nPortTab = 0;
};
