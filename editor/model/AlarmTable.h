// The project's alarm and event table: the entries in insertion order and
// the options of the panel's alarm display and history (font of the texts,
// alarm screen, automatic pop-up, history kept over power loss). It compiles
// into image section 5, which the panel's alarm manager evaluates.
#pragma once

#include "AlarmItem.h"
#include "Archive.h"
#include "ByteArray.h"

#include <cstdint>
#include <vector>

// The characters the panel draws alarm time stamps with.
inline constexpr char16_t kAlarmTimeStampText[] = u"0123456789:.-/ ";

// Bits of the section's flags word.
inline constexpr uint16_t kAlarmSectionAutoPopup = 0x0001;
inline constexpr uint16_t kAlarmSectionPowerFailKeep = 0x4000;
inline constexpr uint16_t kAlarmSectionHistory = 0x8000;

class CAlarmTable {
public:
    // No entries; 12-pixel texts in the font of project language 0, alarm
    // screen 1, automatic pop-up and history on, nothing kept over power loss.
    CAlarmTable();
    virtual ~CAlarmTable() = default;
    CAlarmTable(const CAlarmTable&) = default;
    CAlarmTable& operator=(const CAlarmTable&) = default;

    // Appends a copy of the entry; false, and nothing added, when the table
    // already holds the same entry (CAlarmItem::IsSameItem).
    bool AddItem(const CAlarmItem& item);

    // Re-binds, or exchanges ports a and b of, every entry's address.
    void RefreshRegisters();
    void SwapPort(int a, int b);

    // Stored form, version 4: the entries, then the font size index,
    // language, font name, alarm screen, pop-up flag, history flag,
    // power-fail flag, history count and save area. Version 1 stores the
    // entries only, version 2 adds the first five options, version 3 the
    // history flag; what an older version lacks takes its default. Read
    // entries are appended to the table; the history flag is always 1 after
    // reading. Damaged data changes nothing (the archive error propagates).
    void Serialize(CArchive& ar);

    // Appends section 5: the entry count, the flags, the alarm screen, the
    // offset of the time-stamp text, one offset slot per entry and the
    // offset of the extension block; then the time-stamp text record, each
    // entry's 32-byte record (4-aligned) followed by its message text
    // record, and the extension block when the history is kept over power
    // loss. `screenNumbers` are the numbers of the project's screens in list
    // order: an alarm screen that is not among them compiles as the first
    // of them (0 without screens); the table keeps its stored number.
    void CompileForDspPrm(CByteArray& image, const std::vector<uint16_t>& screenNumbers);

    // Pixel height of the texts: m_nFontSizeIndex into {8, 12, 16, 24, 32};
    // an index outside the table (damaged file) counts as 1.
    int GetFontPixelHeight() const;

    std::vector<CAlarmItem> m_Items;
    int m_nFontSizeIndex = 1;
    int m_nLanguage = 0;
    CString m_strFontName;
    int m_nAlarmScreen = 1;
    int m_bAutoPopup = 1;
    int m_bHistory = 1;
    int m_bPowerFailKeep = 0;
    uint32_t m_nExtensionTag = 0; // 1 once the extension block was compiled; not stored
    uint16_t m_nSaveAreaRW = 0;   // first RW word of the kept history
    uint16_t m_nHistoryCount = 0; // history entries kept over power loss
};
