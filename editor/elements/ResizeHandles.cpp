/*
 * Finds, drags and draws the four handles at the middles of a rectangle's edges.
 * HitTestMidEdgeHandle turns a point into a handle code, and ResizeByMidEdgeHandle takes that code
 * with the drag distance and changes the element's position and size. DrawMidEdgeHandles computes
 * the middles with the same formula as the hit test, so a change to one must be made in the other.
 */
#include "ResizeHandles.h"

#include "EditorState.h"
#include "GraphElement.h"
#include "LinePen.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr COLORREF kHandleColor = 0xFFFFFF;
constexpr int kHandleSide = 4;

bool Near(CPoint point, int x, int y)
{
    // In 64 bits: a stored rectangle need not be sane.
    return std::llabs(int64_t{point.x} - x) <= 1 && std::llabs(int64_t{point.y} - y) <= 1;
}

// The square reaches one pixel further to the left and top than to the right and bottom: x = 50
// covers columns 48 to 51.
void DrawHandle(CRaster& dc, int x, int y)
{
    // A 4 x 4 square whose outline lies on its own border pixels.
    const int left = x - kHandleSide / 2;
    const int top = y - kHandleSide / 2;
    CPen pen;
    pen.color = kHandleColor;
    DrawRectOutline(dc, {left, top, left + kHandleSide - 1, top + kHandleSide - 1}, pen);
}

} // namespace

int HitTestMidEdgeHandle(const CRect& rect, CPoint point)
{
    const int cx = static_cast<int>((int64_t{rect.left} + rect.right) / 2);
    const int cy = static_cast<int>((int64_t{rect.top} + rect.bottom) / 2);
    // On a small rectangle the handles overlap and the order decides. For {10, 10, 12, 12} the
    // point (11, 11) is near all four middles, and the top handle wins.
    if (Near(point, cx, rect.top))
        return kHandleTop;
    if (Near(point, rect.right, cy))
        return kHandleRight;
    if (Near(point, cx, rect.bottom))
        return kHandleBottom;
    if (Near(point, rect.left, cy))
        return kHandleLeft;
    return kHandleNone;
}

void ResizeByMidEdgeHandle(CGraphElement& element, int handle, int dx, int dy, int minWidth, int minHeight)
{
    // In 64 bits: a drag delta may be anything the canvas hands over.
    const int64_t left = element.m_Left;
    const int64_t top = element.m_Top;
    const int64_t width = element.m_Width;
    const int64_t height = element.m_Height;
    const CEditorState& state = GetEditorState();
    switch (handle) {
    case kHandleTop:
        // A drag that breaks a limit is refused whole, not shortened: from top 3, dy = -5 changes
        // nothing. An accepted dy = 10 on a height of 40 adds 10 to the top and leaves 30, so the
        // bottom stays put.
        if (height - dy >= minHeight && top + dy >= 0) {
            element.m_Top = static_cast<int>(top + dy);
            element.m_Height = static_cast<int>(height - dy);
        }
        break;
    case kHandleRight:
        // Equality is allowed because left + width is one past the last column, so the element may
        // touch the display's edge.
        if (width + dx >= minWidth && left + width + dx <= state.g_nDisplayWidth)
            element.m_Width = static_cast<int>(width + dx);
        break;
    case kHandleBottom:
        if (height + dy >= minHeight && top + height + dy <= state.g_nDisplayHeight)
            element.m_Height = static_cast<int>(height + dy);
        break;
    case kHandleLeft:
        if (width - dx >= minWidth && left + dx >= 0) {
            element.m_Left = static_cast<int>(left + dx);
            element.m_Width = static_cast<int>(width - dx);
        }
        break;
    default:
        break;
    }
}

void DrawMidEdgeHandles(CRaster& dc, const CRect& viewRect)
{
    const int cx = static_cast<int>((int64_t{viewRect.left} + viewRect.right) / 2);
    const int cy = static_cast<int>((int64_t{viewRect.top} + viewRect.bottom) / 2);
    DrawHandle(dc, cx, viewRect.top);
    DrawHandle(dc, viewRect.right, cy);
    DrawHandle(dc, cx, viewRect.bottom);
    DrawHandle(dc, viewRect.left, cy);
}
