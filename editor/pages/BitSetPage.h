// CBitSetPage: the pane of a function key's bit action: one of the eight
// ways to set the key's bit. Its change goes through the key.
#pragma once

#include "PropPage.h"

class CFunckeyGE;
class QComboBox;

class CBitSetPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 178;
    static constexpr int IDC_MODE = 1156;

    explicit CBitSetPage(QWidget* parent = nullptr);

    // Attaches the key's bit action (null: none) and loads it.
    void SetAction(CFunckeyGE* key);
    void ClearAction() { m_pKey = nullptr; }

    void LoadFromElement() override;

private:
    void OnModeActivated(int index);

    QComboBox* m_pMode = nullptr;
    CFunckeyGE* m_pKey = nullptr;
};
