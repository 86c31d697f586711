// The editor's windows tell each other about changes with the view messages
// of ViewMessages.h (WM_FRAME_SELECTED ... WM_REBUILD_TREE). A message is a
// synchronous call: SendMessage calls the receiver's WindowProc and returns
// its result, so every handler, and every message those handlers send in
// turn, has finished when SendMessage returns. Pointers carried in wParam are
// borrowed: the receiver never owns or frees them.
//
// How a window plugs in (main frame, view, canvas, property page):
//   class CMyPage : public QWidget, public CMsgTarget {
//       LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override
//       {
//           if (message == WM_ELEMENT_SIZE_DRAGGED) { ...; return 0; }
//           return CMsgTarget::WindowProc(message, wParam, lParam);
//       }
//   };
// The main frame and the current view register themselves with
// SetMainFrameTarget / SetCurrentViewTarget (ShellWindows.h); senders reach
// them through SendToMainFrame / SendToCurrentView. Commands (menu items,
// toolbar buttons, keys) are not messages: see CommandRouter.h.
#pragma once

#include <cstdint>

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

class CMsgTarget {
public:
    virtual ~CMsgTarget() = default;

    // Handles one message; the base handles none and answers 0.
    virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);
};

// Calls the target's handler and returns its result; 0 for no target.
LRESULT SendMessage(CMsgTarget* target, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// A pointer as it travels in wParam, and back.
template <class T>
WPARAM PointerParam(T* pointer)
{
    return reinterpret_cast<WPARAM>(pointer);
}
template <class T>
T* ParamPointer(WPARAM wParam)
{
    return reinterpret_cast<T*>(wParam);
}
