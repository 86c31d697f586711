/*
 * Shows an element's left and top in two number fields and writes typed values back at once. Load
 * goes from element to fields: it sets the ranges, moves an element lying outside them, then shows
 * the result. OnLeftChanged and OnTopChanged go the other way and do nothing during a load, so
 * filling the fields does not edit the element.
 */
#include "PositionPage.h"

#include "EditorState.h"
#include "NumEdit.h"

#include <QGridLayout>
#include <QGroupBox>

CPositionPage::CPositionPage(QWidget* parent) : CPropPage(IDD, parent)
{
    QGridLayout* grid = AddPaneGroupBox(*this, tr("位置"));
    // The grid's parent widget is the group box, kept so that SetCaption can retitle it.
    m_pGroup = qobject_cast<QGroupBox*>(grid->parentWidget());
    m_Left = AddNumberField(*grid, 0, QStringLiteral("X:"), IDC_LEFT, IDC_LEFT_SPIN);
    m_Top = AddNumberField(*grid, 1, QStringLiteral("Y:"), IDC_TOP, IDC_TOP_SPIN);
    connect(m_Left.edit, &QLineEdit::textChanged, this, &CPositionPage::OnLeftChanged);
    connect(m_Top.edit, &QLineEdit::textChanged, this, &CPositionPage::OnTopChanged);
}

CPositionPage::~CPositionPage()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

void CPositionPage::SetCaption(const QString& caption)
{
    m_pGroup->setTitle(caption);
}

void CPositionPage::SetElement(CGraphElement* element)
{
    m_pElement = element;
    LoadFromElement();
}

void CPositionPage::Load(bool keepTyped)
{
    if (!m_pElement)
        return;
    const CLoading loading(*this);
    const CEditorState& state = GetEditorState();
    const PaneRange left = PositionRange(state.g_nDisplayWidth, m_pElement->GetWidth());
    const PaneRange top = PositionRange(state.g_nDisplayHeight, m_pElement->GetHeight());
    m_Left.Setup(left);
    m_Top.Setup(top);
    // On a display 800 wide, an element 100 wide has the range 0 to 700, so left 750 becomes 700.
    // Left -5 also becomes 700, as it compares as a huge unsigned number.
    const int newLeft = ClampAboveMaximum(m_pElement->GetLeft(), left.maximum);
    const int newTop = ClampAboveMaximum(m_pElement->GetTop(), top.maximum);
    if (newLeft != m_pElement->GetLeft() || newTop != m_pElement->GetTop())
        EditElement(*m_pElement, [newLeft, newTop](CGraphElement& element) {
            element.SetLeft(newLeft);
            element.SetTop(newTop);
        });
    // Read from the element again, since the edit above may have moved it.
    m_Left.Show(m_pElement->GetLeft(), keepTyped);
    m_Top.Show(m_pElement->GetTop(), keepTyped);
}

void CPositionPage::OnLeftChanged()
{
    if (m_pElement && !IsLoading())
        EditElementNumber(*m_pElement, *m_Left.edit, 0, &CGraphElement::GetLeft, &CGraphElement::SetLeft);
}

void CPositionPage::OnTopChanged()
{
    if (m_pElement && !IsLoading())
        EditElementNumber(*m_pElement, *m_Top.edit, 0, &CGraphElement::GetTop, &CGraphElement::SetTop);
}
