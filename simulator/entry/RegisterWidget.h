// Register field (element kind 4): a register shown as text in its value
// format and, when input is enabled, typed over on the keypad through the
// data entry. The field draws with its own character set (text table entry
// 0: the glyphs of the type's characters, in the set's order).
//
// Payload: the format record, then the access record (password level in
// bits 10-15, bit 8 always refused). Binding slot 0 is the register shown
// and written.
#pragma once

#include "LimitRegisters.h"
#include "ValueFormat.h"
#include "Widget.h"

#include <cstdint>
#include <string>

class CRegisterWidget : public CWidget {
public:
    bool Load(uint32_t offset) override;
    bool IsEditable() const override { return m_format.Has(CValueFormat::kInput); }
    // The field is drawn before its register is read (as an empty field).
    bool HasValidData() const override { return true; }
    // The data-entry check; while the entry edits this field nothing else,
    // otherwise the default refresh.
    bool Refresh() override;
    // Starts an entry on this field with its current value.
    bool OnKeyDown(const PanelEvent& event) override;
    void DrawContent(CSurface& surface) override;
    uint32_t GetMaxRequestBytes() const override { return CValueFormat::kValueBytes; }
    // The bindings' requests and the limit registers.
    void QueueRequests() const override;

    const CValueFormat& GetFormat() const { return m_format; }
    const uint8_t* GetAccessRecord() const { return m_pAccess; }
    // The text of the register's current value (FormatValue); false, with
    // an empty text, while the register or a limit it needs is unreadable.
    bool GetValueText(std::string& text) const;

private:
    // The format with the limits from registers filled in; false when they
    // are needed and cannot be read.
    bool ResolveFormat(CValueFormat& format) const;
    void DrawEntry(CSurface& surface, const class CGlyphString& glyphs) const;

    CValueFormat m_format;
    CLimitRegisters m_limits;
    const uint8_t* m_pAccess = nullptr; // in the image; null: allowed
    uint32_t m_lastRawRange[2] = {0, 0};
};
