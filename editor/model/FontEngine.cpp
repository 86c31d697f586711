#include "FontEngine.h"

#include "FreeTypeFontEngine.h"

namespace {

IFontEngine* g_engine = nullptr;

} // namespace

int IFontEngine::CellHeight(const CString& face, int pointTenths, const CString& sample)
{
    TextExtent extent;
    return Measure(face, pointTenths, sample, extent) ? extent.cy : 0;
}

IFontEngine& FontEngine()
{
    static FreeTypeFontEngine freeType;
    return g_engine ? *g_engine : freeType;
}

void SetFontEngine(IFontEngine* engine)
{
    g_engine = engine;
}
