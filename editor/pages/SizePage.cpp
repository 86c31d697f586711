/*
 * Shows an element's width and height in two number fields and writes edits back to the element.
 * Loading works out the largest sizes from the display and the element's corner, shrinks an
 * element that exceeds them, then fills the fields. An edit goes through ApplyField, which checks
 * the text, and ApplySize, which moves one edge of the rectangle. Both directions stop early
 * without an element or while a load is running.
 */
#include "SizePage.h"

#include "EditorState.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "QtText.h"
#include "ValueText.h"
#include "ViewMessages.h"

#include <QGridLayout>

CSizePage::CSizePage(QWidget* parent) : CPropPage(IDD, parent)
{
    QGridLayout* grid = AddPaneGroupBox(*this, tr("尺寸"));
    m_WidthField = AddNumberField(*grid, 0, tr("宽:"), IDC_WIDTH, IDC_WIDTH_SPIN);
    m_HeightField = AddNumberField(*grid, 1, tr("高:"), IDC_HEIGHT, IDC_HEIGHT_SPIN);
    // Enter and each step of an arrow apply the field as leaving it does (and
    // as X and Y apply): the arrows take no focus, so the field is not left.
    for (const bool width : {true, false}) {
        const NumberField& field = width ? m_WidthField : m_HeightField;
        // The lambda copies width because the loop variable is gone by the time a signal arrives.
        connect(field.edit, &CNumEdit::killFocus, this, [this, width] { ApplyField(width); });
        connect(field.edit, &QLineEdit::returnPressed, this, [this, width] { ApplyField(width); });
        connect(field.spin, &CNumSpin::stepped, this, [this, width] { ApplyField(width); });
    }
}

CSizePage::~CSizePage()
{
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

void CSizePage::SetElement(CGraphElement* element)
{
    m_pElement = element;
    LoadFromElement();
}

void CSizePage::LoadFromElement()
{
    // Moves and resizes also land here, so a notification that arrives during a load is dropped
    // instead of starting a nested one.
    if (!m_pElement || IsLoading())
        return;
    const CLoading loading(*this);
    const CEditorState& state = GetEditorState();
    // The maxima depend on the element's left and top, so they are worked out again at each load
    // and handed to the fields before any size is shown.
    m_Width.maximum = SizeRange(state.g_nDisplayWidth, m_pElement->GetLeft(), m_Width.minimum).maximum;
    m_Height.maximum = SizeRange(state.g_nDisplayHeight, m_pElement->GetTop(), m_Height.minimum).maximum;
    m_WidthField.Setup(m_Width);
    m_HeightField.Setup(m_Height);
    const int width = ClampAboveMaximum(m_pElement->GetWidth(), m_Width.maximum);
    const int height = ClampAboveMaximum(m_pElement->GetHeight(), m_Height.maximum);
    if (width != m_pElement->GetWidth() || height != m_pElement->GetHeight()) {
        const int left = m_pElement->GetLeft();
        const int top = m_pElement->GetTop();
        ResizeElement(*m_pElement, CRect{left, top, left + width, top + height});
    }
    // A size below the host's minimum (a project made elsewhere) shows as
    // it is and stays until the user types another.
    m_WidthField.edit->ShowStoredValue(m_pElement->GetWidth());
    m_HeightField.edit->ShowStoredValue(m_pElement->GetHeight());
}

// Needs an attached element, which ApplyField has checked. The top left corner stays: with left
// 20, a width of 50 puts the right edge at 70. An unchanged rectangle is not written, so leaving
// an untouched field makes no edit.
void CSizePage::ApplySize(bool width, int value)
{
    CRect rect = m_pElement->GetRect();
    if (width)
        rect.right = rect.left + value;
    else
        rect.bottom = rect.top + value;
    if (!(rect == m_pElement->GetRect()))
        ResizeElement(*m_pElement, rect);
}

void CSizePage::ApplyField(bool width)
{
    if (!m_pElement || IsLoading())
        return;
    CNumEdit& edit = *(width ? m_WidthField.edit : m_HeightField.edit);
    const PaneRange& range = width ? m_Width : m_Height;
    CString text = FromQString(edit.text());
    text.Trim();
    // Reads the width field when called, so it has to run after the field has its final text. The
    // width is sent after a height edit too.
    const auto tellHost = [this] {
        SendMessage(GetHostPage(), WM_ELEMENT_SIZE_DRAGGED, static_cast<WPARAM>(m_WidthField.edit->GetValue()), 0);
    };
    // Setting the text here does not call ApplyField again, because textChanged is not connected.
    if (text.IsEmpty()) {
        edit.setText(ToQString(FormatByMode(range.minimum, kModeUnsigned)));
        ApplySize(width, range.minimum);
        tellHost();
        return;
    }
    const int value = PaneFieldValue(text, range.minimum);
    // The field goes back to the element's current size; the element is not touched and the host
    // is not told.
    if (value < range.minimum || value > range.maximum) {
        const int previous = width ? m_pElement->GetWidth() : m_pElement->GetHeight();
        edit.setText(ToQString(FormatByMode(previous, kModeUnsigned)));
        return;
    }
    // The document's change has the view refresh the host page.
    ApplySize(width, value);
    tellHost();
}
