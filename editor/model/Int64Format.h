// 64-bit values as text by number format: 0 octal, 1 unsigned decimal,
// 2 hexadecimal, 3 signed decimal. Formatting keeps Windows' 32-bit widths.
#pragma once

#include "CString.h"

#include <cstdint>

// Format 0 signed octal, 1 and 3 signed decimal (64-bit, saturating),
// 2 unsigned hexadecimal (64-bit, saturating, no out-of-range mark; the bit
// pattern is returned). Conversion stops at the first character that is not
// a digit. Other formats give 0.
int64_t ParseInt64ByFormat(const CString& text, int format);
// Format 0 "0%o" (leading zero), 1 "%lu", 2 "%lX" followed by "H", 3 "%ld",
// each of the low 32 bits; other formats give an empty text.
CString FormatInt64ByFormat(int64_t value, int format);
