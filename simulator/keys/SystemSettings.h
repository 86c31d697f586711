// The panel settings of the image (its 56-byte settings block, used in
// place) applied to the runtime: the PLC screen control, the screen saver
// and the backlight, the password levels and the level register, the
// buzzer.
//
// Settings block: u32 flags (+0), start screen (+4), saver screen (+6),
// saver minutes (+8, 0 = never), level asked on waking (+10, u8, 1-8),
// levels in use (+12, u16, bit i = level i + 1), eight u32 passwords of
// levels 1-8 (+16), image offset of the screen-control block (+48, 0 =
// none), password screen (+52).
//
// Screen-control block: u8 count of the set bits among mask bits 0-1, u8
// 0, u16 mask, then one 12-byte register record per set bit in bit order:
// bit 0 the screen-switch register (read continuously; a new value other
// than 0 switches to that screen), bit 1 the current-screen register
// (written with the number of every screen shown). A count of 0 or above
// 2 means no screen control.
//
// Passwords are compared, never logged.
#pragma once

#include "CommRequest.h"

#include <cstdint>
#include <memory>

class CSystemSettings {
public:
    static constexpr int kLevelCount = 8;
    static constexpr uint32_t kTicksPerSaverMinute = 600;
    enum BlockOffset {
        kOffsetSaverMinutes = 8,
        kOffsetWakeLevel = 10,
        kOffsetLevelMask = 12,
        kOffsetPasswords = 16,
        kOffsetControlBlock = 48,
    };

    // Reads the screen-control block of the current image (none without
    // one) and enters the screen-switch register as a standing read of its
    // port. The program calls it after the ports started and before the
    // display manager starts.
    void Start();
    void Load();
    void StartComm();

    // Step 2 of the idle pass: the screen-switch register, the screen
    // saver, a pending password entry (LW254-LW255), the level register
    // (LW253 may lower the user level, never raise it).
    void PollScreenControl();
    // Writes `number` to the current-screen register, when there is one.
    void WriteCurrentScreen(int number);
    // After minutes x 600 ticks without a key: remembers the screen to
    // come back to, opens the saver screen as a pop-up (unless the saver
    // only switches the backlight off) and switches the backlight off.
    void CheckScreenSaver();
    // A key or wheel step: backlight on, saver time restarted. When the
    // panel slept: returns to the remembered screen, asks for the wake
    // password when the settings say so, and returns true (the key is
    // swallowed).
    bool WakeUp();
    // A screen switch went through while the panel sleeps: waking returns
    // to that screen.
    void OnScreenSwitched(int number);
    void SetBacklight(bool on);
    // One buzz, unless the buzzer is muted.
    void Beep();

    // The highest level in use whose password is `value`; 0 when none.
    int MatchPassword(uint32_t value) const;

    bool IsAsleep() const { return m_nRemembered != 0; }
    int GetRememberedScreen() const { return m_nRemembered; }
    int GetSaverMinutes() const;
    int GetWakeLevel() const;
    const CCommRequest* GetSwitchRegister() const { return m_pSwitch.get(); }
    const CCommRequest* GetCurrentScreenRegister() const { return m_pCurrent.get(); }

private:
    void PollSwitchRegister();
    void PollPasswordEntry();
    void PollLevelRegister();

    std::unique_ptr<CCommRequest> m_pSwitch;  // mask bit 0
    std::unique_ptr<CCommRequest> m_pCurrent; // mask bit 1
    uint32_t m_nLastSwitch = 0;
    int m_nRemembered = 0; // 0: the saver is not active
};

// The settings of the current runtime.
CSystemSettings& GetSystemSettings();

// Sets the user level of the display manager and its mirror LW253.
void SetPanelUserLevel(int level);
