// One state of a multi-state text: a value written as text in a number
// format, and the text shown for that value. The item validates nothing; it
// stores, copies and archives the pair and reads the value text as a number.
#pragma once

#include "Archive.h"
#include "CString.h"

#include <cstdint>
#include <memory>

class CTextItem : public CObject {
public:
    CTextItem() = default;

    const char* GetClassName() const override { return "CTextItem"; }
    // Version 1 (read and not used), the display text, the format, the value
    // text: the display text comes first.
    void Serialize(CArchive& ar) override;
    virtual std::unique_ptr<CTextItem> Clone() const;
    // Copies the format, the display text and the value text.
    virtual void CopyFrom(const CTextItem& other);

    // Stores the value text; an empty one empties the display text too, so
    // an item without a value never keeps a text.
    void SetValueText(const CString& text);
    CString GetValueText() const { return m_ValueText; }
    void SetDisplayText(const CString& text) { m_DisplayText = text; }
    CString GetDisplayText() const { return m_DisplayText; }
    // The value text read in m_Format (0 octal, 1 decimal, 2 hexadecimal,
    // 3 signed decimal); 0 for a format outside these.
    int64_t GetValue() const;

    // Members, in declaration order.
    int m_Format = 1;
    CString m_ValueText;   // empty: the item takes no part
    CString m_DisplayText;
};

// The schema the item's class is registered with.
inline constexpr uint16_t kTextItemSchema = 0;
// Registers the item's class, so it can be created by name.
void RegisterTextItemClass(CClassRegistry& registry);
