// The display test runtime with every built-in element kind in place
// (DisplayTest puts its own test kind at 0, where the lamp belongs) and
// helpers to reach the element objects of the screen shown.
#pragma once

#include "DisplayTestRuntime.h"
#include "FakeSources.h"
#include "Screen.h"
#include "WidgetSources.h"

namespace widgettest {

class KindsTest : public displaytest::DisplayTest {
protected:
    KindsTest()
    {
        const CWidgetKinds builtIn;
        GetWidgetKinds().Set(0, builtIn.Get(0));
    }

    // The element object of element n of the screen shown.
    static CWidget* WidgetAt(size_t n)
    {
        CActiveScreen& screen = GetActiveScreen();
        CElementRef* ref = screen.GetElementAt(n);
        return ref ? GetWidget(screen, *ref) : nullptr;
    }

    // Lit pixels of row y from x, as a string of '#' and '.'.
    static std::string Row(int x, int y, int length)
    {
        std::string row;
        for (int i = 0; i < length; ++i)
            row += Lit(x + i, y) ? '#' : '.';
        return row;
    }
};

// Whether pixel (x, y) of the display is lit.
inline bool LitAt(int x, int y)
{
    return GetDisplayManager().GetSurface()->GetPixel(x, y);
}

// A 12-byte register record of LW n (word) or of bit b of LW (LW.B).
inline screentest::Register LwWord(uint32_t n, uint16_t count = 1)
{
    screentest::Register r;
    r.address = n;
    r.count = count;
    return r;
}

inline screentest::Register LwBit(uint32_t bitAddress)
{
    screentest::Register r;
    r.regId = 249;
    r.type = 0;
    r.address = bitAddress;
    return r;
}

inline void AppendLe(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace widgettest
