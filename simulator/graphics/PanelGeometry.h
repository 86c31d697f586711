// Points, sizes and rectangles in panel pixels for the drawing code. A
// rectangle is inclusive on all four edges, as the image's element blocks
// give it: right = left + width - 1, so "unset" (0, 0, -1, -1) is empty.
// The fields are plain ints: records may give sizes up to 65535, which a
// 16-bit rectangle could not hold once moved.
#pragma once

struct PanelPoint {
    int x = 0;
    int y = 0;
};

struct PanelSize {
    int cx = 0;
    int cy = 0;
};

struct PanelRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool IsEmpty() const { return right < left || bottom < top; }

    // The rectangle of `size` with its top-left corner at `origin`.
    static PanelRect At(PanelPoint origin, PanelSize size)
    {
        return {origin.x, origin.y, origin.x + size.cx - 1, origin.y + size.cy - 1};
    }
};
