// Function key (element kind 1): ties a panel key code to an action — a
// screen jump, a bit or word action on the register of binding slot 1, or
// the focus key's focus mode — performed when the key goes down, and for
// some codes when it goes up, while it is held, or when the screen is
// entered or left.
//
// Payload: the action record (length-prefixed: u32 action word, then up to
// four u32 parameters p1 screen or value, p2 limit, p3 ticks before the
// first repeat, p4 ticks between repeats) and the access record. Action
// word: byte 0 the record length in 4-byte units, byte 1 the action code,
// bits 16-21 the key code (0 = none), bit 22 the key's picture inverted,
// bit 23 one step at once before the repeat delay, bit 24 restore the
// previous password level after an action that needed a password.
//
// Action codes: 0 switch to screen p1 (the alarm screen opens as a
// pop-up), 1 previous screen, 2 password screen, 3 alarm list; 16 bit on,
// 17 bit off, 18 bit invert, 19 momentary (on while held; screen changes
// wait); 20 / 21 bit on when the screen is entered / left, 22 / 23 bit off
// when entered / left; 32 set p1; 33 add p1 not above p2; 34 subtract p1
// not below p2; 35 / 36 the same repeating while held; 37 / 38 set p1 when
// entered / left; 39 add p1 wrapping to 0 above p2; 40 the same repeating;
// 240 the focus key.
//
// Keys without a register are one shared object, loaded again from the
// block of whichever key it stands for; keys with a register (bit and word
// actions) have an object of their own while their screen is shown, which
// keeps the repeat countdown.
#pragma once

#include "Widget.h"

#include <cstdint>

class CFuncKeyWidget : public CWidget {
public:
    enum ActionCode : uint8_t {
        kJump = 0,
        kPrevious = 1,
        kPasswordScreen = 2,
        kAlarmList = 3,
        kBitOn = 16,
        kBitOff = 17,
        kBitInvert = 18,
        kMomentary = 19,
        kBitOnEnter = 20,
        kBitOnLeave = 21,
        kBitOffEnter = 22,
        kBitOffLeave = 23,
        kSetWord = 32,
        kAdd = 33,
        kSubtract = 34,
        kRepeatAdd = 35,
        kRepeatSubtract = 36,
        kSetOnEnter = 37,
        kSetOnLeave = 38,
        kAddWrap = 39,
        kRepeatAddWrap = 40,
        kFocusKey = 240,
    };
    static constexpr uint32_t kInverted = 1u << 22;
    static constexpr uint32_t kImmediate = 1u << 23;
    static constexpr uint32_t kRestoreLevel = 1u << 24;
    static constexpr int kParamCount = 4;

    bool Load(uint32_t offset) override;
    // The repeat while held, the data-entry check and the focus flash.
    bool Refresh() override;
    // Text table entry 0 (the key's picture); in focus mode, while the
    // entry's blink phase is off, the key's rectangle becomes the cursor.
    void DrawContent(CSurface& surface) override;
    bool OnKeyDown(const PanelEvent& event) override;
    bool OnKeyUp(const PanelEvent& event) override;
    int OnEvent(int event) override;
    // Self for a key event with this key's code.
    CVisual* FindByKeyEvent(const PanelEvent& event) override;
    // Never the focus key.
    CVisual* FindAtPoint(const PanelRect& rect) override;

    uint32_t GetActionWord() const { return m_nAction; }
    int GetActionCode() const { return (m_nAction >> 8) & 0xFF; }
    int GetKeyCode() const { return (m_nAction >> 16) & 0x3F; }
    int32_t GetParam(int i) const { return i >= 1 && i <= kParamCount ? m_params[i - 1] : 0; }
    int GetCountdown() const { return m_nCountdown; }

private:
    void Perform();
    bool IsRepeatCode() const;
    void WriteValue(int32_t value);
    void WriteOperation();

    uint32_t m_nAction = 0;
    int32_t m_params[kParamCount] = {};
    const uint8_t* m_pAccess = nullptr; // in place in the image; null allows
    int m_nCountdown = 0;               // ticks until the next repeat, 0 = none
};
