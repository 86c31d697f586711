#include "ScaleRecord.h"

#include "ImageBytes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr double kMinFloatSpan = 0.00001;

float AsFloat(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

int Clamp(int64_t pixels, int length)
{
    return static_cast<int>(std::clamp<int64_t>(pixels, 0, length - 1));
}

// The integer types are worked in 64 bits with each operand taken signed
// (type 0) or unsigned (types 1, 2): no product overflows, and a value
// below the minimum of an unsigned scale stays below it instead of wrapping
// round to a full bar.
int ScaleInteger(const uint8_t* value, int length, const ScaleRecord& record)
{
    const bool wide = (record.word & ScaleRecord::kWide) != 0;
    const bool isSigned = record.GetType() == ScaleRecord::kSigned;
    int64_t v;
    if (wide)
        v = isSigned ? int64_t{static_cast<int32_t>(LoadU32(value))} : int64_t{LoadU32(value)};
    else
        v = isSigned ? int64_t{static_cast<int16_t>(LoadU16(value))} : int64_t{LoadU16(value)};
    const int64_t maximum = isSigned ? int64_t{static_cast<int32_t>(record.maximum)} : int64_t{record.maximum};
    const int64_t minimum = isSigned ? int64_t{static_cast<int32_t>(record.minimum)} : int64_t{record.minimum};
    const int64_t span = std::max<int64_t>(maximum - minimum, 1);
    return Clamp((length * (v - minimum) + span / 2) / span, length);
}

int ScaleFloat(const uint8_t* value, int length, const ScaleRecord& record)
{
    double v;
    if (record.GetType() == ScaleRecord::kFloat) {
        v = AsFloat(LoadU32(value));
    } else {
        uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | value[i];
        v = std::bit_cast<double>(bits);
    }
    const double minimum = AsFloat(record.minimum);
    double span = static_cast<double>(AsFloat(record.maximum)) - minimum;
    if (!(span >= kMinFloatSpan)) // also a span that is not a number
        span = kMinFloatSpan;
    const double pixels = std::trunc((span / 2 + length * (v - minimum)) / span);
    if (std::isnan(pixels))
        return 0;
    // Clamped while still a double: a huge value must not reach the int.
    return static_cast<int>(std::clamp(pixels, 0.0, static_cast<double>(length - 1)));
}

} // namespace

ScaleRecord ScaleRecord::FromBytes(const uint8_t* record)
{
    ScaleRecord scale;
    scale.word = LoadU32(record);
    scale.maximum = LoadU32(record + 4);
    scale.minimum = LoadU32(record + 8);
    return scale;
}

size_t ScaleRecord::GetValueSize() const
{
    switch (GetType()) {
    case kSigned:
    case kUnsigned:
    case kHex:
        return (word & kWide) ? 4 : 2;
    case kFloat:
        return 4;
    case kDouble:
        return 8;
    default:
        return 0;
    }
}

int ScaleToPixels(const uint8_t* value, int length, const ScaleRecord& record)
{
    if (length < 1 || record.GetValueSize() == 0)
        return 0;
    if (record.GetType() >= ScaleRecord::kFloat)
        return ScaleFloat(value, length, record);
    return ScaleInteger(value, length, record);
}
