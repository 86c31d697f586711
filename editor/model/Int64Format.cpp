#include "Int64Format.h"

#include "ValueText.h"

#include <cstdlib>
#include <string>

namespace {

// The C library's unsigned 64-bit conversion: leading white space, an
// optional sign (a minus negates), an optional "0x", saturation at the
// largest value.
uint64_t ParseUInt64Hex(const CString& text)
{
    std::string ascii;
    for (char16_t ch : text.Str()) {
        // Nothing outside ASCII can be part of the number; it ends it.
        if (ch >= 128)
            break;
        ascii += static_cast<char>(ch);
    }
    return std::strtoull(ascii.c_str(), nullptr, 16);
}

} // namespace

int64_t ParseInt64ByFormat(const CString& text, int format)
{
    switch (format) {
    case 0: return ParseInt64(text, 8);
    case 1:
    case 3: return ParseInt64(text, 10);
    case 2: return static_cast<int64_t>(ParseUInt64Hex(text));
    default: return 0;
    }
}

CString FormatInt64ByFormat(int64_t value, int format)
{
    const auto low = static_cast<uint32_t>(value);
    switch (format) {
    case 0: return CString::Format(u"0%o", low);
    case 1: return CString::Format(u"%lu", low);
    case 2: {
        CString text = CString::Format(u"%lXH", low);
        return text.MakeUpper();
    }
    case 3: return CString::Format(u"%ld", static_cast<int32_t>(low));
    default: return CString();
    }
}
