// The seam between the editor and the platform's font rasteriser.
//
// A font is a face name and a size in tenths of a point at a fixed 96 dpi,
// so every machine measures and rasterises the same. The editor asks three
// things of it: whether such a font can be made, the extent of a text (the
// sum of whole-pixel advances, and the font's cell height), and the 1-bit
// picture of one character as it is drawn at the top-left of a box.
#pragma once

#include "CString.h"

class CCharBitmap;

struct TextExtent {
    int cx = 0;
    int cy = 0;
};

class IFontEngine {
public:
    virtual ~IFontEngine() = default;
    // False when no font of the face can be made at that size.
    virtual bool CanCreate(const CString& face, int pointTenths) = 0;
    virtual bool Measure(const CString& face, int pointTenths, const CString& text, TextExtent& extent) = 0;
    // Draws `character` (one character: one UTF-16 unit or a surrogate pair)
    // with its cell's top-left at the box's top-left, into a box whose size
    // the caller set; pixels outside the box are dropped.
    virtual bool Render(const CString& face, int pointTenths, const CString& character, CCharBitmap& box) = 0;
};

// The engine in use in the editor context: the FreeType engine unless a
// test installed another.
IFontEngine& FontEngine();
// Installs an engine in the editor context (tests); null goes back to the
// FreeType engine.
void SetFontEngine(IFontEngine* engine);
// Counts the installations in the editor context, so that what was measured
// with one engine is never reused with the next.
unsigned FontEngineGeneration();

// The em size in pixels of a point size in tenths at 96 dpi, rounded as
// the platform's point-size fonts are.
int PointTenthsToPixels(int pointTenths);
