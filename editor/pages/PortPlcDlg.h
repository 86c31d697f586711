// The pane of one serial port on the protocol page: the PLC maker and
// protocol, the line settings, the station number, the protocol's defaults
// and its advanced settings, and the models the protocol also serves.
// Filling the pane writes nothing anywhere: the port changes only when the
// page applies the pane (ApplyToPort).
#pragma once

#include "HardwareInfo.h"
#include "NewProjectRules.h"
#include "PLCConfig.h"

#include "PortCom.h"

#include <QWidget>

#include <array>
#include <optional>

class CKQ820Project;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CPortPlcDlg : public QWidget {
    Q_OBJECT

public:
    CPortPlcDlg(int port, QWidget* parent = nullptr);

    int GetPort() const { return m_nPort; }
    bool IsInUse() const { return m_bInUse; }
    const CPLCConfig& GetConfig() const { return m_Config; }
    const AdvancedRecord& CurrentRecord() const { return m_Current; }
    const AdvancedRecord& DefaultRecord() const { return m_Default; }

    // Takes the port's record of the hardware description: the type list
    // becomes the types the port offers, keeping the shown one when offered.
    void TakePortRecord(const HardwarePortEntry& record);
    // Writes the pane's settings into the port.
    void ApplyToPort(CPortCom& port) const;
    // Shows the project's serial port of this pane's number. A used port
    // whose protocol does not load on this machine is kept as stored: the
    // maker list gets an entry naming its protocol id, selected, with the
    // port's settings shown (not editable: only its protocol could check
    // them); applied while that entry is selected, the port stays as it was.
    // Choosing another maker changes the port as usual.
    void LoadPort(const CKQ820Project& project);
    // Whether the pane holds a port kept as stored (the entry is selected).
    bool ShowsKeptPort() const;

    // What the user's choices do (the combos' activated signals call them).
    void OnMakerSelected(int index);
    void OnModelSelected(int index);
    void OnRestoreDefaults();
    // Runs the advanced settings dialog modally.
    void OnAdvanced();

    QComboBox* makerCombo() const { return m_pMaker; }
    QComboBox* modelCombo() const { return m_pModel; }
    QComboBox* typeCombo() const { return m_pType; }
    QComboBox* baudCombo() const { return m_pBaud; }
    QComboBox* dataBitCombo() const { return m_pDataBit; }
    QComboBox* parityCombo() const { return m_pParity; }
    QComboBox* stopBitCombo() const { return m_pStopBit; }
    QLineEdit* stationEdit() const { return m_pStation; }
    QPushButton* defaultsButton() const { return m_pDefaults; }
    QPushButton* advancedButton() const { return m_pAdvanced; }
    QLabel* compatibleLabel(int i) const { return m_Compatible.at(static_cast<size_t>(i)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnableSettings(bool enable);
    void FillTypes();
    // Drops the kept port and its maker entry.
    void ForgetKeptPort();
    // Shows the kept port's settings as they are stored.
    void ShowKeptPort();

    int m_nPort;
    bool m_bInUse = false;
    CPLCConfig m_Config;
    AdvancedRecord m_Current = InitialAdvancedRecord();
    AdvancedRecord m_Default = InitialAdvancedRecord();
    HardwarePortEntry m_Record;
    // A used port whose protocol did not load, as stored, and the index of
    // its entry in the maker list (-1 without one).
    std::optional<CPortCom> m_Kept;
    int m_nKeptMaker = -1;

    QComboBox* m_pMaker;
    QComboBox* m_pModel;
    QComboBox* m_pType;
    QComboBox* m_pBaud;
    QComboBox* m_pDataBit;
    QComboBox* m_pParity;
    QComboBox* m_pStopBit;
    QLabel* m_pStationLabel;
    QLineEdit* m_pStation;
    QPushButton* m_pDefaults;
    QPushButton* m_pAdvanced;
    std::array<QLabel*, 7> m_Compatible{};
};
