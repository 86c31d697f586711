// Test aid: archive bytes written out by hand, field by field, so stored
// forms can be checked against what the format says rather than against
// the writer under test.
#pragma once

#include "ByteArray.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct ArchiveBytes {
    CByteArray bytes;

    ArchiveBytes& Raw(std::initializer_list<uint8_t> values)
    {
        bytes.insert(bytes.end(), values);
        return *this;
    }
    ArchiveBytes& Raw(const CByteArray& values)
    {
        bytes.insert(bytes.end(), values.begin(), values.end());
        return *this;
    }
    ArchiveBytes& U16(uint16_t v) { return Raw({uint8_t(v), uint8_t(v >> 8)}); }
    ArchiveBytes& I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        return Raw({uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)});
    }
    // A short ASCII text in the UTF-16 form: FF FE FF, length, units.
    ArchiveBytes& Text(const std::string& text)
    {
        Raw({0xFF, 0xFE, 0xFF, uint8_t(text.size())});
        for (char c : text)
            Raw({uint8_t(c), 0x00});
        return *this;
    }
    // Stored addresses (version 2) on the panel's own port (-1), station 0,
    // with no spare text, no BCD, length 1 (a word's: as given) and no
    // sub-index: a word, and a bit in a word.
    ArchiveBytes& WordAddress(const std::string& name, int32_t word, int32_t length = 1)
    {
        I32(2).I32(1).I32(-1).I32(0).Text(name).Text("");
        return I32(word).I32(0).I32(0).I32(0).I32(length).I32(0).I32(0);
    }
    ArchiveBytes& BitAddress(const std::string& name, int32_t word, int32_t bit)
    {
        I32(2).I32(0).I32(-1).I32(0).Text(name).Text("");
        return I32(word).I32(1).I32(bit).I32(0).I32(1).I32(0).I32(0);
    }
    // The tag of an object whose class appears for the first time.
    ArchiveBytes& NewClass(const std::string& name, uint16_t schema = 0)
    {
        U16(0xFFFF).U16(schema).U16(uint16_t(name.size()));
        for (char c : name)
            Raw({uint8_t(c)});
        return *this;
    }
};
