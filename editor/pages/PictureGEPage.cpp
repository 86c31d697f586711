/*
 * Shows a picture element's place and size and turns changes of the size fields into edits of the
 * element. The embedded position pane works on the same element. The size ranges depend on the
 * place and the place range on the size, so a change of one refreshes the other. Fields filled by
 * code are filled under a CLoading guard, which OnSizeChanged checks so that loading is not taken
 * for an edit.
 */
#include "PictureGEPage.h"

#include "EditorState.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "PaneRanges.h"
#include "PictureGE.h"
#include "PositionPage.h"
#include "WindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CPictureGEPage::CPictureGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* outer = new QVBoxLayout(this);
    auto* page = new QGroupBox(tr("图片属性"));
    outer->addWidget(page);
    auto* row = new QHBoxLayout(page);
    m_pPosition = new CPositionPage;
    m_pPosition->SetCaption(tr("坐标"));
    auto* sizeBox = new QWidget;
    QGridLayout* grid = AddPaneGroupBox(*sizeBox, tr("尺寸"));
    m_Width = AddNumberField(*grid, 0, tr("宽:"), IDC_WIDTH, IDC_WIDTH_SPIN);
    m_Height = AddNumberField(*grid, 1, tr("高:"), IDC_HEIGHT, IDC_HEIGHT_SPIN);
    // The fields only show the size; the arrows change it.
    for (const NumberField& field : {m_Width, m_Height}) {
        field.edit->setEnabled(false);
        field.spin->SetArrowsOnlyField();
    }
    auto* left = new QVBoxLayout;
    left->addWidget(m_pPosition);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(sizeBox);
    right->addStretch(1);
    row->addLayout(left);
    row->addLayout(right);
    row->addStretch(1);

    // Moved by the position pane, the element has another room to the
    // display's edges: the size fields follow.
    for (const int id : {CPositionPage::IDC_LEFT, CPositionPage::IDC_TOP})
        if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(m_pPosition, id)))
            connect(field, &QLineEdit::textChanged, this, &CPictureGEPage::SetupSizeFields);

    connect(m_Width.edit, &QLineEdit::textChanged, this,
            [this] { OnSizeChanged(m_Width, &CGraphElement::GetWidth, &CGraphElement::SetWidth); });
    connect(m_Height.edit, &QLineEdit::textChanged, this,
            [this] { OnSizeChanged(m_Height, &CGraphElement::GetHeight, &CGraphElement::SetHeight); });
}

CPictureGEPage::~CPictureGEPage()
{
    // The search is recursive, so it also finds the position pane's fields, which the constructor
    // connected to SetupSizeFields.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

void CPictureGEPage::SetElement(CPictureGE* picture)
{
    // Set before the pane gets the element: text changes in the pane call SetupSizeFields, which
    // reads this pointer. With null the size fields keep their last text, but changes to them are
    // ignored.
    m_pPicture = picture;
    m_pPosition->SetElement(picture);
    if (picture)
        LoadFromElement();
}

void CPictureGEPage::ClearElement()
{
    m_pPicture = nullptr;
    m_pPosition->ClearElement();
}

void CPictureGEPage::AttachElement(CGraphElement* element)
{
    // An element of another type gives null here, which leaves the page without an element.
    SetElement(dynamic_cast<CPictureGE*>(element));
}

void CPictureGEPage::LoadFromElement()
{
    if (!m_pPicture)
        return;
    // The ranges go first, so the values are set into fields already bounded for this element.
    SetupSizeFields();
    ShowSize();
    m_pPosition->LoadFromElement();
}

void CPictureGEPage::OnElementMoved()
{
    SetupSizeFields();
    m_pPosition->OnElementMoved();
}

void CPictureGEPage::OnElementResized()
{
    // A picture made smaller than 16 elsewhere steps from its new size.
    SetupSizeFields();
    ShowSize();
    m_pPosition->OnElementResized();
}

void CPictureGEPage::SetupSizeFields()
{
    if (!m_pPicture)
        return;
    // Should a new range alter a field's text, the guard keeps OnSizeChanged from writing that
    // into the element.
    const CLoading loading(*this);
    const CEditorState& state = GetEditorState();
    // On a display 800 wide, a picture 200 wide at left 700 gets 16 to 100. One 10 wide at left
    // 790 gets 10 to 10.
    m_Width.Setup(PictureSizeRange(state.g_nDisplayWidth, m_pPicture->GetLeft(), m_pPicture->GetWidth(), kMinimumSide));
    m_Height.Setup(
        PictureSizeRange(state.g_nDisplayHeight, m_pPicture->GetTop(), m_pPicture->GetHeight(), kMinimumSide));
}

void CPictureGEPage::showEvent(QShowEvent* event)
{
    CPropPage::showEvent(event);
    ShowSize();
}

void CPictureGEPage::ShowSize()
{
    if (!m_pPicture)
        return;
    const CLoading loading(*this);
    m_Width.edit->SetValue(m_pPicture->GetWidth());
    m_Height.edit->SetValue(m_pPicture->GetHeight());
}

// Serves both fields; the member pointers choose width or height. A text change that leaves the
// number equal to the element's makes no edit.
void CPictureGEPage::OnSizeChanged(const NumberField& field, int (CGraphElement::*get)() const,
                                   void (CGraphElement::*set)(int))
{
    if (!m_pPicture || IsLoading())
        return;
    const int value = static_cast<int>(field.edit->GetValue());
    if (value == (m_pPicture->*get)())
        return;
    EditElement(*m_pPicture, [value, set](CGraphElement& picture) { (picture.*set)(value); });
    // The room left for moving it changed.
    m_pPosition->LoadFromElement();
}
