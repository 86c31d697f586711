// Text helpers the whole editor shares: trimming with ideographic spaces,
// suffix tests, decimal conversions, string-table formatting and counts of
// narrow and wide characters. Characters are UTF-16 units.
#pragma once

#include "CString.h"

// Remove blanks (U+0020) and ideographic spaces (U+3000) at the left, the
// right or both ends.
CString TrimLeftAll(const CString& text);
CString TrimRightAll(const CString& text);
CString TrimAll(const CString& text);

// ASCII letters compare without case when asked.
bool EndsWith(const CString& text, const CString& suffix, bool ignoreCase);

// "%d".
CString IntToString(int value);
// The decimal value of the text (32-bit, as the C library reads it), or
// `defaultValue` for an empty text.
int StringToIntDef(const CString& text, int defaultValue);

// The string-table text of `id`, and that text used as a format with one
// number, one text, or a number and a text.
CString LoadResString(unsigned id);
CString FormatResString(unsigned id, int value);
CString FormatResStringSz(unsigned id, const CString& text);
CString FormatResStringIntSz(unsigned id, int value, const CString& text);

// Characters below 128 and the others.
void CountAsciiAndWide(const CString& text, int& ascii, int& wide);
int CountWideChars(const CString& text);
// 32..126.
bool IsPrintableAscii(char16_t ch);
CString KeepPrintableAscii(const CString& text);

// Half-width cells the text takes: characters above 127 take two.
int GetTextCellWidth(const CString& text);
