// The ASCII string field: a fixed number of printable ASCII characters held
// in consecutive registers, one character per byte, which the panel shows
// and lets the operator enter. Its size follows from the character count
// and the dot-font size; it has no resize handles.
#pragma once

#include "Addr.h"
#include "GraphElement.h"

// Most characters a field holds: the count is one byte in the block.
inline constexpr int kMaxAsciiCharCount = 255;

class CAsciiGE : public CGraphElement {
public:
    // Three 16-pixel characters on a word address of the first used port of
    // the open project, two words long.
    CAsciiGE();

    const char* GetClassName() const override { return "CAsciiGE"; }
    // After the base part: version 1 (any version reads the same), the
    // character count, the size index, the address.
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, the character count, the size index and the address.
    void CopyFrom(const CGraphElement& other) override;
    // Fits the address's length to the count (FitAddrLength), then the
    // common part with
    // the address as the one shown register and a text
    // table, the format word (record length 1, reverse bit, character
    // count), then the table: one entry, the record of every printable ASCII
    // character at the field's height, shared by all fields of that height.
    void CompileForDspPrm(CByteArray& image) override;
    // The sample text in the dot font on the LCD background, reversed when
    // the element is; then the name.
    void Draw(CRaster& dc) override;
    // A reset address starts over as one register: the length the count
    // takes is fitted again.
    void RebindAddress() override;
    void SwapPort(int portA, int portB) override { m_Addr.SwapPort(portA, portB); }

    // Stores the size index and recomputes the size.
    void SetSizeIndex(int index);
    int GetSizeIndex() const { return m_SizeIndex; }
    // "A" as many times as the field has characters.
    CString SampleText() const;
    // Keeps the character count within 1..255 and sets the size from it:
    // the dot-font height of the size index, and the count times that
    // font's glyph width.
    void RecalcSize();
    // Gives the address the length the character count takes, as the
    // page's address pane does (CountFromLength): 3 characters on a word
    // register take 2 words. True when the length changed.
    bool FitAddrLength();
    // The character height of the size index: 8, 12 or 16 pixels; a stored
    // index outside the table counts as the default, 16.
    int GetPixelHeight() const;

    CAddr m_Addr;
    int m_SizeIndex = 2; // into {8, 12, 16} pixels
    int m_CharCount = 3;
    // The characters the field can show: codes 32..126 in order. Fixed,
    // never stored.
    CString m_CharSet;

private:
    // m_SizeIndex, or the default for an index outside the table.
    int CheckedSizeIndex() const;
};
