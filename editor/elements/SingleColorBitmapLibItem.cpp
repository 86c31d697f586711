/*
 * Archives, checks and compares one picture; saving and loading run through the same exchange
 * calls, so their order is the stored layout and must stay as it is.
 */
#include "SingleColorBitmapLibItem.h"

#include "MonoBmp.h"

namespace {

constexpr int32_t kItemVersion = 1;

} // namespace

CSingleColorBitmapLibItem::CSingleColorBitmapLibItem(int width, int height, CByteArray bits)
    : m_Width(width), m_Height(height), m_Bits(std::move(bits))
{
}

void CSingleColorBitmapLibItem::Serialize(CArchive& ar)
{
    int32_t version = kItemVersion;
    ar.Exchange(version);
    ar.Exchange(m_Id);
    ar.Exchange(m_RefCount);
    ar.Exchange(m_Width);
    ar.Exchange(m_Height);
    ar.Exchange(m_Bits);
    if (ar.IsLoading()) {
        // Pictures come only from the bitmap reader, which bounds both sides;
        // 0 x 0 is the stand-in for a missing picture.
        if (m_Width < 0 || m_Width > kMaxMonoBmpSide || m_Height < 0 || m_Height > kMaxMonoBmpSide)
            ar.Fail("bitmap size out of range");
        // Each row fills whole bytes: a picture 10 wide and 3 high needs (10 + 7) / 8 = 2 bytes a
        // row, 6 in all. The range check comes first because a negative side would become huge as
        // size_t.
        const size_t rows = static_cast<size_t>((m_Width + 7) / 8) * static_cast<size_t>(m_Height);
        if (m_Bits.size() != rows)
            ar.Fail("bitmap rows do not match its size");
    }
}

bool CSingleColorBitmapLibItem::IsEqual(const CSingleColorBitmapLibItem& other) const
{
    return m_Width == other.m_Width && m_Height == other.m_Height && ByteArrayEqual(m_Bits, other.m_Bits);
}
