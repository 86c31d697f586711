#include "FontEngine.h"

#include "FreeTypeFontEngine.h"

namespace {

IFontEngine* g_engine = nullptr;

} // namespace

void MonoRows::SetSize(int w, int h)
{
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    bytesPerRow = (width + 7) / 8;
    rows.assign(static_cast<size_t>(bytesPerRow) * static_cast<size_t>(height), 0);
}

bool MonoRows::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    return (rows[static_cast<size_t>(y * bytesPerRow + x / 8)] >> (x % 8)) & 1;
}

void MonoRows::SetPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    rows[static_cast<size_t>(y * bytesPerRow + x / 8)] |= static_cast<uint8_t>(1u << (x % 8));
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
