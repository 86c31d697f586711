// Decimal numbers with a fraction as the pages show and read them (scale
// values, limits): written as "%lf" without trailing zeros and read with a
// point, whatever the locale.
#pragma once

#include "CString.h"

#include <optional>

// The value with six decimals, trailing zeros and a bare point removed:
// 12.5 -> "12.5", 999 -> "999", -0.25 -> "-0.25".
CString FormatDecimal(double value);

// The number at the start of the text after leading blanks (an optional
// "-", digits, one "." and digits); 0 when there is none, as when nothing
// was typed. Never reads an exponent, a hexadecimal form or a comma.
double ParseDecimal(const CString& text);

// The text with leading and trailing blanks removed, then an empty text is
// "0": what a number field stands for once it is left.
CString LeftFieldText(const CString& text);
