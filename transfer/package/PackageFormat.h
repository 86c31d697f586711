// The download package (*.qw): the one file the editor hands to the
// transfer tool. All numbers are little-endian.
//
//   0   12  magic "zorvek-qw" and three zero bytes
//   12   4  0
//   16   4  format: 2 is written; 1 is still read
//   20  88  format-2 descriptor: entries of the user data (20), an unused
//           entry (40), firmware 1 (60) and firmware 2 (80), then the number
//           of driver entries (100) and the driver table's offset (104)
//  108      the driver table, the user data, the drivers, the firmware;
//           every part starts on a multiple of 4 and is padded with zeros
//
// A format-1 descriptor is 68 bytes: user data (20), unused (40), the
// firmware (60), the number of drivers (80) and the table's offset (84).
#pragma once

#include "ByteArray.h"

#include <cstdint>
#include <vector>

inline constexpr uint8_t kPackageMagic[12] = {'z', 'o', 'r', 'v', 'e', 'k', '-', 'q', 'w', 0, 0, 0};
inline constexpr uint32_t kPackageFormat1 = 1;
inline constexpr uint32_t kPackageFormat2 = 2;
inline constexpr uint32_t kPackageHeaderSize = 108;
inline constexpr uint32_t kPackageFormat1HeaderSize = 20 + 68;
inline constexpr uint32_t kPackageEntrySize = 20;
// File offsets of the descriptor's entries.
inline constexpr uint32_t kUserDataEntryOffset = 20;
inline constexpr uint32_t kFirmware1EntryOffset = 60;
inline constexpr uint32_t kFirmware2EntryOffset = 80;

// Where one part lies in the package. A length of 0 is an absent part.
struct PackageEntry {
    uint32_t offset = 0;
    uint32_t length = 0;  // including the padding to a multiple of 4
    uint16_t version = 0;
    uint32_t sum = 0;     // byte sum of the part before padding, modulo 2^32

    bool IsPresent() const { return length != 0; }
    friend bool operator==(const PackageEntry&, const PackageEntry&) = default;
};

struct PackageHeader {
    uint32_t format = kPackageFormat2;
    PackageEntry userData;
    PackageEntry firmware1; // format 1: the only firmware
    PackageEntry firmware2; // format 2 only
    uint32_t driverCount = 0;
    uint32_t driverTableOffset = 0;
};

// The 20 bytes of an entry.
void AppendPackageEntry(CByteArray& out, const PackageEntry& entry);
// Reads the 20 bytes at `at`; the caller has checked that they are there.
PackageEntry DecodePackageEntry(const CByteArray& bytes, size_t at);
// The 108-byte format-2 header.
CByteArray EncodePackageHeader(const PackageHeader& header);
