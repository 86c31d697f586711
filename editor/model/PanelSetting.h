// The panel's system parameters: start screen, screen saver, login screen and
// the eight password levels, buzzer and word-order options, how the focused
// input is shown, the common screen and the optional screen control through
// a PLC register. The project owns one; it compiles to image section 0.
#pragma once

#include "Addr.h"
#include "Archive.h"
#include "ByteArray.h"

#include <array>
#include <cstdint>

// Password levels of the panel.
inline constexpr int kPasswordLevels = 8;
// The password every level has until the user sets another. The panel ships
// with it and its users expect it, so it stays the default of the settings
// and is defined here once.
inline constexpr int32_t kDefaultPanelPassword = 5173;
// Bytes of the fixed settings block in the image.
inline constexpr size_t kPanelSettingBlockSize = 56;

// Option bits of m_nFlags.
inline constexpr uint32_t kPanelSaverBacklightOnly = 0x01; // else the saver shows m_nSaverScreen
inline constexpr uint32_t kPanelPasswordOnWake = 0x02;
inline constexpr uint32_t kPanelBuzzerMuted = 0x04;
inline constexpr uint32_t kPanelDWordSwapped = 0x08;       // 32-bit values with their halves swapped
inline constexpr uint32_t kPanelFocusDisplayMask = 0x30;   // 0 inverse, 1 flashing (bits 4-5)
inline constexpr int kPanelFocusDisplayShift = 4;
inline constexpr uint32_t kPanelPromptsEnglish = 0x40;     // else Chinese system prompts
inline constexpr uint32_t kPanelCommonScreen = 0x80;       // the common screen is used

// Bits of m_nPlcControl.
inline constexpr uint32_t kPlcSelectsScreen = 0x01;  // the panel reads the screen to show
inline constexpr uint32_t kPanelReportsScreen = 0x02; // the panel writes its current screen

class CPanelSetting {
public:
    // The defaults of a new project; the control address is a word on the
    // first used port of the open project.
    CPanelSetting();
    virtual ~CPanelSetting() = default;
    CPanelSetting(const CPanelSetting&) = default;
    CPanelSetting& operator=(const CPanelSetting&) = default;

    // Stored form, version 3. Version 1 has no login screen, version 2 no
    // common screen; both then read as 1. Loading leaves the settings
    // untouched when the data is damaged (the archive error propagates).
    void Serialize(CArchive& ar);

    // Appends the 56-byte settings block and, when the PLC screen control is
    // on, its control block right after it. The control registers are built
    // on a copy of m_ControlAddr, so a register the protocol lost compiles as
    // LW 0 while the project keeps its own address.
    void CompileForDspPrm(CByteArray& image) const;

    uint32_t m_nFlags = kPanelSaverBacklightOnly;
    uint16_t m_nStartScreen = 1;
    uint16_t m_nSaverScreen = 0;
    uint16_t m_nSaverMinutes = 3;  // 0 = never
    uint8_t m_nWakeLevel = 0;      // 0..7 for levels 1..8
    uint16_t m_nLevelMask = 0xFF;  // bit i: level i + 1 is in use
    std::array<int32_t, kPasswordLevels> m_nPasswords;
    uint16_t m_nLoginScreen = 1;
    uint16_t m_nCommonScreen = 1;
    uint32_t m_nPlcControl = 0;
    CAddr m_ControlAddr;
};
