/*
 * Keeps a list of one-colour pictures that the rest of the program refers to by id. Pictures enter
 * through AddItem, which returns the id of an equal picture if one is held. Reference counts
 * decide what is saved: ResetRefCounts followed by AddRef for each use has to come before storing,
 * since Serialize drops items with a count of 0. CompileBitmapLibItem writes a picture into the
 * image once and afterwards returns its known offset.
 */
#include "SingleColorBitmapLib.h"

#include "CompileDict.h"
#include "GlyphDrawing.h"
#include "GraphElement.h"
#include "MonoBmp.h"

#include <algorithm>
#include <set>

namespace {

constexpr int32_t kLibVersion = 1;

} // namespace

// The result is either an item id or one of the kBitmapLoad codes, so callers must check for the
// codes before using it as an id.
int CSingleColorBitmapLib::LoadFromFile(const CString& fileName)
{
    CMonoBmp bitmap;
    switch (LoadMonoBmpFile(fileName, bitmap)) {
    case MonoBmpStatus::Ok:
        break;
    case MonoBmpStatus::CannotOpen:
        return kBitmapLoadCannotOpen;
    case MonoBmpStatus::NotBmp:
        return kBitmapLoadNotBitmap;
    case MonoBmpStatus::NotSingleColor:
        return kBitmapLoadNotSingleColor;
    }
    // Kept in the library's usual form (a set bit lit), as the picture
    // shows, so one picture is one item whoever wrote the file.
    ShowMonoBmpAsPainted(bitmap);
    return AddItem(std::make_unique<CSingleColorBitmapLibItem>(bitmap.m_Width, bitmap.m_Height,
                                                               std::move(bitmap.m_Rows)));
}

int CSingleColorBitmapLib::AddItem(std::unique_ptr<CSingleColorBitmapLibItem> item)
{
    if (!item)
        return 0;
    // For an equal picture the new item is discarded when this function returns, and the caller
    // gets the id already in use.
    for (const auto& held : m_SingleColorBitmapList)
        if (held->IsEqual(*item))
            return held->m_Id;
    std::set<int> used;
    for (const auto& held : m_SingleColorBitmapList)
        used.insert(held->m_Id);
    // Takes the lowest free id, counting from 1: with 1, 2 and 4 held, the new item gets 3. Ids of
    // dropped pictures are therefore used again.
    int id = 1;
    while (used.count(id))
        ++id;
    item->m_Id = id;
    m_SingleColorBitmapList.push_back(std::move(item));
    return id;
}

CSingleColorBitmapLibItem* CSingleColorBitmapLib::Find(int id)
{
    for (const auto& item : m_SingleColorBitmapList)
        if (item->m_Id == id)
            return item.get();
    return nullptr;
}

const CSingleColorBitmapLibItem* CSingleColorBitmapLib::Find(int id) const
{
    // Shares the search loop with the other overload; the cast changes nothing, as that loop does
    // not modify the list.
    return const_cast<CSingleColorBitmapLib*>(this)->Find(id);
}

int CSingleColorBitmapLib::GetWidth(int id) const
{
    const CSingleColorBitmapLibItem* item = Find(id);
    return item ? item->m_Width : 0;
}

int CSingleColorBitmapLib::GetHeight(int id) const
{
    const CSingleColorBitmapLibItem* item = Find(id);
    return item ? item->m_Height : 0;
}

void CSingleColorBitmapLib::AddRef(int id)
{
    if (CSingleColorBitmapLibItem* item = Find(id))
        ++item->m_RefCount;
}

void CSingleColorBitmapLib::ResetRefCounts()
{
    for (const auto& item : m_SingleColorBitmapList)
        item->m_RefCount = 0;
}

void CSingleColorBitmapLib::Draw(int id, CRaster& dc, const CRect& rect, COLORREF color) const
{
    if (const CSingleColorBitmapLibItem* item = Find(id))
        PaintBits(item->m_Width, item->m_Height, item->m_Bits, dc, rect, color);
}

void CSingleColorBitmapLib::Serialize(CArchive& ar)
{
    int32_t version = kLibVersion;
    ar.Exchange(version);
    if (ar.IsStoring()) {
        // Storing changes the library in memory too: pointers that Find returned for dropped items
        // dangle from here on.
        std::erase_if(m_SingleColorBitmapList, [](const auto& item) { return item->m_RefCount == 0; });
        SerializeObjectList(ar, m_SingleColorBitmapList);
        return;
    }
    std::vector<std::unique_ptr<CSingleColorBitmapLibItem>> loaded;
    SerializeObjectList(ar, loaded);
    // Elements find their picture by id: an id no picture can have, or one
    // held twice, can only come from damaged data.
    std::set<int> ids;
    // Ids 1, 2, 2 fail at the third item, where insert reports that the id is already there. The
    // check runs on the local list, before it replaces the held one.
    for (const auto& item : loaded)
        if (item->m_Id < 1 || !ids.insert(item->m_Id).second)
            ar.Fail("bitmap library id missing or held twice");
    m_SingleColorBitmapList = std::move(loaded);
}

uint32_t CSingleColorBitmapLib::CompileBitmapLibItem(CByteArray& dest, int id) const
{
    const CSingleColorBitmapLibItem* item = Find(id);
    if (!item)
        return 0;
    const CCompileKey key(u"BITMAP_LIB_ITEM_%d", {id});
    uint32_t offset = 0;
    // The stored offset counts from the start of dest, so the dictionary must belong to the same
    // image as dest.
    if (GetCompileState().g_CompileDict1.Lookup(key, offset))
        return offset;
    // Taken before the first append, so it points at the tag. The bits start 5 bytes later, after
    // the tag and two 16-bit sizes.
    offset = static_cast<uint32_t>(dest.size());
    AppendU8(dest, kBitmapRecordTag);
    AppendU16(dest, static_cast<uint16_t>(item->m_Width));
    AppendU16(dest, static_cast<uint16_t>(item->m_Height));
    AppendBytes(dest, item->m_Bits.data(), item->m_Bits.size());
    GetCompileState().g_CompileDict1.SetAt(key, offset);
    return offset;
}

void RegisterBitmapLibClasses(CClassRegistry& registry)
{
    registry.Register("CSingleColorBitmapLibItem", kBitmapLibItemSchema,
                      [] { return std::make_unique<CSingleColorBitmapLibItem>(); });
}
