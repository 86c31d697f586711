/*
 * Builds a download package in memory from its source files and then writes it out in one step.
 * BuildPackage reserves zeroed room for the header and driver table and appends the parts behind
 * it through AppendPackagePart, which fills in their entries. The table and header are written
 * over the reserved room afterwards, because offsets, lengths and sums are known only then.
 * WritePackageFile touches the target path only once the build has succeeded.
 */
#include "PackageWriter.h"

#include "FileErrors.h"
#include "Messages.h"
#include "Paths.h"

// The length is given explicitly because the magic ends in zero bytes, which a view made from the
// pointer alone would cut off.
const OutputKind kPackageOutput = {
    "package", "package file", "download package",
    std::string_view(reinterpret_cast<const char*>(kPackageMagic), sizeof kPackageMagic)};

namespace {

// Every source is a 16-byte header followed by the part, except the image.
constexpr uint32_t kSourceHeaderSize = 16;

} // namespace

// Reads and checks the source before appending, so a failed source adds nothing to the package. It
// leaves entry.version alone; the caller decides whether `version` means anything.
bool AppendPackagePart(const CString& source, uint32_t skip, CByteArray& package, PackageEntry& entry,
                       uint16_t& version)
{
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(source, bytes, error)) {
        ShowMessage(error, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    if (bytes.size() < skip) {
        ShowMessage(FileFailureText(FileAction::Read, source, FileProblemText(FileProblem::TooShort)),
                    MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // Taken from the start of the file, not from the part after `skip`; a file under 10 bytes
    // gives 0.
    version = bytes.size() >= 10 ? LoadU16(&bytes[8]) : 0;
    entry.offset = static_cast<uint32_t>(package.size());
    entry.sum = 0;
    for (size_t i = skip; i < bytes.size(); ++i)
        entry.sum += bytes[i];
    package.insert(package.end(), bytes.begin() + skip, bytes.end());
    PadToFour(package);
    // Measured after padding: a 21-byte source with 16 skipped adds 5 bytes and gets length 8,
    // while the sum covers the 5.
    entry.length = static_cast<uint32_t>(package.size()) - entry.offset;
    return true;
}

bool BuildPackage(const PackageSources& sources, CByteArray& package)
{
    PackageHeader header;
    header.driverCount = static_cast<uint32_t>(sources.drivers.size());
    package.assign(kPackageHeaderSize, 0);
    // The table directly follows the header at 108, so with two drivers the user data starts at
    // 108 + 40 = 148.
    header.driverTableOffset = static_cast<uint32_t>(package.size());
    package.resize(package.size() + header.driverCount * kPackageEntrySize, 0);
    PadToFour(package);

    uint16_t version = 0;
    if (!AppendPackagePart(sources.userData, 0, package, header.userData, version))
        return false;
    // The image has no source header, so its bytes 8 and 9 are not a version.
    header.userData.version = 0;

    // One entry per source, so entry i stays matched to driver i; a skipped source keeps length 0.
    std::vector<PackageEntry> drivers(sources.drivers.size());
    for (size_t i = 0; i < sources.drivers.size(); ++i) {
        if (sources.drivers[i].IsEmpty())
            continue;
        if (!AppendPackagePart(sources.drivers[i], kSourceHeaderSize, package, drivers[i], version))
            return false;
    }
    CByteArray table;
    for (const PackageEntry& driver : drivers)
        AppendPackageEntry(table, driver);
    WriteBytesAt(package, header.driverTableOffset, table.data(), table.size());

    uint16_t lastFirmwareVersion = 0;
    if (!AppendPackagePart(sources.firmware1, kSourceHeaderSize, package, header.firmware1, lastFirmwareVersion))
        return false;
    header.firmware1.version = lastFirmwareVersion;
    if (!sources.firmware2.IsEmpty() &&
        !AppendPackagePart(sources.firmware2, kSourceHeaderSize, package, header.firmware2, lastFirmwareVersion))
        return false;
    // Without a second firmware this entry stays empty but still carries the
    // version of the last firmware read, as readers of the format expect.
    header.firmware2.version = lastFirmwareVersion;

    const CByteArray encoded = EncodePackageHeader(header);
    WriteBytesAt(package, 0, encoded.data(), encoded.size());
    return true;
}

bool WritePackageFile(const PackageSources& sources, const CString& packagePath, CString* reason)
{
    CByteArray package;
    if (!BuildPackage(sources, package))
        return false;
    CString error;
    if (WriteFileAtomically(packagePath, package, error))
        return true;
    // Reached only when writing fails; a failed source has shown its own message and leaves
    // `reason` untouched.
    if (reason)
        *reason = error;
    return false;
}
