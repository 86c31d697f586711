// The rules of the panel settings dialog that need no widget: the saver
// times offered, the password check, what the dialog writes into the
// flags and PLC control words, and the captions of the PLC control boxes.
#pragma once

#include "Addr.h"
#include "CString.h"

#include <cstdint>
#include <optional>
#include <vector>

// The saver times offered, in minutes, in list order ("从不" first).
const std::vector<int>& SaverMinuteChoices();
// The list entry of `minutes`; -1 when the list has none.
int SaverMinutesIndex(int minutes);

// The largest password a level takes.
inline constexpr int64_t kMaxPanelPassword = 999999999;
// The password a field's text gives: blanks around it are ignored; it must
// be digits only, at least one, of value at most kMaxPanelPassword; else
// none.
std::optional<int32_t> ParsePanelPassword(const CString& text);

// What the dialog's option controls hold.
struct PanelOptions {
    bool backlightOnly = false;
    bool passwordOnWake = false;
    bool buzzerMuted = false;
    bool dwordSwapped = false;
    int focusDisplay = 0; // 0 inverse, 1 flashing
    bool commonScreen = false;
    bool plcSelectsScreen = false;
    bool panelReportsScreen = false;
};

// The flags word after the dialog: bits 0-5 and 7 from the options; bit 6
// (the system prompt language) and the bits above 7 kept from `flags`.
uint32_t PanelFlagsFrom(uint32_t flags, const PanelOptions& options);
// The PLC control word the dialog writes: bits 0, 1 and 7 from the
// options, every other bit clear.
uint32_t PlcControlFrom(const PanelOptions& options);

// The captions of the two PLC control boxes for the control address: a
// checked box reads its template text, the register name and an address;
// the screen-switch box takes the control address, the current-screen box
// the register after it when both are checked. An unchecked box reads its
// template text.
struct PlcControlCaptions {
    CString selectsScreen;
    CString reportsScreen;
};
PlcControlCaptions PlcControlCaptionsFor(const CAddr& addr, bool selectsScreen, bool reportsScreen,
                                         const CString& selectsTemplate, const CString& reportsTemplate);
