// One-pixel lines drawn the way the element pictures were designed for:
// a line from the current position to a point lights its start and stops
// one pixel short of its end, so a closed run of lines lights every corner
// exactly once. Dotted lines repeat 3 lit pixels and 3 gaps, and the pattern
// runs on across the corners of connected lines.
#pragma once

#include "Raster.h"

#include <cstdint>
#include <optional>

enum class PenStyle { Solid, Dot };

struct CPen {
    COLORREF color = 0;
    PenStyle style = PenStyle::Solid;
    // The gaps of a dotted line take this colour (an opaque background); without
    // it they leave the surface as it was.
    std::optional<COLORREF> gapColor;
};

class CLinePen {
public:
    CLinePen(CRaster& raster, const CPen& pen) : m_Raster(raster), m_Pen(pen) {}

    // Sets the current position and restarts the dot pattern.
    void MoveTo(CPoint point);
    // Draws from the current position up to, not including, `point`, and makes
    // it the current position. A line of length 0 draws nothing.
    void LineTo(CPoint point);
    CPoint GetCurrentPosition() const { return m_Position; }

private:
    void Plot(int x, int y, int64_t step);

    CRaster& m_Raster;
    CPen m_Pen;
    CPoint m_Position;
    int64_t m_PatternPosition = 0;
};

// Lines from (left, top) to (right, top), (right, bottom), (left, bottom) and
// back to (left, top). Right and bottom are taken as given, so the outline of
// a rectangle's exclusive edges lies one pixel outside it on those sides.
void DrawRectOutline(CRaster& raster, const CRect& rect, const CPen& pen);
