/*
 * Ties three number fields to getters and setters of the attached element. A changed text goes
 * into the element through EditElementNumber, while Load brings the element's values back into the
 * fields under CLoading, which the change handler checks so that loading writes nothing.
 */
#include "FocusPage.h"

#include "EditorState.h"
#include "NumEdit.h"

#include <QGridLayout>

CFocusPage::CFocusPage(QWidget* parent) : CPropPage(IDD, parent)
{
    QGridLayout* grid = AddPaneGroupBox(*this, tr("焦点设定"));
    m_Order = AddNumberField(*grid, 0, tr("焦点序号："), IDC_ORDER, IDC_ORDER_SPIN);
    m_Width = AddNumberField(*grid, 1, tr("宽度："), IDC_WIDTH, IDC_WIDTH_SPIN);
    m_Height = AddNumberField(*grid, 2, tr("高度："), IDC_HEIGHT, IDC_HEIGHT_SPIN);

    // The handler reads m_pElement when the signal comes, so one connection serves whichever
    // element is attached by then.
    const auto watch = [this](const NumberField& field, int (CGraphElement::*get)() const,
                              void (CGraphElement::*set)(int), int emptyValue) {
        connect(field.edit, &QLineEdit::textChanged, this, [this, edit = field.edit, get, set, emptyValue] {
            if (m_pElement && !IsLoading())
                EditElementNumber(*m_pElement, *edit, emptyValue, get, set);
        });
    };
    watch(m_Order, &CGraphElement::GetFocusOrder, &CGraphElement::SetFocusOrder, FocusOrderRange().minimum);
    // Only the minimum is needed here, so display size and place are given as 0; Load sets the
    // working ranges.
    watch(m_Width, &CGraphElement::GetWidth, &CGraphElement::SetWidth, FocusSizeRange(0, 0).minimum);
    watch(m_Height, &CGraphElement::GetHeight, &CGraphElement::SetHeight, FocusSizeRange(0, 0).minimum);
}

CFocusPage::~CFocusPage()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

void CFocusPage::SetElement(CGraphElement* element)
{
    m_pElement = element;
    LoadFromElement();
}

void CFocusPage::Load(bool keepTyped)
{
    if (!m_pElement)
        return;
    const CLoading loading(*this);
    const CEditorState& state = GetEditorState();
    m_Order.Setup(FocusOrderRange());
    // The room depends on the element's left and top, so the ranges are set anew at each load.
    m_Width.Setup(FocusSizeRange(state.g_nDisplayWidth, m_pElement->GetLeft()));
    m_Height.Setup(FocusSizeRange(state.g_nDisplayHeight, m_pElement->GetTop()));
    m_Order.Show(m_pElement->GetFocusOrder(), keepTyped);
    m_Width.Show(m_pElement->GetWidth(), keepTyped);
    m_Height.Show(m_pElement->GetHeight(), keepTyped);
}
