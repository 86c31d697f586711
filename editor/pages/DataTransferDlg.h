// CDataTransferDlg: edits one data-transfer task (220 "数据传输设定"): the
// trigger (periodical or by a register bit with its condition), times,
// period, valid screen, bit or word width, count, and the trigger, source
// and destination addresses in three address panes. The dialog edits its
// own copies; StoreToItem writes them into a task after OK.
#pragma once

#include "Addr.h"
#include "DataTransferItem.h"

#include <QDialog>

#include <cstdint>

class CAddrPage;
class CNumEdit;
class QButtonGroup;
class QComboBox;
class QRadioButton;

class CDataTransferDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 220;
    static constexpr int IDC_PERIODICAL = 1220;
    static constexpr int IDC_REGISTER_TRIGGER = 1221;
    static constexpr int IDC_CONDITION = 1165;
    static constexpr int IDC_TIMES = 1174;
    static constexpr int IDC_TIMES_SPIN = 1182;
    static constexpr int IDC_PERIOD = 1173;
    static constexpr int IDC_PERIOD_SPIN = 1181;
    static constexpr int IDC_VALID_SCREEN = 1166;
    static constexpr int IDC_BIT = 1208;
    static constexpr int IDC_WORD = 1222;
    static constexpr int IDC_COUNT = 1175;
    static constexpr int IDC_COUNT_SPIN = 1183;
    static constexpr int IDC_TRIGGER_PANE = 1217;
    static constexpr int IDC_SOURCE_PANE = 1218;
    static constexpr int IDC_DEST_PANE = 1219;
    static constexpr int IDC_OK = 1;
    static constexpr int IDC_CANCEL = 2;

    // A new task: no trigger chosen, period 10, every screen, once, one bit.
    explicit CDataTransferDlg(QWidget* parent = nullptr);

    // Before the dialog runs: the task to edit.
    void LoadFromItem(const CDataTransferItem& task);
    // After OK: writes the dialog's values into the task.
    void StoreToItem(CDataTransferItem& task) const;

    // Shows the trigger pane and enables the condition and times only for a
    // register trigger; the source and destination panes refresh.
    void UpdateStates();
    // OK: each number field the chosen trigger uses is checked against its
    // range (the range message keeps the dialog open), then the values are
    // taken.
    void OnOK();

    CAddrPage* TriggerPane() const { return m_pTriggerPane; }
    CAddrPage* SourcePane() const { return m_pSourcePane; }
    CAddrPage* DestPane() const { return m_pDestPane; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnRegisterTrigger();
    // Both source and destination become bit (or word) addresses of the same
    // area and number (SetAddrDataKind), as their panes put them right.
    void OnDataKind(int dataKind);

    QRadioButton* m_pPeriodical = nullptr;
    QRadioButton* m_pRegisterTrigger = nullptr;
    QButtonGroup* m_pTriggerGroup = nullptr;
    QComboBox* m_pCondition = nullptr;
    CNumEdit* m_pTimes = nullptr;
    CNumEdit* m_pPeriod = nullptr;
    QComboBox* m_pValidScreen = nullptr;
    QRadioButton* m_pBit = nullptr;
    QRadioButton* m_pWord = nullptr;
    CNumEdit* m_pCount = nullptr;
    CAddrPage* m_pTriggerPane = nullptr;
    CAddrPage* m_pSourcePane = nullptr;
    CAddrPage* m_pDestPane = nullptr;
    bool m_bInitialised = false;

    int m_nPeriodical = 0;
    int m_nCondition = 0;
    int m_nPeriod = 10;
    uint16_t m_nWindowScreen = 0;
    uint16_t m_nTimes = 1;
    uint16_t m_nCount = 1;
    CAddr m_TriggerAddr;
    CAddr m_SourceAddr;
    CAddr m_DestAddr;
};
