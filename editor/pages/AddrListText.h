// How lists of register addresses (alarm entries, data-transfer tasks)
// write an address: the register name followed by the address text.
#pragma once

#include "Addr.h"
#include "CString.h"

// The address text: a panel register's address in decimal, a panel bit
// register's followed by "." and the bit in hexadecimal; a PLC register's
// address in the radix of its register type, followed by "." and the bit
// in the type's sub-address radix when the type has a sub-address. A PLC
// register whose type the protocol no longer has is written in decimal
// without the part after the point.
CString AddrValueText(const CAddr& addr);
// The register name followed by the address text ("LW12", "LW.B3.F").
CString AddrListText(const CAddr& addr);
