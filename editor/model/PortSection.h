// Image section 1: the port table.
#pragma once

#include "ByteArray.h"

class CKQ820Project;

// Appends the port table where the section begins (already 4-aligned): the
// number of used ports (the CAN port included), one offset slot per used
// port, then the record of each used serial port in the order COM0, COM1,
// COM2. The slots receive the records' image offsets in that order without
// gaps; the CAN port has no record, so its slot stays 0.
void CompilePortSection(const CKQ820Project& project, CByteArray& image);
