// Fonts made by point size, the search for the point size that gives a
// wanted pixel height (with its cache in the editor context), and text
// extents.
#pragma once

#include "FontEngine.h"

// A font made by point size in tenths of a point.
class CPointFont {
public:
    // Makes the font; false (and no font) when the engine cannot. The face
    // is cut to 31 characters, as font descriptions hold.
    bool Create(int pointTenths, const CString& face);
    bool IsCreated() const { return m_pointTenths > 0; }
    int PointTenths() const { return m_pointTenths; }
    const CString& Face() const { return m_face; }

private:
    int m_pointTenths = 0;
    CString m_face;
};

// Finds the point size at which `face` is `height` pixels high (the font's
// cell height) and leaves `font` made at that size. Results, failures
// included, are kept by the editor context under "face_height" for the
// font engine in use.
bool GetFontPointSizeForHeight(CPointFont& font, const CString& face, int height);
// The point size in tenths for `face` at `height` pixels; 0 when none.
int GetFontPointSizeOnScreen(const CString& face, int height);

// The extent of `text` in the font: the sum of its characters' advances and
// the font's cell height; (0, 0) for a font that was not made.
TextExtent GetTextExtentWithFont(const CPointFont& font, const CString& text);
TextExtent GetTextExtentOnScreen(const CString& text, const CPointFont& font);
