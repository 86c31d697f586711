// CJumpFramePage: the pane of a function key's screen jump: the jump kind
// (to a screen, back, the password screen, the alarm list) and, for a jump
// to a screen, the screen from the project's list. Its changes go through
// the key, so the document hears them.
//
// Loading picks the first listed screen whose number begins with the
// target's and stores that number; a target that begins no listed number
// stays as it is and no screen is selected.
#pragma once

#include "PropPage.h"

class CFunckeyGE;
class QButtonGroup;
class QComboBox;

class CJumpFramePage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 177;
    static constexpr int IDC_TO_SCREEN = 1143;
    static constexpr int IDC_BACK = 1144;
    static constexpr int IDC_PASSWORD = 1145;
    static constexpr int IDC_ALARM_LIST = 1146;
    static constexpr int IDC_SCREEN = 1155;

    explicit CJumpFramePage(QWidget* parent = nullptr);

    // Attaches the key's jump action (null: none) and loads it.
    void SetAction(CFunckeyGE* key);
    void ClearAction() { m_pKey = nullptr; }

    void LoadFromElement() override;

private:
    void OnKindClicked(int kind);
    void OnScreenActivated(int index);
    // The key's target becomes the selected screen's number.
    void StoreSelectedScreen();
    // The radio of the jump kind (none outside 0..3); the screen list takes
    // input for jumps to a screen only.
    void ShowKind();

    QButtonGroup* m_pKinds = nullptr;
    QComboBox* m_pScreen = nullptr;
    CFunckeyGE* m_pKey = nullptr;
};
