// The dynamic text (kind 3): shows one of up to 256 texts, chosen by the
// current value of a bit or word register. Each state pairs a value with a
// display text; the element carries a font (size, face, language, dot-font
// option) and an alignment, and its size always follows from its widest
// text. It has no resize handles.
#pragma once

#include "Addr.h"
#include "GraphElement.h"
#include "PointFont.h"
#include "TextItem.h"

#include <cstdint>
#include <map>

// Alignment of the shown text in the element.
enum DynamicTextAlignment { kDynamicTextLeft = 0, kDynamicTextRight = 1, kDynamicTextCentre = 2 };

class CDynamicText : public CGraphElement {
public:
    // States are keyed 1..256; every key always has its entry.
    static constexpr int kStateCount = 256;
    // Most entries the compiled text table can count (one byte).
    static constexpr int kMaxCompiledStates = 255;

    // 256 empty states, a word address on the first used port of the open
    // project, 16-pixel characters in the font of display language 0.
    CDynamicText();

    const char* GetClassName() const override { return "CDynamicText"; }
    // After the base part: version 3, size index, language index, face,
    // alignment (version 2 on), dot-font option (version 3 on), the 256
    // states in place (keys 15 down to 1, then each group of sixteen keys
    // 16n + 15 down to 16n for n = 1..15, then 256), the address.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, the address, the font settings, the alignment and
    // every state.
    void CopyFrom(const CGraphElement& other) override;
    // The common part with the address as the one shown register and a text
    // table; the format word (reverse bit 12, centre bit 13, right bit 14);
    // the distinct state values in ascending order; then the text table,
    // one text per value, unaligned.
    void CompileForDspPrm(CByteArray& image) override;
    // The text of the lowest key that has one, in the element's colours,
    // placed by the alignment; then the name.
    void Draw(CRaster& dc) override;
    void RebindAddress() override { m_Addr.RefreshRegister(); }
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }

    // The entry of key 1..256; null for any other key. Every key has its
    // entry: an empty one is made when first asked for to change it.
    CTextItem* GetState(int key);
    const CTextItem* GetState(int key) const;

    // Height from the size index, width from the widest display text.
    void RecalcSize();
    // The widest display text in pixels; keeps the width of key 1's text in
    // m_FirstTextWidth.
    int GetMaxTextWidth();
    // The width of a text in the element's current font settings.
    int GetTextWidth(const CString& text);
    // Drops the last character of the text while it is wider than the
    // display; whether it cut anything. Without a known display width
    // nothing is cut.
    bool TruncateToScreen(CString& text);
    // The largest value of the states that have a value text; 0 when none.
    int64_t GetMaxStateValue() const;
    // Empties the value and display text of every state whose value
    // exceeds the limit.
    void ClearStatesAbove(int64_t limit);
    // With a dot font, keeps only the printable ASCII characters of every
    // display text; then recomputes the size.
    void NormalizeTexts();
    // True when a display text holds a character of code 128 or more.
    bool HasUnsupportedText() const;
    // The distinct state values and their texts, for the compile: keys in
    // ascending order, the first key with a value wins it. Then the size is
    // recomputed.
    void BuildStateMap();

    // Setters that recompute the size.
    void SetDotFont(bool useDotFont);
    void SetSizeIndex(int sizeIndex);
    void SetFontName(const CString& face);
    // Only stores.
    void SetAlignment(int alignment) { m_Alignment = alignment; }
    int GetAlignment() const { return m_Alignment; }
    int GetSizeIndex() const { return m_SizeIndex; }
    CString GetFontName() const { return m_FontName; }
    // Size index 0 always uses the built-in dot font, 1 and 2 with the
    // option, 3 and 4 never.
    bool UsesDotFont() const;
    bool IsDotFontSize() const { return m_SizeIndex >= 0 && m_SizeIndex <= 2; }

    // Members after the base part, in declaration order.
    std::map<uint16_t, CString> m_StateValues; // rebuilt at each compile
    CPointFont m_Font;                         // made for measuring and drawing; not stored
    int m_SizeIndex = 2;
    int m_LanguageIndex = 0;
    CString m_FontName;
    int m_UseDotFont = 0;
    int m_Alignment = kDynamicTextLeft;
    int m_FirstTextWidth = 0;
    CAddr m_Addr;
    // The entries by key; a key without one has the empty state (format 1,
    // no value, no text), so that a text with a few states carries only
    // those.
    std::map<int, CTextItem> m_States;

private:
    // The display text drawn on the canvas: the lowest key's that has one.
    const CString* FirstDisplayText() const;
};
