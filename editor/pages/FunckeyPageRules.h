// The rules of the function-key page and its word pane that need no widget:
// which controls the page enables for a key, what the word pane shows for a
// mode, and the tenths-of-a-second items of its delay and speed lists.
#pragma once

#include "CString.h"

// The delay and speed lists: 15 items, item i standing for i + 1 tenths of
// a second and reading "0.1 sec" .. "1.5 sec".
inline constexpr int kTenthsItemCount = 15;
CString TenthsItemText(int index);
inline int TenthsFromItem(int index)
{
    return index + 1;
}
inline int ItemFromTenths(int tenths)
{
    return tenths - 1;
}

// What the word pane shows for a word mode.
struct WordModeLayout {
    unsigned valueLabel = 0; // string id of the value's label
    unsigned limitLabel = 0; // string id of the limit's label; 0 while hidden
    bool showLimit = false;  // the limit's label and field
    bool showTiming = false; // delay, speed and the immediate box

    bool operator==(const WordModeLayout&) const = default;
};
// Modes outside 0..8 show what mode 0 shows.
WordModeLayout WordModeLayoutFor(int mode);

// Which controls of the function-key page take input.
struct FunckeyEnabling {
    bool function = false; // the action kind
    bool size = false;
    bool hand = false;
    bool hidden = false;
    bool reverse = false;
    bool address = false;  // the address pane

    bool operator==(const FunckeyEnabling&) const = default;
};
// The focus key takes no function, size or boxes; a key without a code has
// no picture to hide, reverse or give a hand; a hidden key shows no picture,
// so its size, hand and reverse are off. The address matters only to the
// bit and word actions of a key that is not the focus key.
FunckeyEnabling FunckeyEnablingFor(int keyCode, bool hidden, int actionKind);
