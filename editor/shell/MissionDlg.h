// The task dialog (233, "Mission"): runs the upload and download helper on a
// data file over one of the PC's COM ports. The communication parameters are
// shown only. "确定" runs the task and the dialog stays open, so several tasks
// can run in a row; the close box or Esc closes it.
#pragma once

#include "CString.h"

#include <QDialog>

class CProgramLauncher;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CMissionDlg : public QDialog {
    Q_OBJECT

public:
    enum { IDD = 233 };
    enum ControlId {
        IDC_FILE = 1291,
        IDC_BROWSE = 1712,
        IDC_PORT = 1156,
        IDC_QUIT = 1296,
        IDC_BAUD = 1006,
        IDC_DATA_BITS = 1717,
        IDC_STOP_BITS = 1009,
        IDC_PARITY = 1010,
        IDC_LINK = 1721,
        IDC_UPLOAD = 1318,
        IDC_DOWNLOAD = 1319,
        IDC_RUN = 1,
    };

    // The launcher must outlive the dialog.
    explicit CMissionDlg(CProgramLauncher& launcher, QWidget* parent = nullptr);

    // Fills the controls: the data file upload.dat in the current folder,
    // task upload, com1, 115200 baud, the other lists at their first entries.
    void OnInitDialog();
    // "<<": chooses the data file.
    void OnBrowse();
    // "确定": runs the task with the fields' values.
    void OnOK();

private:
    CProgramLauncher& m_launcher;
    QLineEdit* m_pFile = nullptr;
    QComboBox* m_pPort = nullptr;
    QComboBox* m_pBaud = nullptr;
    QComboBox* m_pDataBits = nullptr;
    QComboBox* m_pStopBits = nullptr;
    QComboBox* m_pParity = nullptr;
    QComboBox* m_pLink = nullptr;
    QRadioButton* m_pUpload = nullptr;
    QRadioButton* m_pDownload = nullptr;
};

// The COM number of a port list index: index + 1, so 1 to 7 (never 0).
int MissionComNumber(int portIndex);
// True when the chosen data file can be used: it opens for writing without
// being changed, or, when it does not exist, it can be created (empty).
bool PrepareDataFile(const CString& path);
