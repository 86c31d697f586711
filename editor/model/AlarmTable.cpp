#include "AlarmTable.h"

#include "CompileDict.h"
#include "CompileRecords.h"
#include "EditorState.h"
#include "ProjectProcedures.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t kAlarmTableVersion = 4;

constexpr std::array<int, 5> kFontPixelHeights = {8, 12, 16, 24, 32};
constexpr int kDefaultFontSizeIndex = 1;

// The fewest bytes a stored entry takes: its version and six numbers, an
// empty 8-bit text and an address of at least 38 bytes. Bounds the stored
// count before anything is read.
constexpr size_t kMinStoredItemSize = 4 + 6 * 4 + 1 + 38;

// An entry record up to its text offset: flags, the comparison values,
// the buzzer seconds and the register parameter.
void AppendEntryRecord(CByteArray& image, CAlarmItem& item)
{
    AppendU32(image, item.m_nFlags);
    AppendU32(image, static_cast<uint32_t>(item.GetCompareA()));
    AppendU32(image, static_cast<uint32_t>(item.GetCompareB()));
    AppendU16(image, static_cast<uint16_t>(item.m_nBuzzerSeconds));
    AppendU16(image, 0);
    item.m_Addr.CompileForDspPrm(image);
}

} // namespace

CAlarmTable::CAlarmTable() : m_strFontName(GetLanguageFontName(0)) {}

bool CAlarmTable::AddItem(const CAlarmItem& item)
{
    for (const CAlarmItem& existing : m_Items)
        if (existing.IsSameItem(item))
            return false;
    m_Items.push_back(item);
    return true;
}

void CAlarmTable::RefreshRegisters()
{
    for (CAlarmItem& item : m_Items)
        item.m_Addr.RefreshRegister();
}

void CAlarmTable::SwapPort(int a, int b)
{
    for (CAlarmItem& item : m_Items)
        item.m_Addr.SwapPort(a, b);
}

void CAlarmTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteU32(kAlarmTableVersion);
        ar.WriteU32(static_cast<uint32_t>(m_Items.size()));
        for (CAlarmItem& item : m_Items)
            item.Serialize(ar);
        ar.WriteU32(static_cast<uint32_t>(m_nFontSizeIndex));
        ar.WriteU32(static_cast<uint32_t>(m_nLanguage));
        ar.WriteString(m_strFontName);
        ar.WriteU32(static_cast<uint32_t>(m_nAlarmScreen));
        ar.WriteU32(static_cast<uint32_t>(m_bAutoPopup));
        ar.WriteU32(static_cast<uint32_t>(m_bHistory));
        ar.WriteU32(static_cast<uint32_t>(m_bPowerFailKeep));
        // The file keeps the count before the area; the image the other way.
        ar.WriteU16(m_nHistoryCount);
        ar.WriteU16(m_nSaveAreaRW);
        return;
    }

    // Read into a copy so that damaged data changes nothing.
    const uint32_t version = ar.ReadU32();
    const uint32_t count = ar.ReadU32();
    if (count > ar.Remaining() / kMinStoredItemSize)
        ar.Fail("alarm entry count larger than the data");
    std::vector<CAlarmItem> loaded(count);
    for (CAlarmItem& item : loaded)
        item.Serialize(ar);

    // What an older version does not store takes the default of a new table.
    CAlarmTable options;
    if (version >= 2) {
        options.m_nFontSizeIndex = static_cast<int>(ar.ReadU32());
        options.m_nLanguage = static_cast<int>(ar.ReadU32());
        options.m_strFontName = ar.ReadString();
        options.m_nAlarmScreen = static_cast<int>(ar.ReadU32());
        options.m_bAutoPopup = static_cast<int>(ar.ReadU32());
    }
    if (version >= 3)
        ar.ReadU32(); // the history is always recorded
    if (version >= 4) {
        options.m_bPowerFailKeep = static_cast<int>(ar.ReadU32());
        options.m_nHistoryCount = ar.ReadU16();
        options.m_nSaveAreaRW = ar.ReadU16();
    }

    std::vector<CAlarmItem> items = std::move(m_Items);
    items.insert(items.end(), loaded.begin(), loaded.end());
    *this = options;
    m_Items = std::move(items);
    m_bHistory = 1;
}

int CAlarmTable::GetFontPixelHeight() const
{
    const bool known = m_nFontSizeIndex >= 0 && m_nFontSizeIndex < static_cast<int>(kFontPixelHeights.size());
    return kFontPixelHeights[static_cast<size_t>(known ? m_nFontSizeIndex : kDefaultFontSizeIndex)];
}

void CAlarmTable::CompileForDspPrm(CByteArray& image, const std::vector<uint16_t>& screenNumbers)
{
    const bool keepsHistory = m_bPowerFailKeep != 0 && m_nHistoryCount != 0;
    // An alarm screen that no longer exists compiles as the first screen;
    // the table keeps its stored number (compiling changes no project).
    int alarmScreen = m_nAlarmScreen;
    if (std::find(screenNumbers.begin(), screenNumbers.end(), alarmScreen) == screenNumbers.end())
        alarmScreen = screenNumbers.empty() ? 0 : screenNumbers.front();

    uint16_t flags = kAlarmSectionHistory;
    if (m_bAutoPopup)
        flags |= kAlarmSectionAutoPopup;
    if (keepsHistory)
        flags |= kAlarmSectionPowerFailKeep;

    AppendU32(image, static_cast<uint32_t>(m_Items.size()));
    AppendU16(image, flags);
    AppendU16(image, static_cast<uint16_t>(alarmScreen));
    const size_t timeStampSlot = image.size();
    AppendU32(image, 0);
    size_t entrySlot = image.size();
    const uint32_t zero = 0;
    AppendBytesRepeated(image, &zero, sizeof zero, m_Items.size());
    const size_t extensionSlot = image.size();
    AppendU32(image, 0);

    const int pixelHeight = GetFontPixelHeight();
    WriteU32At(image, timeStampSlot,
               CompileText(image, kAlarmTimeStampText, m_strFontName, pixelHeight, kGlyphModeFont));

    for (CAlarmItem& item : m_Items) {
        PadToFour(image);
        const size_t record = image.size();
        WriteU32At(image, entrySlot, static_cast<uint32_t>(record));
        entrySlot += sizeof(uint32_t);
        AppendEntryRecord(image, item);
        const size_t textSlot = image.size();
        AppendU32(image, 0);
        WriteU32At(image, textSlot,
                   CompileText(image, item.m_strText, m_strFontName, pixelHeight, kGlyphModeFont));
    }

    m_nExtensionTag = 0;
    if (keepsHistory) {
        m_nExtensionTag = 1;
        WriteU32At(image, extensionSlot, static_cast<uint32_t>(image.size()));
        AppendU32(image, 1);
        AppendU16(image, m_nSaveAreaRW);
        AppendU16(image, m_nHistoryCount);
    }
}
