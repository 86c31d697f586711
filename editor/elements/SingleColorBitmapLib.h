// A project's library of monochrome pictures. Picture elements hold the id
// of an item, never pixels. Each distinct picture is held once (loading the
// same picture again gives the same id). While the project is saved the
// pictures count the elements that use them, and the library writes only
// pictures some element used, so unused ones leave the file.
//
// The library is stored in place in the project file (no class tag); its
// items are stored with tags.
#pragma once

#include "Archive.h"
#include "ByteArray.h"
#include "Color.h"
#include "Geometry.h"
#include "SingleColorBitmapLibItem.h"

#include <memory>
#include <vector>

class CRaster;

// Results of LoadFromFile besides an id.
inline constexpr int kBitmapLoadCannotOpen = -1;
inline constexpr int kBitmapLoadNotBitmap = -2;
inline constexpr int kBitmapLoadNotSingleColor = -3;

class CSingleColorBitmapLib {
public:
    CSingleColorBitmapLib() = default;
    CSingleColorBitmapLib(const CSingleColorBitmapLib&) = delete;
    CSingleColorBitmapLib& operator=(const CSingleColorBitmapLib&) = delete;

    // Reads a 1-bit bitmap file into the library as the picture shows
    // (dark palette colours lit, whatever the palette's order; bits past
    // the width clear): the picture's id (1 or
    // more), or kBitmapLoadCannotOpen, kBitmapLoadNotBitmap (also for a
    // damaged or unsupported bitmap file), kBitmapLoadNotSingleColor.
    // Shows nothing: the caller reports.
    int LoadFromFile(const CString& fileName);
    // Takes the item. An equal picture already held gives its id (and the
    // new item is dropped); otherwise the item gets the smallest id from 1
    // upward that no item has, keeps its count and goes to the end.
    int AddItem(std::unique_ptr<CSingleColorBitmapLibItem> item);
    // Null for an unknown id.
    CSingleColorBitmapLibItem* Find(int id);
    const CSingleColorBitmapLibItem* Find(int id) const;
    // The picture's size; 0 for an unknown id.
    int GetWidth(int id) const;
    int GetHeight(int id) const;
    // Counts one more use of the picture; an unknown id does nothing.
    void AddRef(int id);
    void ResetRefCounts();

    // Paints the picture's lit pixels in `color` from the rectangle's
    // top-left corner, clipped to the rectangle; an unknown id paints nothing.
    void Draw(int id, CRaster& dc, const CRect& rect, COLORREF color) const;

    // Version 1: int 1, then the items as an object list. Storing first
    // drops every item no element counted. Loading replaces every item;
    // items with an id below 1 or ids held twice are an archive error, and
    // then the library keeps what it held.
    void Serialize(CArchive& ar);

    // The picture's bitmap record in the image (u8 1, u16 width, u16 height,
    // the rows), stored once per compile; 0 for an unknown id.
    uint32_t CompileBitmapLibItem(CByteArray& dest, int id) const;

    const std::vector<std::unique_ptr<CSingleColorBitmapLibItem>>& Items() const { return m_SingleColorBitmapList; }

private:
    // In the order they were added.
    std::vector<std::unique_ptr<CSingleColorBitmapLibItem>> m_SingleColorBitmapList;
};

// Registers the classes the library stores with tags.
void RegisterBitmapLibClasses(CClassRegistry& registry);
