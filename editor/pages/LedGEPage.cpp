/*
 * Builds the lamp's settings page and moves values both ways between its controls and the attached
 * CLedGE. LoadFromElement fills the controls under a loading guard; in the other direction, a
 * handler for a user action asks TakesEdits, compares the control with the lamp and passes a real
 * change to EditElement. The address and position panes work on the same lamp, so attaching,
 * clearing and reloading are handed on to them as well.
 */
#include "LedGEPage.h"

#include "AddrPage.h"
#include "ComboHelpers.h"
#include "EditorState.h"
#include "LedGE.h"
#include "NumEdit.h"
#include "PaneRanges.h"
#include "PositionPage.h"
#include "SizeIndex.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Counted in steps of 100 ms, as the unit label beside the edit says: 1 to 100 means 0.1 s to 10
// s.
constexpr int kPeriodMin = 1;
constexpr int kPeriodMax = 100;
constexpr int kPeriodDefault = 1;

// Hands back the same pointer with its own type, so that a control can be made, numbered and
// stored in one expression.
template <class Control>
Control* WithId(Control* control, int id)
{
    SetDlgItemId(control, id);
    return control;
}

} // namespace

CLedGEPage::CLedGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    m_pShape = WithId(new QComboBox, IDC_SHAPE);
    // The row number is what the lamp stores as m_Shape, so the order of the rows must stay: 0 is
    // round, 1 is square.
    m_pShape->addItems({tr("圆形"), tr("方形")});
    m_pSize = WithId(new QComboBox, IDC_SIZE);
    // Rows follow the size index, which lets OnSizeActivated pass the row straight to
    // SetSizeIndex.
    for (int index = 0; index < kSizeIndexCount; ++index)
        m_pSize->addItem(QString::number(SizeIndexPixels(index)));
    m_pNegative = WithId(new QCheckBox(tr("负逻辑")), IDC_NEGATIVE);
    m_pFlash = WithId(new QCheckBox(tr("闪烁")), IDC_FLASH);
    m_pFlashMode = WithId(new QComboBox, IDC_FLASH_MODE);
    // Row 0 flashes at state 0 and row 1 at state 1; the row number is stored as m_FlashMode.
    m_pFlashMode->addItems({tr("状态为0时闪烁"), tr("状态为1时闪烁")});
    m_pPeriodLabel = WithId(new QLabel(tr("周期:")), IDC_PERIOD_LABEL);
    m_pPeriod = WithId(new CNumEdit, IDC_PERIOD);
    m_pPeriod->SetMode(1);
    m_pPeriod->SetMin(kPeriodMin);
    m_pPeriod->SetMax(kPeriodMax);
    m_pPeriod->SetDefault(kPeriodDefault);
    m_pPeriod->setMaximumWidth(56);
    m_pPeriodUnit = WithId(new QLabel(QStringLiteral("x100mS")), IDC_PERIOD_UNIT);

    auto* display = new QGroupBox(tr("显示"));
    auto* displayGrid = new QGridLayout(display);
    displayGrid->addWidget(new QLabel(tr("形状:")), 0, 0);
    displayGrid->addWidget(m_pShape, 0, 1);
    displayGrid->addWidget(new QLabel(tr("大小:")), 1, 0);
    displayGrid->addWidget(m_pSize, 1, 1);

    auto* properties = new QGroupBox(tr("指示灯属性"));
    auto* propertyGrid = new QGridLayout(properties);
    propertyGrid->addWidget(m_pNegative, 0, 0, 1, 3);
    propertyGrid->addWidget(m_pFlash, 1, 0, 1, 3);
    propertyGrid->addWidget(m_pFlashMode, 2, 0, 1, 3);
    propertyGrid->addWidget(m_pPeriodLabel, 3, 0);
    propertyGrid->addWidget(m_pPeriod, 3, 1);
    propertyGrid->addWidget(m_pPeriodUnit, 3, 2);
    propertyGrid->setRowStretch(4, 1);

    m_pAddr = new CAddrPage;
    m_pPosition = new CPositionPage;

    auto* left = new QVBoxLayout;
    left->addWidget(display);
    left->addWidget(properties, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pAddr);
    right->addWidget(m_pPosition);
    right->addStretch(1);
    // The groups, labels and panes were made without a parent. Nesting both columns in this page's
    // own layout makes the page their parent, and so their owner.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // QComboBox::activated and QCheckBox::clicked come from the user only, not from setting a
    // value in code. The period's textChanged comes from both, which is why it alone needs the
    // m_bWritingPeriod flag.
    connect(m_pShape, &QComboBox::activated, this, &CLedGEPage::OnShapeActivated);
    connect(m_pSize, &QComboBox::activated, this, &CLedGEPage::OnSizeActivated);
    connect(m_pNegative, &QCheckBox::clicked, this, &CLedGEPage::OnNegativeClicked);
    connect(m_pFlash, &QCheckBox::clicked, this, &CLedGEPage::OnFlashClicked);
    connect(m_pFlashMode, &QComboBox::activated, this, &CLedGEPage::OnFlashModeActivated);
    connect(m_pPeriod, &QLineEdit::textChanged, this, &CLedGEPage::OnPeriodChanged);
}

CLedGEPage::~CLedGEPage()
{
    m_pPeriod->disconnect(this);
}

void CLedGEPage::SetElement(CLedGE* lamp)
{
    m_pLamp = lamp;
    if (lamp) {
        // The address pane gets this function for its edits, so a changed address goes through
        // EditElement on the lamp like the page's own changes. It captures the lamp's pointer,
        // which must stay valid until another lamp is attached or the pane is cleared.
        m_pAddr->SetAddr(&lamp->m_Addr, [this, lamp](const AddrEdit& edit) {
            return EditElement(*lamp, [&](CLedGE& edited) { edit(edited.m_Addr); });
        });
    } else {
        m_pAddr->ClearAddr();
    }
    m_pPosition->SetElement(lamp);
    // With no lamp this returns at once, and the controls keep showing the previous values.
    LoadFromElement();
}

void CLedGEPage::ClearElement()
{
    m_pLamp = nullptr;
    m_pAddr->ClearAddr();
    m_pPosition->ClearElement();
}

void CLedGEPage::AttachElement(CGraphElement* element)
{
    // An element that is not a CLedGE casts to null, which detaches the page from its former lamp.
    SetElement(dynamic_cast<CLedGE*>(element));
}

void CLedGEPage::LoadFromElement()
{
    if (!m_pLamp)
        return;
    // Lasts to the end of the method, the two panes' loading included: TakesEdits is false
    // meanwhile, so filling a control is not taken for an edit.
    const CLoading loading(*this);
    ComboSelectIndex(m_pShape, m_pLamp->m_Shape);
    ComboSelectIndex(m_pSize, m_pLamp->GetSizeIndex());
    m_pNegative->setChecked(m_pLamp->m_bNegative != 0);
    m_pFlash->setChecked(m_pLamp->m_bFlash != 0);
    ShowFlashControls(m_pLamp->m_bFlash != 0);
    ComboSelectIndex(m_pFlashMode, m_pLamp->m_FlashMode);
    {
        // Writing the value can emit textChanged; the flag stops OnPeriodChanged before it reads
        // the edit. The rollback puts the former flag value back when the block ends.
        const QScopedValueRollback writing(m_bWritingPeriod, true);
        m_pPeriod->SetValue(m_pLamp->m_FlashPeriod);
    }
    m_pAddr->LoadFromElement();
    m_pPosition->LoadFromElement();
}

void CLedGEPage::OnElementMoved()
{
    m_pPosition->OnElementMoved();
}

void CLedGEPage::OnElementResized()
{
    m_pPosition->OnElementResized();
}

bool CLedGEPage::TakesEdits() const
{
    return m_pLamp && !IsLoading();
}

void CLedGEPage::ShowFlashControls(bool show)
{
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(m_pFlashMode), static_cast<QWidget*>(m_pPeriodLabel),
                             static_cast<QWidget*>(m_pPeriod), static_cast<QWidget*>(m_pPeriodUnit)})
        ShowOrHideWnd(control, show);
}

void CLedGEPage::OnShapeActivated(int index)
{
    // A negative index means no row is chosen. Choosing the row already in use makes no edit.
    if (TakesEdits() && index >= 0 && index != m_pLamp->m_Shape)
        EditElement(*m_pLamp, [index](CLedGE& lamp) { lamp.m_Shape = index; });
}

void CLedGEPage::OnSizeActivated(int index)
{
    if (!TakesEdits() || index < 0 || index == m_pLamp->GetSizeIndex())
        return;
    const CEditorState& state = GetEditorState();
    EditElement(*m_pLamp, [index, &state](CLedGE& lamp) {
        // The size goes first, because the position limits below are taken from the new width and
        // height. Growing and moving back sit in one EditElement call, so they form a single edit.
        lamp.SetSizeIndex(index);
        // A lamp grown past the display's edge moves back onto it.
        const int left = ClampAboveMaximum(lamp.GetLeft(), PositionRange(state.g_nDisplayWidth, lamp.GetWidth()).maximum);
        const int top = ClampAboveMaximum(lamp.GetTop(), PositionRange(state.g_nDisplayHeight, lamp.GetHeight()).maximum);
        lamp.SetLeft(left);
        lamp.SetTop(top);
    });
    // The size and perhaps the position changed without the position pane, so it has to read them
    // again.
    m_pPosition->LoadFromElement();
}

void CLedGEPage::OnNegativeClicked(bool checked)
{
    const int negative = checked ? 1 : 0;
    if (TakesEdits() && negative != m_pLamp->m_bNegative)
        EditElement(*m_pLamp, [negative](CLedGE& lamp) { lamp.m_bNegative = negative; });
}

void CLedGEPage::OnFlashClicked(bool checked)
{
    if (!TakesEdits())
        return;
    const int flash = checked ? 1 : 0;
    if (flash != m_pLamp->m_bFlash)
        EditElement(*m_pLamp, [flash](CLedGE& lamp) { lamp.m_bFlash = flash; });
    // Outside the comparison on purpose: the controls follow the check box even when the lamp
    // already held this value.
    ShowFlashControls(checked);
}

void CLedGEPage::OnFlashModeActivated(int index)
{
    if (TakesEdits() && index >= 0 && index != m_pLamp->m_FlashMode)
        EditElement(*m_pLamp, [index](CLedGE& lamp) { lamp.m_FlashMode = index; });
}

void CLedGEPage::OnPeriodChanged()
{
    if (!TakesEdits() || m_bWritingPeriod)
        return;
    // Runs at each change of the text, not on leaving the field, so the lamp follows the typing.
    // Text changes that leave the number equal make no edit.
    const int period = static_cast<int>(m_pPeriod->GetValue());
    if (period != m_pLamp->m_FlashPeriod)
        EditElement(*m_pLamp, [period](CLedGE& lamp) { lamp.m_FlashPeriod = period; });
}
