/*
 * Reads settings from the project image and runs the regular checks that depend on them: the
 * switch register, the screen saver, password entry and the user level. Start loads up to two
 * register references and queues a standing read, whose result PollScreenControl later picks up. A
 * non-zero m_nRemembered marks a sleeping panel and holds the screen to return to;
 * CheckScreenSaver sets it and WakeUp clears it. The user level is held by the display manager and
 * mirrored in a panel register that can lower it but not raise it.
 */
#include "SystemSettings.h"

#include "CommPort.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "LcdDevice.h"
#include "LoginState.h"
#include "PanelMemory.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "TickCounter.h"

#include <algorithm>

CSystemSettings& GetSystemSettings()
{
    return CRuntime::Current().Manager<CSystemSettings>();
}

void SetPanelUserLevel(int level)
{
    GetDisplayManager().SetUserLevel(level);
    // Both copies must change together. If the level rose from 0 to 3 in the display manager
    // alone, PollLevelRegister would find 0 in the register and lower it again.
    GetPanelMemory().SetRegister(CPanelMemory::kWordLevel, static_cast<uint16_t>(GetDisplayManager().GetUserLevel()));
}

void CSystemSettings::Start()
{
    Load();
    StartComm();
}

void CSystemSettings::Load()
{
    // Dropped before any check, so that each early return below leaves no register from a previous
    // load in use.
    m_pSwitch.reset();
    m_pCurrent.reset();
    m_nLastSwitch = 0;
    const CProjectImage& image = GetProjectImage();
    const uint8_t* settings = image.GetSettingsBlock();
    if (!settings)
        return;
    const uint32_t offset = LoadU32(settings + kOffsetControlBlock);
    const uint8_t* head = offset ? image.At(offset, 4) : nullptr;
    if (!head)
        return;
    const int count = head[0];
    if (count == 0 || count > 2)
        return;
    const uint16_t mask = LoadU16(head + 2);
    uint64_t at = offset + 4;
    int taken = 0;
    for (int bit = 0; bit < 2 && taken < count; ++bit) {
        // Bit 0 stands for the switch register and bit 1 for the current-screen register. Records
        // follow each other in bit order and a clear bit has none: with mask 2 the first record is
        // the current-screen register.
        if (!(mask & (1u << bit)))
            continue;
        const uint8_t* record = image.At(at, CAddressRef::kRecordSize);
        // A record that does not lie in the image, or is too short to be a
        // register, ends the block.
        if (!record || record[0] * 4u < CAddressRef::kRecordSize)
            return;
        auto request = std::make_unique<CCommRequest>(CAddressRef::FromRecord(record));
        (bit == 0 ? m_pSwitch : m_pCurrent) = std::move(request);
        at += record[0] * 4u;
        ++taken;
    }
}

void CSystemSettings::StartComm()
{
    // Only the switch register is polled; m_pCurrent is just written, by WriteCurrentScreen.
    if (m_pSwitch)
        GetRequestPort(*m_pSwitch).Queue(*m_pSwitch, CCommPort::kReadStanding);
}

int CSystemSettings::GetSaverMinutes() const
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    // Without a settings block the result is 0, which CheckScreenSaver takes as no saver.
    return settings ? LoadU16(settings + kOffsetSaverMinutes) : 0;
}

int CSystemSettings::GetWakeLevel() const
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    return settings ? settings[kOffsetWakeLevel] : 0;
}

int CSystemSettings::MatchPassword(uint32_t value) const
{
    const uint8_t* settings = GetProjectImage().GetSettingsBlock();
    if (!settings)
        return 0;
    const uint16_t mask = LoadU16(settings + kOffsetLevelMask);
    // Goes from the highest level down, so a password shared by two levels gives the higher one. A
    // level counts only when its mask bit is set: level 2 needs bit 1 and has its password 4 bytes
    // into the table.
    for (int level = kLevelCount; level >= 1; --level)
        if ((mask & (1u << (level - 1))) && LoadU32(settings + kOffsetPasswords + 4 * (level - 1)) == value)
            return level;
    return 0;
}

void CSystemSettings::PollScreenControl()
{
    PollSwitchRegister();
    CheckScreenSaver();
    PollPasswordEntry();
    PollLevelRegister();
}

void CSystemSettings::PollSwitchRegister()
{
    if (!m_pSwitch)
        return;
    uint8_t bytes[4] = {0, 0, 0, 0};
    if (!GetRequestPort(*m_pSwitch).Read(*m_pSwitch, bytes, sizeof bytes, CCommPort::kReadStanding))
        return;
    const uint32_t value = LoadU32(bytes);
    if (value == m_nLastSwitch)
        return;
    // A 0 is remembered, not shown: the same screen asked again after it
    // switches again.
    if (value != 0 && value <= 0xFFFF)
        GetDisplayManager().PostRequest(CDisplayManager::kSwitch, static_cast<int>(value));
    // Also remembers values above 0xFFFF, which request no screen. A failed read returns earlier
    // and leaves the last value as it was.
    m_nLastSwitch = value;
}

void CSystemSettings::PollPasswordEntry()
{
    CPanelMemory& memory = GetPanelMemory();
    if (!memory.IsPasswordEntryPending())
        return;
    // LW254-LW255 read as the 32-bit register the password field writes,
    // so its value coding (the halves' order) is undone.
    const CAddressRef entry(0, CAddressRef::kPanelPort, 0, CAddressRef::kRegLW, 2, 2, CPanelMemory::kWordPassword);
    uint8_t bytes[4] = {0, 0, 0, 0};
    memory.Read(entry, bytes, sizeof bytes);
    DecodeValue(entry, bytes, sizeof bytes);
    const int level = MatchPassword(LoadU32(bytes));
    if (level > 0) {
        // The order matters. OnLevel saves the present level for a later restore, so it must come
        // before the new one is set; CompleteIfTargetShown may replay the key-down, which needs
        // the new level in place.
        GetLoginState().OnLevel(level);
        SetPanelUserLevel(level);
        GetLoginState().CompleteIfTargetShown();
    }
    // Done for a wrong password too, so each entry is matched once and its value does not stay in
    // the register.
    memory.SetRegister32(CPanelMemory::kWordPassword, 0);
    memory.ClearPasswordEntryPending();
}

void CSystemSettings::PollLevelRegister()
{
    CPanelMemory& memory = GetPanelMemory();
    const int level = GetDisplayManager().GetUserLevel();
    const int shown = memory.GetRegister(CPanelMemory::kWordLevel);
    // With level 3, a register value of 1 lowers the level to 1, while a 5 is overwritten with 3.
    // The lower bound of 0 keeps a negative level from becoming a large unsigned word.
    if (shown < level)
        GetDisplayManager().SetUserLevel(shown);
    else if (shown > level)
        memory.SetRegister(CPanelMemory::kWordLevel, static_cast<uint16_t>(std::max(level, 0)));
}

void CSystemSettings::CheckScreenSaver()
{
    const int minutes = GetSaverMinutes();
    // A panel already asleep must not be put to sleep again, as that would overwrite the screen to
    // return to.
    if (m_nRemembered != 0 || minutes == 0)
        return;
    if (!GetTickCounter().Elapsed(CTickCounter::kSlotScreenSaver, minutes * kTicksPerSaverMinute))
        return;
    CDisplayManager& manager = GetDisplayManager();
    const int active = manager.GetActiveScreen().GetNumber();
    m_nRemembered = active;
    if (!(GetSettingsFlags() & kSettingsSaverBacklightOnly)) {
        // Waking should not lead back to the password pop-up itself, so the screen behind it is
        // remembered: the pending action's target, or else the current screen.
        if (active != 0 && active == manager.GetPasswordScreen()) {
            const CLoginState& login = GetLoginState();
            m_nRemembered = login.IsPending() ? login.GetTarget() : manager.GetCurrentScreen();
        }
        manager.PostRequest(CDisplayManager::kPopup, manager.GetSaverScreen());
    }
    SetBacklight(false);
}

bool CSystemSettings::WakeUp()
{
    SetBacklight(true);
    GetTickCounter().Elapsed(CTickCounter::kSlotScreenSaver, 0);
    if (m_nRemembered == 0)
        return false;
    GetDisplayManager().PostRequest(CDisplayManager::kReturn, m_nRemembered);
    // Return screen 0 means Cancel cannot leave the password screen, and element key 0 means
    // Complete has nothing to replay.
    if (GetSettingsFlags() & kSettingsPasswordOnWake)
        GetLoginState().Begin(m_nRemembered, 0, GetWakeLevel(), 0, false);
    // Cleared only after Begin has used it as the target. The next call then returns false, so
    // just one key change or wheel step is swallowed.
    m_nRemembered = 0;
    return true;
}

void CSystemSettings::OnScreenSwitched(int number)
{
    // A screen switch during sleep moves the place to return to: with 5 remembered and 8 reported
    // while the backlight is off, waking goes to 8.
    if (m_nRemembered != 0 && !GetLcdDevice().IsBacklightOn() && number > 0)
        m_nRemembered = number;
}

void CSystemSettings::SetBacklight(bool on)
{
    CLcdDevice& lcd = GetLcdDevice();
    // WakeUp comes here on each key change and wheel step; without this return every one of them
    // would request a repaint.
    if (lcd.IsBacklightOn() == on)
        return;
    lcd.SetBacklight(on);
    GetPanelMemory().RequestRepaint();
}

void CSystemSettings::Beep()
{
    GetPanelMemory().Buzz();
}

void CSystemSettings::WriteCurrentScreen(int number)
{
    if (!m_pCurrent)
        return;
    const auto value = static_cast<uint32_t>(number);
    // Lowest byte first, whatever the host's byte order: screen 300 is written as 2C 01 00 00.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    GetRequestPort(*m_pCurrent).Write(*m_pCurrent, bytes, sizeof bytes);
}
