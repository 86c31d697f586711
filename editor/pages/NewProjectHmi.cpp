/*
 * Lists the hardware catalogue's descriptions and keeps the record of the chosen model. Choosing a
 * row loads the record by its row number and shows its texts from DescribeModel; ApplyToProject
 * later writes only the record's id into the project.
 */
#include "NewProjectHmi.h"

#include "ComboHelpers.h"
#include "HardwareCatalogue.h"
#include "KQ820Project.h"
#include "NewProjectRules.h"
#include "QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

CNewProjectHmi::CNewProjectHmi(QWidget* parent) : QWizardPage(parent), m_pModel(new QComboBox(this))
{
    setTitle(tr("文本显示器型号"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pModel);
    for (QLabel*& label : m_Texts) {
        label = new QLabel(this);
        layout->addWidget(label);
    }
    layout->addStretch();

    std::vector<CString> models;
    FillHardwareDescriptions(models);
    ComboFillFromList(m_pModel, models, true);
    connect(m_pModel, &QComboBox::activated, this, &CNewProjectHmi::OnModelSelected);
    if (!models.empty()) {
        ComboSelectIndex(m_pModel, 0);
        // Selecting a row in code does not emit activated, so the first model is loaded by a
        // direct call.
        OnModelSelected(0);
    }
}

void CNewProjectHmi::OnModelSelected(int index)
{
    // Loaded into a local first: when loading fails, the previous model and its texts stay
    // together.
    CHardwareInfo hardware;
    if (!hardware.LoadByIndex(index))
        return;
    m_Hardware = std::move(hardware);
    const ModelTexts texts = DescribeModel(m_Hardware);
    // This order is the one text(index) promises, and the array must be as long as m_Texts.
    const CString* all[11] = {&texts.name,  &texts.size,     &texts.resolution, &texts.colours,
                              &texts.keys,  &texts.touch,    &texts.encoder,    &texts.ports[0],
                              &texts.ports[1], &texts.ports[2], &texts.ports[3]};
    for (size_t i = 0; i < m_Texts.size(); ++i)
        m_Texts[i]->setText(ToQString(*all[i]));
}

void CNewProjectHmi::ApplyToProject(CKQ820Project& project) const
{
    project.m_nHardwareId = m_Hardware.m_nId;
}
