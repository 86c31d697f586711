// CGlobalSettingDlg: the panel settings dialog (186 "全局设定"): start,
// login, saver and common screens, the screen saver, the password after
// the saver, buzzer, word order, focus display, the PLC screen control with
// its control address, and the eight level passwords. It reads the
// project's settings when it opens and writes them back, through the
// document, only on a successful OK. Cancel, Escape and the close box
// always ask before discarding.
#pragma once

#include "Addr.h"
#include "CString.h"
#include "PanelSetting.h"

#include <QDialog>

#include <array>

class CAddrPage;
class CKQ820Doc;
class CRegisterEdit;
class QCheckBox;
class QComboBox;
class QRadioButton;

class CGlobalSettingDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 186;
    static constexpr int IDC_START_SCREEN = 1165;
    static constexpr int IDC_LOGIN_SCREEN = 1174;
    static constexpr int IDC_COMMON_ON = 1187;
    static constexpr int IDC_COMMON_SCREEN = 1175;
    static constexpr int IDC_SAVER_MINUTES = 1166;
    static constexpr int IDC_SAVER_SHOWS_SCREEN = 1190;
    static constexpr int IDC_SAVER_SCREEN = 1167;
    static constexpr int IDC_SAVER_BACKLIGHT = 1191;
    static constexpr int IDC_PASSWORD_ON_WAKE = 1169;
    static constexpr int IDC_WAKE_LEVEL = 1164;
    static constexpr int IDC_BUZZER_MUTED = 1171;
    static constexpr int IDC_DWORD_SWAP = 1172;
    static constexpr int IDC_FOCUS_DISPLAY = 1168;
    static constexpr int IDC_PLC_SELECTS = 1170;
    static constexpr int IDC_PLC_REPORTS = 1173;
    static constexpr int IDC_CONTROL_ADDRESS = 1077;
    static constexpr int IDC_PASSWORD_FIRST = 1177; // levels 1..8: 1177..1184
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;

    CGlobalSettingDlg(CKQ820Doc& doc, QWidget* parent);

    CAddrPage* GetAddrPane() const { return m_pAddrPane; }
    // The dialog's own copy of the control address, which the pane edits.
    const CAddr& GetControlAddr() const { return m_Addr; }

    // OK: the passwords are checked (61263 keeps the dialog open), then the
    // settings are written and the dialog closes.
    void OnOK();
    // Cancel, Escape, the close box: 61267, Yes closes without saving.
    void reject() override;

private:
    void OnInitDialog();
    void LoadSettings();
    // Writes the controls into the project's settings through the document.
    void SaveSettings();
    void UpdateStates();
    // The pane's address changed (+17): the captions follow it.
    void OnAddressChanged();
    // Whether the level's password field no longer reads the stored
    // password: only such a field is checked and stored.
    bool PasswordEdited(int level) const;

    CKQ820Doc& m_Doc;
    QComboBox* m_pStartScreen = nullptr;
    QComboBox* m_pLoginScreen = nullptr;
    QCheckBox* m_pCommonOn = nullptr;
    QComboBox* m_pCommonScreen = nullptr;
    QComboBox* m_pSaverMinutes = nullptr;
    QRadioButton* m_pSaverShowsScreen = nullptr;
    QComboBox* m_pSaverScreen = nullptr;
    QRadioButton* m_pSaverBacklight = nullptr;
    QCheckBox* m_pPasswordOnWake = nullptr;
    QComboBox* m_pWakeLevel = nullptr;
    QCheckBox* m_pBuzzerMuted = nullptr;
    QCheckBox* m_pDWordSwap = nullptr;
    QComboBox* m_pFocusDisplay = nullptr;
    QCheckBox* m_pPlcSelects = nullptr;
    QCheckBox* m_pPlcReports = nullptr;
    CAddrPage* m_pAddrPane = nullptr;
    std::array<CRegisterEdit*, 8> m_Passwords{};

    // The two PLC boxes' texts as the template gives them.
    CString m_strSelectsCaption;
    CString m_strReportsCaption;
    CAddr m_Addr;
    // The settings as loaded, and whether the user picked a focus display
    // or a wake level: a stored choice the lists cannot show (a focus
    // display index above 1, a level above 8) is written back unchanged
    // until the user picks one.
    CPanelSetting m_Loaded;
    bool m_bFocusDisplayChosen = false;
    bool m_bWakeLevelChosen = false;
};

// Runs the dialog modally over the document's project; true when it ended
// with OK (the settings were written).
bool RunGlobalSettingDlg(CKQ820Doc& doc, QWidget* parent);
