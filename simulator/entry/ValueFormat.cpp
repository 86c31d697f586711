/*
 * Converts register bytes to display text and typed text back to register bytes. FormatValue loads
 * the number, scales it from the raw to the display range, writes it out, sets the point and zeros
 * and checks the width; ParseValue goes the other way, with range checks before scaling and a fit
 * check after it. Both depend on the format's bounds, which are kept as 32-bit patterns whose
 * meaning follows the type: FloatBound and IntegerBound decode them, BoundFromNumber and
 * BoundFromInteger encode them. ToGlyphIndexes finally turns text into positions in the type's
 * character set.
 */
#include "ValueFormat.h"

#include "ImageBytes.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Scaling products of two 33-bit spans need more than 64 bits.
__extension__ typedef __int128 Wide;

// Keeps the divisor above zero when a range is empty or reversed.
constexpr double kFloatSpanFloor = 0.00001;
// Typed integers longer than this are refused before they can overflow.
constexpr uint64_t kLargestTyped = uint64_t{1} << 40;

// A plain cast would keep just the low 64 bits of a larger product; clamping keeps its sign and
// size order.
int64_t ClampToInt64(Wide value)
{
    constexpr Wide lowest = std::numeric_limits<int64_t>::min();
    constexpr Wide highest = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(std::clamp(value, lowest, highest));
}

// (target span x (value - from minimum) + from span / 2) / from span +
// target minimum, spans at least 1, truncated toward zero.
int64_t ScaleInteger(int64_t value, int64_t fromMin, int64_t fromMax, int64_t toMin, int64_t toMax)
{
    // Adding half the source span rounds to the nearest: 50 from 0..100 to 0..4095 is (204750 +
    // 50) / 100 = 2048. An empty or reversed range counts as span 1, which rules out a division by
    // zero.
    const Wide fromSpan = std::max<Wide>(Wide{fromMax} - fromMin, 1);
    const Wide toSpan = std::max<Wide>(Wide{toMax} - toMin, 1);
    const Wide scaled = (toSpan * (Wide{value} - fromMin) + fromSpan / 2) / fromSpan;
    return ClampToInt64(scaled + toMin);
}

double ScaleFloat(double value, double fromMin, double fromMax, double toMin, double toMax)
{
    const double fromSpan = std::max(fromMax - fromMin, kFloatSpanFloor);
    const double toSpan = std::max(toMax - toMin, kFloatSpanFloor);
    // The truncation applies to the distance from the target minimum, so results lie whole steps
    // above it: 1.0 from 0..4 to 0.5..10.5 is trunc(12 / 4) + 0.5 = 3.5.
    return std::trunc((toSpan * (value - fromMin) + fromSpan / 2) / fromSpan) + toMin;
}

std::string IntegerText(int64_t value, int base)
{
    char buffer[80];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    std::string text(buffer, result.ptr);
    // std::to_chars writes lower-case digits, while the hex character set has capitals only, and
    // ToGlyphIndexes would drop the others.
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return text;
}

// "%u" and "%X" of the 32-bit int the panel computes in: a negative value
// shows as its 32-bit pattern.
std::string UnsignedText(int64_t value, int base)
{
    // -1 becomes 4294967295, or FFFFFFFF in hex.
    if (value < 0 && value >= std::numeric_limits<int32_t>::min())
        value = static_cast<uint32_t>(value);
    return IntegerText(value, base);
}

// After the sign, zeros up to at least d + 1 digits; then "." before the
// last d characters.
void InsertPoint(std::string& text, int decimals)
{
    // The text "-5" with 2 decimals is padded to "-005" and becomes "-0.05". Decimals must be
    // above 0, or a bare point would be added at the end.
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digits = text.size() - sign;
    if (digits < static_cast<size_t>(decimals) + 1)
        text.insert(sign, static_cast<size_t>(decimals) + 1 - digits, '0');
    text.insert(text.size() - static_cast<size_t>(decimals), 1, '.');
}

// Fills the field with asterisks: a total of 6 with 2 decimals gives "***.**". The result is false
// in each case, so that FormatValue can return it directly.
bool Overflow(const CValueFormat& format, std::string& text)
{
    const int total = format.GetTotal();
    const int decimals = format.GetDecimals();
    text.assign(static_cast<size_t>(total), '*');
    // The point stands where the field's own point stands: before the last
    // d characters.
    if (decimals > 0 && total - decimals - 1 >= 0)
        text[static_cast<size_t>(total - decimals - 1)] = '.';
    return false;
}

bool FloatText(const CValueFormat& format, const uint8_t* value, std::string& text)
{
    double number = 0;
    if (format.GetType() == CValueFormat::kFloat)
        number = std::bit_cast<float>(LoadU32(value));
    else
        number = std::bit_cast<double>(static_cast<uint64_t>(LoadU32(value)) |
                                       static_cast<uint64_t>(LoadU32(value + 4)) << 32);
    if (format.Has(CValueFormat::kScaled))
        number = ScaleFloat(number, format.FloatBound(format.GetRawMin()), format.FloatBound(format.GetRawMax()),
                            format.FloatBound(format.GetDisplayMin()), format.FloatBound(format.GetDisplayMax()));
    // Infinity and NaN have no digits to show; the caller turns the failure into the overflow
    // text.
    if (!std::isfinite(number))
        return false;
    // Fixed notation of the largest double takes 309 digits plus the
    // decimals; a buffer too small only reports an error.
    char buffer[400];
    // The decimals are fixed, so 1.5 with 2 decimals reads "1.50".
    const std::to_chars_result result =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, format.GetDecimals());
    if (result.ec != std::errc())
        return false;
    text.assign(buffer, result.ptr);
    return true;
}

void IntegerTextOf(const CValueFormat& format, const uint8_t* value, std::string& text)
{
    const int type = format.GetType();
    const bool wide = format.Has(CValueFormat::k32Bit);
    int64_t number = 0;
    // The width decides where the sign bit is: the word 0xFFFF is -1 in a 16-bit signed field and
    // 65535 in an unsigned one.
    if (type == CValueFormat::kSigned)
        number = wide ? static_cast<int32_t>(LoadU32(value)) : static_cast<int16_t>(LoadU16(value));
    else
        number = wide ? LoadU32(value) : LoadU16(value);
    if (format.Has(CValueFormat::kScaled))
        number = ScaleInteger(number, format.IntegerBound(format.GetRawMin()), format.IntegerBound(format.GetRawMax()),
                              format.IntegerBound(format.GetDisplayMin()),
                              format.IntegerBound(format.GetDisplayMax()));
    switch (type) {
    case CValueFormat::kSigned:
        text = IntegerText(number, 10);
        break;
    case CValueFormat::kUnsigned:
        text = UnsignedText(number, 10);
        break;
    default:
        text = UnsignedText(number, 16);
        break;
    }
    // An integer register counts units of the last decimal, so 1234 with 2 decimals shows as
    // "12.34". The value itself is not divided.
    if (format.GetDecimals() > 0)
        InsertPoint(text, format.GetDecimals());
}

// Typed integer text with the point taken out and exactly d digits after
// it; false for anything but an optional sign, digits of the base and one
// point, or for no digit at all.
bool NormaliseInteger(std::string_view text, int decimals, bool allowSign, int base, bool& negative,
                      std::string& digits)
{
    negative = false;
    digits.clear();
    size_t i = 0;
    // A minus that is not allowed here falls through to the loop, which refuses it as a non-digit.
    if (allowSign && !text.empty() && text[0] == '-') {
        negative = true;
        ++i;
    }
    auto isDigit = [base](char c) {
        return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')));
    };
    std::string fraction;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point fails this test, is no digit either, and ends in a refusal.
        if (c == '.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            (point ? fraction : digits).push_back(c);
            anyDigit = true;
        } else {
            return false;
        }
    }
    // Catches "-", "." and "-.", which pass the loop without holding a number.
    if (!anyDigit)
        return false;
    // With 2 decimals "1.5" becomes "150", and "1.239" is cut to "123" without rounding.
    fraction.resize(static_cast<size_t>(decimals), '0');
    digits += fraction;
    return true;
}

bool ReadMagnitude(const std::string& digits, int base, uint64_t& magnitude)
{
    // Leading zeros cannot overflow anything.
    const size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const char* begin = digits.data() + first;
    const char* end = digits.data() + digits.size();
    magnitude = 0;
    // Digits that are all zeros leave nothing to parse, which is a valid 0 and not an error.
    if (begin == end)
        return true;
    const std::from_chars_result result = std::from_chars(begin, end, magnitude, base);
    // Values beyond 64 bits are reported by from_chars; the limit of 2^40 then keeps the later
    // cast and negation in range.
    return result.ec == std::errc() && result.ptr == end && magnitude <= kLargestTyped;
}

bool FitsRegister(const CValueFormat& format, int64_t value)
{
    const bool wide = format.Has(CValueFormat::k32Bit);
    if (format.GetType() == CValueFormat::kSigned)
        return wide ? value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()
                    : value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
    // A 16-bit unsigned or hex register takes 0 to 65535, so 70000 is refused.
    return value >= 0 && value <= (wide ? int64_t{std::numeric_limits<uint32_t>::max()} : int64_t{0xFFFF});
}

void StoreU32(uint8_t* value, uint32_t word)
{
    // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        value[i] = static_cast<uint8_t>(word >> (8 * i));
}

bool ParseInteger(const CValueFormat& format, std::string_view text, uint8_t* value)
{
    const int type = format.GetType();
    const int base = type == CValueFormat::kHex ? 16 : 10;
    bool negative = false;
    std::string digits;
    uint64_t magnitude = 0;
    if (!NormaliseInteger(text, format.GetDecimals(), type == CValueFormat::kSigned, base, negative, digits) ||
        !ReadMagnitude(digits, base, magnitude))
        return false;
    // The number counts units of the last decimal, as the bounds do: "12.5" with 1 decimal is
    // compared as 125.
    const int64_t number = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    const int64_t rawMin = format.IntegerBound(format.GetRawMin());
    const int64_t rawMax = format.IntegerBound(format.GetRawMax());
    int64_t raw = number;
    if (format.Has(CValueFormat::kScaled)) {
        const int64_t displayMin = format.IntegerBound(format.GetDisplayMin());
        const int64_t displayMax = format.IntegerBound(format.GetDisplayMax());
        // The typed text is in display units, so a scaled value is checked against the display
        // range first; the range check flag plays no part in this branch.
        if (number < displayMin || number > displayMax)
            return false;
        // The reverse of the scaling in IntegerTextOf: with display 0..100 and raw 0..4095, a
        // typed 25 gives (102375 + 50) / 100 = 1024.
        raw = ScaleInteger(number, displayMin, displayMax, rawMin, rawMax);
    } else if (format.Has(CValueFormat::kRangeCheck) && (number < rawMin || number > rawMax)) {
        return false;
    }
    // A value the register cannot hold would be written cut to its width.
    if (!FitsRegister(format, raw))
        return false;
    // A negative value keeps its two's complement pattern: -2 is stored as 0xFFFFFFFE, whose low
    // word is the 16-bit -2.
    StoreU32(value, static_cast<uint32_t>(raw));
    return true;
}

bool ParseFloat(const CValueFormat& format, std::string_view text, uint8_t* value)
{
    double number = 0;
    const char* end = text.data() + text.size();
    if (format.GetType() == CValueFormat::kFloat) {
        float single = 0;
        // Parsing straight to single precision rounds once. The fixed notation takes no exponent,
        // so "1e5" stops at the "e" and is refused for the characters left over.
        const std::from_chars_result result = std::from_chars(text.data(), end, single, std::chars_format::fixed);
        if (text.empty() || result.ec != std::errc() || result.ptr != end)
            return false;
        number = single;
    } else {
        const std::from_chars_result result = std::from_chars(text.data(), end, number, std::chars_format::fixed);
        if (text.empty() || result.ec != std::errc() || result.ptr != end)
            return false;
    }
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (!std::isfinite(number))
        return false;
    const double rawMin = format.FloatBound(format.GetRawMin());
    const double rawMax = format.FloatBound(format.GetRawMax());
    double raw = number;
    if (format.Has(CValueFormat::kScaled)) {
        const double displayMin = format.FloatBound(format.GetDisplayMin());
        const double displayMax = format.FloatBound(format.GetDisplayMax());
        // Written as a negated "inside" test because comparisons with NaN are false: a NaN bound
        // refuses the value instead of letting it through.
        if (!(number >= displayMin && number <= displayMax))
            return false;
        raw = ScaleFloat(number, displayMin, displayMax, rawMin, rawMax);
    } else if (format.Has(CValueFormat::kRangeCheck) && !(number >= rawMin && number <= rawMax)) {
        return false;
    }
    // Raw bounds that are not finite can make the scaled result so, even though the typed number
    // is finite.
    if (!std::isfinite(raw))
        return false;
    if (format.GetType() == CValueFormat::kFloat) {
        // A value beyond the single range cannot be written.
        if (std::fabs(raw) > std::numeric_limits<float>::max())
            return false;
        StoreU32(value, std::bit_cast<uint32_t>(static_cast<float>(raw)));
        return true;
    }
    // The low half goes first, matching how FloatText puts a double together.
    const uint64_t bits = std::bit_cast<uint64_t>(raw);
    StoreU32(value, static_cast<uint32_t>(bits));
    StoreU32(value + 4, static_cast<uint32_t>(bits >> 32));
    return true;
}

} // namespace

CValueFormat CValueFormat::FromRecord(const uint8_t* record, size_t available)
{
    if (!record || available < 4)
        return CValueFormat();
    // The record's own length and the bytes available both limit the reading, and a field beyond
    // them counts as 0: a record of 3 units (12 bytes) has its first three fields read and the
    // last two set to 0.
    const size_t length = std::min<size_t>(record[0] * 4u, available);
    auto field = [&](size_t at) { return at + 4 <= length ? LoadU32(record + at) : 0u; };
    return CValueFormat(field(0), field(4), field(8), field(12), field(16));
}

size_t CValueFormat::GetValueSize() const
{
    switch (GetType()) {
    case kSigned:
    case kUnsigned:
    case kHex:
        return Has(k32Bit) ? 4 : 2;
    case kFloat:
        return 4;
    case kDouble:
        return 8;
    default:
        return 0;
    }
}

double CValueFormat::FloatBound(uint32_t bits) const
{
    // Bounds are single floats even for the double type, since each has 32 bits.
    return std::bit_cast<float>(bits);
}

int64_t CValueFormat::IntegerBound(uint32_t bits) const
{
    // The pattern 0xFFFFFFFF is -1 for a signed format and 4294967295 for the other integer types.
    return GetType() == kSigned ? int64_t{static_cast<int32_t>(bits)} : int64_t{bits};
}

uint32_t CValueFormat::BoundFromNumber(double value) const
{
    if (IsFloatType()) {
        constexpr double kMax = std::numeric_limits<float>::max();
        // A double limit beyond the single range is clamped to the largest float instead of
        // overflowing, and NaN counts as 0.
        const float single = std::isnan(value) ? 0.0f : static_cast<float>(std::clamp(value, -kMax, kMax));
        return std::bit_cast<uint32_t>(single);
    }
    if (std::isnan(value))
        return 0;
    // Clamping to 9.0e18 first keeps the cast within 64 bits, where an out-of-range cast would be
    // undefined.
    return BoundFromInteger(static_cast<int64_t>(std::trunc(std::clamp(value, -9.0e18, 9.0e18))));
}

uint32_t CValueFormat::BoundFromInteger(int64_t value) const
{
    // The two functions call each other but cannot loop: float types end in BoundFromNumber,
    // integer types here.
    if (IsFloatType())
        return BoundFromNumber(static_cast<double>(value));
    if (GetType() == kSigned)
        return static_cast<uint32_t>(static_cast<int32_t>(
            std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())));
    // A negative limit becomes 0 for an unsigned or hex format.
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

bool FormatValue(const CValueFormat& format, const uint8_t* value, std::string& text)
{
    text.clear();
    // Comes before the type and null checks, so a password field shows its mask whatever the value
    // is.
    if (format.Has(CValueFormat::kPassword)) {
        text.assign(static_cast<size_t>(format.GetTotal()), '*');
        return true;
    }
    if (!format.IsKnownType() || !value)
        return false;
    if (format.IsFloatType()) {
        if (!FloatText(format, value, text))
            return Overflow(format, text);
    } else {
        IntegerTextOf(format, value, text);
    }
    if (format.Has(CValueFormat::kLeadingZeros)) {
        const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
        const auto total = static_cast<size_t>(format.GetTotal());
        // The zeros go between the sign and the digits until the whole text, sign and point
        // included, fills the field: "-12" in a field of 6 becomes "-00012".
        if (text.size() < total)
            text.insert(sign, total - text.size(), '0');
    }
    if (text.size() > static_cast<size_t>(format.GetTotal()))
        return Overflow(format, text);
    return true;
}

bool ParseValue(const CValueFormat& format, std::string_view text, uint8_t* value)
{
    if (!value)
        return false;
    // The buffer must hold kValueBytes even for a short type. A text refused before anything is
    // stored leaves it all zeros.
    std::memset(value, 0, CValueFormat::kValueBytes);
    if (!format.IsKnownType())
        return false;
    return format.IsFloatType() ? ParseFloat(format, text, value) : ParseInteger(format, text, value);
}

std::string_view GetCharacterSet(int type)
{
    // The order of the characters is the order of the glyphs in the field's character set, so
    // changing it would draw wrong glyphs.
    switch (type) {
    case CValueFormat::kSigned:
    case CValueFormat::kFloat:
    case CValueFormat::kDouble:
        return "*-.0123456789";
    case CValueFormat::kUnsigned:
        return "*.0123456789";
    case CValueFormat::kHex:
        return "*0123456789ABCDEF";
    default:
        return {};
    }
}

std::string ToGlyphIndexes(std::string_view text, int type)
{
    const std::string_view set = GetCharacterSet(type);
    std::string indexes;
    for (const char c : text) {
        // Indexes start at 1: in the signed set "5" stands at position 8 and gives 9. A character
        // outside the set is left out, and those after it move up one cell.
        const size_t at = set.find(c);
        if (at != std::string_view::npos)
            indexes.push_back(static_cast<char>(at + 1));
    }
    return indexes;
}
