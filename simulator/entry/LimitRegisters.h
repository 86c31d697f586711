// Input limits that a register field reads from two registers instead of
// keeping them as constants (format bit 22). The field's raw maximum and
// minimum then hold the image offsets of the upper and the lower limit's
// register records; their values are read like the field's own register
// (polled with the screen's requests, panel registers at once) and stand in
// for the raw range wherever the format uses it: the range check of typed
// input and the scaling.
#pragma once

#include "AddressRef.h"

#include <cstdint>
#include <optional>

class CProjectImage;
class CValueFormat;

class CLimitRegisters {
public:
    // Reads the two register records of a format with bit 22; a record
    // that does not lie in the image leaves its limit unreadable. A format
    // without bit 22 has none.
    void Load(const CProjectImage& image, const CValueFormat& format);
    bool IsUsed() const { return m_bUsed; }

    // Enters both registers into their ports' element requests, so that
    // the screen's polled blocks cover them.
    void Queue() const;
    // The newest values of both registers in place of the raw range of
    // `format` (in the format's own number form). False, with `format`
    // unchanged, when either cannot be read; true and nothing changed
    // when the limits are not used.
    bool Apply(CValueFormat& format) const;

private:
    // The register's newest value as a bound of `format`.
    static bool ReadBound(const CAddressRef& address, const CValueFormat& format, uint32_t& bound);

    bool m_bUsed = false;
    std::optional<CAddressRef> m_upper;
    std::optional<CAddressRef> m_lower;
};
