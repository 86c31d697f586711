// The rules of the numeric edit (CNumEdit) that need no widget: which
// characters a data mode lets the user type, which texts are accepted while
// typing, what a value or a step shows, and what is put right when the field
// is left. Texts are those of FormatByMode/ParseByMode, never the locale's.
#pragma once

#include "CString.h"

#include <cstdint>
#include <optional>

// The characters a mode allows: "01234567" (octal), "0123456789" (decimal),
// "0123456789abcdefABCDEF" (hexadecimal), "-0123456789" (signed decimal).
// Another mode keeps `current`.
CString NumEditAllowedChars(int mode, const CString& current);

// Bounds and default of a numeric edit, signed 64-bit.
struct NumEditRange {
    int64_t minimum = 0;
    int64_t maximum = 0;
    int64_t defaultValue = 0;
};

enum class NumTextVerdict {
    Accept,
    // Not a number as the field writes it (leading zeros, a misplaced sign).
    Refuse,
    // Above the maximum: refused with the range message.
    RefuseOutOfRange,
};

// Whether a text may stand while the user types; only the upper bound is
// enforced here, the lower one when the field is left.
NumTextVerdict CheckNumEditText(const CString& text, int mode, int64_t maximum);

// "输入越界,可输入范围 ( min-max )", the bounds written in the mode.
CString NumEditRangeMessage(int mode, int64_t minimum, int64_t maximum);
// The caption of that message: "输入越界".
CString NumEditRangeCaption();

// Hexadecimal letters in upper case; every other character unchanged.
CString UpperCaseHexLetters(const CString& text);

// The value of a text: the minimum for an empty text.
int64_t NumEditTextValue(const CString& text, int mode, int64_t minimum);

// The value a field shows for `value`: a value outside the range is replaced
// by the default, itself lowered to the maximum and then raised to the
// minimum.
int64_t NumEditShownValue(int64_t value, const NumEditRange& range);

// The value after stepping `current` by `delta`; none when it would leave
// the range (then nothing changes).
std::optional<int64_t> NumEditStepped(int64_t current, int32_t delta, const NumEditRange& range);

// The text that replaces `text` when the field is left: an empty text
// becomes the minimum (unless minimum and maximum are equal), a lone "-"
// becomes "0", a value below the minimum becomes the minimum. None when the
// text stays.
std::optional<CString> NumEditTextOnLeave(const CString& text, int mode, const NumEditRange& range);
