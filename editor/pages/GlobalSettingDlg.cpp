/*
 * Builds the panel settings dialog, fills it from the project and writes it back through the
 * document. The constructor creates and connects the controls, then loads them and keeps the
 * stored settings in m_Loaded, against which later steps tell edited fields from untouched ones.
 * User clicks and address messages lead to UpdateStates and OnAddressChanged, which work out
 * enabling and captions from the current state of the controls. OnOK checks the passwords before
 * SaveSettings passes one change to the document, so a refused password leaves the project as it
 * was.
 */
#include "GlobalSettingDlg.h"

#include "AddrPage.h"
#include "ComboHelpers.h"
#include "GlobalSettingRules.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "NewDlgItem.h"
#include "Messages.h"
#include "OkCancelRow.h"
#include "PaneHost.h"
#include "PanelSetting.h"
#include "QtText.h"
#include "RegisterEdit.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "WindowHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QComboBox* NewCombo(QWidget* parent, int id, const QStringList& items = {})
{
    auto* combo = NewDlgItem<QComboBox>(parent, id);
    combo->addItems(items);
    return combo;
}

// Selects the entry whose text is the screen number. A number the project
// has no screen for (a screen deleted, an unused saver screen 0) is added as
// an entry of its own and selected, so that showing it never changes it.
void SelectScreenNumber(QComboBox* combo, int number)
{
    // Adding the first entry or moving the index would emit currentIndexChanged, so the signals
    // are held back while a stored number is shown.
    const QSignalBlocker blocker(combo);
    const QString text = QString::number(number);
    // MatchFixedString compares the whole text, so screen 1 does not match the entry "10".
    int index = combo->findText(text, Qt::MatchFixedString);
    if (index < 0) {
        combo->addItem(text);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// Reads the number from the entry's text, not from its index: screen numbers may have gaps, and
// SelectScreenNumber may have added one at the end of the list.
uint16_t ScreenOf(QComboBox* combo)
{
    return static_cast<uint16_t>(DecimalTextToInt(ComboGetSelText(combo)));
}

} // namespace

// The two caption texts are stored before the body runs because the PLC boxes take them as their
// first texts. OnAddressChanged builds each caption from these stored texts, not from the text on
// show, so register names do not pile up.
CGlobalSettingDlg::CGlobalSettingDlg(CKQ820Doc& doc, QWidget* parent)
    : QDialog(parent), m_Doc(doc), m_strSelectsCaption(FromQString(tr("自动变换显示画面，对应"))),
      m_strReportsCaption(FromQString(tr("报告当前画面号，对应")))
{
    setWindowTitle(tr("全局设定"));
    setModal(true);

    // Panel parameters.
    auto* panel = new QGroupBox(tr("JR参数设定"), this);
    auto* panelGrid = new QGridLayout(panel);
    m_pStartScreen = NewCombo(panel, IDC_START_SCREEN);
    m_pLoginScreen = NewCombo(panel, IDC_LOGIN_SCREEN);
    m_pCommonOn = NewDlgItem<QCheckBox>(panel, IDC_COMMON_ON, tr("公共画面:"));
    m_pCommonScreen = NewCombo(panel, IDC_COMMON_SCREEN);
    // Only the index links these texts to SaverMinuteChoices, so both lists need the same entries
    // in the same order: entry 4 is five minutes here and 5 there.
    m_pSaverMinutes = NewCombo(panel, IDC_SAVER_MINUTES,
                               {tr("从不"), tr("1分钟"), tr("2分钟"), tr("3分钟"), tr("5分钟"), tr("10分钟"),
                                tr("15分钟"), tr("20分钟"), tr("30分钟"), tr("45分钟"), tr("1小时")});
    m_pSaverShowsScreen = NewDlgItem<QRadioButton>(panel, IDC_SAVER_SHOWS_SCREEN, tr("显示画面"));
    m_pSaverScreen = NewCombo(panel, IDC_SAVER_SCREEN);
    m_pSaverBacklight = NewDlgItem<QRadioButton>(panel, IDC_SAVER_BACKLIGHT, tr("仅关闭背光"));
    auto* saverGroup = new QButtonGroup(this);
    saverGroup->addButton(m_pSaverShowsScreen);
    saverGroup->addButton(m_pSaverBacklight);
    m_pPasswordOnWake = NewDlgItem<QCheckBox>(panel, IDC_PASSWORD_ON_WAKE, tr("屏保恢复时需要口令"));
    // The stored wake level is the index in this list, so 0 shows as "1" and 7 as "8".
    m_pWakeLevel = NewCombo(panel, IDC_WAKE_LEVEL, {"1", "2", "3", "4", "5", "6", "7", "8"});
    m_pBuzzerMuted = NewDlgItem<QCheckBox>(panel, IDC_BUZZER_MUTED, tr("蜂鸣器静音"));
    m_pDWordSwap = NewDlgItem<QCheckBox>(panel, IDC_DWORD_SWAP, tr("双字交换(大端字节序)"));
    m_pFocusDisplay = NewCombo(panel, IDC_FOCUS_DISPLAY, {tr("反色"), tr("闪烁")});
    panelGrid->addWidget(new QLabel(tr("初始画面:"), panel), 0, 0);
    panelGrid->addWidget(m_pStartScreen, 0, 1);
    panelGrid->addWidget(new QLabel(tr("密码画面:"), panel), 0, 2);
    panelGrid->addWidget(m_pLoginScreen, 0, 3);
    panelGrid->addWidget(m_pCommonOn, 1, 0);
    panelGrid->addWidget(m_pCommonScreen, 1, 1);
    panelGrid->addWidget(new QLabel(tr("屏幕保护:"), panel), 2, 0);
    panelGrid->addWidget(m_pSaverMinutes, 2, 1);
    panelGrid->addWidget(m_pSaverShowsScreen, 2, 2);
    panelGrid->addWidget(m_pSaverScreen, 2, 3);
    panelGrid->addWidget(m_pSaverBacklight, 3, 2);
    panelGrid->addWidget(m_pPasswordOnWake, 4, 0, 1, 2);
    panelGrid->addWidget(new QLabel(tr("密码级:"), panel), 4, 2);
    panelGrid->addWidget(m_pWakeLevel, 4, 3);
    panelGrid->addWidget(m_pBuzzerMuted, 5, 0, 1, 2);
    panelGrid->addWidget(m_pDWordSwap, 5, 2, 1, 2);
    panelGrid->addWidget(new QLabel(tr("焦点显示："), panel), 6, 0);
    panelGrid->addWidget(m_pFocusDisplay, 6, 1);

    // PLC screen control: the panes send their messages to the host.
    auto* control = new QGroupBox(tr("全局控制"), this);
    auto* controlLayout = new QVBoxLayout(control);
    auto* plc = new QGroupBox(tr("PLC控制"), control);
    auto* plcGrid = new QGridLayout(plc);
    m_pPlcSelects = NewDlgItem<QCheckBox>(plc, IDC_PLC_SELECTS, ToQString(m_strSelectsCaption));
    m_pPlcReports = NewDlgItem<QCheckBox>(plc, IDC_PLC_REPORTS, ToQString(m_strReportsCaption));
    plcGrid->addWidget(m_pPlcSelects, 0, 0);
    plcGrid->addWidget(new QLabel(tr("(JR<-PLC)控制蜂鸣器"), plc), 0, 1);
    plcGrid->addWidget(m_pPlcReports, 1, 0);
    plcGrid->addWidget(new QLabel(QStringLiteral("(JR->PLC)"), plc), 1, 1);
    // Messages other than an address change are ignored and answered with 0. OnAddressChanged
    // reads both PLC boxes, so they are created before this host.
    auto* host = new CPaneHost(control, [this](unsigned message, WPARAM, LPARAM) {
        if (message == WM_ADDR_CHANGED)
            OnAddressChanged();
        return LRESULT{0};
    });
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_pAddrPane = NewDlgItem<CAddrPage>(host, IDC_CONTROL_ADDRESS);
    m_pAddrPane->SetCaption(tr("控制地址"));
    hostLayout->addWidget(m_pAddrPane);
    controlLayout->addWidget(plc);
    controlLayout->addWidget(host);

    // Passwords: digits only, no decimal places.
    auto* passwords = new QGroupBox(tr("密码设定(0~999999999)"), this);
    auto* passwordGrid = new QGridLayout(passwords);
    // The fields take consecutive control ids and fill two label-and-field column pairs of four
    // rows: level index 5 gets row 1, its label in column 2 and its field in column 3. m_Passwords
    // has eight slots, so kPasswordLevels must not exceed 8.
    for (int level = 0; level < kPasswordLevels; ++level) {
        auto* edit = NewDlgItem<CRegisterEdit>(passwords, IDC_PASSWORD_FIRST + level);
        edit->SetDigitsOnly(true);
        edit->SetDecimalPlaces(0);
        m_Passwords[static_cast<size_t>(level)] = edit;
        const int row = level % 4;
        const int column = (level / 4) * 2;
        passwordGrid->addWidget(new QLabel(tr("%1级密码:").arg(level + 1), passwords), row, column);
        passwordGrid->addWidget(edit, row, column + 1);
    }

    const auto [ok, cancel, buttons] = NewOkCancelRow(this, tr("确  定"), tr("取  消"));

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(panel);
    left->addWidget(passwords);
    columns->addLayout(left);
    columns->addWidget(control);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CGlobalSettingDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &CGlobalSettingDlg::reject);
    // The clicked signal comes from the user and not from setChecked, so LoadSettings can set
    // these boxes one by one without running UpdateStates on half-loaded controls.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_pSaverShowsScreen),
                                    static_cast<QAbstractButton*>(m_pSaverBacklight),
                                    static_cast<QAbstractButton*>(m_pPasswordOnWake),
                                    static_cast<QAbstractButton*>(m_pPlcSelects),
                                    static_cast<QAbstractButton*>(m_pPlcReports)})
        connect(button, &QAbstractButton::clicked, this, &CGlobalSettingDlg::UpdateStates);
    // The activated signal is emitted for a user's choice only, even when the entry already shown
    // is picked again. The flag therefore records a deliberate choice and not the selection made
    // while loading.
    connect(m_pWakeLevel, &QComboBox::activated, this, [this] {
        m_bWakeLevelChosen = true;
        UpdateStates();
    });
    connect(m_pFocusDisplay, &QComboBox::activated, this, [this] { m_bFocusDisplayChosen = true; });
    // UpdateStates does not cover the common screen list; its enabling is set here and in
    // LoadSettings.
    connect(m_pCommonOn, &QAbstractButton::clicked, this,
            [this] { m_pCommonScreen->setEnabled(m_pCommonOn->isChecked()); });

    // Runs last because it fills and reads the controls created above.
    OnInitDialog();
}

void CGlobalSettingDlg::OnInitDialog()
{
    // The lists are filled before LoadSettings, whose SelectScreenNumber looks for each stored
    // number among the entries and adds those it cannot find.
    for (QComboBox* combo : {m_pStartScreen, m_pSaverScreen, m_pLoginScreen, m_pCommonScreen})
        FillFrameCombo(combo);
    LoadSettings();
    UpdateStates();
}

void CGlobalSettingDlg::LoadSettings()
{
    const CKQ820Project* project = m_Doc.GetProject();
    // Without a project the dialog shows the values of a default-constructed CPanelSetting.
    const CPanelSetting settings = project ? project->m_PanelSetting : CPanelSetting();
    const uint32_t flags = settings.m_nFlags;
    m_pSaverBacklight->setChecked((flags & kPanelSaverBacklightOnly) != 0);
    m_pSaverShowsScreen->setChecked((flags & kPanelSaverBacklightOnly) == 0);
    m_pPasswordOnWake->setChecked((flags & kPanelPasswordOnWake) != 0);
    m_pBuzzerMuted->setChecked((flags & kPanelBuzzerMuted) != 0);
    m_pDWordSwap->setChecked((flags & kPanelDWordSwapped) != 0);
    // The field is two bits wide but the list has two entries, so stored values 2 and 3 have none.
    // SaveSettings takes such a value from m_Loaded, not from the list.
    ComboSelectIndex(m_pFocusDisplay, static_cast<int>((flags >> kPanelFocusDisplayShift) & 3));
    SelectScreenNumber(m_pStartScreen, settings.m_nStartScreen);
    SelectScreenNumber(m_pLoginScreen, settings.m_nLoginScreen);
    SelectScreenNumber(m_pSaverScreen, settings.m_nSaverScreen);
    SelectScreenNumber(m_pCommonScreen, settings.m_nCommonScreen);
    const int saverIndex = SaverMinutesIndex(settings.m_nSaverMinutes);
    // A stored time that the list lacks, such as 7 minutes, is shown as 3 minutes.
    ComboSelectIndex(m_pSaverMinutes, saverIndex >= 0 ? saverIndex : SaverMinutesIndex(3));
    ComboSelectIndex(m_pWakeLevel, settings.m_nWakeLevel);
    for (int level = 0; level < kPasswordLevels; ++level) {
        CRegisterEdit* edit = m_Passwords[static_cast<size_t>(level)];
        const QSignalBlocker blocker(edit);
        // Written in the same form that PasswordEdited compares with, so number formatting alone
        // does not count as an edit.
        edit->setText(QString::number(settings.m_nPasswords[static_cast<size_t>(level)]));
    }
    // From here on m_Loaded is the reference for PasswordEdited and for the focus display and wake
    // level in SaveSettings. Both flags are cleared with it, since they mean "chosen since this
    // load".
    m_Loaded = settings;
    m_bFocusDisplayChosen = false;
    m_bWakeLevelChosen = false;
    m_pPlcSelects->setChecked((settings.m_nPlcControl & kPlcSelectsScreen) != 0);
    m_pPlcReports->setChecked((settings.m_nPlcControl & kPanelReportsScreen) != 0);
    // The box is read from the PLC control word, although saving puts the common-screen bit into
    // the flags word as well.
    m_pCommonOn->setChecked((settings.m_nPlcControl & kPanelCommonScreen) != 0);
    m_pCommonScreen->setEnabled(m_pCommonOn->isChecked());
    m_Addr.Init(kAddrWord, false);
    m_Addr.CopyFrom(settings.m_ControlAddr);
    // The pane works on the dialog's m_Addr, so edits reach the project's address only through
    // SaveSettings.
    m_pAddrPane->SetAddr(&m_Addr);
}

void CGlobalSettingDlg::UpdateStates()
{
    m_pSaverScreen->setEnabled(m_pSaverShowsScreen->isChecked());
    m_pWakeLevel->setEnabled(m_pPasswordOnWake->isChecked());
    // One control address serves both PLC functions, so the pane is enabled as soon as either box
    // is checked.
    const bool control = m_pPlcSelects->isChecked() || m_pPlcReports->isChecked();
    m_pAddrPane->setEnabled(control);
    if (control)
        m_pAddrPane->LoadFromElement();
    // Called in either case, because checking or clearing a box changes the captions even when the
    // address stays the same.
    OnAddressChanged();
}

void CGlobalSettingDlg::OnAddressChanged()
{
    const PlcControlCaptions captions =
        PlcControlCaptionsFor(m_Addr, m_pPlcSelects->isChecked(), m_pPlcReports->isChecked(),
                              m_strSelectsCaption, m_strReportsCaption);
    m_pPlcSelects->setText(ToQString(captions.selectsScreen));
    m_pPlcReports->setText(ToQString(captions.reportsScreen));
}

void CGlobalSettingDlg::OnOK()
{
    // Only edited fields are checked, so a stored password outside the permitted range does not
    // block OK as long as its field is untouched. The first bad field ends the method before
    // anything is written.
    for (int level = 0; level < kPasswordLevels; ++level) {
        const CRegisterEdit* edit = m_Passwords[static_cast<size_t>(level)];
        if (!PasswordEdited(level))
            continue;
        if (!ParsePanelPassword(FromQString(edit->text()))) {
            ShowMessage(LoadStringId(61263), MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
    }
    SaveSettings();
    accept();
}

void CGlobalSettingDlg::SaveSettings()
{
    PanelOptions options;
    options.backlightOnly = m_pSaverBacklight->isChecked();
    options.passwordOnWake = m_pPasswordOnWake->isChecked();
    options.buzzerMuted = m_pBuzzerMuted->isChecked();
    options.dwordSwapped = m_pDWordSwap->isChecked();
    // A stored choice the list does not hold stays until the user picks one.
    const uint32_t storedFocus = (m_Loaded.m_nFlags & kPanelFocusDisplayMask) >> kPanelFocusDisplayShift;
    // Without a choice by the user, the stored value goes back as it was, for example 3, which the
    // list cannot show. The max turns the index -1 of an empty selection into 0.
    options.focusDisplay = m_bFocusDisplayChosen ? std::max(0, m_pFocusDisplay->currentIndex())
                                                 : static_cast<int>(storedFocus);
    options.commonScreen = m_pCommonOn->isChecked();
    options.plcSelectsScreen = m_pPlcSelects->isChecked();
    options.panelReportsScreen = m_pPlcReports->isChecked();
    std::array<int32_t, kPasswordLevels> passwords{};
    // Untouched levels keep their stored number. OnOK has already parsed each edited field, so the
    // fallback 0 matters only to a caller that skips that check.
    for (size_t level = 0; level < passwords.size(); ++level)
        passwords[level] = PasswordEdited(static_cast<int>(level))
                               ? ParsePanelPassword(FromQString(m_Passwords[level]->text())).value_or(0)
                               : m_Loaded.m_nPasswords[level];
    const int saverIndex = m_pSaverMinutes->currentIndex();
    const int wakeLevel = m_bWakeLevelChosen ? std::max(0, m_pWakeLevel->currentIndex()) : m_Loaded.m_nWakeLevel;
    // The numbers are read whether or not their lists are enabled, so clearing the common screen
    // box, for instance, does not lose its screen number.
    const uint16_t start = ScreenOf(m_pStartScreen);
    const uint16_t login = ScreenOf(m_pLoginScreen);
    const uint16_t saver = ScreenOf(m_pSaverScreen);
    const uint16_t common = ScreenOf(m_pCommonScreen);
    const CAddr addr = m_Addr;
    // The lambda refers to the locals above, so it must run before this method returns.
    m_Doc.ChangePanelSetting([&](CPanelSetting& settings) {
        // Starts from the flags in the project, not from m_Loaded, so the bits this dialog does
        // not set keep their current value.
        settings.m_nFlags = PanelFlagsFrom(settings.m_nFlags, options);
        settings.m_nStartScreen = start;
        settings.m_nLoginScreen = login;
        settings.m_nSaverScreen = saver;
        settings.m_nCommonScreen = common;
        // With no entry selected the index is -1 and the stored time is left alone.
        if (saverIndex >= 0 && saverIndex < static_cast<int>(SaverMinuteChoices().size()))
            settings.m_nSaverMinutes = static_cast<uint16_t>(SaverMinuteChoices()[static_cast<size_t>(saverIndex)]);
        settings.m_nWakeLevel = static_cast<uint8_t>(wakeLevel);
        settings.m_nPasswords = passwords;
        settings.m_nPlcControl = PlcControlFrom(options);
        settings.m_ControlAddr.CopyFrom(addr);
    });
}

// Compares text, not value: "007" over a stored 7 counts as edited and is then stored as 7 again.
// An emptied field counts as edited too, and OnOK refuses it.
bool CGlobalSettingDlg::PasswordEdited(int level) const
{
    const size_t index = static_cast<size_t>(level);
    return m_Passwords[index]->text() != QString::number(m_Loaded.m_nPasswords[index]);
}

// Any answer but Yes leaves the dialog open with its edits. OnOK closes through accept and so does
// not ask. The qualified call reaches the base class instead of this override again.
void CGlobalSettingDlg::reject()
{
    if (ShowMessage(LoadStringId(61267), MessageButtons::YesNo, MessageIcon::Question, LoadStringId(61260),
                    MessageAnswer::No)
        == MessageAnswer::Yes)
        QDialog::reject();
}

// Each run builds a new dialog and so loads the settings afresh.
bool RunGlobalSettingDlg(CKQ820Doc& doc, QWidget* parent)
{
    CGlobalSettingDlg dialog(doc, parent);
    return RunSubDialog(dialog) == QDialog::Accepted;
}
