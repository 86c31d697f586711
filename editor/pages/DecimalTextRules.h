// Rules for decimal-number texts that need no widget: the two trims the pages
// apply to scale and limit texts, and which characters and changes the
// decimal-number edit (CRegisterEdit) lets the user make.
#pragma once

#include "CString.h"
#include "TextChange.h"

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
// Whether `text` could have been typed, in some order: its digits and minus
// accepted from the left, then its point where it stands. That order lets
// the most through: a point typed last limits none of the digits after it,
// so "1.234" with two places could have been typed ("1234", then the point).
// Never true for a text holding a backspace.
bool RegisterEditTextAccepted(const CString& text, int decimalPlaces, bool digitsOnly);
// Whether the decimal-number edit lets `change` of `text` stand (typed
// characters, a paste, a removal, typing over a selection): each character
// it puts in is accepted where it goes (RegisterEditAccepts, the replaced
// stretch taken out first), and the text it makes could have been typed
// (RegisterEditTextAccepted). "1.5" with its "1" replaced by "-" would be
// "-.5": refused. A text that could not have been typed (put there whole)
// may still be shortened.
bool RegisterEditChangeAccepted(const CString& text, const TextChange& change, int decimalPlaces, bool digitsOnly);
