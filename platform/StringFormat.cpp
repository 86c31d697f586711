// printf-style formatting for CString with Windows' integer sizes and without
// any dependence on the user's locale.
#include "CString.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// One parsed "%" specification. FormatArgs starts a fresh one for each, so no flag carries over. A
// precision below 0 means none was given, which the formatters treat differently from 0.
struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
    int bits = 32; // integer width the conversion sees
    bool hasLength = false;
    char16_t conversion = 0;
};

// Hands out the arguments in order and null once they run out, so the formatters must accept null.
// A "*" draws from the same cursor, so its value comes before the one to be printed. The array is
// not copied and must outlive the cursor.
class ArgCursor {
public:
    ArgCursor(const FormatArg* args, size_t count) : m_args(args), m_count(count) {}
    const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

private:
    const FormatArg* m_args;
    size_t m_count;
    size_t m_next = 0;
};

// The argument as 64 raw bits, which the caller then cuts to the conversion's width. A real loses
// its fraction (3.7 under "%d" prints 3); a text or a missing argument counts as 0.
uint64_t RawBits(const FormatArg* arg)
{
    if (!arg)
        return 0;
    switch (arg->kind) {
    case FormatArg::Kind::Signed: return static_cast<uint64_t>(arg->i);
    case FormatArg::Kind::Unsigned: return arg->u;
    case FormatArg::Kind::Real: return static_cast<uint64_t>(static_cast<int64_t>(arg->d));
    default: return 0;
    }
}

// Keeps the low `bits` bits: 0x1FF at 8 bits gives 0xFF. The test for 64 is needed because
// shifting a 64-bit value by 64 is undefined.
uint64_t Truncate(uint64_t value, int bits)
{
    return bits >= 64 ? value : (value & ((uint64_t{1} << bits) - 1));
}

// Reads the low `bits` bits as two's complement. Flipping the sign bit and subtracting it again
// carries it upwards: at 8 bits 0xFF becomes 0x7F, less 0x80 is -1, while 0x7F becomes 0xFF, less
// 0x80 is 0x7F again.
int64_t SignExtend(uint64_t value, int bits)
{
    if (bits >= 64)
        return static_cast<int64_t>(value);
    const uint64_t sign = uint64_t{1} << (bits - 1);
    value = Truncate(value, bits);
    return static_cast<int64_t>((value ^ sign) - sign);
}

// Copies byte by byte, which is right only for ASCII such as the digits std::to_chars writes.
std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Fills up to the width; longer text is never cut. The prefix is separate so that zeros can go
// between sign and digits: "-" and "42" at width 6 give "-00042" with the zero flag, "   -42"
// without it and "-42   " when left-aligned. Left alignment wins over the zero flag.
void Pad(std::u16string& out, const Spec& spec, std::u16string_view prefix, std::u16string_view body,
         bool allowZero)
{
    const int length = static_cast<int>(prefix.size() + body.size());
    const int fill = spec.width > length ? spec.width - length : 0;
    if (spec.left) {
        out.append(prefix);
        out.append(body);
        out.append(static_cast<size_t>(fill), u' ');
    } else if (spec.zero && allowZero) {
        out.append(prefix);
        out.append(static_cast<size_t>(fill), u'0');
        out.append(body);
    } else {
        out.append(static_cast<size_t>(fill), u' ');
        out.append(prefix);
        out.append(body);
    }
}

void FormatInteger(std::u16string& out, const Spec& spec, const FormatArg* arg)
{
    const uint64_t raw = RawBits(arg);
    std::u16string prefix;
    uint64_t magnitude = 0;
    int base = 10;
    bool upper = false;
    switch (spec.conversion) {
    case u'd':
    case u'i': {
        const int64_t value = SignExtend(raw, spec.bits);
        if (value < 0) {
            prefix = u"-";
            // Negated as unsigned, because the smallest int64_t has no positive counterpart.
            magnitude = uint64_t{0} - static_cast<uint64_t>(value);
        } else {
            magnitude = static_cast<uint64_t>(value);
            if (spec.plus)
                prefix = u"+";
            else if (spec.space)
                prefix = u" ";
        }
        break;
    }
    case u'u': magnitude = Truncate(raw, spec.bits); break;
    case u'o': magnitude = Truncate(raw, spec.bits); base = 8; break;
    case u'x': magnitude = Truncate(raw, spec.bits); base = 16; break;
    case u'X': magnitude = Truncate(raw, spec.bits); base = 16; upper = true; break;
    default: break;
    }
    char buffer[72];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    std::string digits(buffer, result.ptr);
    if (upper)
        for (auto& c : digits)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // As in C, an explicit precision of 0 prints the value 0 as no digits at all.
    if (spec.precision == 0 && magnitude == 0)
        digits.clear();
    if (spec.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(spec.precision) - digits.size(), '0');
    // Comes after the precision, so that octal adds a zero only where none leads yet: 8 gives
    // "010" for "%#o", and "%#.3o" stays "010". Zero gets no prefix.
    if (spec.alternate && magnitude != 0) {
        if (base == 16)
            prefix = upper ? u"0X" : u"0x";
        else if (base == 8 && (digits.empty() || digits[0] != '0'))
            digits.insert(0, 1, '0');
    }
    // A given precision switches zero padding off: "%08.3d" of 5 gives five spaces and "005".
    Pad(out, spec, prefix, Widen(digits), spec.precision < 0);
}

void FormatReal(std::u16string& out, const Spec& spec, const FormatArg* arg)
{
    double value = 0;
    if (arg) {
        if (arg->kind == FormatArg::Kind::Real)
            value = arg->d;
        else if (arg->kind == FormatArg::Kind::Signed)
            value = static_cast<double>(arg->i);
        else if (arg->kind == FormatArg::Kind::Unsigned)
            value = static_cast<double>(arg->u);
    }
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    std::chars_format format = std::chars_format::fixed;
    const char16_t lower = spec.conversion | 0x20;
    if (lower == u'e')
        format = std::chars_format::scientific;
    else if (lower == u'g')
        format = std::chars_format::general;
    std::u16string prefix;
    // signbit also sees negative zero, which a comparison with 0 would miss, so -0.0 prints as
    // "-0.000000". The value is made positive because std::to_chars would otherwise write a second
    // minus sign.
    if (std::signbit(value) && !std::isnan(value)) {
        prefix = u"-";
        value = -value;
    } else if (spec.plus) {
        prefix = u"+";
    } else if (spec.space) {
        prefix = u" ";
    }
    char buffer[400];
    // For "%g" a precision of 0 counts as 1, as in C.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format,
                                lower == u'g' && precision == 0 ? 1 : precision);
    std::string digits = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
    if (spec.conversion == u'E' || spec.conversion == u'G' || spec.conversion == u'F')
        for (auto& c : digits)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Infinity and NaN are padded with spaces even under the zero flag.
    Pad(out, spec, prefix, Widen(digits), std::isfinite(value));
}

void FormatText(std::u16string& out, const Spec& spec, const FormatArg* arg)
{
    std::u16string text;
    if (arg && arg->kind == FormatArg::Kind::Text16)
        text = arg->text16;
    else if (arg && arg->kind == FormatArg::Kind::Text8)
        text = CString::FromUtf8(arg->text8).Str();
    // Counts UTF-16 units, after a UTF-8 argument has been converted, not bytes of the argument.
    if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < text.size())
        text.resize(static_cast<size_t>(spec.precision));
    Pad(out, spec, u"", text, false);
}

// Leaves `pos` at the first character that is not a digit; no digits give 0, so "%.f" has
// precision 0. The value stops growing at six digits (at most 999999), which keeps the int from
// overflowing, but the remaining digits are still consumed.
int ReadNumber(std::u16string_view format, size_t& pos)
{
    int value = 0;
    while (pos < format.size() && format[pos] >= u'0' && format[pos] <= u'9') {
        if (value < 100000)
            value = value * 10 + (format[pos] - u'0');
        ++pos;
    }
    return value;
}

int StarValue(ArgCursor& args)
{
    const auto* arg = args.Next();
    return static_cast<int>(SignExtend(RawBits(arg), 32));
}

} // namespace

CString FormatArgs(std::u16string_view format, const FormatArg* args, size_t count)
{
    std::u16string out;
    ArgCursor cursor(args, count);
    size_t pos = 0;
    while (pos < format.size()) {
        const char16_t c = format[pos++];
        // A "%" that ends the format is copied as an ordinary character.
        if (c != u'%' || pos >= format.size()) {
            out += c;
            continue;
        }
        if (format[pos] == u'%') {
            out += u'%';
            ++pos;
            continue;
        }
        Spec spec;
        // Flags may come in any order and repeat. A leading 0 is taken here, before the width is
        // read, so "%08d" yields the zero flag and width 8.
        for (bool more = true; more && pos < format.size();) {
            switch (format[pos]) {
            case u'-': spec.left = true; ++pos; break;
            case u'+': spec.plus = true; ++pos; break;
            case u' ': spec.space = true; ++pos; break;
            case u'0': spec.zero = true; ++pos; break;
            case u'#': spec.alternate = true; ++pos; break;
            default: more = false; break;
            }
        }
        if (pos < format.size() && format[pos] == u'*') {
            ++pos;
            spec.width = StarValue(cursor);
            // A negative width from "*" means left alignment: -6 acts like "%-6d".
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
        } else {
            spec.width = ReadNumber(format, pos);
        }
        if (pos < format.size() && format[pos] == u'.') {
            ++pos;
            if (pos < format.size() && format[pos] == u'*') {
                ++pos;
                // A negative value stays below 0 and so counts as no precision.
                spec.precision = StarValue(cursor);
            } else {
                spec.precision = ReadNumber(format, pos);
            }
        }
        bool narrowText = false;
        const std::u16string_view rest = format.substr(pos);
        // The longer spellings must be tested first: "ll" also starts with "l", and "hh" with "h".
        // A single "l" leaves 32 bits, the size of Windows' long.
        if (rest.starts_with(u"I64")) { spec.bits = 64; pos += 3; }
        else if (rest.starts_with(u"I32")) { pos += 3; }
        else if (rest.starts_with(u"ll")) { spec.bits = 64; pos += 2; }
        else if (rest.starts_with(u"hh")) { spec.bits = 8; pos += 2; }
        else if (rest.starts_with(u"h")) { spec.bits = 16; narrowText = true; pos += 1; }
        else if (rest.starts_with(u"l") || rest.starts_with(u"L") || rest.starts_with(u"w")) { pos += 1; }
        // A format that ends inside a specification prints nothing for it.
        if (pos >= format.size())
            break;
        spec.conversion = format[pos++];
        switch (spec.conversion) {
        case u'd': case u'i': case u'u': case u'o': case u'x': case u'X':
            FormatInteger(out, spec, cursor.Next());
            break;
        case u'f': case u'F': case u'e': case u'E': case u'g': case u'G':
            FormatReal(out, spec, cursor.Next());
            break;
        case u'c': case u'C': {
            const auto* arg = cursor.Next();
            // With "h" only the low byte is kept: 0x4E2D becomes 0x2D.
            const char16_t ch = static_cast<char16_t>(RawBits(arg) & (narrowText ? 0xFF : 0xFFFF));
            Pad(out, spec, u"", std::u16string(1, ch), false);
            break;
        }
        case u's': case u'S':
            FormatText(out, spec, cursor.Next());
            break;
        default:
            // Unknown conversions are copied as they stand.
            out += u'%';
            out += spec.conversion;
            break;
        }
    }
    return CString(std::move(out));
}
