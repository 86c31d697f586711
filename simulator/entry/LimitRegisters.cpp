/*
 * Supplies a field's raw range from two registers. Load turns the offsets in the format's raw
 * maximum and minimum into register addresses, Queue enters them into the polling, and Apply reads
 * both and puts their values into a format. Load has to run before the other two, and Apply should
 * be given a copy, because it overwrites the offsets.
 */
#include "LimitRegisters.h"

#include "CommPort.h"
#include "CommRequest.h"
#include "ImageBytes.h"
#include "ProjectImage.h"
#include "ValueFormat.h"

#include <bit>

namespace {

std::optional<CAddressRef> RecordAt(const CProjectImage& image, uint32_t offset)
{
    // Offset 0 stands for no record.
    if (offset == 0)
        return std::nullopt;
    const uint8_t* record = image.At(offset, CAddressRef::kRecordSize);
    // The first byte gives the record's length in units of four bytes; a record that is too short
    // is refused.
    if (!record || record[0] * 4u < CAddressRef::kRecordSize)
        return std::nullopt;
    return CAddressRef::FromRecord(record);
}

} // namespace

void CLimitRegisters::Load(const CProjectImage& image, const CValueFormat& format)
{
    m_bUsed = format.Has(CValueFormat::kLimitsFromRegisters);
    // Cleared before the return, so that a second Load leaves no address of the previous format
    // behind.
    m_upper.reset();
    m_lower.reset();
    if (!m_bUsed)
        return;
    m_upper = RecordAt(image, format.GetRawMax());
    m_lower = RecordAt(image, format.GetRawMin());
}

void CLimitRegisters::Queue() const
{
    for (const std::optional<CAddressRef>& address : {m_upper, m_lower})
        if (address) {
            const CCommRequest request(*address);
            GetRequestPort(request).Queue(request, CCommPort::kReadElement);
        }
}

bool CLimitRegisters::ReadBound(const CAddressRef& address, const CValueFormat& format, uint32_t& bound)
{
    CCommRequest request(address);
    uint8_t bytes[8] = {};
    const uint32_t delivered = GetRequestPort(request).Read(request, bytes, sizeof bytes, CCommPort::kReadElement);
    // On failure the bound is not written, and Apply gives up without using it.
    if (delivered == 0 || request.GetStatus() != CCommRequest::kStatusOk)
        return false;
    // The register's own width decides how its bytes are read: a bit, a
    // word (signed for the signed and the float types), a double word (a
    // float for the float types), or a double.
    const bool unsignedType = format.GetType() == CValueFormat::kUnsigned || format.GetType() == CValueFormat::kHex;
    if (address.IsBitRegister()) {
        bound = format.BoundFromInteger(bytes[0] & 1);
    } else if (delivered >= 8 && format.IsFloatType()) {
        // The low double word comes first.
        const uint64_t bits = static_cast<uint64_t>(LoadU32(bytes)) | static_cast<uint64_t>(LoadU32(bytes + 4)) << 32;
        bound = format.BoundFromNumber(std::bit_cast<double>(bits));
    } else if (delivered >= 4) {
        const uint32_t word = LoadU32(bytes);
        if (format.IsFloatType())
            bound = format.BoundFromNumber(std::bit_cast<float>(word));
        else
            bound = format.BoundFromInteger(unsignedType ? int64_t{word} : int64_t{static_cast<int32_t>(word)});
    } else if (delivered >= 2) {
        const uint16_t word = LoadU16(bytes);
        // The bytes FE FF, loaded as 0xFFFE, give -2 for a signed or float type and 65534 for an
        // unsigned or hex one.
        bound = format.BoundFromInteger(unsignedType ? int64_t{word} : int64_t{static_cast<int16_t>(word)});
    } else {
        bound = format.BoundFromInteger(bytes[0]);
    }
    return true;
}

bool CLimitRegisters::Apply(CValueFormat& format) const
{
    if (!m_bUsed)
        return true;
    uint32_t upper = 0;
    uint32_t lower = 0;
    // Both bounds are read into locals before the format is touched, so a failure of the second
    // cannot leave a half-replaced range.
    if (!m_upper || !m_lower || !ReadBound(*m_upper, format, upper) || !ReadBound(*m_lower, format, lower))
        return false;
    format.SetRawRange(upper, lower);
    return true;
}
