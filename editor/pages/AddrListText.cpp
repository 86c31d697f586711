/*
 * Composes address text from the register name, the address and an optional bit part, with the
 * number format chosen by the kind of register.
 */
#include "AddrListText.h"

#include "PLCConfig.h"
#include "ValueText.h"

CString AddrValueText(const CAddr& addr)
{
    if (addr.IsInternal()) {
        CString text = FormatByMode(addr.m_nAddress, kModeUnsigned);
        // Bit 15 of address 3 gives "3.F"; for other kinds the text ends with the address.
        if (addr.m_nDataKind == kAddrBit)
            text += CString(u".") + FormatByMode(addr.m_nBit, kModeHex);
        return text;
    }
    const PLCRegType* type = addr.FindPlcRegister();
    if (!type)
        return FormatByMode(addr.m_nAddress, kModeUnsigned);
    CString text = FormatByMode(addr.m_nAddress, type->m_nAddressRadix);
    if (type->m_bHasSub)
        text += CString(u".") + FormatByMode(addr.m_nBit, type->m_nSubRadix);
    return text;
}

CString AddrListText(const CAddr& addr)
{
    CString text = addr.m_strRegName;
    text += AddrValueText(addr);
    return text;
}
