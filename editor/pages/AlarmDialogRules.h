// The rules of the alarm list and alarm entry dialogs that need no widget:
// the texts of a list row, the entry's flags word, which controls of the
// entry dialog are enabled, the checks of the entry dialog's OK, whether the
// kept history fits in the retentive registers, and the English-only text
// rules of the 8-pixel font.
#pragma once

#include "AlarmItem.h"
#include "CString.h"

#include <array>
#include <cstdint>
#include <vector>

// The entry dialog's comparison combo, in the order of AlarmComparison.
inline constexpr std::array<const char16_t*, 6> kAlarmComparisonTexts = {u"<", u">", u"==", u"<>", u">=", u"<="};

// The texts of the list's four columns for entry `index` (from 0): the index,
// "LOCAL" or "COM<port>", the register name followed by the address text
// (AddrListText, as the data-transfer list writes it), the message text.
std::array<CString, 4> AlarmRowTexts(int index, const CAlarmItem& item);

// What the entry dialog's controls say, as they are read on OK.
struct AlarmEntryChoice {
    bool wordAddress = false; // "字地址", else "位地址"
    int comparison = kAlarmLess;
    bool triggerOn = true;    // "置1时触发(ON触发)", else OFF
    bool buzzer = false;
};

// The flags word of an entry: word address in bit 0, the comparison in bits
// 1 to 3, trigger-on-1 in bit 4, the buzzer in bit 5.
uint32_t PackAlarmFlags(const AlarmEntryChoice& choice);
AlarmEntryChoice UnpackAlarmFlags(uint32_t flags);

// Which controls of the entry dialog are enabled for the choice.
struct AlarmEntryEnabling {
    bool onOff = false;         // the ON/OFF radios
    bool comparison = false;    // the comparison combo
    bool value = false;         // the comparison value
    bool rangeCheck = false;    // "取值范围"
    bool limits = false;        // lower and upper limit
    bool buzzerSeconds = false; // the buzzer time
    // The range flag as it stands after the rule: only "==" and "<>" keep it.
    bool range = false;
};
AlarmEntryEnabling AlarmEntryStates(const AlarmEntryChoice& choice, bool range);

// The texts of the entry dialog that OK checks.
struct AlarmEntryTexts {
    CString text;
    CString value;
    CString lower;
    CString upper;
    CString buzzerSeconds;
};

// What OK does with the texts.
enum class AlarmEntryVerdict {
    Accept,
    BuzzerOutOfRange, // the range message of 0 to 10
    EmptyText,        // string 61264
    OutOfInt32,       // string 61265
    LowerAboveUpper,  // string 61270
};
inline constexpr unsigned kIdsAlarmTextEmpty = 61264;
inline constexpr unsigned kIdsAlarmValueOutOfRange = 61265;
inline constexpr unsigned kIdsAlarmLowerAboveUpper = 61270;
inline constexpr int kAlarmBuzzerMaxSeconds = 10;
inline constexpr int kAlarmTextMaxLength = 1024;

// The checks in order, each only for a field the entry's choice uses
// (`used`, as AlarmEntryStates enables them): the buzzer time (0 to 10; an
// empty field is no number), the text without surrounding white space not
// empty (always), the value and the limits inside 32-bit signed numbers (an
// empty field reads 0; a long number saturates), the lower limit not above
// the upper one (equal is fine).
AlarmEntryVerdict CheckAlarmEntry(const AlarmEntryTexts& texts, const AlarmEntryEnabling& used);

// The numbers of an entry as the dialog holds them.
struct AlarmEntryNumbers {
    int value = 0;
    int lower = 0;
    int upper = 0;
    int buzzerSeconds = 0;

    bool operator==(const AlarmEntryNumbers&) const = default;
};
// What OK stores after the checks passed: each field's number when it holds
// a valid one (as the checks judge it), else the number held before. A
// field the choice does not use is not checked, and what does not read as
// a number there must not reach the entry.
AlarmEntryNumbers AlarmNumbersToStore(const AlarmEntryTexts& texts, const AlarmEntryNumbers& held);

// The kept history (count entries of 12 bytes plus 12) fits in the words
// from RW `start` up to RW 511; string 105 when it does not.
bool AlarmHistoryFits(int64_t start, int64_t count);
inline constexpr unsigned kIdsAlarmHistoryArea = 105;

// Some entry's text has a character of code 128 or above, which the 8-pixel
// font cannot draw.
bool AnyNonAsciiText(const std::vector<CAlarmItem>& items);
// Keeps only printable ASCII (32 to 126) in every text; the number of texts
// that changed.
int StripNonAsciiTexts(std::vector<CAlarmItem>& items);

// The index of the first entry other than `except` that is the same entry
// (CAlarmItem::IsSameItem) as `item`; -1 when none is.
int FindSameAlarmItem(const std::vector<CAlarmItem>& items, const CAlarmItem& item, int except = -1);
