/*
 * Turns package entries and the package header into their little-endian bytes, and reads entries
 * back. The header is built purely by appending, so the order of the calls is the file layout;
 * decoding uses the matching fixed offsets.
 */
#include "PackageFormat.h"

void AppendPackageEntry(CByteArray& out, const PackageEntry& entry)
{
    AppendU32(out, entry.offset);
    AppendU32(out, entry.length);
    AppendU16(out, entry.version);
    // Two zero bytes that keep the sum at byte 12; decoding skips them.
    AppendU16(out, 0);
    AppendU32(out, entry.sum);
    AppendU32(out, 0);
}

PackageEntry DecodePackageEntry(const CByteArray& bytes, size_t at)
{
    PackageEntry entry;
    entry.offset = LoadU32(&bytes[at]);
    entry.length = LoadU32(&bytes[at + 4]);
    entry.version = LoadU16(&bytes[at + 8]);
    entry.sum = LoadU32(&bytes[at + 12]);
    return entry;
}

CByteArray EncodePackageHeader(const PackageHeader& header)
{
    CByteArray out(kPackageMagic, kPackageMagic + sizeof kPackageMagic);
    AppendU32(out, 0);
    // Writes 2 whatever header.format holds, because the descriptor below has the format-2 layout.
    AppendU32(out, kPackageFormat2);
    AppendPackageEntry(out, header.userData);
    // The unused entry at offset 40; without its 20 bytes firmware 1 would not land at 60.
    AppendPackageEntry(out, PackageEntry{});
    AppendPackageEntry(out, header.firmware1);
    AppendPackageEntry(out, header.firmware2);
    AppendU32(out, header.driverCount);
    AppendU32(out, header.driverTableOffset);
    return out;
}
