// What the window hands to the runtime between idle passes: the key-state
// word (bit n set while the key with code n + 1 is held on the skin) and the
// wheel step counter of a model with an encoder.
//
// The window changes the word at any time between two passes, and a click
// is often shorter than one pass. So every change of the word is also
// recorded, in order, with the key event it makes (a press for the lowest
// added bit, else a release for the lowest removed bit); the key scanner
// takes the changes one by one and no click is lost.
//
// The window and the idle pass both run on the user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

class CPanelInput {
public:
    enum EventKind { kNoEvent = 0, kPress = 1, kRelease = 2 };

    struct KeyChange {
        uint32_t word = 0; // the key-state word after the change
        int kind = kNoEvent;
        int code = 0;      // bit number + 1
    };

    // Changes kept for the scanner; when more pile up, the oldest go (the
    // words that follow still tell the scanner where the keys are).
    static constexpr size_t kMaxChanges = 64;

    // The window: the key-state word becomes `word`. A word equal to the
    // current one records nothing.
    void SetKeyState(uint32_t word);
    uint32_t GetKeyState() const { return m_nWord; }

    // The scanner: the oldest change not yet taken; false when there is none.
    bool TakeKeyChange(KeyChange& change);
    size_t GetPendingChangeCount() const { return m_changes.size(); }

    // The window: one wheel message, one step, whatever its delta: +1 for a
    // positive delta, -1 otherwise. The counter is a signed 16-bit value and
    // stops at its limits.
    void AddWheelStep(int delta);
    int GetWheelSteps() const { return m_nWheelSteps; }
    // The scanner: the sign of the counter (0 when it is 0), taken off it.
    int TakeWheelStep();

private:
    uint32_t m_nWord = 0;
    std::deque<KeyChange> m_changes; // oldest first
    int16_t m_nWheelSteps = 0;
};

// The panel input of the current runtime.
CPanelInput& GetPanelInput();
