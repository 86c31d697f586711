// The simulator's skin reader (a 24-bit BMP the command line may name), and
// what the simulator's window does with the skin it read: the window's
// outline from its dark edge and the LCD's doubled picture copied in.
// A skin must hold the LCD at its place to reach the copy, so inputs run to
// the size of the shipped skins (scripts/fuzz.sh seeds the run with lib's
// skins and raises the length limit).
#include "FuzzSupport.h"
#include "SkinBitmap.h"
#include "SkinModels.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSkinBitmap skin;
    std::string error;
    if (!skin.LoadBytes(std::vector<uint8_t>(data, data + size), error))
        return 0;
    const std::vector<SkinPoint> outline = ComputeSkinOutline(skin);
    if (outline.size() != 2 * static_cast<size_t>(skin.GetHeight()))
        __builtin_trap();
    const SkinRect& lcd = GetLcdRect(0);
    if (skin.HoldsLcd(lcd)) {
        const int width = 2 * lcd.cx;
        const int height = 2 * lcd.cy;
        const int stride = CSkinBitmap::StrideOf(width);
        const std::vector<uint8_t> picture(static_cast<size_t>(stride) * static_cast<size_t>(height), 0x55);
        if (!skin.CopyLcd(lcd, picture.data(), width, height, stride))
            __builtin_trap();
    }
    for (int row : {0, skin.GetHeight() - 1})
        for (int x : {0, skin.GetWidth() - 1})
            if (const uint8_t* pixel = skin.PixelAt(x, row))
                (void)pixel[2];
    return 0;
}
