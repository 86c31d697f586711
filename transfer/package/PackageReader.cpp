/*
 * Loads a download package into memory, checks its structure and answers questions about its
 * parts. Load reads the file and hands the bytes to Parse, which decodes the header by its format,
 * then the driver table, and last checks that the parts lie inside the file. A failed check ends
 * in Fail, which leaves an empty header and no drivers, so the accessors describe parts only after
 * a successful load. Entries hold offsets into the bytes kept here, so a part's data pointer is
 * good only until the next load.
 */
#include "PackageReader.h"

#include "Paths.h"

#include <algorithm>

// Returns false so that a check can end in one statement. The header goes back to its defaults, so
// Format() gives 2 after a refusal; only the result or Problem() tells that the package was
// refused.
bool CPackage::Fail(PackageProblem problem, const CString& error)
{
    m_problem = problem;
    m_error = error;
    m_header = PackageHeader{};
    m_drivers.clear();
    return false;
}

// Adds in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits and pass. An
// absent entry passes whatever its offset, since it names no bytes.
bool CPackage::IsInside(const PackageEntry& entry) const
{
    return !entry.IsPresent() || uint64_t{entry.offset} + entry.length <= m_bytes.size();
}

bool CPackage::Load(const CString& path)
{
    CByteArray bytes;
    CString error;
    if (!ReadFileBytes(path, bytes, error, kMaxPackageBytes)) {
        // Parse, which would replace the bytes of an earlier package, is not reached here.
        m_bytes.clear();
        return Fail(PackageProblem::CannotOpen, error);
    }
    return Parse(std::move(bytes));
}

bool CPackage::Parse(CByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_problem = PackageProblem::None;
    m_error.Empty();
    // 20 bytes take in the format field at 16, which must be read before the full header size is
    // known.
    if (m_bytes.size() < 20 || !std::equal(kPackageMagic, kPackageMagic + sizeof kPackageMagic, m_bytes.begin()))
        return Fail(PackageProblem::BadMagic, u"不是下载包");

    PackageHeader header;
    header.format = LoadU32(&m_bytes[16]);
    if (header.format == kPackageFormat1) {
        if (m_bytes.size() < kPackageFormat1HeaderSize)
            return Fail(PackageProblem::BadMagic, u"下载包的文件头不完整");
        header.userData = DecodePackageEntry(m_bytes, kUserDataEntryOffset);
        header.firmware1 = DecodePackageEntry(m_bytes, kFirmware1EntryOffset);
        // Format 1 has its count and table offset where format 2 keeps the firmware 2 entry, so
        // each format needs its own decoding and size check.
        header.driverCount = LoadU32(&m_bytes[80]);
        header.driverTableOffset = LoadU32(&m_bytes[84]);
    } else if (header.format == kPackageFormat2) {
        if (m_bytes.size() < kPackageHeaderSize)
            return Fail(PackageProblem::BadMagic, u"下载包的文件头不完整");
        header.userData = DecodePackageEntry(m_bytes, kUserDataEntryOffset);
        header.firmware1 = DecodePackageEntry(m_bytes, kFirmware1EntryOffset);
        header.firmware2 = DecodePackageEntry(m_bytes, kFirmware2EntryOffset);
        header.driverCount = LoadU32(&m_bytes[100]);
        header.driverTableOffset = LoadU32(&m_bytes[104]);
    } else {
        return Fail(PackageProblem::BadFormat, CString::Format(u"未知的下载包格式%u", header.format));
    }

    if (header.driverCount > kMaxPackageDrivers)
        return Fail(PackageProblem::BadDrivers, CString::Format(u"驱动条目数%u无效", header.driverCount));
    std::vector<PackageEntry> drivers;
    if (header.driverCount > 0) {
        // Also in 64 bits. Three drivers at offset 108 end at 168; once that end is inside the
        // file, the decoding loop can read each entry unchecked.
        const uint64_t tableEnd = uint64_t{header.driverTableOffset} + uint64_t{header.driverCount} * kPackageEntrySize;
        if (tableEnd > m_bytes.size())
            return Fail(PackageProblem::BadDrivers, u"驱动表超出文件范围");
        for (uint32_t i = 0; i < header.driverCount; ++i)
            drivers.push_back(DecodePackageEntry(m_bytes, header.driverTableOffset + i * kPackageEntrySize));
    }

    // Stored before the parts are checked; a later Fail clears both again.
    m_header = header;
    m_drivers = drivers;
    if (!header.userData.IsPresent())
        return Fail(PackageProblem::NoUserData, u"下载包中没有用户数据");
    const PackageEntry* parts[] = {&header.userData, &header.firmware1, &header.firmware2};
    for (const PackageEntry* part : parts)
        if (!IsInside(*part))
            return Fail(PackageProblem::PartOutside, u"下载包的一部分超出文件范围");
    for (const PackageEntry& driver : drivers)
        if (!IsInside(driver))
            return Fail(PackageProblem::PartOutside, u"驱动超出文件范围");
    return true;
}

// The result points into m_header, so a later Load or Parse changes what it refers to.
const PackageEntry* CPackage::FirmwareFor(PanelModel model) const
{
    const PackageEntry* entry = nullptr;
    if (model == PanelModel::A && (Format() == kPackageFormat1 || Format() == kPackageFormat2))
        entry = &m_header.firmware1;
    else if (model == PanelModel::B && Format() == kPackageFormat2)
        entry = &m_header.firmware2;
    return entry && entry->IsPresent() ? entry : nullptr;
}

uint16_t CPackage::FirmwareVersionFor(PanelModel model) const
{
    const PackageEntry* entry = FirmwareFor(model);
    return entry ? entry->version : 0;
}

// Differs from FirmwareFor for model B with format 1: a 4096-byte firmware counts as 4096 here,
// while FirmwareFor gives null.
uint32_t CPackage::FirmwareLengthForCapacity(PanelModel model) const
{
    if (Format() == kPackageFormat1 || model == PanelModel::A)
        return m_header.firmware1.length;
    return model == PanelModel::B ? m_header.firmware2.length : 0;
}
