// CFunckeyGEPage: the page of a function key: the panel key, its picture
// (size, hand, reverse, hidden), the password level, and the action with its
// pane (screen jump, bit, word); the focus key shows the focus pane instead.
// The address pane edits the address the bit and word actions write, the
// position pane the key's place.
//
// Loading makes the key agree with the page's lists and writes back what
// did not: a key code the model does not have becomes the first key's, an
// action kind, size or password level outside the lists becomes the first
// entry's, a hidden key loses hand and reverse, the address takes the data
// kind of a bit or word action; the jump pane stores the screen its target
// number begins. A key that agrees is left unchanged.
#pragma once

#include "PropPage.h"

class CAddrPage;
class CBitSetPage;
class CFocusPage;
class CFunckeyGE;
class CJumpFramePage;
class CPositionPage;
class CWordSetPage;
class QCheckBox;
class QComboBox;

class CFunckeyGEPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 176;
    static constexpr int IDC_ACTION_PLACE = 1149;
    static constexpr int IDC_KEY = 1151;
    static constexpr int IDC_HAND = 1153;
    static constexpr int IDC_HIDDEN = 1138;
    static constexpr int IDC_REVERSE = 1139;
    static constexpr int IDC_FUNCTION = 1150;
    static constexpr int IDC_PASSWORD = 1152;
    static constexpr int IDC_SIZE_LABEL = 1154;
    static constexpr int IDC_SIZE = 1142;
    static constexpr int IDC_KEEP_LEVEL = 1155;

    explicit CFunckeyGEPage(QWidget* parent = nullptr);

    // Attaches the key (null: none), hands it and its parts to every pane
    // and loads.
    void SetElement(CFunckeyGE* key);
    void ClearElement();
    CFunckeyGE* GetElement() const { return m_pKey; }
    void AttachElement(CGraphElement* element) override;

    void LoadFromElement() override;
    void OnElementMoved() override;
    void OnElementResized() override;

    CAddrPage& AddrPane() const { return *m_pAddr; }
    CPositionPage& PositionPane() const { return *m_pPosition; }
    CFocusPage& FocusPane() const { return *m_pFocus; }
    CJumpFramePage& JumpPane() const { return *m_pJump; }
    CBitSetPage& BitPane() const { return *m_pBit; }
    CWordSetPage& WordPane() const { return *m_pWord; }

private:
    // The handlers: each writes the control's value into the key; loading
    // runs them too (see the top of this file).
    void ApplyKey();
    void ApplyFunction();
    void ApplySize();
    void ApplyPassword();
    void ApplyHidden();
    void ApplyHand();
    void ApplyReverse();
    // The focus key shows the focus pane, any other key its action's pane.
    void ChoosePane();
    void ApplyEnabling();
    // Changes the key's picture (size, hand, hidden, reverse): the area it
    // covers now is repainted, then the edit's own, and the position pane
    // gets the new room. Nothing when the edit changes nothing.
    template <class Edit>
    void EditPicture(Edit&& edit);
    bool TakesEdits() const;

    QComboBox* m_pKeyCombo = nullptr;
    QCheckBox* m_pHand = nullptr;
    QCheckBox* m_pHidden = nullptr;
    QCheckBox* m_pReverse = nullptr;
    QComboBox* m_pFunction = nullptr;
    QComboBox* m_pPassword = nullptr;
    QComboBox* m_pSize = nullptr;
    QCheckBox* m_pKeepLevel = nullptr;
    CAddrPage* m_pAddr = nullptr;
    CPositionPage* m_pPosition = nullptr;
    CFocusPage* m_pFocus = nullptr;
    CJumpFramePage* m_pJump = nullptr;
    CBitSetPage* m_pBit = nullptr;
    CWordSetPage* m_pWord = nullptr;

    CFunckeyGE* m_pKey = nullptr;
};
