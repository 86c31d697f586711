// The copy-screen dialog (156 "复制画面"): "复制 <source> 号画面到: <new>",
// the new number 1 to 65534. The main view makes the copy.
#pragma once

#include "ScreenNumberDialog.h"

#include <cstdint>

class QLabel;

class CCopyFrameDlg : public CScreenNumberDialog {
    Q_OBJECT

public:
    explicit CCopyFrameDlg(QWidget* parent = nullptr);

    // Both keep the low 16 bits.
    void SetSourceFrame(int number);
    void SetNewFrame(int number);
    uint16_t GetSourceFrame() const { return m_nSource; }
    int GetNewFrame() const { return Number(); }

private:
    uint16_t m_nSource = 0;
    QLabel* m_pSource = nullptr;
};
