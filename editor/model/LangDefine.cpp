/*
 * Keeps a project's languages as pairs of language id and font face. A new list starts with one
 * default item, lookups go by position, and serialising puts a version number before the data.
 */
#include "LangDefine.h"

#include "Languages.h"

namespace {

constexpr uint32_t kLanguageVersion = 1;

} // namespace

void CLangDefineItem::Serialize(CArchive& ar)
{
    uint32_t version = kLanguageVersion;
    ar.Exchange(version);
    ar.Exchange(m_nLangId);
    ar.Exchange(m_strFontFace);
}

CLangDefine::CLangDefine()
{
    auto item = std::make_unique<CLangDefineItem>();
    // The id is set first because the face is asked for with it.
    item->m_nLangId = GetSystemDefaultLangId();
    item->m_strFontFace = GetDefaultFontName(item->m_nLangId);
    m_Items.push_back(std::move(item));
}

CString CLangDefine::GetFontName(int index) const
{
    // A negative index takes the same fallback as one past the end.
    if (index >= 0 && static_cast<size_t>(index) < m_Items.size())
        return m_Items[static_cast<size_t>(index)]->m_strFontFace;
    return GetDefaultFontName(GetSystemDefaultLangId());
}

uint16_t CLangDefine::GetLangId(int index) const
{
    if (index >= 0 && static_cast<size_t>(index) < m_Items.size())
        return m_Items[static_cast<size_t>(index)]->m_nLangId;
    return GetSystemDefaultLangId();
}

void CLangDefine::Serialize(CArchive& ar)
{
    uint32_t version = kLanguageVersion;
    ar.Exchange(version);
    SerializeObjectList(ar, m_Items);
}

void RegisterLanguageClasses(CClassRegistry& registry)
{
    // The tag equals what CLangDefineItem::GetClassName returns.
    registry.Register("CLangDefineItem", 0, [] { return std::make_unique<CLangDefineItem>(); });
}
