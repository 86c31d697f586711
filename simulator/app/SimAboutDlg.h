// QWGui's About box: the program's name and version.
#pragma once

#include <QDialog>

class CSimAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSimAboutDlg(QWidget* parent = nullptr);
};
