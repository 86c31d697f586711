// A password-protected action waiting for its password. An element whose
// access level is above the user level (a function key, a register field)
// begins one: the password screen opens as a pop-up; a matching password
// returns to the target screen, where the element's key-down is replayed
// once, now with the level; the level may then fall back. Waking from the
// screen saver with a wake password begins one without an element and
// without a screen to escape to.
#pragma once

#include <cstdint>

class CLoginState {
public:
    enum Flag : uint32_t {
        kPending = 1u << 0,
        kRestore = 1u << 1, // restore the previous level after the action
    };
    static constexpr int kNoSavedLevel = 255;

    // Stores the action and opens the password screen. A target equal to
    // the password screen is replaced by the current screen.
    void Begin(int target, int returnScreen, int level, int32_t elementKey, bool restore);
    // Escape on the password screen.
    void Cancel();
    // A password of `level` was entered.
    void OnLevel(int level);
    // After the user level took an accepted password: when the target is
    // the screen shown already (the password screen was the target
    // itself), no screen is loaded to complete the action, so it completes
    // now.
    void CompleteIfTargetShown();
    // A screen was just loaded: on the target, replays the element's
    // key-down and restores the level when asked; the action ends.
    void Complete();

    bool IsPending() const { return (m_nFlags & kPending) != 0; }
    uint32_t GetFlags() const { return m_nFlags; }
    int GetRequiredLevel() const { return m_nRequiredLevel; }
    int GetSavedLevel() const { return m_nSavedLevel; }
    int GetTarget() const { return m_nTarget; }
    int GetReturnScreen() const { return m_nReturn; }
    int32_t GetElementKey() const { return m_nElementKey; }

    // Whether the password screen is the screen shown (for the alarm
    // pop-up, which waits while it is).
    static bool IsPasswordScreenShown();

private:
    uint32_t m_nFlags = 0;
    uint8_t m_nRequiredLevel = 0;
    uint8_t m_nSavedLevel = kNoSavedLevel;
    int m_nTarget = 0;
    int m_nReturn = 0;
    int32_t m_nElementKey = 0;
};

// The login state of the current runtime.
CLoginState& GetLoginState();
