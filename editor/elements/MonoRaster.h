// A 1-bit picture in the row layout of the panel image's bitmap and glyph
// records: rows top-down, (width + 7) / 8 bytes each, bit 0 of a byte the
// leftmost of its 8 pixels, a set bit lit. Pixel values through CRaster are
// 0 (unlit) and 1 (lit); any non-zero value sets a pixel lit. Padding bits at
// the end of a row are kept 0.
#pragma once

#include "ByteArray.h"
#include "Raster.h"

class CMonoRaster : public CRaster {
public:
    static constexpr int kMaxSide = 16384;

    CMonoRaster() = default;
    // An all-unlit picture; false (and an empty picture) for a side below 1 or above kMaxSide.
    bool Create(int width, int height);
    // Takes rows in record layout. False when the size is out of range or the
    // rows hold fewer than height x bytes-per-row bytes; extra bytes are ignored.
    bool FromRows(int width, int height, const CByteArray& rows);

    COLORREF GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, COLORREF value) override;

    int BytesPerRow() const { return (m_Width + 7) / 8; }
    const CByteArray& Rows() const { return m_Rows; }

private:
    CByteArray m_Rows;
};
