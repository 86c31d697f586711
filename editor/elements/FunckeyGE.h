// The function key (kind 1): a panel key placed on a screen, shown by the
// key's picture, that performs one action when the key is pressed on the
// panel: jump to a screen, set or change a bit, set or change a word. The
// focus key (code 30) performs no action of its own; it marks a place in the
// screen's focus chain that the keypad can move to. A key may need a
// password level and may be hidden.
#pragma once

#include "Addr.h"
#include "FunckeyActions.h"
#include "GraphElement.h"

// Key codes with a meaning of their own.
inline constexpr int kNoKeyCode = 0;
inline constexpr int kFocusKeyCode = 30;

// Action kinds.
enum FunckeyAction { kActionJump = 0, kActionBit = 1, kActionWord = 2 };
inline constexpr int kActionKindCount = 3;

// Number of picture sizes: 8, 12, 16, 24 and 32 pixels.
inline constexpr int kFunckeySizeCount = 5;
// The picture side of a size index; 16 for an index outside 0..4.
int FunckeyPixelSize(int sizeIndex);

// The key picture, lib/component/funckey/FUNCKEY<code>_<state>_<height>.dat
// (state 0 normal, 1 reversed, 2 hidden), and the hand picture,
// lib/component/funckey/HAND_<state>_<height>.dat (state 0 or 1), as file
// names and as paths in the program folder.
CString FunckeyImageName(int keyCode, int state, int height);
CString HandImageName(int state, int height);
CString FunckeyComponentPath(const CString& fileName);

class CFunckeyGE : public CGraphElement {
public:
    // The first key of the open project's model (no key when the model has
    // none), a jump to screen 1, 16 pixels, a bit address.
    CFunckeyGE();

    const char* GetClassName() const override { return "CFunckeyGE"; }
    // After the base part: version 2, enabled, reserved, key code, action
    // kind, size index, password level, hand, hidden, keep-level flag
    // (version 2 on; older keys read 0), the address, then the three actions
    // in place without class tags.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    void CopyFrom(const CGraphElement& other) override;
    // The common part (the address as the written register for bit and
    // word actions; a text table for a key with a code, except the focus
    // key), the action record, the access word, then the key-picture table.
    void CompileForDspPrm(CByteArray& image) override;
    // The focus key and a key without a code: a blue dotted outline.
    // Otherwise the key picture, with the hand picture in the left half.
    void Draw(CRaster& dc) override;
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }
    // In the focus chain only when the key is the focus key or has a code,
    // and is not hidden; there an unset order counts as 1.
    int GetFocusOrder() const override;

    void SetKeyCode(int code) { m_KeyCode = code; }
    int GetKeyCode() const { return m_KeyCode; }
    bool IsFocusKey() const { return m_KeyCode == kFocusKeyCode; }
    void SetActionKind(int kind) { m_ActionKind = kind; }
    int GetActionKind() const { return m_ActionKind; }
    void SetPasswordLevel(int level) { m_PasswordLevel = level; }
    int GetPasswordLevel() const { return m_PasswordLevel; }
    void SetHidden(bool hidden) { m_bHidden = hidden ? 1 : 0; }
    bool IsHidden() const { return m_bHidden != 0; }
    bool HasHand() const { return m_bHand != 0; }
    // Store, then size the key; a key that grows past the display's right
    // or bottom edge moves back onto it.
    void SetSizeIndex(int index);
    void SetHand(bool hand);
    // Nothing for the focus key (its size is edited directly); otherwise
    // p x p pixels for the size, 2p x p with the hand.
    void UpdateSize();

    // The action word: its byte 0 is the length of the action record in
    // words, byte 1 the action code, bits 16-21 the key code, bit 22 the
    // reverse flag, bit 23 the word action's immediate flag, bit 24 the
    // keep-level flag. The focus key's word is 0x0000F001.
    uint32_t BuildActionWord() const;
    // The one-entry text table whose text is the key picture (the hand
    // picture first when shown); 0 for a hidden key.
    uint32_t CompileKeyImage(CByteArray& image) const;

    // Members after the base part, in declaration order.
    int m_Reserved = 5;   // stored and copied only
    int m_bEnabled = 0;   // stored and copied only
    int m_KeyCode = kNoKeyCode;
    int m_ActionKind = kActionJump;
    int m_SizeIndex = 2;
    int m_PasswordLevel = 0; // 0..8, 0 = none
    int m_bHand = 0;
    int m_bHidden = 0;
    int m_KeepLevel = 0;  // the panel keeps its user level after a password action
    CAddr m_Addr;
    CJumpFrame m_JumpFrame;
    CBitSet m_BitSet;
    CWordSet m_WordSet;

private:
    void KeepOnDisplay();
    // The words after the action word in the action record.
    std::vector<uint32_t> ActionParameters() const;
};
