// The rules of the register field page that need no widget: how many
// digits a display type can show, how the digits follow a change of type,
// width or digit count, the value ranges of the limit and scale fields, and
// which controls are checked and enabled. Showing a field by these rules
// writes nothing into it: only the user's change does.
//
// Types are RegisterDisplayType (0 signed, 1 unsigned, 2 hexadecimal/BCD,
// 3 single float, 4 double float, 5 password); a width index is 0 one word,
// 1 double word, 2 four words ("double" below: any index but 0).
#pragma once

#include "CString.h"

struct RegisterDigits {
    int integer = 0;
    int decimal = 0;

    bool operator==(const RegisterDigits&) const = default;
};

struct DecimalRange {
    double minimum = 0;
    double maximum = 0;

    bool operator==(const DecimalRange&) const = default;
};

// The most integer + decimal digits the type shows: decimal 5 (10 double),
// hexadecimal 4 (8 double), the floats 10, the password 0.
int RegisterDigitLimit(int type, int widthIndex);

// The digits after the user chose `type` (the width still the old one).
RegisterDigits DigitsForType(int type, int widthIndex, RegisterDigits digits);
// The digits after the user chose the width.
RegisterDigits DigitsForWidth(int type, int widthIndex, RegisterDigits digits);
// The digits after the user chose `digits.integer` (or `digits.decimal`):
// the other count gives way to the limit, and when both are 0 the one just
// chosen becomes 1.
RegisterDigits DigitsForIntegerChoice(int type, int widthIndex, RegisterDigits digits);
RegisterDigits DigitsForDecimalChoice(int type, int widthIndex, RegisterDigits digits);

// The input limits: hexadecimal 0 .. 16^integer - 1; the others +-(the
// integer digits as nines, for the floats with the decimal digits as nines
// after the point), signed decimal within the 16- or 32-bit signed range,
// unsigned from 0 within the 16- or 32-bit unsigned range.
DecimalRange RegisterLimitRange(int type, int widthIndex, RegisterDigits digits);
// The scale values: signed +-2^31, unsigned and hexadecimal 0 .. 2^32 - 1,
// the floats +-3.4028234663852886e38, the password 0 .. 2^31 - 1.
DecimalRange RegisterScaleRange(int type);
// Decimals the limit fields take: the decimal digits for the floats, else
// none; the scale fields: 10 for the floats, else none.
int LimitFieldDecimals(int type, int decimalDigits);
int ScaleFieldDecimals(int type);

// A stored limit or scale value re-checked against the range: the integer
// types drop the fraction; an upper value outside the range (or not a
// number) becomes the range's maximum, a lower one its minimum.
double CheckedUpperValue(double value, int type, const DecimalRange& range);
double CheckedLowerValue(double value, int type, const DecimalRange& range);

// A limit text as the field shows it once left: blanks and trailing zeros
// removed, decimals beyond `decimals` cut, "" -> "0".
CString LimitFieldText(const CString& text, int decimals);

// The four check boxes of the input settings.
struct RegisterFieldChecks {
    bool input = false;
    bool limits = false;
    bool limitsFromRegisters = false;
    bool scaling = false;

    bool operator==(const RegisterFieldChecks&) const = default;
};

// The checks the type allows: a password is typed in, never limited or
// scaled; any other type keeps `checks`.
RegisterFieldChecks RegisterFieldChecksFor(int type, RegisterFieldChecks checks);

// Which controls of the page are enabled.
struct RegisterFieldEnabling {
    bool width = false;
    bool integerDigits = false;
    bool decimalDigits = false;
    bool input = false;
    bool level = false;     // the password level
    bool keepLevel = false; // "不改变当前等级"
    bool limits = false;
    bool limitsFromRegisters = false;
    bool limitValues = false;    // the minimum and maximum fields
    bool limitAddresses = false; // the two "地址" buttons
    bool scaling = false;
    bool scaleValues = false;

    bool operator==(const RegisterFieldEnabling&) const = default;
};

// The enabling for the type and the checks shown (RegisterFieldChecksFor):
// the width is fixed for the floats, the password has no digits to choose
// and no input settings, hexadecimal no decimal digits; the level follows
// input, the limit fields limits without registers, the address buttons
// limits from registers, the scale fields scaling.
RegisterFieldEnabling RegisterFieldEnablingFor(int type, const RegisterFieldChecks& shown);
