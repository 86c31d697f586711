#include "DirtyList.h"

#include <algorithm>
#include <cstdint>

bool Overlaps(const PanelRect& a, const PanelRect& b)
{
    return !a.IsEmpty() && !b.IsEmpty() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom &&
           b.top <= a.bottom;
}

PanelRect Intersect(const PanelRect& a, const PanelRect& b)
{
    if (!Overlaps(a, b))
        return PanelRect();
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

namespace {

bool Inside(const PanelRect& inner, const PanelRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

int64_t Area(const PanelRect& r)
{
    return r.IsEmpty() ? 0 : static_cast<int64_t>(r.Width()) * r.Height();
}

} // namespace

void CDirtyList::Clear()
{
    m_nCount = 0;
    m_bAll = false;
}

void CDirtyList::Add(const PanelRect& rect)
{
    if (rect.IsEmpty() || IsFull())
        return;
    Insert(rect);
    Merge();
}

void CDirtyList::Insert(const PanelRect& rect)
{
    if (m_bAll)
        return;
    for (int i = 0; i < m_nCount; ++i) {
        const PanelRect listed = m_rects[i];
        if (Inside(rect, listed))
            return;
        if (!Overlaps(rect, listed))
            continue;
        // The parts outside the listed rectangle: the band above it, the
        // bands left and right of it in its rows, the band below it. Each
        // lies outside this listed one, so the cutting ends after at most
        // one level per listed rectangle.
        const int top = std::max(rect.top, listed.top);
        const int bottom = std::min(rect.bottom, listed.bottom);
        const PanelRect pieces[4] = {
            {rect.left, rect.top, rect.right, listed.top - 1},
            {rect.left, top, listed.left - 1, bottom},
            {listed.right + 1, top, rect.right, bottom},
            {rect.left, listed.bottom + 1, rect.right, rect.bottom},
        };
        for (const PanelRect& piece : pieces) {
            const PanelRect part = Intersect(piece, rect);
            if (!part.IsEmpty())
                Insert(part);
        }
        return;
    }
    if (m_nCount >= kCapacity) {
        // No room for this part: only the whole display still covers it.
        m_bAll = true;
        return;
    }
    m_rects[m_nCount++] = rect;
}

void CDirtyList::Merge()
{
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 0; i < m_nCount && !merged; ++i) {
            for (int j = i + 1; j < m_nCount; ++j) {
                const PanelRect& a = m_rects[i];
                const PanelRect& b = m_rects[j];
                const PanelRect bound = {std::min(a.left, b.left), std::min(a.top, b.top),
                                         std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
                // The listed rectangles never overlap, so equal areas mean
                // the two fill their bounding rectangle exactly.
                if (Area(bound) != Area(a) + Area(b))
                    continue;
                m_rects[i] = bound;
                std::copy(m_rects + j + 1, m_rects + m_nCount, m_rects + j);
                --m_nCount;
                merged = true;
                break;
            }
        }
    }
}
