#include "CursorClip.h"

#include "EditorContext.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

QRect GlobalRect(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// Watches the presses of every window of the program while the pointer is
// held; a press off the grabber gives the hold up before the window hands
// it to a control, so the control under the pointer gets it.
class CPressWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The confinement in force, an object of the editor context.
struct CursorClipState {
    QRect clip;
    QPointer<QWidget> grabber;
    std::function<void()> givenUp;
    CPressWatcher watcher;
};

CursorClipState& State()
{
    return EditorObject<CursorClipState>();
}

bool CPressWatcher::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Only the press as the window system gives it to a window: the
    // controls' own copies come after the window has chosen the receiver.
    if (!press || !watched->isWindowType())
        return false;
    CursorClipState& state = State();
    // The grabber went without giving its hold up: the pointer is freed
    // and nothing it left is run.
    if (!state.grabber) {
        ReleaseCursorClip();
        return false;
    }
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (GlobalRect(*state.grabber).contains(global))
        return false;
    std::function<void()> givenUp = std::move(state.givenUp);
    ReleaseCursorClip();
    if (givenUp)
        givenUp();
    return false;
}

} // namespace

void ClipCursorToWindow(QWidget* window)
{
    ReleaseCursorClip();
    if (window)
        State().clip = GlobalRect(*window);
}

void HoldPointerFor(QWidget* grabber, std::function<void()> givenUp)
{
    ReleaseCursorClip();
    if (!grabber)
        return;
    CursorClipState& state = State();
    state.clip = GlobalRect(*grabber->window());
    state.grabber = grabber;
    state.givenUp = std::move(givenUp);
    QCoreApplication::instance()->installEventFilter(&state.watcher);
    grabber->grabMouse();
}

void ReleaseCursorClip()
{
    CursorClipState& state = State();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(&state.watcher);
    if (state.grabber)
        state.grabber->releaseMouse();
    state.grabber = nullptr;
    state.givenUp = nullptr;
    state.clip = QRect();
}

void ReleasePointerHeldBy(const QWidget* grabber)
{
    if (grabber && State().grabber == grabber)
        ReleaseCursorClip();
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
