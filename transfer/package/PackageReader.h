// Reading a download package for the transfer tool. The whole file is
// checked before anything is sent: the magic, the format (1 or 2), the
// driver table and every part that is present lying inside the file, and
// user data that is not empty. A firmware entry of length 0 means the
// package carries no firmware.
#pragma once

#include "CString.h"
#include "DeviceInfo.h"
#include "PackageFormat.h"

#include <vector>

// Packages are small; a larger file is not a package.
inline constexpr size_t kMaxPackageBytes = size_t{16} << 20;
// More driver entries than any package holds.
inline constexpr uint32_t kMaxPackageDrivers = 64;

enum class PackageProblem {
    None,
    CannotOpen,   // the file cannot be read
    BadMagic,     // not a package
    BadFormat,    // a format number other than 1 and 2
    BadDrivers,   // an absurd driver count or a table outside the file
    PartOutside,  // a part that runs past the end of the file
    NoUserData,   // the user data is empty
};

class CPackage {
public:
    // Reads and checks the file; false with Problem() and Error() set.
    bool Load(const CString& path);
    // Checks the bytes of a package.
    bool Parse(CByteArray bytes);

    PackageProblem Problem() const { return m_problem; }
    // Why the package was refused, for a log or a status line.
    const CString& Error() const { return m_error; }

    uint32_t Format() const { return m_header.format; }
    const PackageEntry& UserData() const { return m_header.userData; }
    // Every driver entry, in table order; absent ones have length 0.
    const std::vector<PackageEntry>& Drivers() const { return m_drivers; }
    // The firmware the model takes: model A the entry at offset 60 (format 1
    // or 2), model B the entry at offset 80 (format 2 only). Null when the
    // format does not suit the model or the package has no such firmware.
    const PackageEntry* FirmwareFor(PanelModel model) const;
    // The firmware version for the model; 0 when there is no firmware for it.
    uint16_t FirmwareVersionFor(PanelModel model) const;
    // The firmware length the capacity rule counts: format 1 the entry at
    // offset 60 for either model, format 2 offset 60 for A and 80 for B.
    uint32_t FirmwareLengthForCapacity(PanelModel model) const;

    // The bytes of a part that is present.
    const uint8_t* PartData(const PackageEntry& entry) const { return m_bytes.data() + entry.offset; }

private:
    bool Fail(PackageProblem problem, const CString& error);
    bool IsInside(const PackageEntry& entry) const;

    CByteArray m_bytes;
    PackageHeader m_header;
    std::vector<PackageEntry> m_drivers;
    PackageProblem m_problem = PackageProblem::None;
    CString m_error;
};
