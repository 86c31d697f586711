/*
 * Keeps a value as the text it was given and turns it into a number only on request, so archiving
 * and copying preserve its exact spelling.
 */
#include "TextItem.h"

#include "Int64Format.h"

namespace {

constexpr int32_t kTextItemVersion = 1;

} // namespace

void CTextItem::Serialize(CArchive& ar)
{
    int32_t version = kTextItemVersion;
    ar.Exchange(version);
    ar.Exchange(m_DisplayText);
    ar.Exchange(m_Format);
    ar.Exchange(m_ValueText);
}

std::unique_ptr<CTextItem> CTextItem::Clone() const
{
    auto copy = std::make_unique<CTextItem>();
    copy->CopyFrom(*this);
    return copy;
}

void CTextItem::CopyFrom(const CTextItem& other)
{
    m_Format = other.m_Format;
    m_DisplayText = other.m_DisplayText;
    m_ValueText = other.m_ValueText;
}

void CTextItem::SetValueText(const CString& text)
{
    m_ValueText = text;
    if (m_ValueText.IsEmpty())
        m_DisplayText.Empty();
}

int64_t CTextItem::GetValue() const
{
    // Parsed anew on each call, so changing m_Format changes the result: "10" gives 8 in format 0,
    // 10 in format 1 and 16 in format 2.
    return ParseInt64ByFormat(m_ValueText, m_Format);
}

void RegisterTextItemClass(CClassRegistry& registry)
{
    registry.Register("CTextItem", kTextItemSchema, [] { return std::make_unique<CTextItem>(); });
}
