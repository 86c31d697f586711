// The PC communication port dialog (224, "通讯串口选择"): chooses the
// computer's serial port, com1 to com9. The choice is kept in the editor
// context until the editor exits; it is not part of the project.
#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;

// The PC COM port number of the editor context: 1 to 9, 0 for none; 1 at
// start.
uint8_t& PcComPortNumber();

// The list entry a stored port number selects: number - 1 for 1 to 9, no
// entry (-1) for 0, the first entry for any other number.
int ComPortIndexOf(uint8_t portNumber);
// The port number an entry gives: index + 1, 0 when no entry is selected.
uint8_t ComPortNumberOf(int index);

class CComPortDlg : public QDialog {
    Q_OBJECT

public:
    enum { IDD = 224 };
    enum ControlId { IDC_PORT = 1156, IDC_OK = 1, IDC_CANCEL = 2 };

    // Edits PcComPortNumber().
    explicit CComPortDlg(QWidget* parent = nullptr);
    // Edits `portNumber`, which must outlive the dialog.
    CComPortDlg(uint8_t& portNumber, QWidget* parent);

    // Selects the entry of the stored port number.
    void OnInitDialog();
    // Stores the selected entry's port number and closes with OK.
    void OnOK();

    // The selected entry: the one whose text the combo's edit field shows
    // (typed or chosen, case-insensitive); -1 when it shows none.
    int SelectedIndex() const;

private:
    uint8_t& m_portNumber;
    QComboBox* m_pPort = nullptr;
};
