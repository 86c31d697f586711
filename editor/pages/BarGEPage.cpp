/*
 * Adds a direction list to the shared scale page and hands that page pointers to the bar's own
 * members. A direction picked by the user goes through EditElement, after which both panes are
 * loaded again.
 */
#include "BarGEPage.h"

#include "ComboHelpers.h"
#include "PositionPage.h"
#include "SizePage.h"
#include "ViewMessages.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

CBarGEPage::CBarGEPage(QWidget* parent) : CScaleGraphPage(IDD, IDC_WIDTH, kMinWidth, kMinHeight, parent)
{
    m_pDirection = new QComboBox;
    m_pDirection->addItems({tr("向上"), tr("向下"), tr("向左"), tr("向右")});
    SetDlgItemId(m_pDirection, IDC_DIRECTION);
    OwnControls()->addWidget(new QLabel(tr("方向:")), 4, 0);
    OwnControls()->addWidget(m_pDirection, 4, 1);
    connect(m_pDirection, &QComboBox::activated, this, &CBarGEPage::OnDirectionActivated);
}

CScaleGraphPage::ScaleMembers CBarGEPage::Members(CGraphElement& element) const
{
    // The cast relies on the attach methods: SetElement takes a CBarGE, and AttachElement turns
    // another kind into null.
    auto& bar = static_cast<CBarGE&>(element);
    return {&bar.m_Addr, &bar.m_DataType, &bar.m_DataWidth, &bar.m_FullScale, &bar.m_ZeroScale};
}

void CBarGEPage::LoadOwnControls()
{
    ComboSelectIndex(m_pDirection, GetElement()->GetDirection());
}

void CBarGEPage::OnDirectionActivated(int index)
{
    CBarGE* bar = GetElement();
    // Picking the current entry again also emits activated, so an equal index makes no edit.
    if (!bar || IsLoading() || index == bar->GetDirection())
        return;
    EditElement(*bar, [index](CBarGE& edited) { edited.SetDirection(index); });
    GetPositionPane()->LoadFromElement();
    GetSizePane()->LoadFromElement();
}
