// Conversions between CString and 8-bit code pages (iconv).
#pragma once

#include "CString.h"

#include <string>
#include <string_view>

// The code page of 8-bit texts on the panel and in older project data.
inline constexpr const char* kChineseCodePage = "GBK";

// Bytes that the code page cannot decode become U+FFFD; an unknown code page
// decodes nothing and returns an empty text.
CString DecodeCodePage(std::string_view bytes, const char* codePage);

// Characters that the code page cannot hold become '?'; `lossless` (when
// given) tells whether every character was kept.
std::string EncodeCodePage(const CString& text, const char* codePage, bool* lossless = nullptr);

// True when iconv knows the code page.
bool IsKnownCodePage(const char* codePage);
