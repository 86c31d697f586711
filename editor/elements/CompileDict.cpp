/*
 * Packs a format and its arguments into one string of length-prefixed parts, the key under which a
 * record's offset is found again, and holds the state of the compile under way. Equality and
 * hashing use the packed string directly, while ordering and the readable text take it apart
 * first. BeginCompile must come before the first lookup of a compile, because an offset means
 * something only in the image it was entered for.
 */
#include "CompileDict.h"

#include "EditorContext.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

CCompileKey::Arg::Arg(int value)
{
    // As "%d" writes it.
    char ascii[16];
    const auto end = std::to_chars(ascii, ascii + sizeof ascii, value).ptr;
    const size_t length = static_cast<size_t>(end - ascii);
    // The digits move into the argument itself because text is only a view and the local buffer
    // ends with the constructor.
    std::copy(ascii, end, digits);
    text = std::u16string_view(digits, length);
}

namespace {

void AppendPart(std::u16string& parts, std::u16string_view part)
{
    // The low half of the length comes first. Without lengths, the arguments "AB", "C" and "A",
    // "BC" would pack into the same string.
    const auto length = static_cast<uint32_t>(part.size());
    parts += static_cast<char16_t>(length & 0xFFFF);
    parts += static_cast<char16_t>(length >> 16);
    parts += part;
}

} // namespace

CCompileKey::CCompileKey(std::u16string_view format, std::initializer_list<Arg> args)
{
    size_t size = 2 + format.size();
    for (const Arg& arg : args)
        size += 2 + arg.text.size();
    m_Parts.reserve(size);
    AppendPart(m_Parts, format);
    for (const Arg& arg : args)
        AppendPart(m_Parts, arg.text);
}

std::vector<std::u16string_view> CCompileKey::Parts() const
{
    // The views point into m_Parts, so they must not outlive the key.
    std::vector<std::u16string_view> parts;
    const std::u16string_view all = m_Parts;
    for (size_t at = 0; at + 2 <= all.size();) {
        const size_t length = all[at] | static_cast<size_t>(all[at + 1]) << 16;
        parts.push_back(all.substr(at + 2, length));
        at += 2 + length;
    }
    return parts;
}

CString CCompileKey::Text() const
{
    const std::vector<std::u16string_view> parts = Parts();
    const std::u16string_view format = parts.at(0);
    CString text;
    size_t next = 1;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const char16_t conversion = format[i + 1];
            if (conversion == u'%') {
                text += u'%';
                ++i;
                continue;
            }
            if (conversion == u's' || conversion == u'd') {
                // A placeholder with no argument left is dropped from the text.
                if (next < parts.size())
                    text += CString(parts[next++]);
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

std::strong_ordering operator<=>(const CCompileKey& a, const CCompileKey& b)
{
    // Comparing the packed strings would order by length first and put "B" before "AA".
    const std::vector<std::u16string_view> x = a.Parts();
    const std::vector<std::u16string_view> y = b.Parts();
    return std::lexicographical_compare_three_way(x.begin(), x.end(), y.begin(), y.end());
}

size_t CCompileKey::Hash::operator()(const CCompileKey& key) const
{
    return std::hash<std::u16string>()(key.m_Parts);
}

bool CCompileDict::Lookup(const CCompileKey& key, uint32_t& offset) const
{
    auto found = m_Map.find(key);
    if (found == m_Map.end())
        return false;
    offset = found->second;
    return true;
}

void CCompileDict::SetAt(const CCompileKey& key, uint32_t offset)
{
    m_Map[key] = offset;
}

CompileState& GetCompileState()
{
    return EditorObject<CompileState>();
}

void BeginCompile()
{
    GetCompileState() = CompileState();
}

void AddCompileWarning(const CString& text)
{
    auto& warnings = GetCompileState().warnings;
    if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
        warnings.push_back(text);
}

const std::vector<CString>& GetCompileWarnings()
{
    return GetCompileState().warnings;
}

