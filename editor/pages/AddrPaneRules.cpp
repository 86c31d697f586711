/*
 * Works out which address, bit and index values a register type allows and writes them as a
 * format-and-range text. InternalRanges starts from a panel register name and PlcRanges from a
 * protocol's type, but both fill the same AddrRanges, so AddrRangeText formats either one. The
 * remaining functions switch an address between data kinds, turn a width index into a word count
 * and compare two addresses. Nothing here keeps state between calls.
 */
#include "AddrPaneRules.h"

#include "PLCConfig.h"
#include "ValueText.h"

namespace {

bool IsRetentive(const CString& name)
{
    return name == CString(u"RW") || name == CString(u"RW.B");
}

// The catalogue's radix (0 octal, 1 decimal, 2 hexadecimal) as an edit mode.
int RadixMode(int radix)
{
    // A radix outside 0 to 3 falls back to decimal; 3, signed decimal, passes through as a mode of
    // its own.
    return radix >= 0 && radix <= 3 ? radix : 1;
}

} // namespace

std::vector<CString> InternalRegisterNames(bool bit)
{
    if (bit)
        return {CString(u"LW.B"), CString(u"RW.B")};
    return {CString(u"LW"), CString(u"RW")};
}

AddrRanges InternalRanges(const CString& name, bool bit)
{
    AddrRanges ranges;
    // The match is on the whole name, so any name but RW and RW.B, even an unknown one, gets 0 to
    // 255.
    ranges.addressMax = IsRetentive(name) ? 511 : 255;
    ranges.addressRadix = 1;
    if (bit) {
        ranges.hasBit = true;
        ranges.bitMax = 15;
        ranges.bitRadix = 2;
    }
    return ranges;
}

AddrRanges PlcRanges(const PLCRegType& type)
{
    AddrRanges ranges;
    ranges.addressMin = type.m_nMinAddress;
    ranges.addressMax = type.m_nMaxAddress;
    ranges.addressRadix = RadixMode(type.m_nAddressRadix);
    if (type.m_bHasSub) {
        ranges.hasBit = true;
        // Held to 0 to 31 so that the 64-bit shift below stays defined: a length of 4 gives a
        // maximum of 15, 0 gives 0, and 40 counts as 31 and gives 2147483647.
        const int length = type.m_nSubLength < 0 ? 0 : (type.m_nSubLength > 31 ? 31 : type.m_nSubLength);
        ranges.bitMax = (int64_t{1} << length) - 1;
        ranges.bitRadix = RadixMode(type.m_nSubRadix);
    }
    if (type.m_bHasIndex) {
        ranges.hasIndex = true;
        ranges.indexMin = type.m_nIndexMin;
        ranges.indexMax = type.m_nIndexMax;
        ranges.indexRadix = RadixMode(type.m_nIndexRadix);
    }
    return ranges;
}

CString DigitPattern(int64_t maximum, int radix)
{
    CString digits = FormatByMode(maximum, radix);
    size_t count = 0;
    // A minus sign takes no letter: a maximum of 511 in decimal gives DDD.
    for (char16_t ch : digits.Str())
        if (ch != u'-')
            ++count;
    if (count == 0)
        count = 1;
    const char16_t letter = radix == 0 ? u'O' : (radix == 2 ? u'H' : u'D');
    return CString(std::u16string(count, letter));
}

CString AddrRangeText(const AddrRanges& r)
{
    const CString address = DigitPattern(r.addressMax, r.addressRadix);
    if (r.hasBit)
        return CString::Format(u"%s.%s(%s.%s~%s.%s)", address, DigitPattern(r.bitMax, r.bitRadix),
                               FormatByMode(r.addressMin, r.addressRadix), FormatByMode(r.bitMin, r.bitRadix),
                               FormatByMode(r.addressMax, r.addressRadix), FormatByMode(r.bitMax, r.bitRadix));
    return CString::Format(u"%s(%s~%s)", address, FormatByMode(r.addressMin, r.addressRadix),
                           FormatByMode(r.addressMax, r.addressRadix));
}

void SetAddrDataKind(CAddr& addr, int dataKind)
{
    // Leaving here keeps the bit and the count, which a real change of kind resets below.
    if (addr.m_nDataKind == dataKind)
        return;
    const bool bit = dataKind == kAddrBit;
    addr.m_nDataKind = dataKind;
    addr.m_bBitInWord = bit ? 1 : 0;
    addr.m_nBit = 0;
    addr.m_nLength = 1;
    if (addr.IsInternal()) {
        // A prefix test, so RW and RW.B both keep their area: RW.B made a word becomes RW. A panel
        // register with any other name becomes LW or LW.B.
        const bool retentive = addr.m_strRegName.Str().rfind(u"RW", 0) == 0;
        addr.m_strRegName = CString(retentive ? u"RW" : u"LW") + CString(bit ? u".B" : u"");
    }
}

int CountFromWidth(int widthIndex, bool doubleWord)
{
    // Any index but 1 and 2 counts as one word, including -1; a double word then raises 1 to 2 and
    // leaves 2 and 4 alone.
    const int count = widthIndex == 2 ? 4 : (widthIndex == 1 ? 2 : 1);
    return doubleWord && count < 2 ? 2 : count;
}

bool SameAddr(const CAddr& a, const CAddr& b)
{
    return a.m_nDataKind == b.m_nDataKind && a.m_nPort == b.m_nPort && a.m_nStation == b.m_nStation &&
           a.m_strRegName == b.m_strRegName && a.m_strSpare == b.m_strSpare && a.m_nAddress == b.m_nAddress &&
           a.m_bBitInWord == b.m_bBitInWord && a.m_nBit == b.m_nBit && a.m_bSubIndex == b.m_bSubIndex &&
           a.m_nSubIndex == b.m_nSubIndex && a.m_bBCD == b.m_bBCD && a.m_nLength == b.m_nLength;
}
