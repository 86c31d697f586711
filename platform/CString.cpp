/*
 * Converts text between UTF-8 bytes and UTF-16 code units and implements the slicing, searching,
 * trimming and comparing of CString. One decoder and one encoder serve both plain text and file
 * names; a flag selects whether bytes that are not UTF-8 are lost to U+FFFD or kept as lone low
 * surrogates. The two file name conversions must be used as a pair, since ToUtf8 turns a kept byte
 * into U+FFFD. Positions and lengths count code units, so a cut can fall between the halves of a
 * surrogate pair.
 */
#include "CString.h"

#include <algorithm>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Where a byte that is not UTF-8 goes in a file name: U+DC80..U+DCFF, lone
// low surrogates that decoding UTF-8 never gives otherwise.
constexpr char16_t kByteEscape = 0xDC00;

bool IsByteEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Expects a code point up to 0x10FFFF that is not a surrogate; DecodeUtf8 checks this first. Above
// 0xFFFF it splits the value into a pair: 0x1F480 less 0x10000 is 0xF480, giving D83D DC80.
void AppendCodePoint(std::u16string& out, uint32_t cp)
{
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += static_cast<char16_t>(cp);
    }
}

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// The lower bound wins if the bounds cross.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

constexpr std::u16string_view kWhitespace = u" \t\r\n";

} // namespace

namespace {

// Decodes UTF-8. What is not UTF-8 goes to U+FFFD, or, with `escapeBytes`,
// byte by byte to U+DC80..U+DCFF so that the bytes can be had back.
std::u16string DecodeUtf8(std::string_view utf8, bool escapeBytes)
{
    std::u16string out;
    // One byte yields at most one unit, and four bytes yield two, so this is room enough for the
    // whole result.
    out.reserve(utf8.size());
    size_t i = 0;
    // Handles the bad sequence at i and always moves i forward, so the loop ends. When escaping,
    // it takes exactly one byte whatever skipRest says, because each byte must be recoverable:
    // 0xE9 becomes U+DCE9.
    const auto invalid = [&](bool skipRest) {
        if (escapeBytes) {
            out += static_cast<char16_t>(kByteEscape + static_cast<unsigned char>(utf8[i]));
            ++i;
            return;
        }
        out += kReplacement;
        i = skipRest ? utf8.size() : i + 1;
    };
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        uint32_t cp = 0;
        // The smallest code point that needs this sequence length; anything below it is an
        // overlong form.
        uint32_t minimum = 0;
        if (b0 < 0x80) { cp = b0; }
        else if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
        else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
        else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
        else { invalid(false); continue; }
        // The sequence would run past the end. One U+FFFD then stands for everything from the lead
        // byte on, whereas escaping takes the lead byte alone and decodes what follows.
        if (extra > 0 && i + static_cast<size_t>(extra) >= utf8.size()) {
            invalid(true);
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (b & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // C3 41 gives U+FFFD and then A.
        if (!valid) { invalid(false); continue; }
        // Well-formed in its bits but not a legal code point: overlong, above the Unicode range or
        // a surrogate. C0 AF, an overlong slash, becomes a single U+FFFD. Refusing surrogates also
        // stops the bytes ED B2 80 from decoding to U+DC80 and being mistaken for a kept byte.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            if (escapeBytes) {
                invalid(false);
                continue;
            }
            i += static_cast<size_t>(extra) + 1;
            out += kReplacement;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        AppendCodePoint(out, cp);
    }
    return out;
}

// Encodes UTF-8. A lone surrogate becomes U+FFFD, or, with `unescapeBytes`,
// one in U+DC80..U+DCFF becomes its byte again.
std::string EncodeUtf8(const std::u16string& text, bool unescapeBytes)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        // Pairs must be matched before byte escapes, since the low half of a real pair can lie in
        // the escape range: D83D DC80 is U+1F480, not a kept byte 0x80.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (unescapeBytes && IsByteEscape(static_cast<char16_t>(cp))) {
            out += static_cast<char>(cp - kByteEscape);
            continue;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

} // namespace

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(DecodeUtf8(utf8, false));
}

std::string CString::ToUtf8() const
{
    return EncodeUtf8(m_text, false);
}

CString CString::FromFileName(std::string_view bytes)
{
    return CString(DecodeUtf8(bytes, true));
}

std::string CString::ToFileName() const
{
    return EncodeUtf8(m_text, true);
}

CString CString::ForDisplay() const
{
    CString shown = *this;
    std::u16string& text = shown.m_text;
    for (size_t i = 0; i < text.size(); ++i) {
        // A low surrogate after a high one belongs to a real character and must stay.
        const bool pairEnd = i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF;
        if (IsByteEscape(text[i]) && !pairEnd)
            text[i] = kReplacement;
    }
    return shown;
}

CString CString::FromLatin1(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    // Through unsigned char, because a signed char above 0x7F would be sign-extended to 0xFFxx.
    for (char c : bytes)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return CString(std::move(out));
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, static_cast<size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Right(int count) const
{
    const int n = Clamp(count, 0, GetLength());
    return CString(m_text.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const
{
    // The full length is more than can remain after first; the other overload cuts it down.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    const int start = Clamp(first, 0, GetLength());
    // Limited by what remains after start: Mid(4, 10) of a six-unit text gives the last two units.
    const int n = Clamp(count, 0, GetLength() - start);
    return CString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

int CString::Find(char16_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t pos = m_text.find(ch, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(std::u16string_view sub, int start) const
{
    // Unlike the character search, a start equal to the length is allowed, so an empty sub is
    // found there.
    if (start < 0 || start > GetLength())
        return -1;
    const size_t pos = m_text.find(sub, static_cast<size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const
{
    const size_t pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(std::u16string_view from, std::u16string_view to)
{
    // An empty pattern would match at the same position forever.
    if (from.empty())
        return 0;
    int count = 0;
    std::u16string out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = m_text.find(from, pos);
        if (hit == std::u16string::npos)
            break;
        out.append(m_text, pos, hit - pos);
        out.append(to);
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: replacing a with aa in "aba" gives "aabaa" and returns 2.
        pos = hit + from.size();
        ++count;
    }
    // The result is built aside and moved in last, so from and to may be views into this very
    // text. Without a match the text stays untouched.
    if (count > 0) {
        out.append(m_text, pos, std::u16string::npos);
        m_text = std::move(out);
    }
    return count;
}

int CString::Replace(char16_t from, char16_t to)
{
    int count = 0;
    for (auto& c : m_text) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

CString& CString::Trim() { return Trim(kWhitespace); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::Trim(std::u16string_view chars)
{
    TrimRight(chars);
    return TrimLeft(chars);
}

CString& CString::TrimLeft(std::u16string_view chars)
{
    const size_t first = m_text.find_first_not_of(chars);
    // No other character found means that the whole text goes.
    m_text.erase(0, first == std::u16string::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight(std::u16string_view chars)
{
    const size_t last = m_text.find_last_not_of(chars);
    m_text.erase(last == std::u16string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), AsciiLower);
    return *this;
}

int CString::Compare(const CString& other) const
{
    // Orders by code unit, not code point: a surrogate pair sorts before U+E000 to U+FFFF.
    const int c = m_text.compare(other.m_text);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const CString& other) const
{
    const size_t n = std::min(m_text.size(), other.m_text.size());
    for (size_t i = 0; i < n; ++i) {
        // Folding to lower case decides where the signs between Z and a sort: the underscore comes
        // before A here, but after it in Compare.
        const char16_t a = AsciiLower(m_text[i]);
        const char16_t b = AsciiLower(other.m_text[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // The common part is equal, so the shorter text comes first.
    if (m_text.size() == other.m_text.size())
        return 0;
    return m_text.size() < other.m_text.size() ? -1 : 1;
}
