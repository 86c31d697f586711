// The screen shown. Screens are not objects of their own: the one active
// screen is emptied and refilled from the image on every screen change. It
// keeps one element reference per element of the screen record, in image
// order, and the focus chain the record lists; the element objects behind
// the references come from the factory and its cache (GetWidget).
//
// Screen record (image): 16-byte header (rectangle at 4-7, number at 8,
// the screen the Up key opens at 12, the Down key's at 14), u16 0, u16
// element count n, n u32 block offsets, n u16 element kinds, then the focus
// chain as u16 element indexes ended by a value of n or more.
#pragma once

#include "IntrusiveList.h"
#include "Visual.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CWidget;

// One element of the screen shown: its kind, its block offset (the key of
// its element object) and whether it is shown focused or wants a repaint.
class CElementRef {
public:
    CElementRef(int kind, uint32_t offset) : m_nKind(kind), m_nOffset(offset) {}

    int GetKind() const { return m_nKind; }
    uint32_t GetOffset() const { return m_nOffset; }
    int32_t GetKey() const { return static_cast<int32_t>(m_nOffset); }

    bool bFocusShown = false;
    bool bRepaint = true;          // repaint on the next visit
    bool bRequestsQueued = false;  // its element entered its polled requests

    CListNode elementLink{this};
    CListNode focusLink{this};

private:
    int m_nKind;
    uint32_t m_nOffset;
};

class CScreen : public CVisual {
public:
    static constexpr int kMaxElements = 64;
    enum ScreenFlag : uint32_t {
        kMomentaryHeld = 0x08, // a momentary key is held: screen changes wait
        kJustLoaded = 0x10,
    };
    enum Header { kHeaderNumber = 8, kHeaderUp = 12, kHeaderDown = 14 };

    CScreen() = default;
    ~CScreen() override;

    // Shows screen `number`: unloads the screen shown, loads the new record
    // and prepares the ports for its requests. False, with nothing changed,
    // for a number of 0 or one the image lacks; false with an empty screen
    // when its record is damaged.
    bool GotoScreen(int number);
    bool LoadScreen(int number);
    // Reads the record at `offset`; false when it does not lie in the image.
    bool LoadRecord(uint32_t offset);
    // Sends "the screen is left" to every element, then drops the
    // references and frees the element objects.
    void Unload();
    // Refreshes every element; after a load also enters the screen (event
    // 7) and builds the ports' polled blocks.
    void Refresh();

    // The screen's number from its header; 0 when none is shown.
    int GetNumber() const;
    int GetUpScreen() const;
    int GetDownScreen() const;
    bool IsSpecialScreen() const;
    void OnUpKey();
    void OnDownKey();

    // Direction 1 forward, other non-zero directions backward, 0 clears the
    // focus; past either end of the chain no element is focused. Returns
    // whether one is focused afterwards.
    bool MoveFocus(int direction);
    CElementRef* GetFocusedRef() const { return m_pFocused; }

    CVisual* FindByKeyEvent(const PanelEvent& event) override;
    CVisual* FindAtPoint(const PanelRect& rect) override;

    uint32_t GetScreenFlags() const { return m_nScreenFlags; }
    bool IsJustLoaded() const { return (m_nScreenFlags & kJustLoaded) != 0; }
    void SetMomentaryHeld(bool held);
    bool IsMomentaryHeld() const { return (m_nScreenFlags & kMomentaryHeld) != 0; }

    size_t GetElementCount() const { return m_elements.Count(); }
    size_t GetFocusCount() const { return m_focus.Count(); }
    CElementRef* GetElementAt(size_t n) const { return m_elements.ItemAt(n); }
    CElementRef* GetFocusAt(size_t n) const { return m_focus.ItemAt(n); }

    // Visits the element object of every reference in element order
    // (references without one, such as unknown kinds, are skipped).
    void ForEachWidget(const std::function<void(CElementRef&, CWidget&)>& visit);

protected:
    // Drops the references and frees the element objects without events.
    void FreeElements();

private:
    uint16_t HeaderU16(int offset) const;

    CIntrusiveListOf<CElementRef> m_elements;
    CIntrusiveListOf<CElementRef> m_focus;
    std::vector<std::unique_ptr<CElementRef>> m_references;
    CElementRef* m_pFocused = nullptr;
    uint32_t m_nHeader = 0; // offset of the header record, 0 when none
    uint32_t m_nScreenFlags = 0;
};

// The one screen object; it differs from a screen only in that its
// elements are freed without "leave" events when it goes.
class CActiveScreen : public CScreen {
public:
    ~CActiveScreen() override;
};

// The active screen of the current runtime's display manager.
CActiveScreen& GetActiveScreen();
