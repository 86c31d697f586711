// One picture of a project's monochrome bitmap library: its id, how many
// picture elements referred to it during the last count, its size and its
// rows in the layout of the image's bitmap record (top row first,
// (width + 7) / 8 bytes a row, bit 0 the leftmost pixel, a set bit lit).
#pragma once

#include "Archive.h"
#include "ByteArray.h"

class CSingleColorBitmapLibItem : public CObject {
public:
    CSingleColorBitmapLibItem() = default;
    // The item of a decoded picture; id and count 0.
    CSingleColorBitmapLibItem(int width, int height, CByteArray bits);

    const char* GetClassName() const override { return "CSingleColorBitmapLibItem"; }
    // Version 1: int 1, id, count, width, height, then the rows as a byte
    // array. Loading refuses (archive error) a size no picture can have and
    // rows that do not fill the size exactly, so nothing later reads past
    // them or compiles a record the panel would misread.
    void Serialize(CArchive& ar) override;

    // Same size and the same bytes; id and count take no part.
    bool IsEqual(const CSingleColorBitmapLibItem& other) const;
    // An item without pixels (0 x 0): what stands in for a missing picture.
    bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }

    int m_Id = 0;
    int m_RefCount = 0;
    int m_Width = 0;
    int m_Height = 0;
    CByteArray m_Bits;
};

// The schema with which library items are stored.
inline constexpr uint16_t kBitmapLibItemSchema = 0;
