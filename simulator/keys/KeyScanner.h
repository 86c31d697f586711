// The panel's keys: the window keeps a 32-bit key-state word (bit b held =
// key code b + 1) and a wheel step counter; each idle pass the scanner
// turns one change of the word into a key event and routes it: to the data
// entry first, then to the element of the screen that answers the key,
// then to the keys' system meaning.
//
// Key codes without an element or entry taking them: 1 SET (walk the focus
// to the next editable element and start its entry), 2 / 3 the screen's Up
// / Down screen (on the alarm screen: scroll its lists), 4 / 5 focus
// backward / forward, 6 escape (close the alarm list or cancel the
// password screen, clear the focus), 7 enter (to the focused element), 8
// open the alarm list; 9-19 only mean something to the data entry.
//
// The window's side (user-interface thread): SetKeyState with the whole
// word after every change (a click: the key's bit on button-down, 0 on
// button-up), AddWheelStep once per wheel message. Changes are queued and
// taken one per pass, so a click shorter than one pass still gives its
// press and then its release.
#pragma once

#include "Visual.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class IAlarmPopup;
class IKeyConsumer;

enum PanelKeyCode {
    kKeySet = 1,
    kKeyUp = 2,
    kKeyDown = 3,
    kKeyLeft = 4,
    kKeyRight = 5,
    kKeyEscape = 6,
    // kKeyEnter = 7 (Visual.h)
    kKeyAlarm = 8,
};

class CKeyScanner {
public:
    // Changes waiting beyond this are merged into the newest one.
    static constexpr size_t kMaxPendingStates = 64;

    // --- the window ---

    // The key-state word after a change.
    void SetKeyState(uint32_t word);
    // The same for one key code (1-32; others are ignored).
    void PressKey(int code);
    void ReleaseKey(int code);
    // One wheel message: +1 for a positive delta, -1 otherwise.
    void AddWheelStep(int delta);
    // The word the window set last.
    uint32_t GetKeyState() const { return m_nWindowState; }
    int GetWheelSteps() const { return m_nWheel; }

    // --- the idle pass ---

    // Step 1 of the idle pass: at most one change of the key-state word
    // becomes an event (a press with the lowest added bit, and a beep; or
    // a release with the lowest removed bit); a change while the panel
    // sleeps only wakes it. Then the wheel steps.
    void Scan();
    // Routes one event (kind 0: none).
    void Dispatch(const PanelEvent& event);

    // --- the seams (see KeyRouting.h) ---
    void SetKeyConsumer(IKeyConsumer* consumer) { m_pConsumer = consumer; }
    IKeyConsumer* GetKeyConsumer() const { return m_pConsumer; }
    void SetAlarmPopup(IAlarmPopup* popup) { m_pAlarmPopup = popup; }
    IAlarmPopup* GetAlarmPopup() const { return m_pAlarmPopup; }

    // The word as the scanner last took it.
    uint32_t GetLastState() const { return m_nLast; }
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    void SystemKey(int code);
    void StartSetWalk();

    uint32_t m_nWindowState = 0;
    std::deque<uint32_t> m_pending; // words not taken yet, oldest first
    uint32_t m_nLast = 0;
    int16_t m_nWheel = 0;
    IKeyConsumer* m_pConsumer = nullptr;
    IAlarmPopup* m_pAlarmPopup = nullptr;
};

// The key scanner of the current runtime.
CKeyScanner& GetKeyScanner();
