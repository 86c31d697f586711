/*
 * Converts between the values of the panel settings dialog and the stored ones, without any
 * widget. The saver functions share one list, so an index and its minutes cannot drift apart. The
 * two word builders take the same PanelOptions, and the common-screen bit goes into both words.
 */
#include "GlobalSettingRules.h"

#include "PanelSetting.h"

#include <algorithm>

const std::vector<int>& SaverMinuteChoices()
{
    static const std::vector<int> minutes{0, 1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
    return minutes;
}

int SaverMinutesIndex(int minutes)
{
    const std::vector<int>& choices = SaverMinuteChoices();
    const auto found = std::find(choices.begin(), choices.end(), minutes);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

std::optional<int32_t> ParsePanelPassword(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return std::nullopt;
    // The limit is tested after each digit, so the sum never exceeds 9999999999 and text of any
    // length cannot overflow 64 bits.
    int64_t value = 0;
    for (const char16_t ch : trimmed.Str()) {
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        value = value * 10 + (ch - u'0');
        if (value > kMaxPanelPassword)
            return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

uint32_t PanelFlagsFrom(uint32_t flags, const PanelOptions& options)
{
    // The old bits are cleared before the new ones are added; otherwise a stored focus display 2
    // combined with a new 1 would give 3.
    const uint32_t kept = flags & ~(kPanelSaverBacklightOnly | kPanelPasswordOnWake | kPanelBuzzerMuted
                                    | kPanelDWordSwapped | kPanelFocusDisplayMask | kPanelCommonScreen);
    uint32_t result = kept;
    if (options.backlightOnly)
        result |= kPanelSaverBacklightOnly;
    if (options.passwordOnWake)
        result |= kPanelPasswordOnWake;
    if (options.buzzerMuted)
        result |= kPanelBuzzerMuted;
    if (options.dwordSwapped)
        result |= kPanelDWordSwapped;
    // The mask keeps a focus display that is too large out of the neighbouring bits.
    result |= (static_cast<uint32_t>(options.focusDisplay) << kPanelFocusDisplayShift) & kPanelFocusDisplayMask;
    if (options.commonScreen)
        result |= kPanelCommonScreen;
    return result;
}

uint32_t PlcControlFrom(const PanelOptions& options)
{
    uint32_t result = 0;
    if (options.plcSelectsScreen)
        result |= kPlcSelectsScreen;
    if (options.panelReportsScreen)
        result |= kPanelReportsScreen;
    if (options.commonScreen)
        result |= kPanelCommonScreen;
    return result;
}

PlcControlCaptions PlcControlCaptionsFor(const CAddr& addr, bool selectsScreen, bool reportsScreen,
                                         const CString& selectsTemplate, const CString& reportsTemplate)
{
    PlcControlCaptions captions{selectsTemplate, reportsTemplate};
    int address = addr.m_nAddress;
    if (selectsScreen) {
        // With address 100 and a register count of 2, this box reads 100 and the other 102; if
        // only the other is checked, it reads 100.
        captions.selectsScreen = CString::Format(u"%s%s%d", selectsTemplate, addr.m_strRegName, address);
        address += addr.GetRegisterCount();
    }
    if (reportsScreen)
        captions.reportsScreen = CString::Format(u"%s%s%d", reportsTemplate, addr.m_strRegName, address);
    return captions;
}
