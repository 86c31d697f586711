#include "CursorClip.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

QRect g_clip;
QPointer<QWidget> g_grabber;

} // namespace

void ClipCursorToWindow(QWidget* window)
{
    ReleaseCursorClip();
    if (!window)
        return;
    g_clip = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    g_grabber = window;
    window->grabMouse();
}

void ReleaseCursorClip()
{
    if (g_grabber)
        g_grabber->releaseMouse();
    g_grabber = nullptr;
    g_clip = QRect();
}

bool IsCursorClipped()
{
    return !g_clip.isNull();
}

QRect CursorClipRect()
{
    return g_clip;
}

QPoint ClampPointToRect(const QPoint& global, const QRect& rect)
{
    if (rect.isEmpty())
        return global;
    return QPoint(std::clamp(global.x(), rect.left(), rect.right()), std::clamp(global.y(), rect.top(), rect.bottom()));
}

QPoint KeepCursorInClip(const QPoint& global)
{
    if (!IsCursorClipped())
        return global;
    const QPoint inside = ClampPointToRect(global, g_clip);
    if (inside != global)
        QCursor::setPos(inside);
    return inside;
}
