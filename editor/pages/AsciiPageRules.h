// The rules of the ASCII string page that need no widget: the largest
// character count a size allows on the display, and the count a text of
// the count field gives.
#pragma once

#include "CString.h"

// The width per character the page bounds the count with, by size index
// 0, 1, 2 (8, 12, 16 pixels): 8, 6, 8 pixels.
int AsciiCharWidth(int sizeIndex);
// The display width over that width, at least 1 and at most the most
// characters a field holds.
int AsciiLargestCount(int displayWidth, int sizeIndex);

// The count the field's text gives: blanks around are ignored; an empty
// text gives 1; 0 gives 1 and a value above `largest` gives `largest`, and
// these two replace the text (`rewrite`), so the field shows what is stored.
// The empty text stays, for the user to type into.
struct AsciiCountInput {
    int count = 1;
    bool rewrite = false;

    bool operator==(const AsciiCountInput&) const = default;
};
AsciiCountInput AsciiCountFromText(const CString& text, int largest);
