// The parts of the display to draw again at the next redraw: up to eight
// rectangles that never overlap. A new rectangle is cut around those listed
// (only its parts outside them are kept), then rectangles that together
// form one rectangle exactly are merged. Once eight are listed (or a part
// finds no room) the list stands for the whole display until it is emptied.
#pragma once

#include "PanelGeometry.h"

class CDirtyList {
public:
    static constexpr int kCapacity = 8;

    // Adds the rectangle (empty ones add nothing); clipping to the display
    // is the caller's.
    void Add(const PanelRect& rect);
    // The next redraw covers the whole display.
    void MarkAll() { m_bAll = true; }
    void Clear();

    bool IsEmpty() const { return !m_bAll && m_nCount == 0; }
    // True when the whole display is to be drawn.
    bool IsFull() const { return m_bAll || m_nCount >= kCapacity; }
    int GetCount() const { return m_nCount; }
    const PanelRect& Get(int i) const { return m_rects[i]; }

private:
    void Insert(const PanelRect& rect);
    void Merge();

    PanelRect m_rects[kCapacity];
    int m_nCount = 0;
    bool m_bAll = false;
};

bool Overlaps(const PanelRect& a, const PanelRect& b);
// The common part (empty when they do not overlap).
PanelRect Intersect(const PanelRect& a, const PanelRect& b);
