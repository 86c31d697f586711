/*
 * Stateless functions that map plain values to what the function-key page and its word pane show
 * or enable.
 */
#include "FunckeyPageRules.h"

#include "FunckeyGE.h"

#include <string>

CString TenthsItemText(int index)
{
    // Item 11 stands for 12 tenths, which the division and remainder turn into "1.2 sec".
    const int tenths = TenthsFromItem(index);
    return CString::FromUtf8(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " sec");
}

WordModeLayout WordModeLayoutFor(int mode)
{
    switch (mode) {
    case kWordAdd:
    case kWordAddWrap: return {266, 270, true, false};
    case kWordSubtract: return {267, 271, true, false};
    case kWordIncrease: return {268, 270, true, true};
    case kWordIncreaseWrap: return {268, 270, true, true};
    case kWordDecrease: return {269, 271, true, true};
    default: return {265, 0, false, false};
    }
}

FunckeyEnabling FunckeyEnablingFor(int keyCode, bool hidden, int actionKind)
{
    FunckeyEnabling enabling;
    if (keyCode == kFocusKeyCode)
        return enabling;
    enabling.function = true;
    // Set before the early return below, so a key without a code can still have its address pane
    // on.
    enabling.address = actionKind == kActionBit || actionKind == kActionWord;
    if (keyCode == kNoKeyCode) {
        enabling.size = true;
        return enabling;
    }
    enabling.hidden = true;
    enabling.size = enabling.hand = enabling.reverse = !hidden;
    return enabling;
}
