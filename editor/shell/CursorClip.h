// Keeping the pointer where a tool tracks it. Qt has no pointer
// confinement: the tool keeps the pointer inside with KeepCursorInClip on
// every move (which moves the pointer back where the platform allows it
// and always gives the clamped position). Every road out of a tool
// releases it, before any message box is shown.
//
// Two forms: a drag keeps the pointer on the canvas while its button is
// held (the canvas has the mouse already); an insert waiting for its click
// holds the pointer (HoldPointerFor): the canvas grabs the mouse, so it
// sees every move and draws its outline, while the pointer stays inside
// the editor's window, so that the element keys, the toolbar, the menus,
// the tree and the pages stay in reach. A press on any of them, or
// anywhere else off the canvas, gives the hold up and then reaches what
// it was meant for.
#pragma once

#include <QPoint>
#include <QRect>

#include <functional>

class QWidget;

// Confines the pointer to the window's client area (global coordinates),
// without a grab.
void ClipCursorToWindow(QWidget* window);
// `grabber` grabs the mouse and the pointer is confined to its top-level
// window. A press anywhere but on `grabber` (in any window of the program)
// frees the pointer, then runs `givenUp`, then goes to the control under
// the pointer as if nothing had been held.
void HoldPointerFor(QWidget* grabber, std::function<void()> givenUp);
// Frees the pointer (and ends the grab); harmless when nothing is confined.
void ReleaseCursorClip();
// Frees the pointer when `grabber` holds it (HoldPointerFor), before it
// goes.
void ReleasePointerHeldBy(const QWidget* grabber);
bool IsCursorClipped();
// The confining rectangle in global coordinates (null when free).
QRect CursorClipRect();
// `global` moved onto the nearest point of the rectangle.
QPoint ClampPointToRect(const QPoint& global, const QRect& rect);
// The pointer position to use for `global`: clamped into the clip, and the
// pointer moved there when it was outside. Unchanged when free.
QPoint KeepCursorInClip(const QPoint& global);
