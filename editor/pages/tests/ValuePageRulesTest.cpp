// The rules of the register field, bar graph and trend graph pages that need
// no widget: digits, value ranges, the texts of the value fields.
#include "DecimalValue.h"
#include "GraphScaleRules.h"
#include "RegisterFieldRules.h"
#include "RegisterGE.h"
#include "ScaleValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The largest finite value of a 32-bit float, held as a double.
constexpr double kFloatMax = 3.4028234663852886e38;

// Turns texts into std::string, so that a failed comparison prints readable characters.
std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

// The range is the narrower of two: what the digits can write and what the type can hold in its
// width. Three digits of a signed word give -999 to 999, but five would reach 99999, so the word's
// -32768 to 32767 applies. Hexadecimal digits count in base 16: two of them give 255.
TEST(RegisterFieldRules, LimitRangeByTypeWidthAndDigits)
{
    struct Case {
        int type;
        int width;
        RegisterDigits digits;
        DecimalRange range;
    };
    const Case cases[] = {
        {kRegisterSigned, 0, {3, 0}, {-999, 999}},
        {kRegisterSigned, 1, {6, 0}, {-999999, 999999}},
        {kRegisterSigned, 0, {5, 0}, {-32768, 32767}},
        {kRegisterSigned, 1, {10, 0}, {-2147483648.0, 2147483647.0}},
        // Decimals of an integer type do not widen the limits.
        {kRegisterSigned, 0, {2, 2}, {-99, 99}},
        {kRegisterHex, 0, {4, 0}, {0, 65535}},
        {kRegisterHex, 1, {8, 0}, {0, 4294967295.0}},
        {kRegisterHex, 0, {2, 0}, {0, 255}},
        {kRegisterUnsigned, 0, {6, 0}, {0, 65535}},
        {kRegisterUnsigned, 1, {10, 0}, {0, 4294967295.0}},
        {kRegisterUnsigned, 0, {3, 0}, {0, 999}},
        {kRegisterFloat, 1, {2, 2}, {-99.99, 99.99}},
        {kRegisterFloat, 1, {0, 3}, {-0.999, 0.999}},
        {kRegisterDouble, 2, {10, 0}, {-9999999999.0, 9999999999.0}},
    };
    for (const Case& c : cases) {
        // The cases share one loop, so the trace tells which of them failed. EXPECT checks let the
        // loop go on to the remaining cases.
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.width) + "/" + std::to_string(c.digits.integer) +
                     "." + std::to_string(c.digits.decimal));
        const DecimalRange range = RegisterLimitRange(c.type, c.width, c.digits);
        // Allows for a difference in the last bits, since a limit such as 99.99 has no exact
        // double and depends on how it was worked out.
        EXPECT_DOUBLE_EQ(range.minimum, c.range.minimum);
        EXPECT_DOUBLE_EQ(range.maximum, c.range.maximum);
    }
}

// The limits follow the longest number of the width: 65535 has 5 digits and 4294967295 has 10, or
// 4 and 8 in hexadecimal. A password has a limit of 0. The scale range depends on the type alone,
// not on the width.
TEST(RegisterFieldRules, DigitLimitAndScaleRangeByType)
{
    struct Case {
        int type;
        int word;
        int doubleWord;
        DecimalRange scale;
    };
    const Case cases[] = {
        {kRegisterSigned, 5, 10, {-2147483648.0, 2147483647.0}},
        {kRegisterUnsigned, 5, 10, {0, 4294967295.0}},
        {kRegisterHex, 4, 8, {0, 4294967295.0}},
        {kRegisterFloat, 10, 10, {-kFloatMax, kFloatMax}},
        {kRegisterDouble, 10, 10, {-kFloatMax, kFloatMax}},
        {kRegisterPassword, 0, 0, {0, 2147483647.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(RegisterDigitLimit(c.type, 0), c.word);
        EXPECT_EQ(RegisterDigitLimit(c.type, 1), c.doubleWord);
        // Width 2 has no limit of its own and shares that of width 1.
        EXPECT_EQ(RegisterDigitLimit(c.type, 2), c.doubleWord);
        EXPECT_EQ(RegisterScaleRange(c.type), c.scale);
    }
}

// Two rules are checked here. Where integer and decimal digits together exceed the limit, they are
// reset to {4, 0}, not trimmed: a signed word allows 5, so {6, 2} with its 8 digits becomes {4,
// 0}. A password always gets the full 5 or 10 digits, whatever was set before.
TEST(RegisterFieldRules, DigitsFollowTheTypeAndTheWidth)
{
    struct Case {
        const char* what;
        bool typeChange;
        int type;
        int width;
        RegisterDigits before;
        RegisterDigits after;
    };
    const Case cases[] = {
        {"password, one word", true, kRegisterPassword, 0, {4, 0}, {5, 0}},
        {"password, double word", true, kRegisterPassword, 1, {3, 2}, {10, 0}},
        {"unsigned keeps what fits", true, kRegisterUnsigned, 0, {3, 2}, {3, 2}},
        {"hex: too many for 4", true, kRegisterHex, 0, {4, 1}, {4, 0}},
        {"hex: fits, loses decimals", true, kRegisterHex, 1, {3, 2}, {3, 0}},
        {"float: 4 digits, no decimals", true, kRegisterFloat, 0, {2, 3}, {4, 0}},
        {"signed: too many for a word", true, kRegisterSigned, 0, {8, 0}, {4, 0}},
        {"width: hex back to one word", false, kRegisterHex, 0, {8, 0}, {4, 0}},
        {"width: hex to double keeps", false, kRegisterHex, 1, {4, 0}, {4, 0}},
        {"width: password double", false, kRegisterPassword, 1, {5, 0}, {10, 0}},
        {"width: password single", false, kRegisterPassword, 0, {10, 0}, {5, 0}},
        {"width: signed one word", false, kRegisterSigned, 0, {6, 2}, {4, 0}},
        {"width: signed fits", false, kRegisterSigned, 0, {3, 2}, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changing to a float type gives {4, 0} even where the old digits would fit, and changing
        // to hexadecimal drops the decimals. A mere change of width keeps digits that fit.
        const RegisterDigits after = c.typeChange ? DigitsForType(c.type, c.width, c.before)
                                                  : DigitsForWidth(c.type, c.width, c.before);
        EXPECT_EQ(after, c.after);
    }
}

// The count the user has just chosen wins and the other one gives way. With a limit of 5, choosing
// 4 integer digits cuts 3 decimals to 1. With a limit of 10, choosing 4 decimals cuts 8 integer
// digits to 6. If both would be 0, the chosen one is raised to 1.
TEST(RegisterFieldRules, ChosenDigitsKeepToTheLimitAndAreNeverBothZero)
{
    struct Case {
        const char* what;
        bool integerChosen;
        int type;
        int width;
        RegisterDigits chosen;
        RegisterDigits after;
    };
    const Case cases[] = {
        {"integer 0 with no decimals", true, kRegisterSigned, 0, {0, 0}, {1, 0}},
        {"decimal 0 with no integers", false, kRegisterSigned, 0, {0, 0}, {0, 1}},
        {"integer 0 with decimals", true, kRegisterFloat, 0, {0, 2}, {0, 2}},
        {"integer 4 squeezes decimals", true, kRegisterSigned, 0, {4, 3}, {4, 1}},
        {"integer 5 takes all", true, kRegisterUnsigned, 0, {5, 3}, {5, 0}},
        {"decimal 4 squeezes integers", false, kRegisterFloat, 0, {8, 4}, {6, 4}},
        {"decimal within the limit", false, kRegisterDouble, 2, {4, 6}, {4, 6}},
        {"double word allows 10", true, kRegisterSigned, 1, {7, 3}, {7, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegisterDigits after = c.integerChosen ? DigitsForIntegerChoice(c.type, c.width, c.chosen)
                                                     : DigitsForDecimalChoice(c.type, c.width, c.chosen);
        EXPECT_EQ(after, c.after);
        // Stated apart from the table, because a field without digits could show nothing, and a
        // new case has to keep to this too.
        EXPECT_GT(after.integer + after.decimal, 0);
    }
}

// A value outside the range is not moved to the nearer end. The upper limit takes the maximum and
// the lower limit the minimum, so -1000 gives 999 as upper and -999 as lower value.
TEST(RegisterFieldRules, StoredValuesAreCheckedAgainstTheRange)
{
    const DecimalRange range{-999, 999};
    struct Case {
        double value;
        int type;
        double upper;
        double lower;
    };
    // Comparisons with NaN are false, so a check that only asks "below the minimum or above the
    // maximum" would let it through. It has to count as out of range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {12.7, kRegisterSigned, 12, 12},
        {-12.7, kRegisterUnsigned, -12, -12},
        {12.7, kRegisterFloat, 12.7, 12.7},
        {999, kRegisterSigned, 999, 999},
        {1000, kRegisterSigned, 999, -999},
        {-1000, kRegisterFloat, 999, -999},
        {999.5, kRegisterSigned, 999, 999},
        {nan, kRegisterFloat, 999, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " type " + std::to_string(c.type));
        // Integer types lose their fraction towards zero before the range is checked: -12.7
        // becomes -12, and 999.5 becomes 999 and passes. Floats keep their fraction.
        EXPECT_DOUBLE_EQ(CheckedUpperValue(c.value, c.type, range), c.upper);
        EXPECT_DOUBLE_EQ(CheckedLowerValue(c.value, c.type, range), c.lower);
    }
}

// Surplus decimals are cut, not rounded: 12.567 with two decimals gives 12.56. Zeros at the end go
// only behind the point, so 12.000 becomes 12 while 100 stays. A blank field reads as 0.
TEST(RegisterFieldRules, LimitFieldTextOnceLeft)
{
    struct Case {
        const char16_t* typed;
        int decimals;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"", 2, u"0"},
        {u"   ", 0, u"0"},
        {u" 12.500 ", 2, u"12.5"},
        {u"12.567", 2, u"12.56"},
        {u"12.000", 3, u"12"},
        {u"3.9", 0, u"3"},
        {u"-0.125", 1, u"-0.1"},
        {u"100", 0, u"100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        EXPECT_EQ(Utf8(LimitFieldText(c.typed, c.decimals)), Utf8(c.shown));
    }
}

// Which checks a type allows and which controls the page enables, for each
// type and the check combinations that change the enabling.
TEST(RegisterFieldRules, ChecksAndEnablingByTypeAndChecks)
{
    using C = RegisterFieldChecks;
    // width, integer, decimal, input, level, keep, limits, from registers,
    // limit values, limit addresses, scaling, scale values
    using E = RegisterFieldEnabling;
    // "stored" is what the element holds, "shown" what the page makes of it for the type. The two
    // differ only for a password.
    struct Case {
        const char* label;
        int type;
        C stored;
        C shown;
        E enabling;
    };
    const C none{};
    // The four flags are, in order: input, limits, limits from registers, scaling. They are set by
    // position, so a new member in the struct would shift their meaning here.
    const C input{true, false, false, false};
    const C limits{false, true, false, false};
    const C fromRegisters{false, true, true, false};
    // Limits from registers without limits is a state the page takes as it is: the address fields
    // are enabled and the value fields are not, just as with both checks set.
    const C onlyFromRegisters{false, false, true, false};
    const C scaling{false, true, false, true};
    const C all{true, true, true, true};
    const Case cases[] = {
        {"signed, nothing checked", kRegisterSigned, none, none,
         {true, true, true, true, false, false, true, true, false, false, true, false}},
        {"signed, input", kRegisterSigned, input, input,
         {true, true, true, true, true, true, true, true, false, false, true, false}},
        {"unsigned, limits", kRegisterUnsigned, limits, limits,
         {true, true, true, true, false, false, true, true, true, false, true, false}},
        {"signed, limits from registers", kRegisterSigned, fromRegisters, fromRegisters,
         {true, true, true, true, false, false, true, true, false, true, true, false}},
        {"signed, registers without limits", kRegisterSigned, onlyFromRegisters, onlyFromRegisters,
         {true, true, true, true, false, false, true, true, false, true, true, false}},
        {"signed, scaling", kRegisterSigned, scaling, scaling,
         {true, true, true, true, false, false, true, true, true, false, true, true}},
        {"hexadecimal: no decimal digits", kRegisterHex, input, input,
         {true, true, false, true, true, true, true, true, false, false, true, false}},
        {"single float: width fixed", kRegisterFloat, limits, limits,
         {false, true, true, true, false, false, true, true, true, false, true, false}},
        {"double float: width fixed", kRegisterDouble, all, all,
         {false, true, true, true, true, true, true, true, false, true, true, true}},
        // A password shows input on and nothing limited or scaled, whatever
        // is stored, and offers none of it.
        {"password, stored inconsistent", kRegisterPassword, all, input,
         {true, false, false, false, false, false, false, false, false, false, false, false}},
        {"password, nothing stored", kRegisterPassword, none, input,
         {true, false, false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const C shown = RegisterFieldChecksFor(c.type, c.stored);
        EXPECT_EQ(shown, c.shown);
        // The enabling is worked out from the corrected checks, not from the stored ones. Level
        // and keep follow input, the scale values follow scaling, and limit values and limit
        // addresses are never enabled together.
        EXPECT_EQ(RegisterFieldEnablingFor(c.type, shown), c.enabling);
    }
}

// Writing and reading have to undo each other. The largest float is written with all its 39 digits
// and no exponent, because the reader stops at an "e" and would take 1e5 as 1.
TEST(DecimalValue, WrittenWithoutTrailingZerosAndReadWithAPoint)
{
    struct Case {
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0"},
        {999, u"999"},
        {12.5, u"12.5"},
        {-0.25, u"-0.25"},
        {-2147483648.0, u"-2147483648"},
        {4294967295.0, u"4294967295"},
        {99.99, u"99.99"},
        {kFloatMax, u"340282346638528859811704183484516925440"},
        {-kFloatMax, u"-340282346638528859811704183484516925440"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Utf8(FormatDecimal(c.value)), Utf8(c.text));
        // An exact comparison on purpose: the text must bring back the very same double.
        EXPECT_EQ(ParseDecimal(c.text), c.value);
    }
}

// Reading skips leading spaces and stops at the first character that does not belong to the
// number, so "1.2.3" gives 1.2 and "12,5" gives 12. Without a number at the start the result is 0.
TEST(DecimalValue, ReadsOnlyAPlainNumberAtTheStart)
{
    // 400 nines lie beyond the largest double, about 1.8e308, and read as infinity. The fraction
    // below is smaller than the smallest double and reads as 0.
    const CString manyNines(u'9', 400);
    const CString tinyFraction = CString(u"0.") + CString(u'0', 400) + u'1';
    struct Case {
        CString text;
        double value;
    };
    const Case cases[] = {
        {u"", 0},
        {u"-", 0},
        {u"abc", 0},
        {u"  42", 42},
        {u"12,5", 12},
        {u"1e5", 1},
        {u"0x10", 0},
        {u"1.2.3", 1.2},
        {u"-7.5x", -7.5},
        {manyNines, std::numeric_limits<double>::infinity()},
        {u"-" + manyNines, -std::numeric_limits<double>::infinity()},
        {tinyFraction, 0},
    };
    for (const Case& c : cases) {
        // Keeps the trace short for the cases with 400 digits. The texts are plain ASCII, so the
        // cut cannot split a character.
        SCOPED_TRACE(Utf8(c.text).substr(0, 20));
        EXPECT_EQ(ParseDecimal(c.text), c.value);
    }
    // Blank text becomes "0"; other text only loses the spaces around it.
    EXPECT_EQ(Utf8(LeftFieldText(u"  ")), "0");
    EXPECT_EQ(Utf8(LeftFieldText(u" -12 ")), "-12");
}

// The type decides which widths are possible. Single float is always 1 and double float always 2,
// whatever was set before, while a signed type left with width 2 falls back to 0.
TEST(GraphScaleRules, RangeAndWidthByType)
{
    struct Case {
        int type;
        int width;
        int keptWidth;
        DecimalRange range;
    };
    const Case cases[] = {
        {kDataSigned, 0, 0, {-32768, 32767}},
        {kDataSigned, 1, 1, {-2147483648.0, 2147483647.0}},
        {kDataSigned, 2, 0, {-32768, 32767}},
        {kDataUnsigned, 0, 0, {0, 65535}},
        {kDataUnsigned, 1, 1, {0, 4294967295.0}},
        {kDataHex, 1, 1, {0, 4294967295.0}},
        {kDataFloat, 0, 1, {-kFloatMax, kFloatMax}},
        {kDataDouble, 0, 2, {-kFloatMax, kFloatMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.width));
        EXPECT_EQ(GraphWidthForType(c.type, c.width), c.keptWidth);
        // The range is asked for with the corrected width: a float stored with width 0 is looked
        // up with width 1.
        EXPECT_EQ(GraphScaleRange(c.type, c.keptWidth), c.range);
    }
}

// The same text goes to both fields to show where their rules part. "94" is one point too many for
// 96 pixels but a valid period, and "1" is below the minimum of 2 points but is the shortest
// period. Refused text gives back the previous 50.
TEST(GraphScaleRules, TrendPointsAndPeriodFromTheirFields)
{
    struct Case {
        const char16_t* typed;
        int points; // previous 50, 96 pixels wide
        int period; // previous 50
    };
    const Case cases[] = {
        {u"", 2, 10},
        {u"93", 93, 93},
        {u"94", 50, 94},
        {u"2", 2, 2},
        {u"1", 50, 1},
        {u"0", 50, 50},
        {u"2147483647", 50, 2147483647},
        {u"3000000000", 50, 50},
        {u"99999999999999999999999", 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.typed));
        EXPECT_EQ(TrendPointsOnLeave(c.typed, 50, 96), c.points);
        EXPECT_EQ(TrendPeriodOnLeave(c.typed, 50), c.period);
    }
    EXPECT_EQ(TrendMaxPoints(96), 93);
    // Steps stop at the bounds, here 2 and 93 points, and return the value unchanged there.
    EXPECT_EQ(TrendPointsStep(92, 1, 96), 93);
    EXPECT_EQ(TrendPointsStep(93, 1, 96), 93);
    EXPECT_EQ(TrendPointsStep(3, -1, 96), 2);
    EXPECT_EQ(TrendPointsStep(2, -1, 96), 2);
    EXPECT_EQ(TrendPeriodStep(2, -1), 1);
    EXPECT_EQ(TrendPeriodStep(1, -1), 1);
    EXPECT_EQ(TrendPeriodStep(1, 1), 2);
    // One more than the largest int would overflow, so the step has to check the bound before it
    // adds.
    EXPECT_EQ(TrendPeriodStep(2147483647, 1), 2147483647);
}

} // namespace
