/*
 * Draws frame outlines into an image by exclusive-or, so drawing the same frames at the same place
 * a second time takes them away again. A few frames are drawn edge by edge; for many, the outlines
 * are kept as one picture that is combined with the image in a single pass. That picture is reused
 * as long as the whole set of frames has only moved together, and is made anew otherwise. Frames
 * are in canvas pixels, and the origin is the canvas point at the image's top left pixel.
 */
#include "OutlinePattern.h"

#include <algorithm>

namespace {

// Fewer frames than this are exclusive-ored edge by edge: their edges cost
// less than a pass over the area they span.
constexpr size_t kPatternFrames = 32;

} // namespace

void XorFrames(QImage& image, QPoint origin, const std::vector<CRect>& frames)
{
    // With origin (100, 50) and an image of 200 by 100, canvas x from 100 to 299 and y from 50 to
    // 149 can be drawn.
    const int left = origin.x();
    const int top = origin.y();
    const int right = left + image.width();   // exclusive
    const int bottom = top + image.height(); // exclusive
    // The pixels are reached through one pointer: asking the image for a
    // line checks whether it is shared every time.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto line = [&](int y) { return reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y - top) * stride); };
    const auto row = [&](int y, int from, int to) { // to exclusive, all in canvas pixels
        if (y < top || y >= bottom)
            return;
        // A run wholly outside the image ends with `from` at or past `to`, so the loop does
        // nothing.
        from = std::max(from, left);
        to = std::min(to, right);
        QRgb* pixels = line(y);
        for (int x = from; x < to; ++x)
            pixels[x - left] ^= kXorOutlineBits;
    };
    const auto column = [&](int x, int from, int to) {
        if (x < left || x >= right)
            return;
        from = std::max(from, top);
        to = std::min(to, bottom);
        for (int y = from; y < to; ++y)
            line(y)[x - left] ^= kXorOutlineBits;
    };
    for (const CRect& frame : frames) {
        if (frame.IsRectEmpty() || frame.right <= left || frame.left >= right || frame.bottom <= top ||
            frame.top >= bottom)
            continue;
        // The right and bottom of a frame are exclusive, so its last pixels lie one before them.
        const int lastX = frame.right - 1;
        const int lastY = frame.bottom - 1;
        // Each pixel of a frame must be flipped exactly once, as a second flip would undo the
        // first. The rows take the corners and the columns only what lies between: a frame from
        // (10, 20) to (14, 23) flips x 10 to 13 in rows 20 and 22, then x 10 and 13 in row 21. The
        // checks below keep a frame one pixel high or wide from being drawn twice.
        row(frame.top, frame.left, frame.right);
        if (lastY != frame.top)
            row(lastY, frame.left, frame.right);
        column(frame.left, frame.top + 1, lastY);
        if (lastX != frame.left)
            column(lastX, frame.top + 1, lastY);
    }
}

void COutlinePattern::Apply(QImage& image, QPoint origin, const std::vector<CRect>& frames)
{
    if (frames.size() < kPatternFrames) {
        XorFrames(image, origin, frames);
        return;
    }
    QPoint offset;
    // The offset is measured from the frames the picture was made for, not from the last call, so
    // a long drag keeps using one picture. After Make the picture fits the frames as they are,
    // hence the zero offset.
    if (!MovedBy(frames, offset)) {
        Make(frames);
        offset = {};
    }
    if (m_pattern.isNull()) { // frames spread too far for one picture
        XorFrames(image, origin, frames);
        return;
    }
    // The pattern's place on the canvas, then in the image.
    const QRect placed(m_bounds.left + offset.x() - origin.x(), m_bounds.top + offset.y() - origin.y(),
                       m_pattern.width(), m_pattern.height());
    const QRect area = placed & image.rect();
    if (area.isEmpty())
        return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const uchar* const patternBits = m_pattern.constBits();
    const qsizetype patternStride = m_pattern.bytesPerLine();
    // QRect's bottom and right are inclusive, hence the <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y) * stride);
        // Shifted back by the picture's left edge so that one x serves both rows: with the picture
        // placed at -3, image column 0 takes picture column 3.
        const auto* outline = reinterpret_cast<const QRgb*>(patternBits + static_cast<qsizetype>(y - placed.top()) *
                                                                             patternStride) -
                              placed.left();
        for (int x = area.left(); x <= area.right(); ++x)
            pixels[x] ^= outline[x];
    }
}

bool COutlinePattern::MovedBy(const std::vector<CRect>& frames, QPoint& offset) const
{
    // Frames are compared by position in the list, so a changed order counts as a different set,
    // as does a changed size of one frame.
    if (frames.size() != m_frames.size() || frames.empty())
        return false;
    const int dx = frames.front().left - m_frames.front().left;
    const int dy = frames.front().top - m_frames.front().top;
    for (size_t i = 0; i < frames.size(); ++i) {
        const CRect& now = frames[i];
        const CRect& was = m_frames[i];
        if (now.left != was.left + dx || now.right != was.right + dx || now.top != was.top + dy ||
            now.bottom != was.bottom + dy)
            return false;
    }
    offset = {dx, dy};
    return true;
}

void COutlinePattern::Make(const std::vector<CRect>& frames)
{
    m_frames = frames;
    m_bounds = {};
    for (const CRect& frame : frames) {
        if (frame.IsRectEmpty())
            continue;
        // The first frame that is not empty is taken whole; a union with the empty start would
        // stretch the bounds to the canvas origin.
        m_bounds = m_bounds.IsRectEmpty() ? frame
                                          : CRect{std::min(m_bounds.left, frame.left), std::min(m_bounds.top, frame.top),
                                                  std::max(m_bounds.right, frame.right),
                                                  std::max(m_bounds.bottom, frame.bottom)};
    }
    constexpr int kLargestSide = 8192;
    // A null picture tells Apply to draw edge by edge. At the limit, 8192 by 8192 pixels of 4
    // bytes already take 256 MiB.
    if (m_bounds.Width() > kLargestSide || m_bounds.Height() > kLargestSide) {
        m_pattern = QImage();
        return;
    }
    // At least one pixel each way, because an image without size would be null and read as too far
    // spread.
    m_pattern = QImage(std::max(1, m_bounds.Width()), std::max(1, m_bounds.Height()), QImage::Format_RGB32);
    m_pattern.fill(0);
    if (!m_bounds.IsRectEmpty())
        XorFrames(m_pattern, {m_bounds.left, m_bounds.top}, frames);
}
