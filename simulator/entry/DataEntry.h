// The keypad editor of the panel: the one text being typed into a register
// field, with its cursor, and the focus mode of the focus key.
//
// An entry is active while its length is 1 to 32, its cursor below 128 and
// its target (the key of the element edited) above 0. The text holds at
// most `length` characters; the cursor runs from 0 to the length, and may
// stand past the text's end, where the field shows zeros up to it.
//
// Keys while active (presses only): 10-18 type "1"-"9", 19 "0"; 8 "-", or
// "." when "-" is refused; 9 clears; 2/3 cycle the character at the cursor
// forward/backward through "0123456789ABCDEF.-" and one empty position
// (only characters allowed there are taken); 4/5 move the cursor left/right
// (wrapping round the ends); 6 cancels; 7 writes the value. In focus mode
// only 2/3 (the element under the focused one scrolls) and 6 are taken.
//
// The entry is the key scanner's key consumer (KeyRouting.h): it registers
// itself when it is made and unregisters when it goes.
#pragma once

#include "AddressRef.h"
#include "KeyRouting.h"
#include "LimitRegisters.h"
#include "ValueFormat.h"

#include <cstdint>
#include <string>
#include <string_view>

class CWidget;
struct PanelEvent;

class CDataEntry : public IKeyConsumer {
public:
    static constexpr int kMaxLength = 32;
    static constexpr int kInactiveCursor = 255;
    static constexpr uint32_t kBlinkTicks = 4;
    enum Flag : uint32_t {
        kRedraw = 1u << 2,
        kBlinkPhase = 1u << 3, // set: the cursor cell is not shown
        kFocusMode = 1u << 4,  // started by a focus key
        kReplace = 1u << 5,    // the next typed character replaces the whole text
    };
    // Reaches the key scanner first (so it is made before and goes after
    // the entry), then registers with it.
    CDataEntry();
    ~CDataEntry() override;
    CDataEntry(const CDataEntry&) = delete;
    CDataEntry& operator=(const CDataEntry&) = delete;

    enum KeyCode {
        kKeyUp = 2,
        kKeyDown = 3,
        kKeyLeft = 4,
        kKeyRight = 5,
        kKeyEscape = 6,
        kKeyEnter = 7,
        kKeyMinus = 8,
        kKeyClear = 9,
        kKeyOne = 10,
        kKeyNine = 18,
        kKeyZero = 19,
    };

    // Starts an entry on element `target`: `length` characters, the
    // cursor, the initial text (cut to the length), the target's format,
    // the register the value goes to and the target's limit registers.
    // The next typed character replaces the text.
    void Start(int length, int cursor, std::string_view text, int32_t target, const CValueFormat& format,
               const CAddressRef& reg, const CLimitRegisters& limits = CLimitRegisters());
    // Starts the focus mode of the focus key `target`.
    void StartFocusMode(int32_t target) override;
    // Length 0, cursor 255, no target, no flags.
    void Reset();

    bool IsActive() const override;
    // Whether an active entry edits the element with this key.
    bool IsTarget(int32_t key) const override;
    int32_t GetTarget() const { return m_nTarget; }
    int GetLength() const { return m_nLength; }
    int GetCursor() const { return m_nCursor; }
    uint32_t GetFlags() const { return m_nFlags; }
    bool HasFlag(uint32_t flag) const { return (m_nFlags & flag) != 0; }
    const CValueFormat& GetFormat() const { return m_format; }
    // The characters typed, as stored.
    const std::string& GetTypedText() const { return m_text; }
    // The text as the field shows it: padded with "0" up to the cursor; in
    // the password format every character is an asterisk except the one
    // under the cursor.
    std::string GetText() const;
    // The same without the password mask: what Enter writes.
    std::string GetEnteredText() const;

    // A key event; true when the entry took it (it then goes no further).
    bool OnKey(const PanelEvent& event) override;
    // The idle-pass step: while active, every 4 ticks the cursor blinks.
    void Tick();
    // Whether a redraw of the target was asked for since the last call.
    bool TakeRedraw();

    // --- the key scanner's view (KeyRouting.h) ---
    bool TakeRedrawRequest() override { return TakeRedraw(); }
    // Focus mode runs on `key` and the blink phase shows the cursor.
    bool ShowsFocusCursor(int32_t key) const override;

private:
    bool OnFocusModeKey(int code);
    bool IsAllowed(char c, int position) const;
    // Types c at the cursor; false when it is refused there.
    bool Type(char c);
    void Cycle(int direction);
    void MoveCursor(int code);
    void Enter();
    void Cancel();
    void ScrollUnderFocus(int code);
    // Pads the text with zeros up to `position`.
    void PadTo(size_t position);
    void AskRedraw() { m_nFlags |= kRedraw; }
    void EndAndRepaint();

    uint32_t m_nFlags = 0;
    int m_nLength = 0;
    int m_nCursor = kInactiveCursor;
    int32_t m_nTarget = 0;
    CValueFormat m_format;
    CAddressRef m_register;
    CLimitRegisters m_limits;
    std::string m_text;
};

// The data entry of the current runtime.
CDataEntry& GetDataEntry();

// The check that elements taking data entry run first in their refresh:
// flags bit 6 follows whether the entry edits `widget` (invalidated when it
// changes), and a redraw the entry asked for invalidates it. Returns
// whether the entry edits it.
bool RunDataEntryCheck(CWidget& widget);

// The SET key's focus walk: moves the focus forward until the focused
// element is editable and starts its entry (its OnKeyDown). When the focus
// chain runs out the walk ends: the SET-walk bit is cleared. Returns
// whether an element took the walk.
bool ContinueSetWalk();
