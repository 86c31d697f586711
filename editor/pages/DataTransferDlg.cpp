/*
 * Edits a data transfer task on the dialog's own copies of its values: what triggers it, how often
 * it runs, and what it moves from where to where. LoadFromItem fills the copies, the first show
 * puts them into the widgets, and OnOK checks the fields and reads them back. The address panes
 * are given pointers to the dialog's address members, so OnOK collects no addresses. Accepting the
 * dialog does not change the task: the caller passes it to StoreToItem for that.
 */
#include "DataTransferDlg.h"

#include "AddrPage.h"
#include "ComboHelpers.h"
#include "DataTransferRules.h"
#include "KQ820Project.h"
#include "EditorState.h"
#include "Messages.h"
#include "NewDlgItem.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "NumberField.h"
#include "OkCancelRow.h"
#include "QtText.h"
#include "StringTable.h"
#include "ValueText.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace {

// Shows the value in the field without telling anybody.
void ShowValue(CNumEdit* edit, int64_t value)
{
    const QSignalBlocker blocker(edit);
    edit->setText(ToQString(FormatByMode(value, kModeUnsigned)));
}

// The field holds a value within its range; else the range message, the
// field selected.
bool CheckField(CNumEdit* edit)
{
    const CString text = GetWindowTextString(edit);
    const NumEditRange& range = edit->GetRange();
    const int64_t value = NumEditTextValue(text, edit->GetMode(), range.minimum);
    // Empty text fails whatever value it is given, so a checked field must be filled in. For the
    // transfer count, 1 and 128 pass while 0 and 129 bring the message.
    if (!text.IsEmpty() && value >= range.minimum && value <= range.maximum)
        return true;
    ShowMessage(NumEditRangeMessage(edit->GetMode(), range.minimum, range.maximum), MessageButtons::Ok,
                MessageIcon::Warning, NumEditRangeCaption());
    // With the text selected, the next typing replaces the refused value.
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace

CDataTransferDlg::CDataTransferDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("数据传输设定"));
    setModal(true);
    m_TriggerAddr.Init(kAddrBit, false);
    m_SourceAddr.Init(kAddrBit, false);
    m_DestAddr.Init(kAddrBit, false);

    auto* grid = new QGridLayout;
    m_pPeriodical = NewDlgItem<QRadioButton>(this, IDC_PERIODICAL, tr("定时执行"));
    m_pRegisterTrigger = NewDlgItem<QRadioButton>(this, IDC_REGISTER_TRIGGER, tr("寄存器触发"));
    // Kept as a member because OnInitDialog has to lift its exclusiveness for a moment.
    m_pTriggerGroup = new QButtonGroup(this);
    m_pTriggerGroup->addButton(m_pPeriodical);
    m_pTriggerGroup->addButton(m_pRegisterTrigger);
    grid->addWidget(new QLabel(tr("触发方式："), this), 0, 0);
    grid->addWidget(m_pPeriodical, 0, 1);
    grid->addWidget(m_pRegisterTrigger, 0, 2);
    m_pCondition = NewDlgItem<QComboBox>(this, IDC_CONDITION);
    m_pCondition->addItems({QStringLiteral("OFF->ON"), QStringLiteral("ON->OFF"), QStringLiteral("ON<->OFF")});
    grid->addWidget(new QLabel(tr("触发类型："), this), 1, 0);
    grid->addWidget(m_pCondition, 1, 1);
    const NumberField times = AddNumberField(*grid, 2, tr("执行次数："), IDC_TIMES, IDC_TIMES_SPIN);
    // The upper limit fits the 16 bits OnOK stores the number in.
    times.Setup({0, 32767});
    grid->addWidget(new QLabel(tr("0表示一直循环运行"), this), 2, 3);
    m_pTimes = times.edit;
    const NumberField period = AddNumberField(*grid, 3, tr("执行周期："), IDC_PERIOD, IDC_PERIOD_SPIN);
    // In units of 100 ms, so 10 means one second. The upper limit is the largest 32-bit int, which
    // lets OnOK cast the value to int without loss.
    period.Setup({1, 2147483647});
    grid->addWidget(new QLabel(QStringLiteral("x100ms"), this), 3, 3);
    m_pPeriod = period.edit;
    m_pValidScreen = NewDlgItem<QComboBox>(this, IDC_VALID_SCREEN);
    // In a sorted list an entry's position is not its place in the project, so screens are found
    // and read by their text.
    SetComboSorted(m_pValidScreen, true);
    grid->addWidget(new QLabel(tr("有效窗口："), this), 4, 0);
    grid->addWidget(m_pValidScreen, 4, 1);
    grid->addWidget(new QLabel(tr("0表示所有窗口有效"), this), 4, 3);

    auto* transfer = new QGroupBox(tr("数据传输"), this);
    auto* transferGrid = new QGridLayout(transfer);
    m_pBit = NewDlgItem<QRadioButton>(transfer, IDC_BIT, tr("位"));
    m_pWord = NewDlgItem<QRadioButton>(transfer, IDC_WORD, tr("字"));
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_pBit);
    kindGroup->addButton(m_pWord);
    transferGrid->addWidget(new QLabel(tr("数据类型:"), transfer), 0, 0);
    transferGrid->addWidget(m_pBit, 0, 1);
    transferGrid->addWidget(m_pWord, 0, 2);
    const NumberField count =
        AddNumberField(*transferGrid, 1, tr("传输寄存器位(字)数："), IDC_COUNT, IDC_COUNT_SPIN);
    count.Setup({1, 128});
    m_pCount = count.edit;

    m_pTriggerPane = NewDlgItem<CAddrPage>(this, IDC_TRIGGER_PANE);
    m_pSourcePane = NewDlgItem<CAddrPage>(this, IDC_SOURCE_PANE);
    m_pDestPane = NewDlgItem<CAddrPage>(this, IDC_DEST_PANE);

    const auto [ok, cancel, buttons] = NewOkCancelRow(this, tr("确定"), tr("取消"));

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(transfer);
    left->addWidget(m_pTriggerPane);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pSourcePane);
    right->addWidget(m_pDestPane);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CDataTransferDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user's action and not from setChecked, so filling the widgets in
    // OnInitDialog does not run these handlers.
    connect(m_pPeriodical, &QAbstractButton::clicked, this, &CDataTransferDlg::UpdateStates);
    connect(m_pRegisterTrigger, &QAbstractButton::clicked, this, &CDataTransferDlg::OnRegisterTrigger);
    connect(m_pBit, &QAbstractButton::clicked, this, [this] { OnDataKind(kAddrBit); });
    connect(m_pWord, &QAbstractButton::clicked, this, [this] { OnDataKind(kAddrWord); });
}

// Before the first show only the copies are filled and showEvent does the rest. After it the
// widgets are refreshed here, so one dialog can serve several tasks.
void CDataTransferDlg::LoadFromItem(const CDataTransferItem& task)
{
    m_nPeriodical = task.m_bPeriodical;
    m_nCondition = task.m_nCondition;
    m_nPeriod = task.m_nPeriod;
    m_nWindowScreen = task.m_nWindowScreen;
    m_nTimes = task.m_nTimes;
    m_nCount = task.m_nCount;
    m_TriggerAddr.CopyFrom(task.m_TriggerAddr);
    m_SourceAddr.CopyFrom(task.m_SourceAddr);
    m_DestAddr.CopyFrom(task.m_DestAddr);
    if (m_bInitialised)
        OnInitDialog();
}

// Writes the copies, not the widgets. Values typed into the fields are included only after OnOK
// has taken them over.
void CDataTransferDlg::StoreToItem(CDataTransferItem& task) const
{
    task.m_bPeriodical = m_nPeriodical;
    task.m_nCondition = m_nCondition;
    task.m_nPeriod = m_nPeriod;
    task.m_nWindowScreen = m_nWindowScreen;
    task.m_nTimes = m_nTimes;
    task.m_nCount = m_nCount;
    task.m_TriggerAddr.CopyFrom(m_TriggerAddr);
    task.m_SourceAddr.CopyFrom(m_SourceAddr);
    task.m_DestAddr.CopyFrom(m_DestAddr);
}

void CDataTransferDlg::showEvent(QShowEvent* event)
{
    // A later show keeps what the widgets hold, since the flag is never cleared.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

// Can run more than once, so it must not add to what an earlier run left: the screen list is
// emptied before it is built again.
void CDataTransferDlg::OnInitDialog()
{
    // The pane gets the address of a member, not of the task's address, so the task itself stays
    // out of its reach.
    m_pTriggerPane->SetAddr(&m_TriggerAddr);
    m_pTriggerPane->SetCaption(ToQString(LoadStringId(61295)));
    m_pSourcePane->SetAddr(&m_SourceAddr);
    m_pSourcePane->SetCaption(ToQString(LoadStringId(61296)));
    m_pDestPane->SetAddr(&m_DestAddr);
    m_pDestPane->SetCaption(ToQString(LoadStringId(61297)));

    {
        const QSignalBlocker blocker(m_pValidScreen);
        m_pValidScreen->clear();
        ComboAddString(m_pValidScreen, u"0");
        // Without an open project the list holds just "0"; empty places among the frames are
        // skipped.
        if (const CKQ820Project* project = GetEditorState().g_pCurrentProject)
            for (const auto& frame : project->m_Frames)
                if (frame)
                    ComboAddString(m_pValidScreen, CString::Format(u"%d", frame->GetNumber()));
        const int index = m_pValidScreen->findText(QString::number(m_nWindowScreen), Qt::MatchFixedString);
        // A stored screen that is not in the list selects the first entry instead.
        m_pValidScreen->setCurrentIndex(index >= 0 ? index : 0);
    }
    ShowValue(m_pTimes, m_nTimes);
    ShowValue(m_pPeriod, m_nPeriod);
    ShowValue(m_pCount, m_nCount);
    {
        const QSignalBlocker blocker(m_pCondition);
        // The stored condition counts from 1, the list from 0: 2 selects "ON->OFF". A stored 0
        // means no condition and leaves the box without a selection.
        m_pCondition->setCurrentIndex(m_nCondition >= 1 && m_nCondition <= 3 ? m_nCondition - 1 : -1);
    }
    // An exclusive group refuses to clear its checked button, and a task
    // may have neither trigger.
    m_pTriggerGroup->setExclusive(false);
    m_pPeriodical->setChecked(m_nPeriodical != 0);
    // The periodical flag wins: a task with both the flag and condition 2 shows as periodical.
    // With both at 0 neither button is checked.
    m_pRegisterTrigger->setChecked(m_nPeriodical == 0 && m_nCondition > 0);
    m_pTriggerGroup->setExclusive(true);
    // The source address decides which kind is shown; OnDataKind changes source and destination
    // together.
    const bool word = m_SourceAddr.m_nDataKind != kAddrBit;
    m_pWord->setChecked(word);
    m_pBit->setChecked(!word);
    UpdateStates();
}

void CDataTransferDlg::UpdateStates()
{
    // The run count belongs to the register trigger here, so it is disabled along with the
    // condition for a periodical task or one without a trigger.
    const bool registerTrigger = m_pRegisterTrigger->isChecked();
    m_pTriggerPane->setVisible(registerTrigger);
    m_pCondition->setEnabled(registerTrigger);
    m_pTimes->setEnabled(registerTrigger);
    // Makes the panes show addresses that were changed behind them, as OnDataKind does just before
    // calling this.
    m_pSourcePane->LoadFromElement();
    m_pDestPane->LoadFromElement();
}

void CDataTransferDlg::OnRegisterTrigger()
{
    // A task loaded without a condition has nothing selected, so choosing this trigger starts with
    // the first condition.
    if (m_pCondition->currentIndex() < 0) {
        const QSignalBlocker blocker(m_pCondition);
        m_pCondition->setCurrentIndex(0);
    }
    UpdateStates();
}

void CDataTransferDlg::OnDataKind(int dataKind)
{
    // The same change goes through both panes and the results are copied into the members. The
    // trigger address keeps its kind.
    const AddrEdit change = [dataKind](CAddr& addr) { SetAddrDataKind(addr, dataKind); };
    m_SourceAddr.CopyFrom(m_pSourcePane->PreviewChange(change));
    m_DestAddr.CopyFrom(m_pDestPane->PreviewChange(change));
    UpdateStates();
}

void CDataTransferDlg::OnOK()
{
    TransferTrigger trigger = TransferTrigger::None;
    if (m_pPeriodical->isChecked())
        trigger = TransferTrigger::Periodical;
    else if (m_pRegisterTrigger->isChecked())
        trigger = TransferTrigger::Register;
    const TransferFieldChecks checks = TransferCheckedFields(trigger);
    // Goes through times, period and count in that order and stops at the first bad field. This
    // comes before any member is assigned, so a refusal leaves the copies as they were.
    for (const auto& [edit, checked] :
         {std::pair{m_pTimes, checks.times}, std::pair{m_pPeriod, checks.period}, std::pair{m_pCount, checks.count}})
        if (checked && !CheckField(edit))
            return;
    // The present timing goes in with the choice, and the result replaces the three values
    // together. The max turns a missing selection (-1) into the first condition's index.
    const TransferTiming timing =
        ApplyTransferTrigger({m_nPeriodical, m_nCondition, m_nPeriod}, trigger,
                             std::max(0, m_pCondition->currentIndex()), static_cast<int>(m_pPeriod->GetValue()));
    m_nPeriodical = timing.periodical;
    m_nCondition = timing.condition;
    m_nPeriod = timing.period;
    // Reads the number from the entry's text, not its position: "12" stores 12 wherever it stands
    // in the list.
    m_nWindowScreen = static_cast<uint16_t>(DecimalTextToInt(ComboGetSelText(m_pValidScreen)));
    m_nTimes = static_cast<uint16_t>(m_pTimes->GetValue());
    m_nCount = static_cast<uint16_t>(m_pCount->GetValue());
    accept();
}
