// The display manager: owns the display surface over the LCD's frame
// buffer, the active screen, the dirty rectangles, the queue of screen
// requests and the screen history, and runs the idle pass that drives the
// whole runtime.
//
// Requests: 256 switch to screen value, 257 repaint the element whose key
// is value, 258 open screen value as a pop-up, 259 return to screen value.
// They are taken first in, first out, at most those queued when a pass
// begins. A switch while a special screen (alarm list, password screen,
// screen saver) is shown only becomes the wanted screen, which follows as
// soon as the special screen has gone; a wanted screen that cannot be
// shown is dropped.
//
// One idle pass (Idle) never sleeps or waits; the program adds its pause
// between passes.
#pragma once

#include "DirtyList.h"
#include "Screen.h"
#include "Surface.h"
#include "Visual.h"

#include <cstdint>
#include <deque>
#include <memory>

class CDisplayManager : public CVisual {
public:
    enum RequestKind { kSwitch = 256, kRepaint = 257, kPopup = 258, kReturn = 259 };
    enum ChangeMode { kModeSwitch = 0, kModePopup = 1, kModeReturn = 2 };
    static constexpr uint32_t kModeMask = 0x0F;
    static constexpr uint32_t kSetWalk = 0x10; // the SET key started a focus walk

    struct Request {
        int kind = 0;
        int value = 0;
    };

    CDisplayManager();
    ~CDisplayManager() override;

    // Takes the LCD's size, makes the display surface over its frame
    // buffer and clears it, sets up the active screen and asks for the
    // start screen of the panel settings.
    void Start();

    void PostRequest(int kind, int value);
    void ProcessRequests();
    // False when the request was put back because a momentary key is held.
    bool SwitchScreen(const Request& request);
    void GoPrevious();
    void ReturnToCurrent();

    // One idle pass, in this order: keys, screen control, clock registers,
    // status line, alarms, trends, data transfers, screen requests,
    // data-entry tick, element refresh, redraw.
    void Idle();
    void Refresh();
    void Redraw();

    // The dirty list: a rectangle on the display, clipped to it.
    void InvalidateDisplayRect(const PanelRect& rect);
    // The whole display.
    void Invalidate() override;
    const CDirtyList& GetDirtyList() const { return m_dirty; }

    // Walks the focus of the active screen (its only child); the walk
    // starts afresh after each screen change.
    bool MoveFocus(int direction);
    bool HasFocusChild() const { return m_bFocusChild; }

    CActiveScreen& GetActiveScreen() { return m_screen; }
    CSurface* GetSurface() { return m_pSurface.get(); }
    // The display's rectangle (0, 0, width - 1, height - 1).
    PanelRect GetDisplayBounds() const { return GetRect(); }

    uint32_t GetMode() const { return m_nMode; }
    void SetMode(uint32_t mode) { m_nMode = mode; }
    int GetPreviousScreen() const { return m_nPrevious; }
    int GetCurrentScreen() const { return m_nCurrent; }
    int GetWantedScreen() const { return m_nWanted; }
    const std::deque<Request>& GetRequests() const { return m_requests; }

    int GetUserLevel() const { return m_nUserLevel; }
    void SetUserLevel(int level) { m_nUserLevel = static_cast<int8_t>(level); }

    // Drawn inverted on top of the next redraw, then forgotten.
    void SetCursorRect(const PanelRect& rect) { m_cursor = rect; }

    // Numbers of the special screens (0 = none).
    int GetAlarmScreen() const;
    int GetPasswordScreen() const;
    int GetSaverScreen() const;

    // Redraws since the start (for tests and the headless runner).
    int GetRedrawCount() const { return m_nRedraws; }

private:
    // The idle-pass steps of the managers (keys, screen control, alarms,
    // trends, transfers, data entry), in the order Idle calls them.
    void ScanKeys();
    void PollScreenControl();
    void ScanAlarms();
    void SampleTrends();
    void RunTransfers();
    void TickDataEntry();

    uint32_t m_nMode = 0;
    int8_t m_nUserLevel = 0;
    CDirtyList m_dirty;
    std::deque<Request> m_requests; // oldest at the front
    int m_nPrevious = 0;
    int m_nCurrent = 0;
    int m_nWanted = 0;
    PanelRect m_cursor;
    std::unique_ptr<CSurface> m_pSurface;
    CActiveScreen m_screen;
    int m_nRedraws = 0;
    bool m_bFocusChild = false; // MoveFocus walks the active screen
};

// The display manager of the current runtime.
CDisplayManager& GetDisplayManager();
