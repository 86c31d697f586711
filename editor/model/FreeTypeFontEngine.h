// The font engine over FreeType and fontconfig: fixed 96 dpi, cell height
// = ascent + descent from the face's Windows metrics, whole-pixel hinted
// advances without kerning, monochrome rendering, and for characters the
// face lacks the next installed face that has them.
#pragma once

#include "FontEngine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class FreeTypeFontEngine : public IFontEngine {
public:
    FreeTypeFontEngine();
    ~FreeTypeFontEngine() override;
    FreeTypeFontEngine(const FreeTypeFontEngine&) = delete;
    FreeTypeFontEngine& operator=(const FreeTypeFontEngine&) = delete;

    bool CanCreate(const CString& face, int pointTenths) override;
    bool Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent) override;
    bool Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box) override;

    // The file of the face that renders `face` (empty when none); for tests
    // and diagnostics.
    std::string PrimaryFile(const CString& face);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
