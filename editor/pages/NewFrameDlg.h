// The new-screen dialog (219 "新建画面"): the number (1 to 65534) and the
// description of the screen the main view then creates.
#pragma once

#include "CString.h"
#include "ScreenNumberDialog.h"

#include <cstdint>

class QLineEdit;

class CNewFrameDlg : public CScreenNumberDialog {
    Q_OBJECT

public:
    explicit CNewFrameDlg(QWidget* parent = nullptr);

    // Presets the number (its low 16 bits).
    void SetFrameNumber(int number);
    int GetFrameNumber() const { return Number(); }
    CString GetDescription() const;
    QLineEdit& DescriptionEdit() const { return *m_pDescription; }

private:
    QLineEdit* m_pDescription = nullptr;
};
