/*
 * Holds the numeric edit's decisions as functions without state: the caller passes text, mode and
 * range, and gets back a verdict, a value or a replacement text. While typing, CheckNumEditText
 * judges form first and then the maximum; NumEditTextOnLeave later settles what had to be
 * tolerated until then, such as an empty text or a value that is still too small.
 */
#include "NumEditRules.h"

#include "StringTable.h"
#include "ValueText.h"

namespace {

constexpr unsigned kIdsRangeMessage = 61231; // "输入越界,可输入范围"
constexpr unsigned kIdsRangeCaption = 61245; // "输入越界"

bool StartsWith(const CString& text, std::u16string_view prefix)
{
    return text.Str().starts_with(prefix);
}

} // namespace

CString NumEditAllowedChars(int mode, const CString& current)
{
    switch (mode) {
    case kModeOctal: return u"01234567";
    case kModeUnsigned: return u"0123456789";
    case kModeHex: return u"0123456789abcdefABCDEF";
    case kModeSigned: return u"-0123456789";
    default: return current;
    }
}

NumTextVerdict CheckNumEditText(const CString& text, int mode, int64_t maximum)
{
    const int length = text.GetLength();
    // A lone "0" passes in every mode. In octal "07" and "00" pass but "007" does not; in the
    // other modes "05" is refused and only a text starting with "0H" gets past this test.
    if (StartsWith(text, u"0") && length > 1) {
        // Octal numbers may carry their one leading zero ("07"), not two.
        if (mode == kModeOctal) {
            if (StartsWith(text, u"00") && length > 2)
                return NumTextVerdict::Refuse;
        } else if (!StartsWith(text, u"0H")) {
            return NumTextVerdict::Refuse;
        }
    } else if (StartsWith(text, u"-0")) {
        return NumTextVerdict::Refuse;
    }
    // The search starts at index 1, so a leading minus stands while "5-3" is refused.
    if (text.Find(u'-', 1) >= 0)
        return NumTextVerdict::Refuse;
    // An H may only be the last character: "0H" passes, "0H5" does not.
    const int h = text.Find(u'H');
    if (h >= 0 && h != length - 1)
        return NumTextVerdict::Refuse;
    // A value below the minimum must be accepted here, or with a minimum of 10 nobody could type
    // the "1" of "15".
    return ParseByMode(text, mode) <= maximum ? NumTextVerdict::Accept : NumTextVerdict::RefuseOutOfRange;
}

CString NumEditRangeMessage(int mode, int64_t minimum, int64_t maximum)
{
    return CString::Format(u"%s ( %s-%s )", LoadStringId(kIdsRangeMessage), FormatByMode(minimum, mode),
                           FormatByMode(maximum, mode));
}

CString NumEditRangeCaption()
{
    return LoadStringId(kIdsRangeCaption);
}

CString UpperCaseHexLetters(const CString& text)
{
    std::u16string upper = text.Str();
    // Only a to f change, so a lower-case "h" stays as it is.
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'f')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

int64_t NumEditTextValue(const CString& text, int mode, int64_t minimum)
{
    return text.IsEmpty() ? minimum : ParseByMode(text, mode);
}

int64_t NumEditShownValue(int64_t value, const NumEditRange& range)
{
    int64_t fallback = range.defaultValue;
    // The minimum is applied last and wins if the bounds cross. With range 1 to 10 and default 0,
    // a value of 50 shows 1.
    if (fallback > range.maximum)
        fallback = range.maximum;
    if (fallback < range.minimum)
        fallback = range.minimum;
    return value > range.maximum || value < range.minimum ? fallback : value;
}

std::optional<int64_t> NumEditStepped(int64_t current, int32_t delta, const NumEditRange& range)
{
    // The sum is formed in 64 bits, so a step past the 32-bit limits does not wrap before the
    // range test.
    const int64_t value = current + delta;
    if (value < range.minimum || value > range.maximum)
        return std::nullopt;
    return NumEditShownValue(value, range);
}

std::optional<CString> NumEditTextOnLeave(const CString& text, int mode, const NumEditRange& range)
{
    CString result = text;
    // With equal bounds an empty text stays empty, because it already reads as the minimum below.
    if (result.IsEmpty() && range.minimum != range.maximum)
        result = FormatByMode(range.minimum, mode);
    // Must precede the minimum test: with minimum 5 a lone "-" first becomes "0" and then "5".
    if (result == CString(u"-"))
        result = FormatByMode(ParseByMode(result, mode), mode);
    if (NumEditTextValue(result, mode, range.minimum) < range.minimum)
        result = FormatByMode(range.minimum, mode);
    // Reporting no replacement spares the caller a needless rewrite of the text. A value above the
    // maximum is not corrected here.
    if (result == text)
        return std::nullopt;
    return result;
}
