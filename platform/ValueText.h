// Text of numbers by data mode: the number base of an edit field or value.
//
// Results reproduce the 32-bit conversions of the panel's original tools,
// whatever the width of `long` on this platform.
#pragma once

#include "CString.h"

#include <cstdint>

enum DataMode { kModeOctal = 0, kModeUnsigned = 1, kModeHex = 2, kModeSigned = 3 };

// The out-of-range mark ParseByMode returns for a hexadecimal overflow.
inline constexpr int64_t kHexOutOfRange = int64_t{1} << 32;

// One pattern letter per digit of `largest` in the mode's base (at least
// one): "O" octal, "D" both decimal modes, "H" hexadecimal.
CString MakeDigitPattern(int mode, int64_t largest);
// The low 32 bits as "%o", "%u", "%X" or "%d"; empty for another mode.
CString FormatByMode(int64_t value, int mode);
// Mode 0: signed octal into 32 bits, sign-extended. Mode 2: unsigned
// hexadecimal into 32 bits, where 0xFFFFFFFF (or an overflow) gives
// kHexOutOfRange. Modes 1 and 3: signed 64-bit decimal. Another mode: 0.
// Conversion stops at the first character that is not a digit.
int64_t ParseByMode(const CString& text, int mode);

// The C library's integer conversions with Windows' widths: leading white
// space, an optional sign, "0x" for base 16, saturation on overflow.
int32_t ParseLong32(const CString& text, int base);
uint32_t ParseULong32(const CString& text, int base);
int64_t ParseInt64(const CString& text, int base);
