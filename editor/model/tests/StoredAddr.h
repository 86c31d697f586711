// Hand-written stored forms of register addresses and of texts, for tests
// that build project-file bytes field by field.
#pragma once

#include "ByteArray.h"

#include <cstdint>
#include <string>

// A text in the archive's UTF-16 form: FF FE FF, the length, the units.
inline void AppendStoredText(CByteArray& bytes, const std::u16string& text)
{
    AppendU8(bytes, 0xFF);
    AppendU16(bytes, 0xFFFE);
    AppendU8(bytes, static_cast<uint8_t>(text.size()));
    for (char16_t unit : text)
        AppendU16(bytes, unit);
}

// The fields of a stored address, by default the panel word LW 0.
struct StoredAddrFields {
    uint32_t version = 2;
    int kind = 1;
    int port = -1;
    uint32_t station = 0;
    std::u16string name = u"LW";
    std::u16string spare;
    int address = 0;
    int bitInWord = 0;
    int bit = 0;
    int bcd = 0;
    int length = 1;
    int subIndex = 0;
    int subIndexValue = 0;
};

inline void AppendStoredAddr(CByteArray& bytes, const StoredAddrFields& f)
{
    AppendU32(bytes, f.version);
    AppendU32(bytes, static_cast<uint32_t>(f.kind));
    AppendU32(bytes, static_cast<uint32_t>(f.port));
    AppendU32(bytes, f.station);
    AppendStoredText(bytes, f.name);
    AppendStoredText(bytes, f.spare);
    AppendU32(bytes, static_cast<uint32_t>(f.address));
    AppendU32(bytes, static_cast<uint32_t>(f.bitInWord));
    AppendU32(bytes, static_cast<uint32_t>(f.bit));
    AppendU32(bytes, static_cast<uint32_t>(f.bcd));
    AppendU32(bytes, static_cast<uint32_t>(f.length));
    if (f.version >= 2) {
        AppendU32(bytes, static_cast<uint32_t>(f.subIndex));
        AppendU32(bytes, static_cast<uint32_t>(f.subIndexValue));
    }
}
