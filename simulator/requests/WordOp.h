// Read-modify-write operations of function keys on a register (bit invert,
// add or subtract with a limit, add with wrap), performed where the
// register lives: in panel memory at once, or by a port's worker thread.
#pragma once

#include "AddressRef.h"

#include <cstddef>
#include <cstdint>

// An action code and its parameters as the function key carries them.
struct WordOp {
    uint8_t code = 0;
    int32_t p1 = 0; // the step
    int32_t p2 = 0; // the limit
    int32_t p3 = 0; // delay before repeating (ticks; not used here)
    int32_t p4 = 0; // interval between repeats (ticks; not used here)
};

// Applies `op` to the register value in `data` (`length` bytes as read
// from the register, normally its byte length). The value is decoded
// (byte order, BCD), taken as a signed 32-bit value for a double-word
// register (size 4) and as a signed 16-bit value otherwise, and changed:
// 18: XOR 1; 33, 35: + p1, stored only when not above p2; 34, 36: - p1,
// stored only when not below p2; 39, 40: + p1, stored as 0 when above p2.
// Comparisons are signed and made without overflow. A stored value is
// written back over the whole byte length (sign-extended past 16 bits) and
// encoded again; returns true. Other codes, and values not stored, leave
// `data` as it was and return false.
bool ApplyWordOp(const CAddressRef& address, uint8_t* data, size_t length, const WordOp& op,
                 uint32_t settingsFlags);
// The same with the current image's panel settings.
bool ApplyWordOp(const CAddressRef& address, uint8_t* data, size_t length, const WordOp& op);
