#include "StatusLine.h"

#include "LcdDevice.h"
#include "ProjectImage.h"
#include "Runtime.h"
#include "SettingsFlags.h"
#include "Surface.h"
#include "TickCounter.h"

#include <algorithm>
#include <cstdio>

namespace {

// The Chinese texts are GBK bytes: the built-in fonts draw a byte pair of
// 160 or more as one 12 x 12 glyph, two cells wide.
// "COM%d PLC%d 超 时  "
constexpr char kTimeoutZh[] = "COM%d PLC%d \xB3\xAC \xCA\xB1  ";
constexpr char kTimeoutEn[] = "COM%d PLC%d Timeout";
// "COM%d PLC%d 错误  "
constexpr char kErrorZh[] = "COM%d PLC%d \xB4\xED\xCE\xF3  ";
constexpr char kErrorEn[] = "COM%d PLC%d Error  ";
// "数 值 无 效 "
constexpr char kDataInvalidZh[] = "\xCA\xFD \xD6\xB5 \xCE\xDE \xD0\xA7 ";
constexpr char kDataInvalidEn[] = "Data Invalid";
// "组 态 无 效 "
constexpr char kNoUserDataZh[] = "\xD7\xE9 \xCC\xAC \xCE\xDE \xD0\xA7 ";
constexpr char kNoUserDataEn[] = "No User Data";

constexpr uint32_t kEventValid = 1u << 31;
constexpr int kPortRecordDisplayTime = 33;

bool IsEnglish()
{
    return (GetSettingsFlags() & kSettingsEnglish) != 0;
}

} // namespace

PanelRect GetMessageLine(int length, int displayWidth, int displayHeight)
{
    const int width = 6 * length + 6;
    const PanelPoint origin{(displayWidth - width) / 2, (displayHeight - 16) / 2};
    return PanelRect::At(origin, PanelSize{width, 16});
}

std::string FormatCommErrorText(int kind, int port, int station, bool english)
{
    const char* format = nullptr;
    if (kind == CStatusLine::kKindTimeout)
        format = english ? kTimeoutEn : kTimeoutZh;
    else if (kind == CStatusLine::kKindError)
        format = english ? kErrorEn : kErrorZh;
    if (!format)
        return std::string();
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, port, station);
    return n > 0 ? std::string(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1)) : std::string();
}

std::string GetSystemMessageText(int message, bool english)
{
    if (message == CStatusLine::kMessageDataInvalid)
        return english ? kDataInvalidEn : kDataInvalidZh;
    if (message == CStatusLine::kMessageNoUserData)
        return english ? kNoUserDataEn : kNoUserDataZh;
    return std::string();
}

CStatusLine& GetStatusLine()
{
    return CRuntime::Current().Manager<CStatusLine>();
}

uint32_t CStatusLine::Threshold(int kind)
{
    return kind == kKindOther ? 1 : 10;
}

void CStatusLine::Post(int n)
{
    if (n >= kFirstMessage && n <= kLastMessage)
        m_nMessages |= 1u << n;
}

void CStatusLine::Clear(int n)
{
    if (n >= kFirstMessage && n <= kLastMessage)
        m_nMessages &= ~(1u << n);
}

bool CStatusLine::IsRaised(int n) const
{
    return n >= kFirstMessage && n <= kLastMessage && (m_nMessages >> n & 1) != 0;
}

uint32_t CStatusLine::PackEvent(int kind, int port, int station)
{
    return kEventValid | static_cast<uint32_t>(kind & 0xFF) << 16 | static_cast<uint32_t>(port & 0xFF) << 8 |
           static_cast<uint32_t>(station & 0xFF);
}

void CStatusLine::PostCommEvent(int kind, int port, int station)
{
    uint32_t empty = 0;
    m_pending.compare_exchange_strong(empty, PackEvent(kind, port, station));
}

void CStatusLine::PostCutOffNotice(int port)
{
    if (port >= 0 && port < 32)
        m_cutOffNotices.fetch_or(1u << port);
}

int CStatusLine::EntryKind(const Entry& entry)
{
    for (int kind = kKindTimeout; kind <= kKindOther; ++kind)
        if (entry.counters[kind - 1] >= Threshold(kind))
            return kind;
    return kKindNone;
}

bool CStatusLine::IsWithinDisplayTime(Entry& entry, bool stamp) const
{
    const uint8_t* record = GetProjectImage().FindPort(entry.port);
    if (!record || record[kPortRecordDisplayTime] == 0)
        return true;
    const uint32_t now = GetTickCounter().GetCount();
    if (!entry.bStamped) {
        if (stamp) {
            entry.bStamped = true;
            entry.stamp = now;
        }
        return true;
    }
    return now - entry.stamp < uint32_t{record[kPortRecordDisplayTime]} * 10;
}

bool CStatusLine::IsWithinDisplayTime(const Entry& entry) const
{
    Entry copy = entry;
    return IsWithinDisplayTime(copy, false);
}

CStatusLine::Entry* CStatusLine::FindShownEntry()
{
    // The counter is looked at before the display time, so an entry's time
    // starts when it first has something to show.
    for (Entry& entry : m_entries)
        if (EntryKind(entry) != kKindNone && IsWithinDisplayTime(entry, true))
            return &entry;
    return nullptr;
}

CStatusLine::Entry& CStatusLine::FindOrAddEntry(int port, int station)
{
    for (Entry& entry : m_entries)
        if (entry.port == port && entry.station == station)
            return entry;
    Entry entry;
    entry.port = port;
    entry.station = station;
    m_entries.insert(m_entries.begin(), entry);
    return m_entries.front();
}

void CStatusLine::ApplyEvent(uint32_t event)
{
    const int kind = static_cast<int>(event >> 16 & 0xFF);
    const int port = static_cast<int>(event >> 8 & 0xFF);
    const int station = static_cast<int>(event & 0xFF);
    if (kind == kEventSuccess) {
        for (Entry& entry : m_entries)
            if (entry.port == port && entry.station == station) {
                entry = Entry{};
                entry.port = port;
                entry.station = station;
            }
        return;
    }
    int counter = -1;
    if (kind == kEventTimeout)
        counter = kKindTimeout;
    else if (kind == kEventError)
        counter = kKindError;
    if (counter < 0)
        return;
    Entry& entry = FindOrAddEntry(port, station);
    if (entry.counters[counter - 1] < Threshold(counter))
        ++entry.counters[counter - 1];
}

void CStatusLine::ChooseKind()
{
    int kind = kKindNone;
    for (int n = kLastMessage; n >= kFirstMessage && kind == kKindNone; --n)
        if (IsRaised(n))
            kind = n;
    if (kind == kKindNone)
        if (const Entry* entry = FindShownEntry())
            kind = EntryKind(*entry);
    const size_t oldLength = m_strShown.size();
    const int oldKind = m_nShownKind;
    m_nShownKind = kind;
    std::string text = GetText();
    // A change of station under the same kind changes the text too; the
    // box is redrawn for the longer of the two, so no old pixels remain.
    if (kind != oldKind || text != m_strShown) {
        InvalidateBox(std::max(oldLength, text.size()));
        m_strShown = std::move(text);
    }
}

void CStatusLine::InvalidateBox(size_t length) const
{
    if (!m_invalidate)
        return;
    CLcdDevice& lcd = GetLcdDevice();
    m_invalidate(GetMessageLine(static_cast<int>(length), lcd.GetWidth(), lcd.GetHeight()));
}

void CStatusLine::Update()
{
    CTickCounter& ticks = GetTickCounter();
    // 1. "Data Invalid" goes away by itself.
    if (IsRaised(kMessageDataInvalid)) {
        if (!m_bDataInvalidSeen) {
            m_bDataInvalidSeen = true;
            m_nDataInvalidSeen = ticks.GetCount();
        } else if (ticks.GetCount() - m_nDataInvalidSeen >= kDataInvalidTicks) {
            Clear(kMessageDataInvalid);
            m_bDataInvalidSeen = false;
        }
    } else {
        m_bDataInvalidSeen = false;
    }
    // 2. Blinking.
    const std::string text = GetText();
    if (!text.empty() && ticks.Elapsed(CTickCounter::kSlotStatusBlink, kBlinkTicks)) {
        m_nMessages ^= 1;
        InvalidateBox(text.size());
    }
    // 3. The pending communication event.
    if (const uint32_t event = m_pending.exchange(0))
        ApplyEvent(event);
    // 4. Ports that cut themselves off.
    for (uint32_t notices = m_cutOffNotices.exchange(0); notices; notices &= notices - 1)
        Reevaluate();
    // 5. What to show.
    ChooseKind();
}

void CStatusLine::Reevaluate()
{
    if (m_nShownKind < kKindTimeout || m_nShownKind > kKindOther)
        return;
    // The first entry still within its display time decides, whether or
    // not it has anything to show; an entry's time starts only once it has.
    Entry* entry = nullptr;
    for (Entry& candidate : m_entries)
        if (IsWithinDisplayTime(candidate, EntryKind(candidate) != kKindNone)) {
            entry = &candidate;
            break;
        }
    m_nShownKind = entry ? EntryKind(*entry) : kKindNone;
    if (m_nShownKind == kKindNone)
        return;
    // A failure of this station still pending would bring the error back at once.
    const uint32_t pending = m_pending.load();
    const int pendingKind = static_cast<int>(pending >> 16 & 0xFF);
    if (pending != 0 && pendingKind != kEventSuccess && static_cast<int>(pending >> 8 & 0xFF) == entry->port &&
        static_cast<int>(pending & 0xFF) == entry->station) {
        uint32_t expected = pending;
        m_pending.compare_exchange_strong(expected, 0);
    }
    for (int kind = kKindTimeout; kind <= kKindOther; ++kind)
        if (entry->counters[kind - 1] >= Threshold(kind))
            --entry->counters[kind - 1];
}

std::string CStatusLine::GetText() const
{
    const bool english = IsEnglish();
    if (m_nShownKind >= kKindTimeout && m_nShownKind <= kKindOther) {
        // Newest first, each entry with something to show overwriting the
        // text: the oldest one wins.
        std::string text;
        for (const Entry& entry : m_entries) {
            const int kind = EntryKind(entry);
            if (kind != kKindNone && IsWithinDisplayTime(entry))
                text = FormatCommErrorText(kind, entry.port, entry.station, english);
        }
        return text;
    }
    return GetSystemMessageText(m_nShownKind, english);
}

void CStatusLine::Draw(CSurface& surface) const
{
    const std::string text = GetText();
    if (text.empty() || !IsBlinkOn())
        return;
    const int length = static_cast<int>(text.size());
    const PanelRect box = GetMessageLine(length, surface.GetWidth(), surface.GetHeight());
    surface.ClearRect(box);
    const PanelRect textRect = PanelRect::At(PanelPoint{box.left + 3, box.top + 4}, PanelSize{6 * length, 8});
    surface.DrawText(text, textRect, false);
}
