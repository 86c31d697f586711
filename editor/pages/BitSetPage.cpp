/*
 * Shows one combo box whose index is the stored mode of the key's bit action. SetAction attaches a
 * key and loads it, and a mode picked by the user is written back through EditElement.
 */
#include "BitSetPage.h"

#include "ComboHelpers.h"
#include "FunckeyGE.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CBitSetPage::CBitSetPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* box = new QGroupBox(tr("位设定"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    m_pMode = new QComboBox;
    SetDlgItemId(m_pMode, IDC_MODE);
    // Item i is mode i.
    m_pMode->addItems({tr("设定为ON"), tr("设定为OFF"), tr("取反"),
                       tr("复位开关"), tr("进入画面设为ON"), tr("离开画面设为ON"),
                       tr("进入画面设为OFF"), tr("离开画面设为OFF")});
    row->addWidget(new QLabel(tr("设定方式:")));
    row->addWidget(m_pMode);
    row->addStretch(1);
    connect(m_pMode, &QComboBox::activated, this, &CBitSetPage::OnModeActivated);
}

void CBitSetPage::SetAction(CFunckeyGE* key)
{
    m_pKey = key;
    // With a null key the load returns at once, so the combo keeps the entry it showed last.
    LoadFromElement();
}

void CBitSetPage::LoadFromElement()
{
    if (!m_pKey)
        return;
    // Marks the page as loading while the combo is set; OnModeActivated ignores an activation
    // during that time.
    const CLoading loading(*this);
    ComboSelectIndex(m_pMode, m_pKey->m_BitSet.m_Mode);
}

void CBitSetPage::OnModeActivated(int index)
{
    if (m_pKey && !IsLoading() && index >= 0 && index != m_pKey->m_BitSet.m_Mode)
        EditElement(*m_pKey, [index](CFunckeyGE& key) { key.m_BitSet.m_Mode = index; });
}
