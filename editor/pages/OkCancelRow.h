// The OK and Cancel buttons of a settings dialog, right-aligned in one row:
// OK (item 1) is the default button, Cancel (item 2) never takes Enter. The
// dialog connects them and puts the row into its layout.
#pragma once

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct OkCancelRow {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* row = nullptr;
};

OkCancelRow NewOkCancelRow(QWidget* dialog, const QString& okText, const QString& cancelText);
