// The wizard's model page: the panel models of the hardware catalogue and
// the description of the chosen one.
#pragma once

#include "HardwareInfo.h"

#include <QWizardPage>

#include <array>

class CKQ820Project;
class QComboBox;
class QLabel;

class CNewProjectHmi : public QWizardPage {
    Q_OBJECT

public:
    explicit CNewProjectHmi(QWidget* parent = nullptr);

    // The chosen model (the first one until the user chooses).
    const CHardwareInfo& GetHardware() const { return m_Hardware; }
    void OnModelSelected(int index);
    void ApplyToProject(CKQ820Project& project) const;

    QComboBox* modelCombo() const { return m_pModel; }
    // Name, size, resolution, colours, keys, touch, encoder, ports 1 to 4.
    QLabel* text(int index) const { return m_Texts.at(static_cast<size_t>(index)); }

private:
    CHardwareInfo m_Hardware;
    QComboBox* m_pModel;
    std::array<QLabel*, 11> m_Texts{};
};
