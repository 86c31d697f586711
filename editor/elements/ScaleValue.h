// Scale limits of the graph elements (bar graph, trend graph): kept as
// doubles, stored in the archive as 8-byte IEEE values and compiled into
// 32-bit fields whose meaning follows the element's numeric data type.
#pragma once

#include "Archive.h"

#include <cstdint>

// Numeric data types of an element value.
enum ElementDataType {
    kDataSigned = 0,
    kDataUnsigned = 1,
    kDataHex = 2, // hexadecimal or BCD
    kDataFloat = 3,
    kDataDouble = 4,
};

// Writes or reads a double as its 8 IEEE bytes, little-endian.
void ExchangeDouble(CArchive& ar, double& value);

// The 32-bit field of a limit: for the float types its IEEE single form,
// else its integer value truncated toward zero. Out-of-range values
// saturate instead of wrapping: a signed limit to the 32-bit signed range,
// any other integer limit to -2^31 .. 2^32 - 1 (so an unsigned double-word
// limit of 4294967295 keeps all its bits); a float limit beyond the single
// range to the largest single of its sign. Not-a-number gives 0 as an
// integer and stays not-a-number as a single.
uint32_t CompileScaleValue(double value, int dataType);
