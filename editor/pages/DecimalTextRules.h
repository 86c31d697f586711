// Rules for decimal-number texts that need no widget: the two trims the pages
// apply to scale and limit texts, and which characters the decimal-number
// edit (CRegisterEdit) lets the user type.
#pragma once

#include "CString.h"

// "12.500" -> "12.5", "12.000" -> "12"; a text without "." unchanged.
CString TrimTrailingZeros(const CString& text);
// The part before the first "."; a text without "." unchanged.
CString TruncateAtPoint(const CString& text);

// Whether typing `ch` with the caret at `caret` in `text` (a selection
// being typed over already taken out) is accepted: backspace always; a digit
// unless it would stand before a leading "-" or after the point beyond
// `decimalPlaces`; with `digitsOnly` nothing else; "-" only at the start of a
// text that has none; "." once, when places are allowed, not at the start and
// not right after a leading "-".
bool RegisterEditAccepts(const CString& text, int caret, char16_t ch, int decimalPlaces, bool digitsOnly);
// Whether `text` could have been typed: each of its characters accepted
// where it stands (RegisterEditAccepts), typed in order.
bool RegisterEditTextAccepted(const CString& text, int decimalPlaces, bool digitsOnly);
