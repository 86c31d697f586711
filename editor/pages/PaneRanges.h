// The bounds of the geometry panes (position, size, focus), from the display
// size of the panel model in panel pixels, and how their fields are read.
// A display size of 0 (the model did not load) bounds nothing: the panes
// then cut no element to it.
#pragma once

#include "CString.h"

struct PaneRange {
    int minimum = 0;
    int maximum = 0;

    bool operator==(const PaneRange&) const = default;
};

// Left (or top) of an element `size` wide (high) on a display `displaySize`
// wide (high): 0 to displaySize - size.
PaneRange PositionRange(int displaySize, int size);
// Width (or height) of an element starting at `start`: the host's minimum to
// displaySize - start.
PaneRange SizeRange(int displaySize, int start, int minimum);
// The picture page's width (or height) of a picture `size` wide (high) at
// `start`: from `minimum`, or from the picture's own size when that is
// smaller (so a small picture shows its size and steps by one), to the room
// to the display's edge. Never inverted: with less room than the lower end
// the range holds the lower end only.
PaneRange PictureSizeRange(int displaySize, int start, int size, int minimum);
// The focus pane: order 1 to 65535; width (height) from 4 to the room to the
// display's edge from the key's left (top), so the key stays on the display
// (never inverted, as above).
PaneRange FocusOrderRange();
PaneRange FocusSizeRange(int displaySize, int start);

// The value a pane loads into a field for an element value that may lie
// beyond the maximum: values above it, compared as unsigned numbers (so a
// negative value too), become the maximum.
int ClampAboveMaximum(int value, int maximum);

// The value of a pane field: `emptyValue` for an empty text, else the decimal
// number (saturated to int).
int PaneFieldValue(const CString& text, int emptyValue);
