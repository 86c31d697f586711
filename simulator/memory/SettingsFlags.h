// The flags word of the panel settings (the first u32 of the image's
// settings block) as the runtime's lower layers need it: value coding,
// buzzer and the language of the system texts.
#pragma once

#include <cstdint>

enum SettingsFlag : uint32_t {
    kSettingsSaverBacklightOnly = 1u << 0,
    kSettingsPasswordOnWake = 1u << 1,
    kSettingsBuzzerOff = 1u << 2,
    kSettingsSwapHalves = 1u << 3, // 32-bit values in word registers have their 16-bit halves exchanged
    kSettingsEnglish = 1u << 6,    // system texts in English, else Chinese
};

// The flags of the current runtime's image; 0 when it has no settings block.
uint32_t GetSettingsFlags();

// Focus display mode (flags bits 4-5): 0 the focused element is drawn
// inverted, 1 with a flashing frame, others without a mark.
int GetFocusDisplayMode();

// Screen numbers of the settings block (0 when the image has none).
enum SettingsScreen {
    kSettingsStartScreen = 4,
    kSettingsSaverScreen = 6,
    kSettingsPasswordScreen = 52,
};
int GetSettingsScreen(SettingsScreen which);
