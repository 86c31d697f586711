// The rules of the bar graph and trend graph pages that need no widget: the
// width a data type allows, the range of the zero- and full-scale values,
// and the trend's point count and sampling period as the fields and their
// arrows give them.
//
// Types are ElementDataType (0 signed, 1 unsigned, 2 hexadecimal/BCD,
// 3 single float, 4 double float); a width index is 0 one word, 1 double
// word, 2 four words.
#pragma once

#include "CString.h"
#include "RegisterFieldRules.h"

// The width index the type keeps: the single float always a double word,
// the double float four words, the others one or two words (four become
// one).
int GraphWidthForType(int type, int widthIndex);
// Signed decimal -32768..32767 (double width -2^31..2^31-1), unsigned and
// hexadecimal 0..65535 (0..2^32-1), the floats +-3.4028234663852886e38.
DecimalRange GraphScaleRange(int type, int widthIndex);

// Points a trend `width` pixels wide shows: 2 to width - 3.
int TrendMaxPoints(int width);
// The point count once its field is left: an empty field gives 2, a count
// within 2..width - 3 is taken, anything else keeps `previous`.
int TrendPointsOnLeave(const CString& text, int previous, int width);
// The sampling period once its field is left: an empty field gives 10, 0 or
// a period beyond 2^31 - 1 keeps `previous`.
int TrendPeriodOnLeave(const CString& text, int previous);
// One arrow step (+1 up, -1 down): the count stays within 2..width - 3, the
// period within 1..2^31 - 1.
int TrendPointsStep(int points, int step, int width);
int TrendPeriodStep(int period, int step);
