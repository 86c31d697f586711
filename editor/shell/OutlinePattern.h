// Outlines that follow the mouse (a drag's frames, the band, the insert
// outline) are exclusive-ored over the canvas's picture: drawn twice they
// are gone, so moving them never draws an element again.
#pragma once

#include "Geometry.h"

#include <QImage>
#include <QPoint>

#include <vector>

// The colour bits an outline pixel is exclusive-ored with.
inline constexpr QRgb kXorOutlineBits = 0x00AB43F2;

// Exclusive-ors the edge pixels of each frame (each pixel once per frame)
// into `image`, which shows the canvas from `origin` on. Where frames share
// an edge pixel it is exclusive-ored once for each.
void XorFrames(QImage& image, QPoint origin, const std::vector<CRect>& frames);

// The same picture for many frames that move together: their pattern is
// made once and then only moved, so a drag of a whole screen costs the
// painted area, not the edges of every frame on every mouse move.
class COutlinePattern {
public:
    void Apply(QImage& image, QPoint origin, const std::vector<CRect>& frames);

private:
    // The frames are the pattern's, all moved by the same offset.
    bool MovedBy(const std::vector<CRect>& frames, QPoint& offset) const;
    void Make(const std::vector<CRect>& frames);

    std::vector<CRect> m_frames;
    CRect m_bounds;
    QImage m_pattern; // the outline bits over m_bounds, zero elsewhere
};
