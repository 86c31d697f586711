#include "LampImages.h"

#include <cstdio>

namespace {

// The bezel is thicker and the gap wider on the large lamps, so that they
// read as lamps and not as thin circles.
int BezelWidth(int size)
{
    return size >= 24 ? 2 : 1;
}

int LensGap(int size)
{
    return size >= 32 ? 2 : 1;
}

// Whether the centre of pixel (x, y) lies within `inset` pixels of the
// picture's edge of a disc that fills the picture. Worked in half pixels so
// that the even sizes stay exactly symmetric.
bool InDisc(int x, int y, int size, int inset)
{
    const int dx = 2 * x + 1 - size;
    const int dy = 2 * y + 1 - size;
    const int diameter = size - 2 * inset;
    if (diameter <= 0)
        return false;
    return dx * dx + dy * dy <= diameter * diameter;
}

bool InSquare(int x, int y, int size, int inset)
{
    return x >= inset && y >= inset && x < size - inset && y < size - inset;
}

bool Inside(int shape, int x, int y, int size, int inset)
{
    return shape == kLampRound ? InDisc(x, y, size, inset) : InSquare(x, y, size, inset);
}

} // namespace

MonoPicture DrawLampPicture(int shape, int state, int size)
{
    MonoPicture picture(size, size);
    const int bezel = BezelWidth(size);
    const int lens = bezel + LensGap(size);
    // A glint in the upper left of a lit lens, where light from above
    // catches the glass, its centre two fifths of the way from the lens's
    // centre to its edge; only the larger lamps have room for it.
    const int glint = size >= 16 ? size / 8 : 0;
    // In twentieths of a pixel: centre size / 2, lens radius (size - 2 lens) / 2.
    const int glintAt = (10 * size - 4 * (size - 2 * lens) - 10 * glint + 10) / 20;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool rim = Inside(shape, x, y, size, 0) && !Inside(shape, x, y, size, bezel);
            bool lit = rim;
            if (state == kLampOn && Inside(shape, x, y, size, lens)) {
                const bool inGlint = x >= glintAt && y >= glintAt && x < glintAt + glint && y < glintAt + glint;
                lit = !inGlint;
            }
            picture.Set(x, y, lit);
        }
    }
    return picture;
}

std::string LampPicturePath(int shape, int state, int size)
{
    char name[64];
    std::snprintf(name, sizeof name, "component/led/LED%d_%d_%d.dat", shape, state, size);
    return name;
}

void GenerateLampImages(const PictureWriter& write)
{
    for (int shape : {kLampRound, kLampSquare})
        for (int state : {kLampOff, kLampOn})
            for (int size : kLampSizes)
                write(LampPicturePath(shape, state, size), DrawLampPicture(shape, state, size));
}
