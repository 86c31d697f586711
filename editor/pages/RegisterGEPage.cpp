/*
 * Shows and edits the display, input, limit and scale settings of one CRegisterGE, with its
 * address and position in two embedded panes. LoadFromElement fills the controls and writes
 * nothing; the handlers write the user's change through EditElement. After a change that other
 * settings depend on, ApplyTypeRules and ApplyRanges bring the stored field into line, and
 * ShowRules then sets items, enabling and texts. The four number fields report through eventFilter
 * when their edit ends. Their handlers check against m_LimitRange and m_ScaleRange, which hold
 * what the last ShowRules computed.
 */
#include "RegisterGEPage.h"

#include "AddrDlg.h"
#include "AddrPage.h"
#include "AddrPaneRules.h"
#include "ComboHelpers.h"
#include "DecimalValue.h"
#include "DisabledItemCombo.h"
#include "GraphScaleRules.h"
#include "PanePlace.h"
#include "PLCConfig.h"
#include "PositionPage.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "SubDialogs.h"
#include "WidthCombo.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The control has no parent yet; the constructor's layouts put it into a group box, which owns it
// from then on.
QComboBox* MakeCombo(int id, const QStringList& items)
{
    auto* combo = new QComboBox;
    combo->addItems(items);
    SetDlgItemId(combo, id);
    return combo;
}

QCheckBox* MakeCheck(int id, const QString& caption)
{
    auto* check = new QCheckBox(caption);
    SetDlgItemId(check, id);
    return check;
}

CRegisterEdit* MakeEdit(int id)
{
    auto* edit = new CRegisterEdit;
    SetDlgItemId(edit, id);
    return edit;
}

// The item index equals the digit count, so the handlers take the activated index as the count and
// a stored count selects its own item. Items must therefore be disabled, not removed.
CDisabledItemCombo* MakeDigitCombo(int id)
{
    auto* combo = new CDisabledItemCombo;
    for (int digits = 0; digits <= 10; ++digits)
        combo->addItem(QString::number(digits), 1);
    SetDlgItemId(combo, id);
    return combo;
}

// setChecked emits toggled but not clicked. The page's handlers listen to clicked, so they do not
// run from here; the blocker silences toggled as well.
void SetChecked(QCheckBox* check, bool checked)
{
    const QSignalBlocker blocker(check);
    check->setChecked(checked);
}

// An internal address is not looked up among the PLC register types, and an address without a
// known type counts as not double-word too.
bool IsDoubleWordRegister(const CAddr& addr)
{
    const PLCRegType* type = addr.IsInternal() ? nullptr : addr.FindPlcRegister();
    return type && type->m_nWidth == kAddrDWord;
}

} // namespace

CRegisterGEPage::CRegisterGEPage(QWidget* parent) : CPropPage(IDD, parent)
{
    // The items stand in the order of the display type numbers, because OnTypeActivated stores the
    // index as the type and LoadFromElement selects by it. Inserting or sorting items would change
    // what is stored.
    m_pType = MakeCombo(IDC_TYPE, {tr("十进制有符号数"), tr("十进制无符号数"), tr("十六进制/BCD"), tr("单精度浮点"),
                                     tr("双精度浮点"), tr("密码")});
    m_pIntDigits = MakeDigitCombo(IDC_INT_DIGITS);
    m_pDecDigits = MakeDigitCombo(IDC_DEC_DIGITS);
    m_pWidth = MakeCombo(IDC_WIDTH, {});
    FillWidthCombo(m_pWidth);
    m_pSize = MakeCombo(IDC_SIZE, {"8", "12", "16", "24", "32"});
    m_pAlignment = MakeCombo(IDC_ALIGNMENT, {tr("左对齐"), tr("右对齐"), tr("居中")});
    m_pLeadingZeros = MakeCheck(IDC_LEADING_ZEROS, tr("前导零"));
    m_pReverse = MakeCheck(IDC_REVERSE, tr("反相"));
    m_pInput = MakeCheck(IDC_INPUT, tr("允许输入"));
    m_pLevel = MakeCombo(IDC_LEVEL, {"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    m_pKeepLevel = MakeCheck(IDC_KEEP_LEVEL, tr("不改变当前等级"));
    m_pLimits = MakeCheck(IDC_LIMITS, tr("输入上下限"));
    m_pLimitsFromRegisters = MakeCheck(IDC_LIMITS_FROM_REGISTERS, tr("变量上下限"));
    m_pMin = MakeEdit(IDC_MIN);
    m_pMax = MakeEdit(IDC_MAX);
    m_pLowerAddr = new QPushButton(tr("地址"));
    m_pUpperAddr = new QPushButton(tr("地址"));
    SetDlgItemId(m_pLowerAddr, IDC_LOWER_ADDR);
    SetDlgItemId(m_pUpperAddr, IDC_UPPER_ADDR);
    m_pScaling = MakeCheck(IDC_SCALING, tr("使用比例转换"));
    m_pScaleMin = MakeEdit(IDC_SCALE_MIN);
    m_pScaleMax = MakeEdit(IDC_SCALE_MAX);

    auto* display = new QGroupBox(tr("显示"));
    auto* grid = new QGridLayout(display);
    const auto addRow = [grid](int row, const QString& label, QWidget* a, const QString& label2, QWidget* b) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(new QLabel(label2), row, 2);
            grid->addWidget(b, row, 3);
        }
    };
    addRow(0, tr("显示类型:"), m_pType, tr("数据宽度:"), m_pWidth);
    addRow(1, tr("整数位数:"), m_pIntDigits, tr("小数位数:"), m_pDecDigits);
    addRow(2, tr("字体大小:"), m_pSize, tr("对齐:"), m_pAlignment);
    grid->addWidget(m_pLeadingZeros, 3, 0, 1, 2);
    grid->addWidget(m_pReverse, 3, 2, 1, 2);

    auto* input = new QGroupBox(tr("输入"));
    auto* inputGrid = new QGridLayout(input);
    inputGrid->addWidget(m_pInput, 0, 0);
    auto* level = new QHBoxLayout;
    level->addWidget(new QLabel(tr("密码等级:")));
    level->addWidget(m_pLevel);
    inputGrid->addLayout(level, 0, 1);
    inputGrid->addWidget(m_pKeepLevel, 1, 0, 1, 2);
    inputGrid->addWidget(m_pLimits, 2, 0);
    inputGrid->addWidget(m_pLimitsFromRegisters, 2, 1);
    const auto addValueRow = [inputGrid](int row, const QString& label, QWidget* edit, QWidget* button) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(label));
        line->addWidget(edit, 1);
        if (button)
            line->addWidget(button);
        inputGrid->addLayout(line, row, 0, 1, 2);
    };
    // Narrow buttons, yet wide enough for their caption.
    for (QPushButton* button : {m_pLowerAddr, m_pUpperAddr})
        button->setMaximumWidth(std::max(48, button->fontMetrics().horizontalAdvance(button->text()) + 16));
    addValueRow(3, tr("下限:"), m_pMin, m_pLowerAddr);
    addValueRow(4, tr("上限:"), m_pMax, m_pUpperAddr);
    inputGrid->addWidget(m_pScaling, 5, 0, 1, 2);
    addValueRow(6, tr("下限对应:"), m_pScaleMin, nullptr);
    addValueRow(7, tr("上限对应:"), m_pScaleMax, nullptr);

    // The pane does not find out the width by itself: ApplyTypeRules gives it after a user's
    // change, ShowRules whenever the field is shown.
    m_pAddrPane = new CAddrPage;
    m_pAddrPane->SetCountRule(AddrCountRule::FromWidth);
    m_pPositionPane = new CPositionPage;

    // The display settings above the address; the input settings above the
    // position.
    auto* left = new QVBoxLayout;
    left->addWidget(display);
    left->addWidget(PanePlace(m_pAddrPane, IDC_ADDR_PLACE));
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(input);
    right->addWidget(PanePlace(m_pPositionPane, IDC_POSITION_PLACE));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    // activated comes only from a choice by the user, not from setCurrentIndex, so selecting an
    // item in code does not get back to these handlers. It also comes when the same item is chosen
    // again, hence the comparisons with the stored value before an edit.
    connect(m_pType, &QComboBox::activated, this, &CRegisterGEPage::OnTypeActivated);
    connect(m_pWidth, &QComboBox::activated, this, &CRegisterGEPage::OnWidthActivated);
    connect(m_pIntDigits, &QComboBox::activated, this, &CRegisterGEPage::OnIntDigitsActivated);
    connect(m_pDecDigits, &QComboBox::activated, this, &CRegisterGEPage::OnDecDigitsActivated);
    connect(m_pSize, &QComboBox::activated, this, &CRegisterGEPage::OnSizeActivated);
    connect(m_pAlignment, &QComboBox::activated, this, [this](int index) {
        if (m_pElement && !IsLoading() && index != m_pElement->GetAlignment())
            EditElement(*m_pElement, [index](CRegisterGE& e) { e.SetAlignment(index); });
    });
    connect(m_pLevel, &QComboBox::activated, this, [this](int index) {
        if (m_pElement && !IsLoading() && index != m_pElement->GetPasswordLevel())
            EditElement(*m_pElement, [index](CRegisterGE& e) { e.SetPasswordLevel(static_cast<uint8_t>(index)); });
    });
    connect(m_pKeepLevel, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_pElement && !IsLoading())
            EditElement(*m_pElement, [checked](CRegisterGE& e) { e.m_KeepLevel = checked ? 1 : 0; });
    });
    connect(m_pReverse, &QCheckBox::clicked, this, &CRegisterGEPage::OnReverseClicked);
    connect(m_pLeadingZeros, &QCheckBox::clicked, this, &CRegisterGEPage::OnLeadingZerosClicked);
    connect(m_pInput, &QCheckBox::clicked, this, &CRegisterGEPage::OnInputClicked);
    connect(m_pLimits, &QCheckBox::clicked, this, &CRegisterGEPage::OnLimitsClicked);
    connect(m_pLimitsFromRegisters, &QCheckBox::clicked, this, &CRegisterGEPage::OnLimitsFromRegistersClicked);
    connect(m_pScaling, &QCheckBox::clicked, this, &CRegisterGEPage::OnScalingClicked);
    connect(m_pLowerAddr, &QPushButton::clicked, this, [this] { OnLimitAddress(false); });
    connect(m_pUpperAddr, &QPushButton::clicked, this, [this] { OnLimitAddress(true); });
    // The number fields have no signal connected. Watching their events lets eventFilter take the
    // whole text when the edit ends, instead of storing each half-typed number.
    for (QWidget* edit : {m_pMin, m_pMax, m_pScaleMin, m_pScaleMax})
        edit->installEventFilter(this);
}

// The edits are children, deleted only in the QWidget destructor, so they outlive this class's
// part of the object. Once unhooked, events sent to them during the teardown no longer come to
// this filter.
CRegisterGEPage::~CRegisterGEPage()
{
    for (QWidget* edit : {m_pMin, m_pMax, m_pScaleMin, m_pScaleMax})
        edit->removeEventFilter(this);
}

void CRegisterGEPage::SetElement(CRegisterGE* field)
{
    if (!field) {
        ClearElement();
        return;
    }
    // Set before the address pane gets its callback, which reads m_pElement at the time of each
    // edit. The callback sends the pane's edits through the document, and returns false when no
    // field is attached or the document refuses.
    m_pElement = field;
    m_pAddrPane->SetAddr(&field->m_Addr, [this](const AddrEdit& edit) {
        return m_pElement && EditElement(*m_pElement, [&](CRegisterGE& e) { edit(e.m_Addr); });
    });
    m_pPositionPane->SetElement(field);
    LoadFromElement();
}

void CRegisterGEPage::ClearElement()
{
    // Cleared first, so that a callback from the address pane while it is being detached finds no
    // field to edit.
    m_pElement = nullptr;
    m_pAddrPane->ClearAddr();
    m_pPositionPane->ClearElement();
}

// The stored digits, not those the combos show; the two differ while a digit handler runs. Needs
// an attached field.
RegisterDigits CRegisterGEPage::Digits() const
{
    return {m_pElement->GetIntDigits(), m_pElement->GetDecDigits()};
}

void CRegisterGEPage::LoadFromElement()
{
    if (!m_pElement)
        return;
    const CLoading loading(*this);
    const CRegisterGE& field = *m_pElement;
    ComboSelectIndex(m_pType, field.GetDisplayType());
    ComboSelectIndex(m_pIntDigits, field.GetIntDigits());
    ComboSelectIndex(m_pDecDigits, field.GetDecDigits());
    ComboSelectIndex(m_pSize, field.GetSizeIndex());
    ComboSelectIndex(m_pLevel, field.GetPasswordLevel());
    // The boxes have to be set before ShowRules, which takes the input, limit and scale states
    // from the boxes and not from the field.
    SetChecked(m_pLeadingZeros, field.GetLeadingZeros());
    SetChecked(m_pReverse, field.IsReverse());
    SetChecked(m_pInput, field.GetInputEnable());
    SetChecked(m_pLimits, field.m_LimitEnable != 0);
    SetChecked(m_pLimitsFromRegisters, field.m_LimitByAddress != 0);
    SetChecked(m_pScaling, field.m_ScaleEnable != 0);
    // Showing writes nothing: a field stored against the rules stays as it
    // is (and the project unmodified) until the user changes it here.
    ShowRules();
    ComboSelectIndex(m_pAlignment, m_pElement->GetAlignment());
    m_pAddrPane->LoadFromElement();
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnElementMoved()
{
    m_pPositionPane->OnElementMoved();
}

void CRegisterGEPage::OnElementResized()
{
    m_pPositionPane->OnElementResized();
}

// Puts the stored values over whatever the fields contain. The field handlers end with this, so an
// entry they refused gives way to the old number, and an accepted one appears in its standard
// form.
void CRegisterGEPage::ShowValues()
{
    SetWindowText(m_pMin, FormatDecimal(m_pElement->m_LowerLimit));
    SetWindowText(m_pMax, FormatDecimal(m_pElement->m_UpperLimit));
    SetWindowText(m_pScaleMin, FormatDecimal(m_pElement->m_ScaleLower));
    SetWindowText(m_pScaleMax, FormatDecimal(m_pElement->m_ScaleUpper));
}

template <class Edit>
void CRegisterGEPage::EditSized(Edit&& also)
{
    // The change and the new size go into one edit, so the views are told once. `also` runs first,
    // so that RecalcSize works with the new settings.
    EditElement(*m_pElement, [&](CRegisterGE& e) {
        also(e);
        e.RecalcSize();
    });
}

// For use after a change by the user only, since the first two steps may write to the field. The
// order matters: ApplyTypeRules can change the width and digits from which ApplyRanges computes
// the limits, and ShowRules has to show the outcome of both.
void CRegisterGEPage::UpdateAll()
{
    ApplyTypeRules();
    ApplyRanges();
    ShowRules();
}

void CRegisterGEPage::UpdateDigitItems(int width)
{
    const int limit = RegisterDigitLimit(m_pElement->GetDisplayType(), width);
    for (CDisabledItemCombo* combo : {m_pIntDigits, m_pDecDigits}) {
        const QSignalBlocker blocker(combo);
        // Each combo is held to the whole limit, not to what the other leaves over: for a signed
        // word both offer 0 to 5. When the sum gets too large, the digit handlers reduce the other
        // count.
        for (int digits = 0; digits < combo->count(); ++digits)
            combo->SetItemFlags(digits, digits <= limit ? 1 : 0);
    }
}

void CRegisterGEPage::ApplyTypeRules()
{
    const int type = m_pElement->GetDisplayType();
    // The width the type allows; four words only for the double float, as
    // the width handler would set it.
    const int width = GraphWidthForType(type, m_pElement->m_DataWidth);
    if (width != m_pElement->m_DataWidth) {
        // A changed width works here like a width chosen by the user, so the digits follow
        // DigitsForWidth. The floats keep their digits, as their width is not the user's choice.
        const bool chosen = type != kRegisterFloat && type != kRegisterDouble;
        const RegisterDigits digits = chosen ? DigitsForWidth(type, width, Digits()) : Digits();
        EditSized([&](CRegisterGE& e) {
            e.m_DataWidth = static_cast<uint8_t>(width);
            e.SetIntDigits(static_cast<uint8_t>(digits.integer));
            e.SetDecDigits(static_cast<uint8_t>(digits.decimal));
        });
        // ShowRules sets which digit items are available but selects none, so the new counts are
        // selected here.
        ComboSelectIndex(m_pIntDigits, digits.integer);
        ComboSelectIndex(m_pDecDigits, digits.decimal);
    }

    // A password is typed in, never limited or scaled; limits from
    // registers go too, so nothing turns the limits back on.
    const CRegisterGE& f = *m_pElement;
    const RegisterFieldChecks stored{f.m_InputEnable != 0, f.m_LimitEnable != 0, f.m_LimitByAddress != 0,
                                     f.m_ScaleEnable != 0};
    const RegisterFieldChecks allowed = RegisterFieldChecksFor(type, stored);
    if (allowed != stored)
        EditElement(*m_pElement, [&allowed](CRegisterGE& e) {
            e.m_InputEnable = allowed.input ? 1 : 0;
            e.m_LimitEnable = allowed.limits ? 1 : 0;
            e.m_LimitByAddress = allowed.limitsFromRegisters ? 1 : 0;
            e.m_ScaleEnable = allowed.scaling ? 1 : 0;
        });

    m_pAddrPane->SetDataWidth(width);
    // The limit registers cover as many words as the value.
    const int lowerCount = CountFromWidth(width, IsDoubleWordRegister(m_pElement->m_LowerLimitAddr));
    // Each count also depends on whether that limit's own register is double-word, so the two can
    // differ. They are written only when one changes, to avoid telling the views of an edit that
    // alters nothing.
    const int upperCount = CountFromWidth(width, IsDoubleWordRegister(m_pElement->m_UpperLimitAddr));
    if (lowerCount != m_pElement->m_LowerLimitAddr.m_nLength || upperCount != m_pElement->m_UpperLimitAddr.m_nLength)
        EditElement(*m_pElement, [lowerCount, upperCount](CRegisterGE& e) {
            e.m_LowerLimitAddr.m_nLength = lowerCount;
            e.m_UpperLimitAddr.m_nLength = upperCount;
        });
}

// Holds the stored limits and scale values to the ranges of the present type, width and digits.
// When a signed word goes from 5 digits to 4, an upper limit of 20000 becomes 9999 and a lower one
// of -20000 becomes -9999. The scale ranges depend on the type alone. Values already in range
// cause no edit.
void CRegisterGEPage::ApplyRanges()
{
    const int type = m_pElement->GetDisplayType();
    const DecimalRange limits = RegisterLimitRange(type, m_pElement->m_DataWidth, Digits());
    const double upper = CheckedUpperValue(m_pElement->m_UpperLimit, type, limits);
    const double lower = CheckedLowerValue(m_pElement->m_LowerLimit, type, limits);
    if (upper != m_pElement->m_UpperLimit || lower != m_pElement->m_LowerLimit)
        EditElement(*m_pElement, [upper, lower](CRegisterGE& e) {
            e.m_UpperLimit = upper;
            e.m_LowerLimit = lower;
        });
    const DecimalRange scale = RegisterScaleRange(type);
    const double scaleUpper = CheckedUpperValue(m_pElement->m_ScaleUpper, type, scale);
    const double scaleLower = CheckedLowerValue(m_pElement->m_ScaleLower, type, scale);
    if (scaleUpper != m_pElement->m_ScaleUpper || scaleLower != m_pElement->m_ScaleLower)
        EditElement(*m_pElement, [scaleUpper, scaleLower](CRegisterGE& e) {
            e.m_ScaleUpper = scaleUpper;
            e.m_ScaleLower = scaleLower;
        });
}

// Writes only to controls, so LoadFromElement can call it for a field that breaks the rules. The
// width shown is the one the type allows, which may differ from the stored one until the user
// changes something.
void CRegisterGEPage::ShowRules()
{
    const int type = m_pElement->GetDisplayType();
    const int width = GraphWidthForType(type, m_pElement->m_DataWidth);
    {
        const QSignalBlocker blocker(m_pWidth);
        // The four-word item is settled first, because the selection after it may need that item.
        ShowFourWordItem(m_pWidth, type == kRegisterDouble);
        ComboSelectIndex(m_pWidth, width);
    }
    UpdateDigitItems(width);

    // Starts from the boxes as they stand, so a caller must have set them. After a click they can
    // be ahead of or behind the field, which is why several handlers call LoadFromElement
    // afterwards.
    const RegisterFieldChecks shown = RegisterFieldChecksFor(
        type, {m_pInput->isChecked(), m_pLimits->isChecked(), m_pLimitsFromRegisters->isChecked(),
               m_pScaling->isChecked()});
    SetChecked(m_pInput, shown.input);
    SetChecked(m_pLimits, shown.limits);
    SetChecked(m_pLimitsFromRegisters, shown.limitsFromRegisters);
    SetChecked(m_pScaling, shown.scaling);
    SetChecked(m_pKeepLevel, m_pElement->m_KeepLevel != 0);
    const RegisterFieldEnabling enabling = RegisterFieldEnablingFor(type, shown);
    m_pWidth->setEnabled(enabling.width);
    m_pIntDigits->setEnabled(enabling.integerDigits);
    m_pDecDigits->setEnabled(enabling.decimalDigits);
    m_pInput->setEnabled(enabling.input);
    m_pLevel->setEnabled(enabling.level);
    m_pKeepLevel->setEnabled(enabling.keepLevel);
    m_pLimits->setEnabled(enabling.limits);
    m_pLimitsFromRegisters->setEnabled(enabling.limitsFromRegisters);
    m_pMin->setEnabled(enabling.limitValues);
    m_pMax->setEnabled(enabling.limitValues);
    m_pLowerAddr->setEnabled(enabling.limitAddresses);
    m_pUpperAddr->setEnabled(enabling.limitAddresses);
    m_pScaling->setEnabled(enabling.scaling);
    m_pScaleMin->setEnabled(enabling.scaleValues);
    m_pScaleMax->setEnabled(enabling.scaleValues);

    m_pAddrPane->KeepDataWidth(width);
    // Kept for OnMinLeft and OnMaxLeft. It is computed from the shown width, so entries are
    // checked by the same rules as the page displays, even when the stored width differs.
    m_LimitRange = RegisterLimitRange(type, width, Digits());
    const int decimals = LimitFieldDecimals(type, m_pElement->GetDecDigits());
    m_pMin->SetDecimalPlaces(decimals);
    m_pMax->SetDecimalPlaces(decimals);
    m_ScaleRange = RegisterScaleRange(type);
    m_pScaleMin->SetDecimalPlaces(ScaleFieldDecimals(type));
    m_pScaleMax->SetDecimalPlaces(ScaleFieldDecimals(type));
    ShowValues();
}

void CRegisterGEPage::OnTypeActivated(int type)
{
    if (!m_pElement || IsLoading() || type == m_pElement->GetDisplayType())
        return;
    // Worked out with the old width, before UpdateAll fits the width to the new type. A signed
    // double word with {8, 2} that becomes a single float gets {4, 0}.
    const RegisterDigits digits = DigitsForType(type, m_pElement->m_DataWidth, Digits());
    EditSized([&](CRegisterGE& e) {
        e.SetDisplayType(type);
        e.SetIntDigits(static_cast<uint8_t>(digits.integer));
        e.SetDecDigits(static_cast<uint8_t>(digits.decimal));
    });
    // Read back from the field and not from `digits`: when the document refuses the edit, the
    // combos go on showing what is stored.
    ComboSelectIndex(m_pIntDigits, m_pElement->GetIntDigits());
    ComboSelectIndex(m_pDecDigits, m_pElement->GetDecDigits());
    UpdateAll();
    // ApplyRanges does not cut the decimals of a float, but reading the fields again does. When a
    // double float with one decimal becomes a single float, its decimals drop to 0; an upper limit
    // of 12.5 is in range and stays until OnMaxLeft reads "12.5" as 12 and stores that, provided
    // the lower limit is not above it.
    OnMaxLeft();
    OnMinLeft();
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnWidthActivated(int width)
{
    if (!m_pElement || IsLoading() || width == m_pElement->m_DataWidth)
        return;
    // The new width decides the digits, and these decide the limits. A signed double word with 8
    // digits that goes to one word gets {4, 0}, so UpdateAll then lowers an upper limit of 50000
    // to 9999.
    const RegisterDigits digits = DigitsForWidth(m_pElement->GetDisplayType(), width, Digits());
    EditSized([&](CRegisterGE& e) {
        e.m_DataWidth = static_cast<uint8_t>(width);
        e.SetIntDigits(static_cast<uint8_t>(digits.integer));
        e.SetDecDigits(static_cast<uint8_t>(digits.decimal));
    });
    ComboSelectIndex(m_pIntDigits, m_pElement->GetIntDigits());
    ComboSelectIndex(m_pDecDigits, m_pElement->GetDecDigits());
    UpdateAll();
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnIntDigitsActivated(int integer)
{
    if (!m_pElement || IsLoading())
        return;
    const int type = m_pElement->GetDisplayType();
    // The new integer count stands beside the stored decimal count, which gives way if needed:
    // with a signed word at {3, 2}, choosing 4 gives {4, 1}.
    const RegisterDigits digits =
        DigitsForIntegerChoice(type, m_pElement->m_DataWidth, {integer, m_pElement->GetDecDigits()});
    if (digits != Digits())
        EditSized([&](CRegisterGE& e) {
            e.SetIntDigits(static_cast<uint8_t>(digits.integer));
            e.SetDecDigits(static_cast<uint8_t>(digits.decimal));
        });
    ApplyRanges();
    // Needed even when no digits were written. At {1, 0} a choice of 0 is turned back into 1,
    // which equals the stored count; only loading makes the combo show 1 again.
    LoadFromElement();
}

void CRegisterGEPage::OnDecDigitsActivated(int decimal)
{
    if (!m_pElement || IsLoading())
        return;
    const int type = m_pElement->GetDisplayType();
    const RegisterDigits digits =
        DigitsForDecimalChoice(type, m_pElement->m_DataWidth, {m_pElement->GetIntDigits(), decimal});
    if (digits != Digits())
        EditSized([&](CRegisterGE& e) {
            e.SetIntDigits(static_cast<uint8_t>(digits.integer));
            e.SetDecDigits(static_cast<uint8_t>(digits.decimal));
        });
    // The limit fields now take this many decimals.
    const int decimals = LimitFieldDecimals(type, m_pElement->GetDecDigits());
    m_pMin->SetDecimalPlaces(decimals);
    m_pMax->SetDecimalPlaces(decimals);
    // The fields are read again to cut decimals that no longer fit: for a float going from 2
    // decimals to 1, "12.75" is stored as 12.7. m_LimitRange still belongs to the former digits at
    // this point, so ApplyRanges has to follow with the new ones, and LoadFromElement then renews
    // m_LimitRange.
    OnMaxLeft();
    OnMinLeft();
    ApplyRanges();
    LoadFromElement();
}

void CRegisterGEPage::OnSizeActivated(int index)
{
    if (!m_pElement || IsLoading() || index == m_pElement->GetSizeIndex())
        return;
    EditElement(*m_pElement, [index](CRegisterGE& e) { e.SetSizeIndex(index); });
    // The edit may have changed the field's rectangle, so the position pane reads it again.
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnReverseClicked()
{
    if (!m_pElement || IsLoading())
        return;
    // clicked comes after the box has switched, so this is already the new state.
    const bool reverse = m_pReverse->isChecked();
    EditElement(*m_pElement, [reverse](CRegisterGE& e) { e.SetReverse(reverse); });
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnLeadingZerosClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool zeros = m_pLeadingZeros->isChecked();
    EditElement(*m_pElement, [zeros](CRegisterGE& e) { e.SetLeadingZeros(zeros); });
    m_pPositionPane->LoadFromElement();
}

void CRegisterGEPage::OnInputClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool input = m_pInput->isChecked();
    EditElement(*m_pElement, [input](CRegisterGE& e) { e.SetInputEnable(input); });
    // The password level and its keep box are enabled by the input box, so the rules have to be
    // shown again.
    UpdateAll();
}

void CRegisterGEPage::OnLimitsClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool limits = m_pLimits->isChecked();
    // Limits from registers cannot stay on without limits. The box is cleared before it is read
    // for the edit and before ShowRules takes its state.
    if (!limits)
        SetChecked(m_pLimitsFromRegisters, false);
    const bool fromRegisters = m_pLimitsFromRegisters->isChecked();
    EditElement(*m_pElement, [limits, fromRegisters](CRegisterGE& e) {
        e.m_LimitEnable = limits && !fromRegisters ? 1 : 0;
        // The scale values are the counterparts of the two limits, so scaling goes off along with
        // the limits. Switching the limits off therefore clears all three settings in one edit.
        if (!e.m_LimitEnable)
            e.m_ScaleEnable = 0;
        if (!limits)
            e.m_LimitByAddress = 0;
    });
    UpdateAll();
    // UpdateAll leaves the scaling box as it was, since ShowRules reads the boxes. Loading takes
    // over the stored state, so the box loses its check when scaling was switched off above.
    LoadFromElement();
}

void CRegisterGEPage::OnLimitsFromRegistersClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool fromRegisters = m_pLimitsFromRegisters->isChecked();
    // Choosing registers brings the limits with it, and only when their box was still off. Giving
    // up the registers leaves the limits on, now with the typed values.
    const bool limitsOn = fromRegisters && !m_pLimits->isChecked();
    if (limitsOn)
        SetChecked(m_pLimits, true);
    EditElement(*m_pElement, [limitsOn, fromRegisters](CRegisterGE& e) {
        if (limitsOn)
            e.m_LimitEnable = 1;
        e.m_LimitByAddress = fromRegisters ? 1 : 0;
    });
    UpdateAll();
    LoadFromElement();
}

void CRegisterGEPage::OnScalingClicked()
{
    if (!m_pElement || IsLoading())
        return;
    const bool scaling = m_pScaling->isChecked();
    EditElement(*m_pElement, [scaling](CRegisterGE& e) {
        e.m_ScaleEnable = scaling ? 1 : 0;
        // Scaling needs limits to scale from, so switching it on enables them; switching it off
        // leaves them as they are. The limits box shows this only after LoadFromElement below.
        if (scaling)
            e.m_LimitEnable = 1;
    });
    UpdateAll();
    LoadFromElement();
}

void CRegisterGEPage::OnLimitAddress(bool upper)
{
    if (!m_pElement || IsLoading())
        return;
    CAddrDlg dialog(this);
    dialog.SetAddr(upper ? m_pElement->m_UpperLimitAddr : m_pElement->m_LowerLimitAddr);
    dialog.SetDataWidth(m_pElement->m_DataWidth);
    // The dialog runs its own event loop, during which the page can lose its field, so m_pElement
    // is checked again before it is used.
    if (RunSubDialog(dialog) != QDialog::Accepted || !m_pElement)
        return;
    const CAddr& edited = dialog.GetAddr();
    // Confirming the dialog without a change must not mark the project modified.
    if (!SameAddr(edited, upper ? m_pElement->m_UpperLimitAddr : m_pElement->m_LowerLimitAddr))
        EditElement(*m_pElement, [&](CRegisterGE& e) {
            (upper ? e.m_UpperLimitAddr : e.m_LowerLimitAddr).CopyFrom(edited);
        });
}

// Stores the entry if it lies between the range's minimum and the stored upper limit. With an
// upper limit of 100, an entry of 150 is refused and the old number comes back; for an integer
// type "12.5" is read as 12. The callers make sure that a field is attached.
void CRegisterGEPage::OnMinLeft()
{
    const int decimals = LimitFieldDecimals(m_pElement->GetDisplayType(), m_pElement->GetDecDigits());
    const double value = ParseDecimal(LimitFieldText(FromQString(m_pMin->text()), decimals));
    if (value >= m_LimitRange.minimum && value <= m_pElement->m_UpperLimit && value != m_pElement->m_LowerLimit)
        EditElement(*m_pElement, [value](CRegisterGE& e) { e.m_LowerLimit = value; });
    ShowValues();
}

// The mirror of OnMinLeft: the entry must lie between the stored lower limit and the range's
// maximum. As each limit is checked against the other, moving 0 .. 100 to 200 .. 300 takes the
// upper limit first; 200 as the lower one would be refused while the upper is still 100.
void CRegisterGEPage::OnMaxLeft()
{
    const int decimals = LimitFieldDecimals(m_pElement->GetDisplayType(), m_pElement->GetDecDigits());
    const double value = ParseDecimal(LimitFieldText(FromQString(m_pMax->text()), decimals));
    if (value >= m_pElement->m_LowerLimit && value <= m_LimitRange.maximum && value != m_pElement->m_UpperLimit)
        EditElement(*m_pElement, [value](CRegisterGE& e) { e.m_UpperLimit = value; });
    ShowValues();
}

// Checked against the type's scale range only, not against the upper scale value, so the two can
// be entered in either order.
void CRegisterGEPage::OnScaleMinLeft()
{
    const double value = ParseDecimal(LeftFieldText(FromQString(m_pScaleMin->text())));
    if (value >= m_ScaleRange.minimum && value <= m_ScaleRange.maximum && value != m_pElement->m_ScaleLower)
        EditElement(*m_pElement, [value](CRegisterGE& e) { e.m_ScaleLower = value; });
    ShowValues();
}

void CRegisterGEPage::OnScaleMaxLeft()
{
    const double value = ParseDecimal(LeftFieldText(FromQString(m_pScaleMax->text())));
    if (value >= m_ScaleRange.minimum && value <= m_ScaleRange.maximum && value != m_pElement->m_ScaleUpper)
        EditElement(*m_pElement, [value](CRegisterGE& e) { e.m_ScaleUpper = value; });
    ShowValues();
}

bool CRegisterGEPage::eventFilter(QObject* watched, QEvent* event)
{
    // The handlers called here use m_pElement without a check of their own, so this condition
    // protects them. It also keeps texts that change during loading from being stored.
    if (IsFieldDoneEvent(event) && m_pElement && !IsLoading()) {
        if (watched == m_pMin)
            OnMinLeft();
        else if (watched == m_pMax)
            OnMaxLeft();
        else if (watched == m_pScaleMin)
            OnScaleMinLeft();
        else if (watched == m_pScaleMax)
            OnScaleMaxLeft();
    }
    // The event is passed on after the value is stored, so the field itself still handles it.
    return CPropPage::eventFilter(watched, event);
}
