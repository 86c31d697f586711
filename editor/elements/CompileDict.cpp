#include "CompileDict.h"

#include "EditorContext.h"

#include <algorithm>

CCompileKey::Arg::Arg(int value) : text(CString::Format(u"%d", value)) {}

CCompileKey::CCompileKey(std::u16string_view format, std::initializer_list<Arg> args) : m_Format(format)
{
    m_Args.reserve(args.size());
    for (const Arg& arg : args)
        m_Args.push_back(arg.text);
}

CString CCompileKey::Text() const
{
    const std::u16string& format = m_Format.Str();
    CString text;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size()) {
            const char16_t conversion = format[i + 1];
            if (conversion == u'%') {
                text += u'%';
                ++i;
                continue;
            }
            if (conversion == u's' || conversion == u'd') {
                if (next < m_Args.size())
                    text += m_Args[next++];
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
    if (auto order = a.m_Format.Str() <=> b.m_Format.Str(); order != 0)
        return order;
    return std::lexicographical_compare_three_way(
        a.m_Args.begin(), a.m_Args.end(), b.m_Args.begin(), b.m_Args.end(),
        [](const CString& x, const CString& y) { return x.Str() <=> y.Str(); });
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
    auto& warnings = GetCompileState().m_Warnings;
    if (std::find(warnings.begin(), warnings.end(), text) == warnings.end())
        warnings.push_back(text);
}

const std::vector<CString>& GetCompileWarnings()
{
    return GetCompileState().m_Warnings;
}

void NoteCompileChangedProject()
{
    GetCompileState().m_bChangedProject = true;
}

bool CompileChangedProject()
{
    return GetCompileState().m_bChangedProject;
}
