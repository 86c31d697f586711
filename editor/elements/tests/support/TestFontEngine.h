// Test aid: font engines with known glyphs, so text tests need no installed
// fonts, and the scope in which the editor uses one.
#pragma once

#include "FontEngine.h"

// Draws every character as a solid box that fills its cell. What can be
// made and how wide texts measure is each subclass's own.
class SolidGlyphFontEngine : public IFontEngine {
public:
    bool Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box) override;
};

// Installs the engine for the life of the object, with the point-size cache
// emptied on the way in and out so no size found with another engine leaks.
class ScopedFontEngine {
public:
    explicit ScopedFontEngine(IFontEngine& engine);
    ~ScopedFontEngine();
    ScopedFontEngine(const ScopedFontEngine&) = delete;
    ScopedFontEngine& operator=(const ScopedFontEngine&) = delete;
};
