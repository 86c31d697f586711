/*
 * Holds the decisions behind the alarm list and the alarm entry dialog as functions of plain
 * values. An entry's choices travel as AlarmEntryChoice: packed into the flags word for storage,
 * unpacked for editing, and turned by AlarmEntryStates into the set of fields in use.
 * CheckAlarmEntry judges the typed texts against that set, and AlarmNumbersToStore, meant to
 * follow an Accept, converts them with the same field readers, so both agree on what a valid
 * number is.
 */
#include "AlarmDialogRules.h"

#include "AddrListText.h"
#include "TextHelpers.h"
#include "ValueText.h"

#include <climits>
#include <optional>

std::array<CString, 4> AlarmRowTexts(int index, const CAlarmItem& item)
{
    const CAddr& addr = item.m_Addr;
    return {
        CString::Format(u"%d", index),
        addr.IsInternal() ? CString(u"LOCAL") : CString::Format(u"COM%d", addr.m_nPort),
        AddrListText(addr),
        item.m_strText,
    };
}

uint32_t PackAlarmFlags(const AlarmEntryChoice& choice)
{
    uint32_t flags = choice.wordAddress ? kAlarmWordAddress : 0;
    // The mask keeps a comparison outside 0 to 7 from spilling into the trigger and buzzer bits.
    // Word address, comparison 2 and trigger on without buzzer give 1 + 4 + 16 = 21.
    flags |= (static_cast<uint32_t>(choice.comparison) << kAlarmCompareShift) & kAlarmCompareMask;
    if (choice.triggerOn)
        flags |= kAlarmTriggerOn;
    if (choice.buzzer)
        flags |= kAlarmBuzzer;
    return flags;
}

AlarmEntryChoice UnpackAlarmFlags(uint32_t flags)
{
    AlarmEntryChoice choice;
    choice.wordAddress = (flags & kAlarmWordAddress) != 0;
    // Three bits can hold 0 to 7 while the combo has six entries, so a caller must check the
    // result before using it as an index.
    choice.comparison = static_cast<int>((flags & kAlarmCompareMask) >> kAlarmCompareShift);
    choice.triggerOn = (flags & kAlarmTriggerOn) != 0;
    choice.buzzer = (flags & kAlarmBuzzer) != 0;
    return choice;
}

AlarmEntryEnabling AlarmEntryStates(const AlarmEntryChoice& choice, bool range)
{
    AlarmEntryEnabling states;
    states.onOff = true;
    states.comparison = true;
    states.rangeCheck = true;
    states.buzzerSeconds = choice.buzzer;
    // Only equality and inequality compare with a range.
    if (choice.comparison != kAlarmEqual && choice.comparison != kAlarmNotEqual) {
        states.rangeCheck = false;
        range = false;
    }
    // The flag is settled before the address type is looked at, so a bit address with an equality
    // comparison keeps its range flag although the limits are disabled below.
    states.range = range;
    states.value = !range;
    states.limits = range;
    if (choice.wordAddress) {
        states.onOff = false;
    } else {
        states.comparison = false;
        states.value = false;
        states.rangeCheck = false;
        states.limits = false;
    }
    return states;
}

namespace {

// The decimal value of a number field, saturated to 64 bits; 0 when empty.
int64_t AlarmNumberValue(const CString& text)
{
    return ParseByMode(text, kModeSigned);
}

// A comparison value or limit: a 32-bit number (an empty field reads 0).
std::optional<int> Int32Field(const CString& text)
{
    const int64_t value = AlarmNumberValue(text);
    // A number too long for 64 bits arrives saturated, so it also fails this test instead of
    // wrapping into a valid value.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// The buzzer time: 0 to 10 seconds; an empty field is no number.
std::optional<int> BuzzerField(const CString& text)
{
    const int64_t seconds = AlarmNumberValue(text);
    // The empty test is needed because an empty text parses as 0, which would pass as a valid
    // time.
    if (text.IsEmpty() || seconds < 0 || seconds > kAlarmBuzzerMaxSeconds)
        return std::nullopt;
    return static_cast<int>(seconds);
}

} // namespace

AlarmEntryVerdict CheckAlarmEntry(const AlarmEntryTexts& texts, const AlarmEntryEnabling& used)
{
    if (used.buzzerSeconds && !BuzzerField(texts.buzzerSeconds))
        return AlarmEntryVerdict::BuzzerOutOfRange;
    // Only a copy is trimmed; the caller's text keeps its outer white space.
    if (CString(texts.text).Trim().IsEmpty())
        return AlarmEntryVerdict::EmptyText;
    const std::optional<int> lower = Int32Field(texts.lower);
    const std::optional<int> upper = Int32Field(texts.upper);
    if ((used.value && !Int32Field(texts.value)) || (used.limits && (!lower || !upper)))
        return AlarmEntryVerdict::OutOfInt32;
    // Both limits hold a number here, since the check above has already returned when a used limit
    // had none.
    if (used.limits && *lower > *upper)
        return AlarmEntryVerdict::LowerAboveUpper;
    return AlarmEntryVerdict::Accept;
}

AlarmEntryNumbers AlarmNumbersToStore(const AlarmEntryTexts& texts, const AlarmEntryNumbers& held)
{
    // An empty value or limit reads as 0 and replaces the held number, while an empty buzzer time
    // keeps the held one. With 5 held, a value text of 3000000000 leaves 5.
    return {Int32Field(texts.value).value_or(held.value), Int32Field(texts.lower).value_or(held.lower),
            Int32Field(texts.upper).value_or(held.upper), BuzzerField(texts.buzzerSeconds).value_or(held.buzzerSeconds)};
}

// From start 0 there are 1024 bytes, so 84 entries fit (85 * 12 = 1020) and 85 do not (1032). From
// start 506 only the extra 12 bytes fit, with no entry.
bool AlarmHistoryFits(int64_t start, int64_t count)
{
    // 12 bytes per entry plus 12, in the 2-byte words from `start` to 511.
    return (count + 1) * 12 <= (512 - start) * 2;
}

bool AnyNonAsciiText(const std::vector<CAlarmItem>& items)
{
    for (const CAlarmItem& item : items)
        if (CountWideChars(item.m_strText) > 0)
            return true;
    return false;
}

int StripNonAsciiTexts(std::vector<CAlarmItem>& items)
{
    int changed = 0;
    for (CAlarmItem& item : items) {
        // Texts without wide characters skip the filter altogether, so they are neither changed
        // nor counted.
        if (CountWideChars(item.m_strText) == 0)
            continue;
        const CString kept = KeepPrintableAscii(item.m_strText);
        if (kept != item.m_strText) {
            item.m_strText = kept;
            ++changed;
        }
    }
    return changed;
}

// When an existing entry is edited, `except` is its own index, so that it does not match itself.
// The default -1 equals no index and leaves nothing out.
int FindSameAlarmItem(const std::vector<CAlarmItem>& items, const CAlarmItem& item, int except)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (static_cast<int>(i) != except && items[i].IsSameItem(item))
            return static_cast<int>(i);
    return -1;
}
