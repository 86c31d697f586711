#include "FontEngine.h"

#include "FreeTypeFontEngine.h"

namespace {

IFontEngine* g_engine = nullptr;

} // namespace

IFontEngine& FontEngine()
{
    static FreeTypeFontEngine freeType;
    return g_engine ? *g_engine : freeType;
}

void SetFontEngine(IFontEngine* engine)
{
    g_engine = engine;
}
