/*
 * Edits one alarm entry on copies held in the dialog's members, so the caller's item changes only
 * through StoreToItem. LoadFromItem fills the members, the first show copies them into the
 * controls, and each user choice runs UpdateStates, which reads the choices back and enables the
 * fields they use. The address pane works directly on m_Addr, whereas the numbers and the message
 * text reach the members only when OnOK accepts them. The caller therefore loads before the first
 * show and stores after the dialog was accepted.
 */
#include "AlarmItemDlg.h"

#include "AddrPage.h"
#include "AlarmDialogRules.h"
#include "EditorState.h"
#include "Messages.h"
#include "NumEditRules.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "TextHelpers.h"
#include "ValueText.h"
#include "WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// The edit is created without a parent; the layout it is put into hands it to the dialog or group
// box, which then owns it.
CRegisterEdit* NewNumberEdit(int id, bool digitsOnly)
{
    auto* edit = new CRegisterEdit;
    SetDlgItemId(edit, id);
    edit->SetDecimalPlaces(0);
    edit->SetDigitsOnly(digitsOnly);
    return edit;
}

int CharsAbove127(const QString& text)
{
    return CountWideChars(FromQString(text));
}

} // namespace

CAlarmItemDlg::CAlarmItemDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("事件与报警设置"));
    setModal(true);
    m_Addr.Init(kAddrWord, false);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("地址类型:")));
    m_pAddrType = new QComboBox;
    SetDlgItemId(m_pAddrType, IDC_ADDR_TYPE);
    // The order matters: ReadControls and OnInitDialog take index 0 as a bit address and 1 as a
    // word address.
    m_pAddrType->addItems({tr("位地址"), tr("字地址")});
    typeRow->addWidget(m_pAddrType);
    typeRow->addStretch(1);

    m_pPane = new CAddrPage;
    SetDlgItemId(m_pPane, IDC_ADDR_PANE);
    m_pPane->SetCaption(tr("地址"));

    auto* bitGroup = new QGroupBox(tr("位状态触发条件"));
    auto* bitLayout = new QVBoxLayout(bitGroup);
    m_pTriggerOn = new QRadioButton(tr("置1时触发(ON触发)"));
    m_pTriggerOff = new QRadioButton(tr("置0时触发(OFF触发)"));
    SetDlgItemId(m_pTriggerOn, IDC_TRIGGER_ON);
    SetDlgItemId(m_pTriggerOff, IDC_TRIGGER_OFF);
    bitLayout->addWidget(m_pTriggerOn);
    bitLayout->addWidget(m_pTriggerOff);

    auto* wordGroup = new QGroupBox(tr("字状态触发条件"));
    auto* wordGrid = new QGridLayout(wordGroup);
    wordGrid->addWidget(new QLabel(tr("当地址值")), 0, 0);
    m_pComparison = new QComboBox;
    SetDlgItemId(m_pComparison, IDC_COMPARISON);
    // The combo index is stored as the comparison itself, so the entries must stay in the order of
    // the comparison values.
    for (const char16_t* text : kAlarmComparisonTexts)
        m_pComparison->addItem(QString::fromUtf16(text));
    wordGrid->addWidget(m_pComparison, 0, 1);
    m_pValue = NewNumberEdit(IDC_VALUE, false);
    wordGrid->addWidget(m_pValue, 0, 2, 1, 2);
    m_pRange = new QCheckBox(tr("取值范围"));
    SetDlgItemId(m_pRange, IDC_RANGE);
    wordGrid->addWidget(m_pRange, 1, 0, 1, 4);
    wordGrid->addWidget(new QLabel(tr("下限:")), 2, 0);
    m_pLower = NewNumberEdit(IDC_LOWER, false);
    wordGrid->addWidget(m_pLower, 2, 1);
    wordGrid->addWidget(new QLabel(tr("上限:")), 2, 2);
    m_pUpper = NewNumberEdit(IDC_UPPER, false);
    wordGrid->addWidget(m_pUpper, 2, 3);

    auto* conditions = new QHBoxLayout;
    conditions->addWidget(bitGroup);
    conditions->addWidget(wordGroup, 1);

    auto* buzzerRow = new QHBoxLayout;
    m_pBuzzer = new QCheckBox(tr("触发蜂鸣器"));
    SetDlgItemId(m_pBuzzer, IDC_BUZZER);
    buzzerRow->addWidget(m_pBuzzer);
    m_pBuzzerSeconds = NewNumberEdit(IDC_BUZZER_SECONDS, true);
    m_pBuzzerSeconds->setMaximumWidth(60);
    buzzerRow->addWidget(m_pBuzzerSeconds);
    buzzerRow->addWidget(new QLabel(tr("秒(0~10)")));
    buzzerRow->addStretch(1);

    auto* textGroup = new QGroupBox(tr("文字内容"));
    auto* textLayout = new QVBoxLayout(textGroup);
    m_pText = new QPlainTextEdit;
    SetDlgItemId(m_pText, IDC_TEXT);
    // Tab moves on to the next control and so cannot be typed into the message.
    m_pText->setTabChangesFocus(true);
    m_pText->setMaximumHeight(80);
    textLayout->addWidget(m_pText);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    SetDlgItemId(ok, 1);
    SetDlgItemId(cancel, 2);
    ok->setDefault(true);
    // Goes to OnOK and not straight to accept, so that a failed check can keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CAlarmItemDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(typeRow);
    layout->addWidget(m_pPane);
    layout->addLayout(conditions);
    layout->addLayout(buzzerRow);
    layout->addWidget(textGroup);
    layout->addWidget(buttons);

    // User actions only: filling the controls runs none of these.
    connect(m_pAddrType, &QComboBox::activated, this, &CAlarmItemDlg::UpdateStates);
    connect(m_pComparison, &QComboBox::activated, this, &CAlarmItemDlg::UpdateStates);
    connect(m_pRange, &QCheckBox::clicked, this, &CAlarmItemDlg::UpdateStates);
    connect(m_pBuzzer, &QCheckBox::clicked, this, &CAlarmItemDlg::UpdateStates);
    connect(m_pText, &QPlainTextEdit::textChanged, this, &CAlarmItemDlg::OnTextChanged);
    // While a change has not been accepted yet, the widget's text differs from m_LastText.
    // Recording the cursor then would lose the place that a refusal has to return to.
    connect(m_pText, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Where the cursor stands in the accepted text (a refused change
        // puts this back).
        if (m_bRestoringText || m_pText->toPlainText() != m_LastText)
            return;
        m_nLastAnchor = m_pText->textCursor().anchor();
        m_nLastPosition = m_pText->textCursor().position();
    });
}

// Fills the members only and touches no control. The controls are filled once, on the first show,
// so a call after that does not appear in them.
void CAlarmItemDlg::LoadFromItem(const CAlarmItem& item)
{
    const AlarmEntryChoice choice = UnpackAlarmFlags(item.m_nFlags);
    m_bWordAddress = choice.wordAddress;
    m_nComparison = choice.comparison;
    m_bTriggerOn = choice.triggerOn;
    m_bBuzzer = choice.buzzer;
    m_nValue = item.m_nValue;
    m_bRange = item.m_bRange != 0;
    m_nUpper = item.m_nUpper;
    m_nLower = item.m_nLower;
    m_nBuzzerSeconds = item.m_nBuzzerSeconds;
    m_strText = item.m_strText;
    m_Addr.CopyFrom(item.m_Addr);
}

// Writes whatever the members hold. The numbers and the text follow the controls only after OnOK
// has accepted them, so a call before that stores the old ones beside choices that may already be
// new.
void CAlarmItemDlg::StoreToItem(CAlarmItem& item) const
{
    item.m_nFlags = PackAlarmFlags({m_bWordAddress, m_nComparison, m_bTriggerOn, m_bBuzzer});
    item.m_nValue = m_nValue;
    item.m_bRange = m_bRange ? 1 : 0;
    item.m_nUpper = m_nUpper;
    item.m_nLower = m_nLower;
    item.m_nBuzzerSeconds = m_nBuzzerSeconds;
    item.m_strText = m_strText;
    item.m_Addr.CopyFrom(m_Addr);
}

void CAlarmItemDlg::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once; filling the controls only the first time keeps what
    // the user has entered when it is hidden and shown again.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CAlarmItemDlg::OnInitDialog()
{
    m_pAddrType->setCurrentIndex(m_bWordAddress ? 1 : 0);
    (m_bTriggerOn ? m_pTriggerOn : m_pTriggerOff)->setChecked(true);
    // The stored flags can carry a comparison of 6 or 7, for which the combo has no entry; these
    // show as the first one.
    m_pComparison->setCurrentIndex(m_nComparison >= 0 && m_nComparison < m_pComparison->count() ? m_nComparison : 0);
    m_pValue->setText(ToQString(FormatByMode(m_nValue, kModeSigned)));
    m_pRange->setChecked(m_bRange);
    m_pLower->setText(ToQString(FormatByMode(m_nLower, kModeSigned)));
    m_pUpper->setText(ToQString(FormatByMode(m_nUpper, kModeSigned)));
    m_pBuzzer->setChecked(m_bBuzzer);
    m_pBuzzerSeconds->setText(ToQString(FormatByMode(m_nBuzzerSeconds, kModeSigned)));
    {
        // Setting the text emits textChanged. Without the flag OnTextChanged would compare the
        // stored text with the empty m_LastText and refuse it, for example when it has wide
        // characters in English-only mode.
        const QScopedValueRollback restoring(m_bRestoringText, true);
        m_pText->setPlainText(ToQString(m_strText));
    }
    // Read back from the widget and not taken from m_strText, because later comparisons use
    // toPlainText, whose line breaks may be written differently from the stored ones.
    m_LastText = m_pText->toPlainText();
    m_nLastAnchor = m_nLastPosition = 0;
    // Attached before UpdateStates, which may ask the pane for a preview, and a preview starts
    // from the attached address. No writer is passed, so the pane writes its edits directly into
    // m_Addr.
    m_pPane->SetAddr(&m_Addr);
    UpdateStates();
}

// Takes over the choices only. The numbers and the text stay in their controls until OnOK has
// checked them, so half-typed input does not reach the members.
void CAlarmItemDlg::ReadControls()
{
    m_bWordAddress = m_pAddrType->currentIndex() == 1;
    m_nComparison = m_pComparison->currentIndex() < 0 ? 0 : m_pComparison->currentIndex();
    m_bTriggerOn = m_pTriggerOn->isChecked();
    m_bRange = m_pRange->isChecked();
    m_bBuzzer = m_pBuzzer->isChecked();
}

// Runs after each choice and once while the dialog is being filled. The choices are read first,
// since the enabling and the address kind both depend on them.
void CAlarmItemDlg::UpdateStates()
{
    ReadControls();
    const AlarmEntryEnabling states =
        AlarmEntryStates({m_bWordAddress, m_nComparison, m_bTriggerOn, m_bBuzzer}, m_bRange);
    // The rule can clear the flag: choosing "<" while the range box is ticked unticks it, and
    // going back to "==" does not tick it again. Setting the box from code emits no clicked
    // signal, so this method does not call itself.
    m_bRange = states.range;
    m_pRange->setChecked(m_bRange);
    m_pTriggerOn->setEnabled(states.onOff);
    m_pTriggerOff->setEnabled(states.onOff);
    m_pComparison->setEnabled(states.comparison);
    m_pValue->setEnabled(states.value);
    m_pRange->setEnabled(states.rangeCheck);
    m_pLower->setEnabled(states.limits);
    m_pUpper->setEnabled(states.limits);
    m_pBuzzerSeconds->setEnabled(states.buzzerSeconds);
    // The pane offers the register types of the width and shows the address
    // again, as it puts the address of the new width right.
    // A double word stays one when the type says word.
    int kind = m_Addr.m_nDataKind;
    if (!m_bWordAddress)
        kind = kAddrBit;
    else if (kind == kAddrBit)
        kind = kAddrWord;
    if (kind != m_Addr.m_nDataKind)
        m_Addr.CopyFrom(m_pPane->PreviewChange([kind](CAddr& addr) { addr.m_nDataKind = kind; }));
    m_pPane->SetAddr(&m_Addr);
}

// Accepts or takes back each change of the message text. m_LastText is the last accepted text, and
// a change is judged against it and not only against the limits, so a stored text that already
// breaks a limit can still be shortened or corrected.
void CAlarmItemDlg::OnTextChanged()
{
    if (m_bRestoringText)
        return;
    const QString text = m_pText->toPlainText();
    // With three wide characters in the accepted text, a change that leaves three or fewer passes
    // in English-only mode and a fourth is refused. Likewise a text of 1100 characters may shrink
    // to 1090, still above 1024, but may not grow.
    const bool refused =
        (GetEditorState().g_bEnglishOnlyAlarmText && CharsAbove127(text) > CharsAbove127(m_LastText))
        || (text.size() > kAlarmTextMaxLength && text.size() > m_LastText.size());
    if (!refused) {
        m_LastText = text;
        m_nLastAnchor = m_pText->textCursor().anchor();
        m_nLastPosition = m_pText->textCursor().position();
        return;
    }
    // Putting the old text back is a change too. The flag and the blocker keep it from being
    // judged again and from overwriting the remembered cursor.
    const QScopedValueRollback restoring(m_bRestoringText, true);
    const QSignalBlocker blocker(m_pText);
    m_pText->setPlainText(m_LastText);
    // setPlainText moves the cursor to the start, so the remembered selection is rebuilt: first
    // the anchor, then the position with the anchor kept. Both are held to the text's length
    // because a position past the end is invalid.
    QTextCursor cursor = m_pText->textCursor();
    cursor.setPosition(std::min<int>(m_nLastAnchor, static_cast<int>(m_LastText.size())));
    cursor.setPosition(std::min<int>(m_nLastPosition, static_cast<int>(m_LastText.size())), QTextCursor::KeepAnchor);
    m_pText->setTextCursor(cursor);
}

// Checks the input and closes the dialog only when everything passes. On a failure the numbers and
// the text in the members stay as they were and the dialog stays open. The address takes no part,
// since the pane has been writing it into m_Addr all along.
void CAlarmItemDlg::OnOK()
{
    ReadControls();
    const AlarmEntryTexts texts{FromQString(m_pText->toPlainText()), FromQString(m_pValue->text()),
                                FromQString(m_pLower->text()), FromQString(m_pUpper->text()),
                                FromQString(m_pBuzzerSeconds->text())};
    // Only the fields the choice uses are checked: those it enables.
    const AlarmEntryEnabling used =
        AlarmEntryStates({m_bWordAddress, m_nComparison, m_bTriggerOn, m_bBuzzer}, m_bRange);
    switch (CheckAlarmEntry(texts, used)) {
    case AlarmEntryVerdict::BuzzerOutOfRange:
        // The message is built from the same maximum that the check uses, so the two cannot drift
        // apart.
        ShowMessage(NumEditRangeMessage(kModeUnsigned, 0, kAlarmBuzzerMaxSeconds), MessageButtons::Ok,
                    MessageIcon::Warning, NumEditRangeCaption());
        m_pBuzzerSeconds->setFocus();
        m_pBuzzerSeconds->selectAll();
        return;
    case AlarmEntryVerdict::EmptyText:
        ShowMessageId(kIdsAlarmTextEmpty);
        m_pText->setFocus();
        return;
    // The verdict covers the value and both limits without saying which one failed, so the focus
    // stays where it is.
    case AlarmEntryVerdict::OutOfInt32: ShowMessageId(kIdsAlarmValueOutOfRange); return;
    case AlarmEntryVerdict::LowerAboveUpper:
        ShowMessageId(kIdsAlarmLowerAboveUpper);
        m_pLower->setFocus();
        m_pLower->selectAll();
        return;
    case AlarmEntryVerdict::Accept: break;
    }
    // The members supply the numbers held before. A field that is not in use may contain anything,
    // and if its text is no valid number the old one stays.
    const AlarmEntryNumbers numbers = AlarmNumbersToStore(texts, {m_nValue, m_nLower, m_nUpper, m_nBuzzerSeconds});
    m_nValue = numbers.value;
    m_nLower = numbers.lower;
    m_nUpper = numbers.upper;
    m_nBuzzerSeconds = numbers.buzzerSeconds;
    // Stored as typed: the check for an empty text trims a copy, so leading and trailing spaces
    // are kept.
    m_strText = texts.text;
    QDialog::accept();
}
