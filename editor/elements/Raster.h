// A pixel surface that element pictures, glyphs and outlines are drawn on.
//
// Two kinds exist: the colour canvas (CMemoryCanvas, pixel values are
// COLORREF) and the 1-bit picture (CMonoRaster, pixel values 0 = unlit and
// 1 = lit). Drawing code works on either through this interface; every
// operation clips to the surface, so callers may pass any coordinates.
#pragma once

#include "Color.h"
#include "Geometry.h"

// What GetPixel returns for a point outside the surface.
constexpr COLORREF kInvalidPixel = 0xFFFFFFFF;

class CRaster {
public:
    virtual ~CRaster() = default;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    CRect GetRect() const { return {0, 0, m_Width, m_Height}; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }

    // kInvalidPixel outside the surface.
    virtual COLORREF GetPixel(int x, int y) const = 0;
    // Points outside the surface are ignored.
    virtual void SetPixel(int x, int y, COLORREF value) = 0;

    // Fills the part of the rectangle that lies on the surface.
    void FillRect(const CRect& rect, COLORREF value);
    void Fill(COLORREF value) { FillRect(GetRect(), value); }

protected:
    // Sets the pixels from..to-1 of row y (already on the surface); a
    // surface that can do it faster than pixel by pixel says so here.
    virtual void FillSpan(int y, int from, int to, COLORREF value);

    int m_Width = 0;
    int m_Height = 0;
};

// The part of `rect` that lies inside `bounds` (empty when they do not meet).
CRect ClipRect(const CRect& rect, const CRect& bounds);
