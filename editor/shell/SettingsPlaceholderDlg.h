// Stands in for a project settings dialog that this build does not have
// yet: a box with the dialog's title saying so, and a close button. It
// changes nothing.
#pragma once

#include "CString.h"

#include <QDialog>

class CSettingsPlaceholderDlg : public QDialog {
    Q_OBJECT

public:
    CSettingsPlaceholderDlg(const CString& title, QWidget* parent = nullptr);
};
