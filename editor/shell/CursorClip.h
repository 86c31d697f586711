// Confining the mouse to a window while a tool tracks it (the insert tool
// keeps the pointer on the canvas). Qt has no pointer confinement: the
// window grabs the mouse, and the tool keeps the pointer inside with
// KeepCursorInClip on every move (which moves the pointer back where the
// platform allows it and always gives the clamped position). Every road out
// of a tool releases it, before any message box is shown.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Confines the pointer to the window's client area (global coordinates).
// With `grab` the window also grabs the mouse (an insert, which starts
// with no button held); a drag has the mouse already while its button is
// held.
void ClipCursorToWindow(QWidget* window, bool grab = true);
// Frees the pointer (and ends the grab); harmless when nothing is confined.
void ReleaseCursorClip();
bool IsCursorClipped();
// The confining rectangle in global coordinates (null when free).
QRect CursorClipRect();
// `global` moved onto the nearest point of the rectangle.
QPoint ClampPointToRect(const QPoint& global, const QRect& rect);
// The pointer position to use for `global`: clamped into the clip, and the
// pointer moved there when it was outside. Unchanged when free.
QPoint KeepCursorInClip(const QPoint& global);
