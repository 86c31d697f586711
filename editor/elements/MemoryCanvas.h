// The colour surface an element is drawn into at panel size before the canvas
// shows it doubled; it stands where a memory device context with a
// compatible bitmap stood. A new canvas is black, as a fresh bitmap is.
#pragma once

#include "Raster.h"

#include <cstddef>
#include <vector>

class CMemoryCanvas : public CRaster {
public:
    // Largest side and area a canvas may have; larger requests fail.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

    CMemoryCanvas() = default;
    // False (and an empty canvas) for a side below 1 or a size beyond the limits.
    bool Create(int width, int height);

    COLORREF GetPixel(int x, int y) const override;
    // Points outside the surface or the clip rectangle are ignored.
    void SetPixel(int x, int y, COLORREF value) override;

    // Drawing changes only the pixels inside `clip` (its part on the
    // surface) until the clip is reset; reading is not limited. A new canvas
    // has no clip.
    void SetClip(const CRect& clip) { m_Clip = ClipRect(clip, GetRect()); }
    void ResetClip() { m_Clip = GetRect(); }
    const CRect& GetClip() const { return m_Clip; }
    // Writes `count` values from (x, y) rightwards: SetPixel for each, in
    // one pass.
    void SetRow(int x, int y, const COLORREF* values, int count);

    // Row y's pixels (y on the surface), to be written without the clip.
    COLORREF* RowPixels(int y) { return m_Pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_Width); }
    // Width x height COLORREF values, rows top-down.
    const std::vector<COLORREF>& Pixels() const { return m_Pixels; }

protected:
    void FillSpan(int y, int from, int to, COLORREF value) override;

private:
    std::vector<COLORREF> m_Pixels;
    CRect m_Clip;
};
