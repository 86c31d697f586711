#include "FontEngine.h"

#include "EditorContext.h"
#include "FreeTypeFontEngine.h"

#include <memory>

namespace {

// The editor context's engines: the one a test installed, and the FreeType
// engine, made on first use.
struct FontEngines {
    IFontEngine* installed = nullptr;
    unsigned generation = 0;
    std::unique_ptr<FreeTypeFontEngine> freeType;
};

} // namespace

IFontEngine& FontEngine()
{
    FontEngines& engines = EditorObject<FontEngines>();
    if (engines.installed)
        return *engines.installed;
    if (!engines.freeType)
        engines.freeType = std::make_unique<FreeTypeFontEngine>();
    return *engines.freeType;
}

void SetFontEngine(IFontEngine* engine)
{
    FontEngines& engines = EditorObject<FontEngines>();
    engines.installed = engine;
    ++engines.generation;
}

unsigned FontEngineGeneration()
{
    return EditorObject<FontEngines>().generation;
}
