// The transfer tool's download against a panel whose replies are the input:
// the whole download procedure (device information, the firmware road
// through the boot loader, the capacity check, the parts and their blocks)
// over a fake link, with a package described by the input's first bytes.
//
// The input: a 16-byte description, then the replies.
//   [0]      bit 0: the user forces the firmware update; bit 1: the link
//            seals each reply (adds sync bytes, length and checksum); bit 2:
//            a format-1 package
//   [1]      the link's largest frame: 16 + 4 x [1] bytes
//   [2..3]   user data length / 4        [4..5] firmware 1 length / 4
//   [6..7]   firmware 1 version          [8..9] firmware 2 length / 4
//   [10..11] firmware 2 version          (all little-endian)
//   [12]     driver entries: count in bits 0-1, present ones in bits 2-4
//   [13]     each present driver's length / 4
//   [14]     the cancel check answers yes from its [14]th question on
//            (0: never)
//   [15]     bit k: opening the link fails at the k-th open (k = 0..7;
//            later opens fail when every reply was used)
// Each reply is one length byte and that many bytes: the whole frame, or,
// sealed, the command code, status and payload. A reply of length 0, or
// none left, is a receive that fails.
#include "Clock.h"
#include "DownloadProcedure.h"
#include "DownloadView.h"
#include "FuzzSupport.h"
#include "Link.h"
#include "PackageFormat.h"
#include "TransferFrame.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kDescriptionSize = 16;

struct Replies {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool sealed = false;
    int maxBlock = 0;
    uint8_t failingOpens = 0;
    int opens = 0;
};

class ReplayLink : public CLink {
public:
    explicit ReplayLink(Replies& replies) : m_r(replies) {}

    int GetMaxBlock() override { return m_r.maxBlock; }

    bool Open() override
    {
        const int open = m_r.opens++;
        if (open < 8)
            return (m_r.failingOpens >> open & 1) == 0;
        return m_r.pos < m_r.size;
    }

    bool Receive(uint8_t* buffer, size_t size, int) override
    {
        if (m_r.pos >= m_r.size)
            return false;
        const size_t length = std::min<size_t>(m_r.data[m_r.pos], m_r.size - m_r.pos - 1);
        const uint8_t* piece = m_r.data + m_r.pos + 1;
        m_r.pos += 1 + length;
        if (length == 0)
            return false;
        if (!m_r.sealed) {
            std::memcpy(buffer, piece, std::min(length, size));
            return CheckLinkFrame(buffer, std::min(length, size));
        }
        const CByteArray frame = BuildFrame(piece[0], piece + 1, length - 1);
        const size_t stored = std::min(frame.size(), size);
        std::memcpy(buffer, frame.data(), stored);
        return CheckLinkFrame(buffer, stored);
    }

private:
    Replies& m_r;
};

class QuietView : public IDownloadView {
public:
    void SetStatus(const CString&) override {}
    void SetRange(int, int) override {}
    void SetPos(int) override {}
    void StepIt() override {}
    void ShowError(const CString&) override {}
};

uint16_t U16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

void PutU32(CByteArray& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Appends a part of `length` bytes (a multiple of 4) of a fixed pattern;
// an absent entry for 0.
PackageEntry AppendPart(CByteArray& package, uint32_t length, uint16_t version)
{
    PackageEntry entry;
    entry.version = version;
    if (length == 0)
        return entry;
    entry.offset = static_cast<uint32_t>(package.size());
    entry.length = length;
    for (uint32_t i = 0; i < length; ++i) {
        const auto byte = static_cast<uint8_t>(i * 13 + entry.offset);
        entry.sum += byte;
        package.push_back(byte);
    }
    return entry;
}

// The package the description asks for, laid out as the format says.
CByteArray MakePackage(const uint8_t* d)
{
    const bool format1 = (d[0] & 4) != 0;
    PackageHeader header;
    header.format = format1 ? kPackageFormat1 : kPackageFormat2;
    header.driverCount = d[12] & 3u;
    CByteArray package(format1 ? kPackageFormat1HeaderSize : kPackageHeaderSize, 0);
    header.driverTableOffset = static_cast<uint32_t>(package.size());
    package.resize(package.size() + header.driverCount * kPackageEntrySize, 0);

    header.userData = AppendPart(package, 4u * U16(d + 2), 0);
    CByteArray table;
    for (uint32_t i = 0; i < header.driverCount; ++i) {
        const bool present = (d[12] >> (2 + i) & 1) != 0;
        AppendPackageEntry(table, AppendPart(package, present ? 4u * d[13] : 0, 0));
    }
    std::copy(table.begin(), table.end(), package.begin() + header.driverTableOffset);
    header.firmware1 = AppendPart(package, 4u * U16(d + 4), U16(d + 6));
    if (!format1)
        header.firmware2 = AppendPart(package, 4u * U16(d + 8), U16(d + 10));

    if (!format1) {
        const CByteArray encoded = EncodePackageHeader(header);
        std::copy(encoded.begin(), encoded.end(), package.begin());
        return package;
    }
    // Format 1: magic, format, user data at 20, an unused entry at 40, the
    // firmware at 60, the driver count at 80 and the table's offset at 84.
    std::copy(std::begin(kPackageMagic), std::end(kPackageMagic), package.begin());
    PutU32(package, 16, kPackageFormat1);
    CByteArray entries;
    AppendPackageEntry(entries, header.userData);
    AppendPackageEntry(entries, PackageEntry{});
    AppendPackageEntry(entries, header.firmware1);
    std::copy(entries.begin(), entries.end(), package.begin() + 20);
    PutU32(package, 80, header.driverCount);
    PutU32(package, 84, header.driverTableOffset);
    return package;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kDescriptionSize)
        return 0;
    fuzz::SilenceMessages();
    const CByteArray package = MakePackage(data);
    const std::string path = fuzz::WriteScratch("download.qw", package.data(), package.size());

    Replies replies;
    replies.data = data + kDescriptionSize;
    replies.size = size - kDescriptionSize;
    replies.sealed = (data[0] & 2) != 0;
    replies.maxBlock = 16 + 4 * data[1];
    replies.failingOpens = data[15];

    ManualClock clock;
    QuietView view;
    CDownloadProcedure procedure(view, clock, [&replies](const CLinkParams&) -> std::unique_ptr<CLink> {
        return std::make_unique<ReplayLink>(replies);
    });
    const int cancelAt = data[14];
    int questions = 0;
    procedure.SetCancelCheck([cancelAt, &questions] { return cancelAt != 0 && ++questions >= cancelAt; });

    DownloadInputs inputs;
    inputs.packagePath = CString::FromUtf8(path);
    inputs.forceUpdate = (data[0] & 1) != 0;
    inputs.linkParams.m_nLinkType = kLinkTypeUsb;
    procedure.Download(inputs);
    return 0;
}
