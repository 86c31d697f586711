/*
 * Converts between numbers and their text in octal, decimal and hexadecimal. The three fixed-width
 * parsers share ScanDigits, which gathers sign and magnitude up to a limit, and each then clamps
 * the result to its own range. ParseByMode and FormatByMode choose the base and width for a data
 * mode.
 */
#include "ValueText.h"

#include <limits>

namespace {

struct Scan {
    bool negative = false;
    bool overflow = false;
    uint64_t magnitude = 0; // saturates at the limit given to ScanDigits
};

// Letters count on from 10 in either case, so "f" is 15. The 99 exceeds the bases in use, so other
// characters end the number.
int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    return 99;
}

bool IsCSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Reads white space, a sign, an optional hexadecimal prefix and the digits,
// stopping at the first character that is not a digit of the base.
Scan ScanDigits(const std::u16string& text, int base, uint64_t limit)
{
    Scan scan;
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        scan.negative = text[i] == u'-';
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows. Otherwise "0x" reads as the
    // digit 0 and stops at the "x".
    if (base == 16 && i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        DigitValue(text[i + 2]) < 16)
        i += 2;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        // Tests before multiplying, so the 64-bit magnitude cannot wrap. After an overflow it
        // stays at the limit while the remaining digits are read.
        if (scan.magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base)) {
            scan.overflow = true;
            scan.magnitude = limit;
        } else if (!scan.overflow) {
            scan.magnitude = scan.magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        }
    }
    return scan;
}

int DigitCount(uint64_t value, int base)
{
    int count = 1;
    while (value >= static_cast<uint64_t>(base)) {
        value /= static_cast<uint64_t>(base);
        ++count;
    }
    return count;
}

} // namespace

// The scan's limit, 2^32, lies beyond both ends of the range, so a saturated magnitude is clamped
// like any other large one.
int32_t ParseLong32(const CString& text, int base)
{
    const Scan scan = ScanDigits(text.Str(), base, uint64_t{1} << 32);
    // 2^31 is caught here because it does not fit int32_t before the negation; "-2147483648" still
    // gives the right value.
    if (scan.negative)
        return scan.magnitude >= (uint64_t{1} << 31) ? std::numeric_limits<int32_t>::min()
                                                       : -static_cast<int32_t>(scan.magnitude);
    return scan.magnitude > 0x7FFFFFFFu ? std::numeric_limits<int32_t>::max()
                                         : static_cast<int32_t>(scan.magnitude);
}

uint32_t ParseULong32(const CString& text, int base)
{
    const Scan scan = ScanDigits(text.Str(), base, uint64_t{1} << 32);
    if (scan.overflow || scan.magnitude > 0xFFFFFFFFu)
        return 0xFFFFFFFFu;
    const auto value = static_cast<uint32_t>(scan.magnitude);
    // A minus sign wraps modulo 2^32, as strtoul does: "-1" gives 0xFFFFFFFF, "-2" gives
    // 0xFFFFFFFE.
    return scan.negative ? static_cast<uint32_t>(0u - value) : value;
}

int64_t ParseInt64(const CString& text, int base)
{
    const uint64_t limitPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The limit is 2^63, one more than the largest positive value, so that overflow can be told
    // from the maximum itself.
    const Scan scan = ScanDigits(text.Str(), base, limitPositive + 1);
    if (scan.negative)
        return scan.magnitude > limitPositive ? std::numeric_limits<int64_t>::min()
                                              : -static_cast<int64_t>(scan.magnitude);
    return scan.magnitude > limitPositive ? std::numeric_limits<int64_t>::max()
                                          : static_cast<int64_t>(scan.magnitude);
}

// For 65535 this gives "OOOOOO" (177777), "DDDDD" or "HHHH" (FFFF). A negative `largest` is
// counted as its unsigned 64-bit value.
CString MakeDigitPattern(int mode, int64_t largest)
{
    const auto value = static_cast<uint64_t>(largest);
    switch (mode) {
    case kModeOctal: return CString(u'O', DigitCount(value, 8));
    case kModeUnsigned:
    case kModeSigned: return CString(u'D', DigitCount(value, 10));
    case kModeHex: return CString(u'H', DigitCount(value, 16));
    default: return CString();
    }
}

CString FormatByMode(int64_t value, int mode)
{
    // For -1 the low half is 0xFFFFFFFF: "4294967295" unsigned, "FFFFFFFF" hexadecimal, "-1"
    // signed.
    const auto low = static_cast<uint32_t>(value);
    switch (mode) {
    case kModeOctal: return CString::Format(u"%o", low);
    case kModeUnsigned: return CString::Format(u"%u", low);
    case kModeHex: return CString::Format(u"%X", low);
    case kModeSigned: return CString::Format(u"%d", static_cast<int32_t>(low));
    default: return CString();
    }
}

int64_t ParseByMode(const CString& text, int mode)
{
    switch (mode) {
    case kModeOctal: return ParseLong32(text, 8);
    case kModeHex: {
        const uint32_t value = ParseULong32(text, 16);
        // The mark lies outside 32 bits, so it cannot be mistaken for a parsed value; "FFFFFFFE"
        // is the largest that passes.
        return value == 0xFFFFFFFFu ? kHexOutOfRange : value;
    }
    case kModeUnsigned:
    case kModeSigned: return ParseInt64(text, 10);
    default: return 0;
    }
}
