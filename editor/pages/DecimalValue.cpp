#include "DecimalValue.h"

#include "DecimalTextRules.h"

#include <charconv>
#include <limits>
#include <string>

CString FormatDecimal(double value)
{
    return TrimTrailingZeros(CString::Format(u"%lf", value));
}

double ParseDecimal(const CString& text)
{
    CString trimmed = text;
    trimmed.TrimLeft();
    // Only the characters of a plain decimal number are read, so the
    // conversion never sees a letter, a comma or a second point.
    std::string number;
    bool point = false;
    for (int i = 0; i < trimmed.GetLength(); ++i) {
        const char16_t ch = trimmed[i];
        if (ch == u'-' && i == 0)
            number += '-';
        else if (ch >= u'0' && ch <= u'9')
            number += static_cast<char>(ch);
        else if (ch == u'.' && !point) {
            point = true;
            number += '.';
        } else
            break;
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec == std::errc())
        return value;
    if (result.ec != std::errc::result_out_of_range)
        return 0.0;
    // Too many digits for a double: a whole part beyond it is infinite (and
    // so outside every range), a fraction too small for it is 0.
    const size_t whole = number.find('.');
    const bool large = number.find_first_of("123456789") < (whole == std::string::npos ? number.size() : whole);
    const bool negative = !number.empty() && number[0] == '-';
    if (!large)
        return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

CString LeftFieldText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.IsEmpty() ? CString(u"0") : trimmed;
}
