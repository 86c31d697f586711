// The alarms of the panel: the image's alarm table evaluated once per idle
// pass. An alarm whose condition starts to hold becomes active, gets a
// time stamp from the panel clock and goes to the front of the active list
// (which runs from the newest to the oldest activation); it may sound the
// buzzer and open the alarm screen as a pop-up. When its condition ends it
// leaves the list, and when the list empties the pop-up closes again.
//
// Alarm section: u32 count n, u16 flags, u16 alarm screen, u32 offset of
// the time-stamp text ("0123456789:.-/ " in the alarm font), n u32 offsets
// of the alarm records (Load reads them only for n below 256; an offset of
// 0 has no alarm). Section flags: bit 0 open the alarm screen when an
// alarm becomes active; at run time bit 1 marks a change in the last scan,
// bit 8 a pop-up waits to be opened, bit 9 the manager opened the pop-up.
// The history and power-fail bits the editor also sets are not simulated.
//
// The event-list element draws the active list through the accessors: the
// entries in order, their texts and time stamps, the time-stamp glyphs
// and the changed marker.
//
// The manager is the key scanner's alarm pop-up (KeyRouting.h): it
// registers itself when it is made and unregisters when it goes.
#pragma once

#include "AlarmEntry.h"
#include "GlyphString.h"
#include "IntrusiveList.h"
#include "KeyRouting.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CAlarmManager : public IAlarmPopup {
public:
    static constexpr uint32_t kMaxAlarms = 255;
    static constexpr uint16_t kFlagAutoPopup = 1u << 0;
    static constexpr uint16_t kFlagChanged = 1u << 1;
    static constexpr uint16_t kFlagPopupWaiting = 1u << 8;
    static constexpr uint16_t kFlagPopupOpened = 1u << 9;
    static constexpr uint32_t kTicksPerBuzzerSecond = 10;

    // Reaches the key scanner first (so it is made before and goes after
    // the manager), then registers with it.
    CAlarmManager();
    ~CAlarmManager() override;
    CAlarmManager(const CAlarmManager&) = delete;
    CAlarmManager& operator=(const CAlarmManager&) = delete;

    // Reads the alarm section of the current image (nothing when it has
    // none) and enters every PLC register an alarm watches as a standing
    // read of its port. Called once, after the image and its ports.
    void Load();

    // One idle pass: evaluates every alarm in table order, keeps the active
    // list, sounds the buzzer and opens or closes the pop-up.
    void Scan();
    // Opens the alarm screen as a pop-up (also the alarm key and function
    // keys): false, nothing done, while another special screen than the
    // screen saver is shown.
    bool OpenPopup() override;
    // Returns from the alarm screen when it is shown as a pop-up, to the
    // screen it was opened over.
    void ClosePopup() override;
    // No special screen is shown, or only the screen saver.
    bool IsPopupAllowed() const;
    // The alarm screen is shown over the current screen.
    bool IsAlarmScreenShown() const;

    uint32_t GetCount() const { return m_nCount; }
    uint16_t GetFlags() const { return m_nFlags; }
    int GetAlarmScreen() const { return m_nAlarmScreen; }
    // The screen the pop-up returns to (0 none).
    int GetReturnScreen() const { return m_nReturnScreen; }
    // Seconds of the buzzer sounding now (0 when silent).
    uint16_t GetBuzzerSeconds() const { return m_nBuzzerSeconds; }
    // An alarm became active or inactive in the last scan.
    bool HasChanged() const { return (m_nFlags & kFlagChanged) != 0; }

    // The alarms of the table in table order (records of offset 0 or
    // outside the image make none).
    size_t GetEntryCount() const { return m_entries.size(); }
    const CAlarmEntry* GetEntry(size_t n) const { return n < m_entries.size() ? m_entries[n].get() : nullptr; }

    // The active alarms, newest activation first.
    size_t GetActiveCount() const { return m_active.Count(); }
    const CAlarmEntry* GetActiveAt(size_t n) const { return m_active.ItemAt(n); }
    const CIntrusiveListOf<CAlarmEntry>& GetActiveList() const { return m_active; }

    // The glyphs of "0123456789:.-/ " the time stamps are drawn with; null
    // when the section names no usable text.
    const CGlyphString* GetTimeStampGlyphs() const { return m_pTimeStamp.get(); }
    // The image offset of that text record (0 when the section has none).
    uint32_t GetTimeStampTextOffset() const { return m_nTimeStampText; }

private:
    void SoundBuzzer();

    uint32_t m_nCount = 0;
    uint16_t m_nFlags = 0;
    uint16_t m_nAlarmScreen = 0;
    uint16_t m_nReturnScreen = 0;
    uint16_t m_nBuzzerSeconds = 0;
    uint32_t m_nTimeStampText = 0;
    std::unique_ptr<CGlyphString> m_pTimeStamp;
    std::vector<std::unique_ptr<CAlarmEntry>> m_entries;
    CIntrusiveListOf<CAlarmEntry> m_active;
};

// The alarm manager of the current runtime.
CAlarmManager& GetAlarmManager();
