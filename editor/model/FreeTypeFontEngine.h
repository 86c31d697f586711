// The font engine over FreeType: fixed 96 dpi, cell height = ascent +
// descent from the face's Windows metrics, whole-pixel hinted advances
// without kerning, monochrome rendering.
//
// Which installed face draws a character does not depend on the machine's
// font list: the stored face's stand-in when it has the character, else the
// stand-in of the linked Chinese face, both found by family name; only a
// character neither has goes to fontconfig's choice. A character no
// installed face has is not drawn (its advance is the missing-glyph one).
// A full-width character that would be drawn from an outline at a cell
// height where the linked Chinese face has hand-tuned bitmaps is that
// face's bitmap glyph.
#pragma once

#include "FontEngine.h"

#include <memory>
#include <string>

class FreeTypeFontEngine : public IFontEngine {
public:
    FreeTypeFontEngine();
    ~FreeTypeFontEngine() override;
    FreeTypeFontEngine(const FreeTypeFontEngine&) = delete;
    FreeTypeFontEngine& operator=(const FreeTypeFontEngine&) = delete;

    bool CanCreate(const CString& face, int pointTenths) override;
    bool Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent) override;
    bool Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box) override;
    // Every text of a font measures the cell's height.
    int CellHeight(const CString& face, int pointTenths, const CString& sample) override;

    // The file of the face that renders `face` (empty when none); for tests
    // and diagnostics.
    std::string PrimaryFile(const CString& face);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
