/*
 * Edits the word-set action stored in a function key. LoadFromElement copies the action into the
 * controls under a loading guard, and each handler writes back one member through EditElement, and
 * only if its value differs. The mode also decides which other controls are visible and how they
 * are labelled, so OnModeChanged serves both loading and user choices. TakesEdits keeps the
 * handlers idle without a key or during a load.
 */
#include "WordSetPage.h"

#include "ComboHelpers.h"
#include "FunckeyGE.h"
#include "FunckeyPageRules.h"
#include "NumEdit.h"
#include "QtText.h"
#include "StringTable.h"
#include "WindowHelpers.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <climits>

namespace {

constexpr int kSignedDecimal = 3;

// Returns the control with its own type, so it can be created, given its id and assigned in one
// expression.
template <class Control>
Control* WithId(Control* control, int id)
{
    SetDlgItemId(control, id);
    return control;
}

// The limits span the whole int range, the type in which the action stores its value and limit, so
// the cast in OnValueChanged loses nothing within them.
CNumEdit* NewValueEdit(int id)
{
    auto* edit = WithId(new CNumEdit, id);
    edit->SetMode(kSignedDecimal);
    edit->SetMin(INT_MIN);
    edit->SetMax(INT_MAX);
    edit->SetDefault(0);
    return edit;
}

QComboBox* NewTenthsCombo(int id)
{
    auto* combo = WithId(new QComboBox, id);
    // Rows are added in index order because OnTimingActivated turns the row number back into
    // tenths.
    for (int index = 0; index < kTenthsItemCount; ++index)
        combo->addItem(ToQString(TenthsItemText(index)));
    return combo;
}

} // namespace

CWordSetPage::CWordSetPage(QWidget* parent) : CPropPage(IDD, parent)
{
    auto* box = new QGroupBox(tr("字设定"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* grid = new QGridLayout(box);

    m_pMode = WithId(new QComboBox, IDC_MODE);
    // Item i is mode i.
    m_pMode->addItems({tr("设定常数"), tr("加"), tr("减"),
                       tr("递加"), tr("递减"), tr("进入画面时设置"),
                       tr("离开画面时设置"), tr("加(到限循环)"),
                       tr("递加(到限循环)")});
    m_pMode->view()->setMinimumWidth(kModeListWidth);
    m_pValueLabel = WithId(new QLabel(ToQString(LoadStringId(265))), IDC_VALUE_LABEL);
    m_pValue = NewValueEdit(IDC_VALUE);
    m_pLimitLabel = WithId(new QLabel(ToQString(LoadStringId(270))), IDC_LIMIT_LABEL);
    m_pLimit = NewValueEdit(IDC_LIMIT);
    m_pDelayLabel = WithId(new QLabel(tr("迟滞时间:")), IDC_DELAY_LABEL);
    m_pDelay = NewTenthsCombo(IDC_DELAY);
    m_pSpeedLabel = WithId(new QLabel(tr("执行速度:")), IDC_SPEED_LABEL);
    m_pSpeed = NewTenthsCombo(IDC_SPEED);
    m_pImmediate = WithId(new QCheckBox(tr("按下后立即执行递加/递减操作")), IDC_IMMEDIATE);

    grid->addWidget(new QLabel(tr("设定方式:")), 0, 0);
    // The mode names are long: the combo takes the row.
    grid->addWidget(m_pMode, 0, 1, 1, 3);
    grid->addWidget(m_pValueLabel, 1, 0);
    grid->addWidget(m_pValue, 1, 1);
    grid->addWidget(m_pLimitLabel, 2, 0);
    grid->addWidget(m_pLimit, 2, 1);
    grid->addWidget(m_pDelayLabel, 1, 2);
    grid->addWidget(m_pDelay, 1, 3);
    grid->addWidget(m_pSpeedLabel, 2, 2);
    grid->addWidget(m_pSpeed, 2, 3);
    grid->addWidget(m_pImmediate, 3, 0, 1, 4);
    grid->setColumnStretch(4, 1);

    connect(m_pMode, &QComboBox::activated, this, &CWordSetPage::OnModeActivated);
    // textChanged fires on each keystroke and also when a load sets the value; the TakesEdits
    // check tells the two apart.
    connect(m_pValue, &QLineEdit::textChanged, this, [this] { OnValueChanged(false); });
    connect(m_pLimit, &QLineEdit::textChanged, this, [this] { OnValueChanged(true); });
    connect(m_pDelay, &QComboBox::activated, this, [this](int index) { OnTimingActivated(false, index); });
    connect(m_pSpeed, &QComboBox::activated, this, [this](int index) { OnTimingActivated(true, index); });
    connect(m_pImmediate, &QCheckBox::clicked, this, &CWordSetPage::OnImmediateClicked);
}

CWordSetPage::~CWordSetPage()
{
    // The base widget deletes the edits later. By then a text change must not reach the lambdas,
    // which use members of this page.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->disconnect(this);
}

void CWordSetPage::SetAction(CFunckeyGE* key)
{
    // A null key detaches the page: the load returns at once, the controls keep their contents and
    // edits are ignored.
    m_pKey = key;
    LoadFromElement();
}

void CWordSetPage::LoadFromElement()
{
    if (!m_pKey)
        return;
    const CLoading loading(*this);
    const CWordSet& action = m_pKey->m_WordSet;
    ComboSelectIndex(m_pMode, action.m_Mode);
    // Called after the mode is selected, because it reads the combo's current row. That row has
    // just been set from the stored mode, so this call serves to arrange the controls.
    OnModeChanged();
    m_pValue->SetValue(action.m_Value);
    m_pLimit->SetValue(action.m_Limit);
    // Delay and speed are stored in tenths, not as row numbers, so they are converted to a row
    // here and back in OnTimingActivated.
    ComboSelectIndex(m_pDelay, ItemFromTenths(action.m_Delay));
    ComboSelectIndex(m_pSpeed, ItemFromTenths(action.m_Speed));
    m_pImmediate->setChecked(action.m_bImmediate != 0);
}

bool CWordSetPage::TakesEdits() const
{
    return m_pKey && !IsLoading();
}

void CWordSetPage::OnModeActivated(int index)
{
    if (TakesEdits() && index >= 0)
        OnModeChanged();
}

// Needs a key, as both callers have checked. With no row selected the mode is -1: nothing is
// written, but the layout is still applied.
void CWordSetPage::OnModeChanged()
{
    const int mode = m_pMode->currentIndex();
    if (mode >= 0 && mode != m_pKey->m_WordSet.m_Mode)
        EditElement(*m_pKey, [mode](CFunckeyGE& key) { key.m_WordSet.m_Mode = mode; });
    const WordModeLayout layout = WordModeLayoutFor(mode);
    ShowOrHideWnd(m_pLimitLabel, layout.showLimit);
    ShowOrHideWnd(m_pLimit, layout.showLimit);
    // The casts give the list a single element type; a braced list of different pointer types
    // would not compile in a range-for.
    for (QWidget* control : {static_cast<QWidget*>(m_pDelayLabel), static_cast<QWidget*>(m_pDelay),
                             static_cast<QWidget*>(m_pSpeedLabel), static_cast<QWidget*>(m_pSpeed),
                             static_cast<QWidget*>(m_pImmediate)})
        ShowOrHideWnd(control, layout.showTiming);
    m_pValueLabel->setText(ToQString(LoadStringId(layout.valueLabel)));
    // A label id of 0 leaves the old caption in place.
    if (layout.limitLabel != 0)
        m_pLimitLabel->setText(ToQString(LoadStringId(layout.limitLabel)));
}

void CWordSetPage::OnValueChanged(bool limit)
{
    if (!TakesEdits())
        return;
    const int value = static_cast<int>((limit ? m_pLimit : m_pValue)->GetValue());
    // The pointer to member lets the value and the limit share one compare-and-write path. The
    // lambda captures it by value, together with the number.
    int CWordSet::*member = limit ? &CWordSet::m_Limit : &CWordSet::m_Value;
    if (value != m_pKey->m_WordSet.*member)
        EditElement(*m_pKey, [value, member](CFunckeyGE& key) { key.m_WordSet.*member = value; });
}

void CWordSetPage::OnTimingActivated(bool speed, int index)
{
    if (!TakesEdits() || index < 0)
        return;
    const int tenths = TenthsFromItem(index);
    // `speed` picks the member in the same way, and the combo whose row was converted above is the
    // one that matches it.
    int CWordSet::*member = speed ? &CWordSet::m_Speed : &CWordSet::m_Delay;
    if (tenths != m_pKey->m_WordSet.*member)
        EditElement(*m_pKey, [tenths, member](CFunckeyGE& key) { key.m_WordSet.*member = tenths; });
}

void CWordSetPage::OnImmediateClicked(bool checked)
{
    // The flag is stored as an int, so the click is turned into 1 or 0 before it is compared and
    // written.
    const int immediate = checked ? 1 : 0;
    if (TakesEdits() && immediate != m_pKey->m_WordSet.m_bImmediate)
        EditElement(*m_pKey, [immediate](CFunckeyGE& key) { key.m_WordSet.m_bImmediate = immediate; });
}
