#include "PackageFormat.h"

namespace {

uint32_t U32At(const CByteArray& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

} // namespace

void AppendPackageEntry(CByteArray& out, const PackageEntry& entry)
{
    AppendU32(out, entry.offset);
    AppendU32(out, entry.length);
    AppendU16(out, entry.version);
    AppendU16(out, 0);
    AppendU32(out, entry.sum);
    AppendU32(out, 0);
}

PackageEntry DecodePackageEntry(const CByteArray& bytes, size_t at)
{
    PackageEntry entry;
    entry.offset = U32At(bytes, at);
    entry.length = U32At(bytes, at + 4);
    entry.version = static_cast<uint16_t>(bytes[at + 8] | (bytes[at + 9] << 8));
    entry.sum = U32At(bytes, at + 12);
    return entry;
}

CByteArray EncodePackageHeader(const PackageHeader& header)
{
    CByteArray out(kPackageMagic, kPackageMagic + sizeof kPackageMagic);
    AppendU32(out, 0);
    AppendU32(out, kPackageFormat2);
    AppendPackageEntry(out, header.userData);
    AppendPackageEntry(out, PackageEntry{});
    AppendPackageEntry(out, header.firmware1);
    AppendPackageEntry(out, header.firmware2);
    AppendU32(out, header.driverCount);
    AppendU32(out, header.driverTableOffset);
    return out;
}
