// The base of the runtime's element objects. An element object reads the
// common part of its block in the image (rectangle, register bindings,
// table offsets), holds its bindings' requests with their newest data,
// decides when it must be drawn again and draws itself into the dirty
// parts of the display through a surface of its own size.
//
// Common part of an element block: u8 left, top, right, bottom (inclusive);
// u32 binding word (byte 0 the count, bytes 2-3 the mask); with a count of
// 1 or 2 that many length-prefixed 12-byte register records (any other
// count: no bindings, no records); u32 table mask and one u32 table offset
// for each of its bits 0, 1, 2 that is set (0 bitmaps, 2 texts, 1 never
// used). The kind's payload follows.
//
// Binding slot 0 carries the value the element shows, slot 1 a register it
// writes; mask bit i makes slot i present, and the records fill the
// present slots in order.
#pragma once

#include "CommRequest.h"
#include "GlyphString.h"
#include "MonoBitmap.h"
#include "Visual.h"
#include "WidgetCache.h"

#include <cstdint>
#include <memory>
#include <optional>

class CSurface;

class CWidget : public CVisual {
public:
    static constexpr int kTableBitmaps = 0;
    static constexpr int kTableTexts = 2;
    static constexpr uint32_t kFocusFlashTicks = 6;

    CWidget() = default;
    ~CWidget() override;

    // Reads the common part at `offset` and leaves the image's position at
    // the kind payload; false for offset 0 or a block that does not lie in
    // the image. Kinds read their payload after calling it.
    bool Load(uint32_t offset) override;

    // Each idle pass: takes the newest data of the bindings from their
    // ports and invalidates the element when what it shows changed; then
    // the focus flash. Returns whether the shown value changed.
    virtual bool Refresh();
    // Draws the element into the dirty parts of the display.
    virtual void Draw(CDisplayManager& manager);
    // What the element shows, drawn at (0, 0) of a surface of its size.
    // By default bitmap table entry [state value] and text table entry
    // [state value].
    virtual void DrawContent(CSurface& surface);
    // The shown value: 0 without bindings; slot 0's bytes (little-endian,
    // at most 4) once it has data; -1 while it has none or when the set has
    // no slot 0.
    virtual int32_t GetStateValue() const;
    // False while slot 0 waits for its first good answer: such an element
    // is not drawn at all.
    virtual bool HasValidData() const;

    // The most bytes of a bound register this kind uses (by default a value
    // of up to 32 bits). A record naming more registers (a damaged one) is
    // cut to that, so a poll never moves more than the element can show.
    virtual uint32_t GetMaxRequestBytes() const { return kValueBytes; }
    static constexpr uint32_t kValueBytes = 4;

    // Enters the requests of the bindings into their ports' lists of
    // element requests when mask bit 0 asks for polling.
    virtual void QueueRequests() const;
    bool HasBindings() const { return m_pBindings != nullptr; }
    const CBindingSet* GetBindings() const { return m_pBindings.get(); }
    CCommRequest* GetBinding(int slot) const { return m_pBindings ? m_pBindings->Get(slot) : nullptr; }

    // The offset of table 0, 1 or 2 (index modulo 3) re-read from the
    // block; 0 when the block has none.
    uint32_t GetTableOffset(int table) const;
    std::optional<CMonoBitmap> GetBitmap(int32_t value) const;
    // The text of entry `value`; the string returned before is freed.
    const CGlyphString* GetGlyphString(int32_t value);

    // The cache's link of this object.
    CCacheLink& CacheLink() { return m_cacheLink; }

protected:
    // When focused in the flashing-frame mode, toggles the frame every six
    // ticks.
    void FocusFlashStep();

private:
    // Copies the newest data of every request from its port; true when slot
    // 0 was not readable before and is now.
    bool TakePortData();
    bool IsSlotReadable(int slot) const;
    void DrawFocusMark(CSurface& surface) const;

    std::unique_ptr<CBindingSet> m_pBindings;
    uint32_t m_nTablePosition = 0; // offset of the table mask, 0 when unread
    std::unique_ptr<CGlyphString> m_pGlyphString;
    CCacheLink m_cacheLink{this};
};

// Access record of function keys and register fields (length-prefixed u32):
// bits 10-15 the password level needed, bit 8 always refused. Null allows.
bool IsAccessAllowed(const uint8_t* accessRecord);
