// The transfer tool's About box: the program icon, its name and version,
// and an OK button.
#pragma once

#include <QDialog>

class CTransferAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTransferAboutDlg(QWidget* parent = nullptr);
};
