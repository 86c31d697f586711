// The base of every visual object of the runtime: the elements of the
// screen shown, the screen, the display manager. A visual has a rectangle
// relative to its parent, a key that names it (for elements the offset of
// their block in the image), flag bits and a tick stamp for its own
// intervals; the display manager lays the dirty rectangles and the drawing
// over it.
#pragma once

#include "PanelGeometry.h"

#include <cstdint>

class CDisplayManager;

// A key event (kind 1 press, 2 release, value the key code) or a repaint
// request of the element whose key is the value (kind 257).
struct PanelEvent {
    enum Kind { kPress = 1, kRelease = 2, kLastKeyKind = 128, kRepaint = 257 };
    int kind = 0;
    int32_t value = 0;

    bool IsKey() const { return kind >= 1 && kind <= kLastKeyKind; }
};

// The enter key, which goes to the focused element.
inline constexpr int kKeyEnter = 7;

class CVisual {
public:
    enum Flag : uint32_t {
        kVisible = 1u << 0,
        kFocused = 1u << 4,
        kEntryRuns = 1u << 6,     // a data entry runs on this element
        kFlashPhase = 1u << 7,    // the focus frame is left out (display manager)
        kInvertBitmap = 1u << 8,
        kInvertText = 1u << 9,
        kTransparent = 1u << 10,  // only lit pixels reach the display
    };
    enum ScreenEvent { kEventLeave = 6, kEventEnter = 7 };

    CVisual() = default;
    virtual ~CVisual() = default;
    CVisual(const CVisual&) = delete;
    CVisual& operator=(const CVisual&) = delete;

    virtual int32_t GetKey() const { return m_nKey; }
    // Forgets what an earlier Init left (flags back to visible, plus
    // `extraFlags`), stores the rectangle and the key, then loads the
    // object from the image at `key`.
    virtual bool Init(const PanelRect& rect, CVisual* parent, int32_t key, uint32_t extraFlags);
    virtual bool Load(uint32_t /*offset*/) { return true; }

    virtual bool OnKeyDown(const PanelEvent& /*event*/) { return false; }
    virtual bool OnKeyUp(const PanelEvent& /*event*/) { return false; }
    // Event 6: the screen is being left; 7: the screen was entered.
    virtual int OnEvent(int /*event*/) { return 0; }
    virtual bool IsEditable() const { return false; }
    // Self for a repaint request naming this key, or for the enter key
    // while focused; else null.
    virtual CVisual* FindByKeyEvent(const PanelEvent& event);
    // Self when `rect` lies inside this object's rectangle.
    virtual CVisual* FindAtPoint(const PanelRect& rect);
    // Direction 2 or 3 (the up and down keys on the alarm screen).
    virtual int OnScroll(int /*direction*/) { return 0; }
    // Marks the object's rectangle on the display for the next redraw.
    virtual void Invalidate();

    const PanelRect& GetRect() const { return m_rect; }
    void SetRect(const PanelRect& rect) { m_rect = rect; }
    CVisual* GetParent() const { return m_pParent; }
    void SetParent(CVisual* parent) { m_pParent = parent; }
    // The rectangle on the display: moved by the parents' top-left corners.
    PanelRect GetDisplayRect() const;

    uint32_t GetFlags() const { return m_nFlags; }
    bool HasFlag(uint32_t flag) const { return (m_nFlags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_nFlags = on ? (m_nFlags | flag) : (m_nFlags & ~flag); }

    // True, and the stamp renewed, when at least n ticks have passed since
    // the stamp.
    bool Elapsed(uint32_t n);
    uint32_t GetTickStamp() const { return m_nTickStamp; }

protected:
    void SetKey(int32_t key) { m_nKey = key; }

private:
    uint32_t m_nFlags = kVisible;
    PanelRect m_rect;
    CVisual* m_pParent = nullptr;
    int32_t m_nKey = 0;
    uint32_t m_nTickStamp = 0;
};
