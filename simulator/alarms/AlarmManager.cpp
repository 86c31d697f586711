/*
 * Carries the alarms from the image's table to the screen and the buzzer. Load builds the entries
 * and queues their registers as standing reads; Scan then evaluates them, keeps the active list
 * and decides about the pop-up. m_nFlags holds the section's flags together with run-time state,
 * so a pop-up refused in one pass can wait there for a later one.
 */
#include "AlarmManager.h"

#include "CommPort.h"
#include "DisplayManager.h"
#include "ImageBytes.h"
#include "KeyScanner.h"
#include "PanelMemory.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "TickCounter.h"

CAlarmManager& GetAlarmManager()
{
    return CRuntime::Current().Manager<CAlarmManager>();
}

CAlarmManager::CAlarmManager()
{
    GetKeyScanner().SetAlarmPopup(this);
}

CAlarmManager::~CAlarmManager()
{
    // A stand-in registered later stays registered.
    CKeyScanner& scanner = GetKeyScanner();
    if (scanner.GetAlarmPopup() == this)
        scanner.SetAlarmPopup(nullptr);
}

void CAlarmManager::Load()
{
    // The list goes first because its links live inside the entries destroyed next.
    m_active.Clear();
    m_entries.clear();
    m_pTimeStamp.reset();
    m_nCount = 0;
    m_nFlags = 0;
    m_nAlarmScreen = 0;
    m_nReturnScreen = 0;
    m_nBuzzerSeconds = 0;
    m_nTimeStampText = 0;
    CProjectImage& image = GetProjectImage();
    const uint32_t section = image.GetAlarmsOffset();
    const uint8_t* head = section ? image.At(section, 12) : nullptr;
    if (!head)
        return;
    m_nCount = LoadU32(head);
    m_nFlags = LoadU16(head + 4);
    m_nAlarmScreen = LoadU16(head + 6);
    m_nTimeStampText = LoadU32(head + 8);
    m_pTimeStamp = GetGlyphString(image, m_nTimeStampText);
    // m_nCount keeps the image's number even when the table is refused, so it can exceed the
    // number of entries.
    if (m_nCount > kMaxAlarms)
        return;
    // Summed in 64 bits, so a section offset near the top of the 32-bit range cannot wrap to a low
    // address.
    const uint8_t* offsets = image.At(uint64_t{section} + 12, 4 * uint64_t{m_nCount});
    if (!offsets)
        return;
    for (uint32_t i = 0; i < m_nCount; ++i) {
        const uint32_t offset = LoadU32(offsets + 4 * i);
        const uint8_t* record = offset ? image.At(offset, CAlarmEntry::kRecordSize) : nullptr;
        if (!record)
            continue;
        // The entry keeps its table index even when earlier records were skipped. Allocated on its
        // own, it also stays in place while the vector grows, which its list link needs.
        auto entry = std::make_unique<CAlarmEntry>(record, static_cast<int>(i));
        GetRequestPort(entry->GetRequest()).Queue(entry->GetRequest(), CCommPort::kReadStanding);
        m_entries.push_back(std::move(entry));
    }
}

void CAlarmManager::Scan()
{
    m_nFlags &= ~kFlagChanged;
    bool newAlarm = false;
    for (const auto& entry : m_entries) {
        if (!entry->Evaluate())
            continue;
        if (entry->IsActive()) {
            entry->StampTime();
            m_active.PushFront(entry->ActiveLink());
            // The longest buzzer wins: a shorter one does not cut it short.
            if (entry->SoundsBuzzer() && entry->GetBuzzerSeconds() > m_nBuzzerSeconds) {
                GetTickCounter().Elapsed(CTickCounter::kSlotBuzzerRepeat, 0);
                // This is the full length, not the time left: a 3-second alarm raised late in a
                // 5-second buzz does not prolong it.
                m_nBuzzerSeconds = entry->GetBuzzerSeconds();
            }
            newAlarm = true;
        } else {
            // Evaluate returns true for flips alone, so an entry that arrives here inactive was in
            // the list.
            m_active.Remove(entry->ActiveLink());
            if (m_active.IsEmpty())
                ClosePopup();
        }
        m_nFlags |= kFlagChanged;
    }

    // Decided after the loop, so several new alarms in one pass ask for one pop-up.
    if (newAlarm && (m_nFlags & kFlagAutoPopup) && !OpenPopup())
        m_nFlags |= kFlagPopupWaiting;

    SoundBuzzer();

    // Screen requests still queued may change what is shown: decide once
    // they are done.
    if (!GetDisplayManager().GetRequests().empty())
        return;
    if (m_nFlags & kFlagPopupWaiting) {
        if (IsPopupAllowed())
            OpenPopup();
    } else if ((m_nFlags & kFlagPopupOpened) == 0 && IsAlarmScreenShown()) {
        // Reached when the list emptied after the pop-up was requested but before it was shown:
        // ClosePopup had cleared the flag with nothing to close yet.
        ClosePopup();
    }
}

void CAlarmManager::SoundBuzzer()
{
    if (m_nBuzzerSeconds == 0)
        return;
    GetPanelMemory().Buzz();
    if (GetTickCounter().Elapsed(CTickCounter::kSlotBuzzerRepeat, m_nBuzzerSeconds * kTicksPerBuzzerSecond))
        m_nBuzzerSeconds = 0;
}

bool CAlarmManager::IsPopupAllowed() const
{
    CDisplayManager& manager = GetDisplayManager();
    CActiveScreen& screen = manager.GetActiveScreen();
    return !screen.IsSpecialScreen() || screen.GetNumber() == manager.GetSaverScreen();
}

bool CAlarmManager::IsAlarmScreenShown() const
{
    CActiveScreen& screen = GetDisplayManager().GetActiveScreen();
    // The same screen may also be shown as an ordinary one; then there is no pop-up to close.
    return m_nAlarmScreen != 0 && screen.GetNumber() == m_nAlarmScreen && screen.IsSpecialScreen();
}

bool CAlarmManager::OpenPopup()
{
    if (!IsPopupAllowed())
        return false;
    CDisplayManager& manager = GetDisplayManager();
    const int shown = manager.GetActiveScreen().GetNumber();
    // By default the pop-up returns to the current screen; a screen shown over that one, such as
    // the saver, takes its place below.
    m_nReturnScreen = static_cast<uint16_t>(manager.GetCurrentScreen());
    if (shown != 0 && shown == manager.GetPasswordScreen())
        m_nReturnScreen = static_cast<uint16_t>(shown);
    else if (shown != 0 && shown == manager.GetSaverScreen())
        m_nReturnScreen = static_cast<uint16_t>(shown);
    manager.PostRequest(CDisplayManager::kPopup, m_nAlarmScreen);
    m_nFlags = static_cast<uint16_t>((m_nFlags | kFlagPopupOpened) & ~kFlagPopupWaiting);
    return true;
}

void CAlarmManager::ClosePopup()
{
    if (IsAlarmScreenShown()) {
        CDisplayManager& manager = GetDisplayManager();
        if (m_nReturnScreen != 0) {
            manager.PostRequest(CDisplayManager::kReturn, m_nReturnScreen);
            m_nReturnScreen = 0;
        } else {
            manager.ReturnToCurrent();
        }
    }
    // Cleared even when the alarm screen is not shown, which also cancels a waiting pop-up.
    m_nFlags = static_cast<uint16_t>(m_nFlags & ~(kFlagPopupWaiting | kFlagPopupOpened));
}
