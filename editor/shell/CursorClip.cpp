#include "CursorClip.h"

#include "EditorContext.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// The confinement in force, an object of the editor context.
struct CursorClipState {
    QRect clip;
    QPointer<QWidget> grabber;
};

CursorClipState& State()
{
    return EditorObject<CursorClipState>();
}

} // namespace

void ClipCursorToWindow(QWidget* window, bool grab)
{
    ReleaseCursorClip();
    if (!window)
        return;
    State().clip = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (grab) {
        State().grabber = window;
        window->grabMouse();
    }
}

void ReleaseCursorClip()
{
    if (State().grabber)
        State().grabber->releaseMouse();
    State().grabber = nullptr;
    State().clip = QRect();
}

bool IsCursorClipped()
{
    return !State().clip.isNull();
}

QRect CursorClipRect()
{
    return State().clip;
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
    const QPoint inside = ClampPointToRect(global, State().clip);
    if (inside != global)
        QCursor::setPos(inside);
    return inside;
}
