/*
 * Converts scale limits between doubles and their stored forms: two 32-bit halves in the archive,
 * one 32-bit field in the compiled image.
 */
#include "ScaleValue.h"

#include <bit>
#include <cmath>
#include <limits>

void ExchangeDouble(CArchive& ar, double& value)
{
    if (ar.IsStoring()) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        ar.WriteU32(static_cast<uint32_t>(bits));
        ar.WriteU32(static_cast<uint32_t>(bits >> 32));
        return;
    }
    // Two statements fix the order of the reads, low half first as written; within one expression
    // the order would be unspecified. The value 1.0 is stored as 0x00000000, then 0x3FF00000.
    const uint64_t low = ar.ReadU32();
    const uint64_t high = ar.ReadU32();
    value = std::bit_cast<double>(low | (high << 32));
}

namespace {

uint32_t SingleBits(double value)
{
    float single = 0.0f;
    if (std::isnan(value)) {
        single = std::numeric_limits<float>::quiet_NaN();
    } else {
        constexpr double kMax = std::numeric_limits<float>::max();
        // Converting a double beyond the single range is undefined.
        single = static_cast<float>(std::fmax(-kMax, std::fmin(kMax, value)));
    }
    return std::bit_cast<uint32_t>(single);
}

uint32_t IntegerBits(double value, double lowest, double highest)
{
    // Tested first because fmin and fmax ignore a NaN operand, which would turn it into the
    // highest value.
    if (std::isnan(value))
        return 0;
    // Clamped first: converting a double beyond the integer's range is
    // undefined. Both bounds are exact in a double.
    const double truncated = std::trunc(std::fmax(lowest, std::fmin(highest, value)));
    // Going through int64_t holds both ranges and keeps negatives in two's complement: -2.7
    // becomes -2, then 0xFFFFFFFE.
    return static_cast<uint32_t>(static_cast<int64_t>(truncated));
}

} // namespace

uint32_t CompileScaleValue(double value, int dataType)
{
    switch (dataType) {
    case kDataFloat:
    case kDataDouble:
        return SingleBits(value);
    case kDataSigned:
        return IntegerBits(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    default:
        return IntegerBits(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max());
    }
}
