// The static text (kind 2): a fixed one-line text drawn with a built-in dot
// font or a system font at an exact pixel height. Its size always follows
// its text: as high as the chosen size and as wide as the text. It has no
// register address; the image holds the text as a one-entry text table.
#pragma once

#include "GraphElement.h"
#include "PointFont.h"

class CStaticText : public CGraphElement {
public:
    // An empty text at 16 pixels in the face of the project's first
    // display language, without the dot font.
    CStaticText();

    const char* GetClassName() const override { return "CStaticText"; }
    // After the base part: version 2, text, size index, language index,
    // face name and the dot-font option; version 1 has no option (read as
    // off).
    void Serialize(CArchive& ar) override;
    std::unique_ptr<CGraphElement> Clone() const override;
    // The base part, text, size index, language index, face and dot-font
    // option.
    void CopyFrom(const CGraphElement& other) override;
    // After sizing itself: the common part with no bindings and a text
    // table, the word record (bit 12 when reversed) and the table, stored
    // once per text, size and face (any face on the dot-font road).
    void CompileForDspPrm(CByteArray& image) override;
    // After sizing itself: the text in the LCD colours (exchanged when
    // reversed), drawn at panel size and shown doubled; then the name.
    void Draw(CRaster& dc) override;

    // Each stores and then sizes the element again.
    void SetText(const CString& text);
    void SetSizeIndex(int index);
    void SetFontName(const CString& face);
    void SetDotFont(bool useDotFont);
    CString GetText() const { return m_Text; }

    // Index 0 always uses the dot font, 1 and 2 when the option is set, 3
    // and 4 never.
    bool UsesDotFont() const;
    // Whether the size has a dot font at all (index 0, 1 or 2).
    bool IsDotFontSize() const;
    // Height = the size's pixels; width = the text's width on the element's
    // font road.
    void UpdateSize();
    // Cuts characters off the end of `text` until it is no wider than the
    // display, measured with the element's current font settings. True
    // when it cut. Nothing is cut while no display width is known.
    bool TruncateToScreen(CString& text);

    // Members after the base part, in declaration order.
    CPointFont m_Font; // m_FontName at the element height; not stored
    CString m_Text;
    int m_SizeIndex = 2;
    int m_LanguageIndex = 0;
    CString m_FontName;
    int m_UseDotFont = 0;

private:
    // The width of a text with the element's current font settings.
    int MeasureText(const CString& text);
};
