// CAlarmItemDlg: the modal dialog that edits one alarm entry: the register
// that triggers it (bit or word) in an address pane, the ON/OFF trigger of a
// bit, the comparison of a word with a value or a range, the buzzer with its
// seconds and the message text (at most 1024 characters).
//
//     CAlarmItemDlg dialog(this);
//     dialog.LoadFromItem(entry);          // or nothing: the initial values
//     if (RunSubDialog(dialog) == QDialog::Accepted)
//         dialog.StoreToItem(entry);
//
// The dialog keeps its own copies of everything, the address included, so
// Cancel leaves the entry as it was. OK refuses a buzzer time outside 0 to
// 10, an empty text (61264), a value or limit outside 32-bit numbers (61265)
// and a lower limit above the upper one (61270); equal limits pass. It checks
// only the fields the entry's choice uses (the enabled ones). While the
// editor-wide English-only flag is set (the alarm texts use the 8-pixel
// font) typing a character the font cannot draw is undone at once.
#pragma once

#include "Addr.h"
#include "AlarmItem.h"
#include "CString.h"

#include <QDialog>

class CAddrPage;
class CRegisterEdit;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;

class CAlarmItemDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 241;
    static constexpr int IDC_ADDR_TYPE = 1164;
    static constexpr int IDC_ADDR_PANE = 1077;
    static constexpr int IDC_TRIGGER_ON = 1195;
    static constexpr int IDC_TRIGGER_OFF = 1196;
    static constexpr int IDC_COMPARISON = 1165;
    static constexpr int IDC_VALUE = 1173;
    static constexpr int IDC_RANGE = 1169;
    static constexpr int IDC_LOWER = 1175;
    static constexpr int IDC_UPPER = 1174;
    static constexpr int IDC_BUZZER = 1170;
    static constexpr int IDC_BUZZER_SECONDS = 1176;
    static constexpr int IDC_TEXT = 1177;

    explicit CAlarmItemDlg(QWidget* parent = nullptr);

    // Takes the entry's values (before the dialog runs).
    void LoadFromItem(const CAlarmItem& item);
    // Writes the dialog's values into the entry (after OK).
    void StoreToItem(CAlarmItem& item) const;

    CAddrPage* GetAddrPane() const { return m_pPane; }
    // The value edit: its id (1173) is also the pane's index field's.
    CRegisterEdit* GetValueEdit() const { return m_pValue; }
    const CAddr& GetAddr() const { return m_Addr; }

    // Reads the controls and sets what is enabled (type, comparison, range
    // and buzzer changes run it too).
    void UpdateStates();
    // Checks the fields; closes with Accepted when they pass.
    void OnOK();
    void accept() override { OnOK(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Attaches the address to the pane and shows the values (first showing).
    void OnInitDialog();
    // Reads the choice and the flags from the controls.
    void ReadControls();
    // The text changed: undone when the English-only flag refuses it or it
    // is longer than 1024 characters.
    void OnTextChanged();

    QComboBox* m_pAddrType = nullptr;
    CAddrPage* m_pPane = nullptr;
    QRadioButton* m_pTriggerOn = nullptr;
    QRadioButton* m_pTriggerOff = nullptr;
    QComboBox* m_pComparison = nullptr;
    CRegisterEdit* m_pValue = nullptr;
    QCheckBox* m_pRange = nullptr;
    CRegisterEdit* m_pLower = nullptr;
    CRegisterEdit* m_pUpper = nullptr;
    QCheckBox* m_pBuzzer = nullptr;
    CRegisterEdit* m_pBuzzerSeconds = nullptr;
    QPlainTextEdit* m_pText = nullptr;

    // The entry as the dialog holds it; the controls show it after the
    // first showing and OK reads them back into it.
    bool m_bWordAddress = false;
    int m_nComparison = kAlarmLess;
    bool m_bTriggerOn = true;
    bool m_bBuzzer = false;
    int m_nValue = 0;
    bool m_bRange = false;
    int m_nLower = 0;
    int m_nUpper = 1;
    int m_nBuzzerSeconds = 0;
    CString m_strText;
    CAddr m_Addr;

    bool m_bInitialised = false;
    // The text as it last stood with its cursor, to undo a refused change.
    QString m_LastText;
    int m_nLastAnchor = 0;
    int m_nLastPosition = 0;
    bool m_bRestoringText = false;
};
