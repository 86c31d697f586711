// The rules of the register address pane that need no widget: the ranges of
// a register type, the format-and-range text, how a host's bit/word choice
// changes an address, and the word count a host's data width gives (a text
// length's: CountFromLength, Addr.h).
//
// Radix modes are the numeric edit's: 0 octal, 1 decimal, 2 hexadecimal,
// 3 signed decimal.
#pragma once

#include "Addr.h"
#include "CString.h"

#include <cstdint>
#include <vector>

struct PLCRegType;

// What the address, its part after the point (the bit in the word) and its
// index may hold for one register type.
struct AddrRanges {
    int64_t addressMin = 0;
    int64_t addressMax = 0;
    int addressRadix = 1;
    bool hasBit = false;
    int64_t bitMin = 0;
    int64_t bitMax = 0;
    int bitRadix = 1;
    bool hasIndex = false;
    int64_t indexMin = 0;
    int64_t indexMax = 0;
    int indexRadix = 1;

    bool operator==(const AddrRanges&) const = default;
};

// The panel register names offered for a bit address ("LW.B", "RW.B") or a
// word address ("LW", "RW").
std::vector<CString> InternalRegisterNames(bool bit);
// A panel register: words 0..511 for "RW" and "RW.B", else 0..255, decimal;
// a bit address has the bit 0..15 in hexadecimal; no index.
AddrRanges InternalRanges(const CString& name, bool bit);
// A protocol's register type: its address range and radix, the bit after
// the point unless the type has none (0 to 2^length - 1, its own radix), the
// index when the type names one.
AddrRanges PlcRanges(const PLCRegType& type);

// One letter per digit of `maximum` in the radix (at least one): "O" octal,
// "D" decimal and signed decimal, "H" hexadecimal.
CString DigitPattern(int64_t maximum, int radix);
// "DDD(0~511)", or with the bit "DDD.H(0.0~255.F)".
CString AddrRangeText(const AddrRanges& ranges);

// How a host derives the word count of the address it shows.
enum class AddrCountRule {
    Choice,     // the user picks 1 or 2 (a double word always covers 2)
    FromWidth,  // the host's data width index 0, 1, 2 gives the count
    FromLength, // the host's text length in bytes gives the count
};

// Makes the address a bit or word address (kAddrBit, kAddrWord) as a host's
// bit/word choice does, keeping its port, station and address: a panel
// register keeps its area ("LW" <-> "LW.B", "RW" <-> "RW.B"), so RW 300
// becomes RW.B 300.0; a PLC register keeps its name (the pane then picks one
// of the new kind when the protocol has none of that name). The bit becomes
// 0 and the count 1. An address of that kind already stays as it is.
void SetAddrDataKind(CAddr& addr, int dataKind);

// Data width index 0, 1, 2 → 1, 2, 4 words; a double word needs at least 2.
int CountFromWidth(int widthIndex, bool doubleWord);

// The two addresses hold the same values (every member).
bool SameAddr(const CAddr& a, const CAddr& b);
