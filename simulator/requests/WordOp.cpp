/*
 * Changes a register value in place: the bytes are decoded into a copy, read as a signed number,
 * put through the operation, encoded and copied back. The caller's buffer is written only when the
 * operation yields a value to store.
 */
#include "WordOp.h"

#include "SettingsFlags.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The value the operation works on, from the decoded bytes.
int64_t TakeValue(const CAddressRef& address, const uint8_t* bytes, size_t length)
{
    if (address.GetSize() == 4) {
        uint32_t value = 0;
        // The lowest byte comes first, and bytes missing from a short buffer count as 0.
        for (size_t i = 0; i < length && i < 4; ++i)
            value |= uint32_t{bytes[i]} << (8 * i);
        return static_cast<int32_t>(value);
    }
    if (length < 2)
        return length ? bytes[0] : 0;
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

// The new value, or false when the operation stores nothing.
bool Compute(const WordOp& op, int64_t value, int64_t& result)
{
    // Both operands fit in 32 bits, so the 64-bit sums and differences cannot overflow before the
    // limit is compared.
    switch (op.code) {
    case 18:
        result = value ^ 1;
        return true;
    case 33:
    case 35:
        result = value + op.p1;
        return result <= op.p2;
    case 34:
    case 36:
        result = value - op.p1;
        return result >= op.p2;
    case 39:
    case 40:
        result = value + op.p1;
        // With step 1 and limit 9, a value of 9 gives 10 and is stored as 0.
        if (result > op.p2)
            result = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

bool ApplyWordOp(const CAddressRef& address, uint8_t* data, size_t length, const WordOp& op, uint32_t settingsFlags)
{
    const size_t n = std::min<size_t>(length, address.GetByteLength());
    if (n == 0)
        return false;
    std::vector<uint8_t> value(data, data + n);
    DecodeValue(address, value.data(), n, settingsFlags);
    int64_t result = 0;
    if (!Compute(op, TakeValue(address, value.data(), n), result))
        return false;
    // Two's complement over the whole length: bytes past the eighth carry the sign.
    const auto bits = static_cast<uint64_t>(result);
    // On a three-word register holding 5, code 34 with p1 = 6 and p2 = -10 gives -1, and all six
    // bytes become 0xFF before encoding.
    for (size_t i = 0; i < n; ++i)
        value[i] = i < 8 ? static_cast<uint8_t>(bits >> (8 * i)) : (result < 0 ? 0xFF : 0x00);
    EncodeValue(address, value.data(), n, settingsFlags);
    std::memcpy(data, value.data(), n);
    return true;
}

bool ApplyWordOp(const CAddressRef& address, uint8_t* data, size_t length, const WordOp& op)
{
    return ApplyWordOp(address, data, length, op, GetSettingsFlags());
}
