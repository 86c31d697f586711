// Copying one surface onto another, scaled by nearest neighbour: destination
// column i of the target rectangle takes source column i x source width /
// target width (rows likewise), so an exact doubling repeats every source
// pixel as a 2 x 2 block. Only the part of the target on the destination is
// written.
#pragma once

#include "MonoRaster.h"

// Copies the pixel values of `source` onto `target` of `dest`.
void StretchRaster(const CRaster& source, CRaster& dest, const CRect& target);

// Draws a 1-bit picture in two colours: lit pixels in `lit`, unlit in `unlit`.
void StretchMono(const CMonoRaster& source, CRaster& dest, const CRect& target, COLORREF lit, COLORREF unlit);

// Shows `source` at twice its size with its top-left corner at `origin`.
void DoubleRaster(const CRaster& source, CRaster& dest, CPoint origin);
