#include "TestFontEngine.h"

#include "CharBitmap.h"
#include "FontEngine.h"

bool SolidGlyphFontEngine::Render(const CString&, int, const CString&, CCharBitmap& box)
{
    for (int y = 0; y < box.m_Height; ++y)
        for (int x = 0; x < box.m_Width; ++x)
            box.SetPixel(x, y);
    return true;
}

// Point sizes are kept per engine, so each engine starts from none.
ScopedFontEngine::ScopedFontEngine(IFontEngine& engine)
{
    SetFontEngine(&engine);
}

ScopedFontEngine::~ScopedFontEngine()
{
    SetFontEngine(nullptr);
}
