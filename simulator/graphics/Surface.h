// A 1-bit-per-pixel drawing surface: the panel's display (over the LCD
// device's frame buffer) or a temporary surface of one element's size.
//
// Pixel layout: rows top-down, stride (width + 7) / 8 bytes, pixel (x, y) is
// bit x mod 8 of byte y * stride + x / 8 (least significant bit leftmost),
// 1 = lit. The image's bitmap and glyph records use the same layout, so
// their rows are drawn by shifting and merging whole bytes.
//
// Every operation clips to the surface: coordinates may lie anywhere,
// negative or past the far edges, and only pixels inside are touched (the
// bits past the width at the end of each row are never set). A surface
// without a buffer, or made for a device whose pixel format is not 1 bit per
// pixel, draws nothing and reads as unlit.
#pragma once

#include "PanelGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class CSurface {
public:
    static constexpr int kMaxSide = 32767;

    // A surface with its own zeroed buffer of stride x height bytes. A size
    // outside 1..kMaxSide gives a surface without a buffer.
    CSurface(int width, int height, int32_t ownerKey = 0, int bitCount = 1);
    // A surface over a buffer it does not own (the display's frame buffer).
    // A buffer smaller than stride x height is not used: the surface then
    // has no buffer.
    CSurface(int width, int height, uint8_t* buffer, size_t capacity, int32_t ownerKey = 0, int bitCount = 1);
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    // The key of the element that drew into it, 0 for the display.
    int32_t GetOwnerKey() const { return m_nOwnerKey; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetStride() const { return m_nStride; }
    int GetBitCount() const { return m_nBitCount; }
    bool HasBuffer() const { return m_pBits != nullptr; }
    const uint8_t* GetBits() const { return m_pBits; }

    // The byte holding pixel (x, y); null outside the surface.
    uint8_t* PixelAddress(int x, int y);
    const uint8_t* PixelAddress(int x, int y) const;
    bool GetPixel(int x, int y) const;
    void SetPixel(int x, int y, bool on);

    // Sets or clears `length` pixels of row y from x on.
    void FillSpan(int x, int y, bool on, int length);
    void InvertSpan(int x, int y, int length);
    void InvertRect(const PanelRect& rect);
    void ClearRect(const PanelRect& rect);
    void Clear();
    // Thickness is taken modulo 16: 0 fills the rectangle; otherwise that
    // many rows at the top and bottom and columns at the left and right.
    void DrawFrame(const PanelRect& rect, bool on, int thickness);
    // Both end points included: vertical and horizontal lines as runs, the
    // others stepped along the longer axis (Bresenham), one step per pixel
    // of their length.
    void DrawLine(PanelPoint from, PanelPoint to, bool on);
    // Draws the rectangle's rows from `bits`: one row of (width + 7) / 8
    // bytes per rectangle row, inverted when asked. Only the rectangle's
    // pixels change: the bits past the width at the end of each source row
    // are ignored. Rows that `size` bytes do not hold are not drawn.
    void DrawBits(const PanelRect& rect, const uint8_t* bits, size_t size, bool invert);
    // Copies `length` pixels of row y from x on into `destination` ((length
    // + 7) / 8 bytes, first pixel in bit 0 of byte 0); pixels outside the
    // surface read as unlit.
    void ReadRow(uint8_t* destination, int x, int y, int length) const;
    // Copies `length` pixels from `source` (laid out as ReadRow gives them)
    // into row y from x on.
    void WriteRow(const uint8_t* source, int x, int y, int length);
    // Sets the pixels of row y from x on whose source pixel is lit and
    // leaves the others.
    void OrRow(const uint8_t* source, int x, int y, int length);

    // 8-bit text in the built-in fonts, pen starting at the rectangle's
    // top-left corner: a byte below 160 is a 6 x 8 cell of the 5x8 font; a
    // pair of bytes of 160 or more is one of the ten 12 x 12 glyphs, drawn
    // 4 pixels above the cell (an unknown pair draws nothing and takes no
    // room); a lone byte of 160 or more is skipped. Stops at a zero byte or
    // as soon as the cell no longer overlaps the rectangle. Cells are drawn
    // whole (unlit pixels too), clipped to the surface only.
    void DrawText(std::string_view text, const PanelRect& rect, bool invert);

private:
    enum class RowOp { Copy, CopyInverted, Or };

    bool IsDrawable() const { return m_pBits && m_nBitCount == 1; }
    void Setup(int width, int height);
    // Merges `length` pixels of `source` into row y from x on.
    void PutRow(const uint8_t* source, int x, int y, int length, RowOp op);
    void ChangeSpan(int x, int y, int length, uint8_t (*change)(uint8_t value, uint8_t mask));
    void ChangeRect(const PanelRect& rect, uint8_t (*change)(uint8_t value, uint8_t mask));

    int32_t m_nOwnerKey = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nStride = 0;
    int m_nBitCount = 1;
    uint8_t* m_pBits = nullptr;
    std::vector<uint8_t> m_owned; // the buffer of a temporary surface
};

enum class BlitMode {
    Copy = 0,        // rows copied as they are
    Transparent = 1, // only lit source pixels are set
};

// Result of BlitBits.
enum BlitResult {
    kBlitWrongFormat = 0, // a surface is not 1 bit per pixel: nothing copied
    kBlitDone = 1,        // copied, or nothing to copy after clipping
    kBlitNoBuffer = 2,    // a surface has no buffer
};

// Copies width x height pixels from `sourceOrigin` in `source` to
// `destinationOrigin` in `destination`. Parts outside either surface are cut
// off, moving the other origin the same way.
int BlitBits(const CSurface& source, CSurface& destination, PanelPoint sourceOrigin, PanelPoint destinationOrigin,
             int width, int height, BlitMode mode);
