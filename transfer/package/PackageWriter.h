// Writing a download package from its source files. The package is built in
// memory and written through a temporary file that replaces the old package
// only when everything succeeded, so a failure never leaves a package half
// written.
#pragma once

#include "CString.h"
#include "OutputCheck.h"
#include "PackageFormat.h"

#include <vector>

// The package as an output (OutputProblem).
extern const OutputKind kPackageOutput;

struct PackageSources {
    CString userData;             // the compiled panel image, copied whole
    std::vector<CString> drivers; // one per driver entry; empty: no driver for that port
    CString firmware1;            // the model's firmware; empty: none
    CString firmware2;            // the model's second firmware; empty: none
};

// Appends the part of `source` from byte `skip` on to the package, padded to
// a multiple of 4, and fills the entry's offset, length and sum; `version`
// receives the u16 at byte 8 of the source. A source that cannot be read, or
// is shorter than `skip` bytes, is reported with the file error naming it
// and gives false.
bool AppendPackagePart(const CString& source, uint32_t skip, CByteArray& package, PackageEntry& entry,
                       uint16_t& version);

// Writes the package: header, driver table, user data, drivers, firmware 1
// and 2, as the format says. The firmware-2 entry's version is the version
// of the last firmware file appended. False when a source fails (after its
// message) or the package cannot be written (`reason`, when given, then
// names the path and the system's reason); the old package then stays.
bool WritePackageFile(const PackageSources& sources, const CString& packagePath, CString* reason = nullptr);
// The same into memory.
bool BuildPackage(const PackageSources& sources, CByteArray& package);
