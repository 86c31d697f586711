// Test aid: a surface as text rows, '#' for pixels of one value and '.' for
// the rest, so expected pictures can be written down by hand.
#pragma once

#include "Raster.h"

#include <string>
#include <vector>

inline std::vector<std::string> RasterText(const CRaster& raster, COLORREF lit)
{
    std::vector<std::string> rows;
    for (int y = 0; y < raster.Height(); ++y) {
        std::string row;
        for (int x = 0; x < raster.Width(); ++x)
            row += raster.GetPixel(x, y) == lit ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}
