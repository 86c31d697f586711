#include "Visual.h"

#include "DisplayManager.h"
#include "TickCounter.h"

bool CVisual::Init(const PanelRect& rect, CVisual* parent, int32_t key, uint32_t extraFlags)
{
    // One object may be loaded from one block after another (the shared
    // element objects): nothing of the previous block may stay behind.
    m_nFlags = kVisible | extraFlags;
    m_rect = rect;
    m_pParent = parent;
    m_nKey = key;
    return Load(static_cast<uint32_t>(key));
}

CVisual* CVisual::FindByKeyEvent(const PanelEvent& event)
{
    if (event.kind == PanelEvent::kRepaint && event.value == m_nKey)
        return this;
    if (event.IsKey() && event.value == kKeyEnter && HasFlag(kFocused))
        return this;
    return nullptr;
}

CVisual* CVisual::FindAtPoint(const PanelRect& rect)
{
    const bool inside = rect.left >= m_rect.left && rect.right <= m_rect.right && rect.top >= m_rect.top &&
                        rect.bottom <= m_rect.bottom;
    return inside ? this : nullptr;
}

PanelRect CVisual::GetDisplayRect() const
{
    PanelRect rect = m_rect;
    // A parent chain is short (element, screen, display manager); the guard
    // only keeps a damaged chain from looping.
    int depth = 0;
    for (const CVisual* parent = m_pParent; parent && depth < 8; parent = parent->m_pParent, ++depth) {
        rect.left += parent->m_rect.left;
        rect.right += parent->m_rect.left;
        rect.top += parent->m_rect.top;
        rect.bottom += parent->m_rect.top;
    }
    return rect;
}

void CVisual::Invalidate()
{
    GetDisplayManager().InvalidateDisplayRect(GetDisplayRect());
}

bool CVisual::Elapsed(uint32_t n)
{
    const uint32_t now = GetTickCounter().GetCount();
    if (now - m_nTickStamp < n)
        return false;
    m_nTickStamp = now;
    return true;
}
