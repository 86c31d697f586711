// The pane of the CAN port on the protocol page. It has no controls: the
// CAN port is never in use after the page is applied.
#pragma once

#include <QWidget>

class CPortCan;

class CPortCanDlg : public QWidget {
    Q_OBJECT

public:
    explicit CPortCanDlg(QWidget* parent = nullptr) : QWidget(parent) {}

    void ApplyToProject(CPortCan& port) const;
};
