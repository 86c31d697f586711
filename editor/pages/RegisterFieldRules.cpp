/*
 * Turns a display type, a width index and digit counts into corrected digits, value ranges and
 * control states. RegisterDigitLimit is the base: the digit functions hold a digit pair to it, the
 * limit range is built from that pair, and the checked-value functions then apply a range to a
 * stored number. No state is kept here, so the caller has to go in that order: digits first, then
 * ranges, then values.
 */
#include "RegisterFieldRules.h"

#include "DecimalTextRules.h"
#include "DecimalValue.h"
#include "RegisterGE.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsFloatType(int type)
{
    return type == kRegisterFloat || type == kRegisterDouble;
}

// The number written as `count` nines, then for a fraction a point and
// `fraction` nines (a leading "0" without whole digits).
double Nines(int count, int fraction)
{
    // Count 3 and fraction 2 give "999.99", count 0 and fraction 2 give "0.99". The page reads its
    // fields with ParseDecimal as well, so a typed 999.99 compares equal to this bound.
    CString text;
    if (count > 0)
        text = CString(u'9', count);
    if (fraction > 0)
        text = (count > 0 ? text : CString(u"0")) + u'.' + CString(u'9', fraction);
    return ParseDecimal(text);
}

// The digits after the user chose `chosen` (a member of `digits`): `other`
// gives way to the limit; when both are 0 the chosen count becomes 1.
RegisterDigits DigitsForChoice(int limit, RegisterDigits& digits, int& chosen, int& other)
{
    // `chosen` and `other` refer into `digits`, so the returned copy carries the correction. With
    // limit 5, choosing 4 beside 3 gives 4 and 1.
    if (limit < chosen + other)
        other = std::max(0, limit - chosen);
    else if (chosen == 0 && other == 0)
        chosen = 1;
    return digits;
}

} // namespace

int RegisterDigitLimit(int type, int widthIndex)
{
    const bool wide = widthIndex != 0;
    switch (type) {
    case kRegisterSigned:
    case kRegisterUnsigned: return wide ? 10 : 5;
    case kRegisterHex: return wide ? 8 : 4;
    case kRegisterFloat:
    case kRegisterDouble: return 10;
    default: return 0;
    }
}

RegisterDigits DigitsForType(int type, int widthIndex, RegisterDigits digits)
{
    // A signed {5, 3} in a double word that becomes a float passes this check (8 of 10), then gets
    // 4 whole digits and, further down, no decimals: {4, 0}.
    if (RegisterDigitLimit(type, widthIndex) < digits.integer + digits.decimal)
        digits = {4, 0};
    if (type == kRegisterPassword)
        digits.integer = widthIndex != 0 ? 10 : 5;
    else if (IsFloatType(type))
        digits.integer = 4;
    // This range test relies on the order of the type numbers. It takes in both floats, so they
    // too start without decimals.
    if (type >= kRegisterHex && type <= kRegisterPassword)
        digits.decimal = 0;
    return digits;
}

RegisterDigits DigitsForWidth(int type, int widthIndex, RegisterDigits digits)
{
    if (type == kRegisterHex) {
        if (widthIndex == 0 && digits.integer > 4)
            digits.integer = 4;
    } else if (type == kRegisterPassword) {
        digits.integer = widthIndex != 0 ? 10 : 5;
    } else if (RegisterDigitLimit(type, widthIndex) < digits.integer + digits.decimal) {
        digits = {4, 0};
    }
    return digits;
}

RegisterDigits DigitsForIntegerChoice(int type, int widthIndex, RegisterDigits digits)
{
    return DigitsForChoice(RegisterDigitLimit(type, widthIndex), digits, digits.integer, digits.decimal);
}

RegisterDigits DigitsForDecimalChoice(int type, int widthIndex, RegisterDigits digits)
{
    return DigitsForChoice(RegisterDigitLimit(type, widthIndex), digits, digits.decimal, digits.integer);
}

DecimalRange RegisterLimitRange(int type, int widthIndex, RegisterDigits digits)
{
    const bool wide = widthIndex != 0;
    if (type == kRegisterHex)
        return {0, std::pow(16.0, digits.integer) - 1};
    // Decimal digits count only for the floats: {4, 2} gives 9999.99 there, but 9999 for a signed
    // value. The word size then caps the result, so 5 signed digits in one word give -32768 ..
    // 32767 and not +-99999.
    const double largest = Nines(digits.integer, IsFloatType(type) ? digits.decimal : 0);
    DecimalRange range{-largest, largest};
    if (type == kRegisterSigned) {
        range.minimum = std::max(range.minimum, wide ? -2147483648.0 : -32768.0);
        range.maximum = std::min(range.maximum, wide ? 2147483647.0 : 32767.0);
    } else if (type == kRegisterUnsigned) {
        range.minimum = 0;
        range.maximum = std::min(range.maximum, wide ? 4294967295.0 : 65535.0);
    }
    return range;
}

DecimalRange RegisterScaleRange(int type)
{
    switch (type) {
    case kRegisterSigned: return {-2147483648.0, 2147483647.0};
    case kRegisterUnsigned:
    case kRegisterHex: return {0, 4294967295.0};
    case kRegisterFloat:
    // The largest finite single-precision number, used for the double float too.
    case kRegisterDouble: return {-3.4028234663852886e38, 3.4028234663852886e38};
    default: return {0, 2147483647.0};
    }
}

int LimitFieldDecimals(int type, int decimalDigits)
{
    return IsFloatType(type) ? decimalDigits : 0;
}

int ScaleFieldDecimals(int type)
{
    return IsFloatType(type) ? 10 : 0;
}

double CheckedUpperValue(double value, int type, const DecimalRange& range)
{
    // The fraction goes before the range check, so 9999.7 passes a maximum of 9999 as 9999. A
    // value below the minimum also becomes the maximum.
    if (!IsFloatType(type))
        value = std::trunc(value);
    return value >= range.minimum && value <= range.maximum ? value : range.maximum;
}

double CheckedLowerValue(double value, int type, const DecimalRange& range)
{
    if (!IsFloatType(type))
        value = std::trunc(value);
    return value >= range.minimum && value <= range.maximum ? value : range.minimum;
}

CString LimitFieldText(const CString& text, int decimals)
{
    CString trimmed = text;
    trimmed.Trim();
    trimmed = TrimTrailingZeros(trimmed);
    const int point = trimmed.Find(u'.');
    // Cuts without rounding: "1.239" with 2 decimals gives "1.23"; with none the point goes too,
    // "12.7" to "12".
    if (point >= 0 && trimmed.GetLength() - point - 1 > decimals)
        trimmed = decimals > 0 ? trimmed.Left(point + 1 + decimals) : trimmed.Left(point);
    return trimmed.IsEmpty() ? CString(u"0") : trimmed;
}

RegisterFieldChecks RegisterFieldChecksFor(int type, RegisterFieldChecks checks)
{
    if (type == kRegisterPassword)
        return {true, false, false, false};
    return checks;
}

RegisterFieldEnabling RegisterFieldEnablingFor(int type, const RegisterFieldChecks& shown)
{
    RegisterFieldEnabling enabling;
    enabling.width = !IsFloatType(type);
    enabling.integerDigits = type != kRegisterPassword;
    enabling.decimalDigits = type != kRegisterPassword && type != kRegisterHex;
    // What is not set yet stays false, which disables the remaining controls for a password.
    if (type == kRegisterPassword)
        return enabling;
    enabling.input = true;
    enabling.level = shown.input;
    enabling.keepLevel = shown.input;
    enabling.limits = true;
    enabling.limitsFromRegisters = true;
    enabling.limitValues = shown.limits && !shown.limitsFromRegisters;
    enabling.limitAddresses = shown.limitsFromRegisters;
    enabling.scaling = true;
    enabling.scaleValues = shown.scaling;
    return enabling;
}
