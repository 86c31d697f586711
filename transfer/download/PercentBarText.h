// What the percent progress bar shows, as pure functions of its range,
// position and status text, so the widget only paints what they give.
#pragma once

#include "CString.h"

// The share of the range the position has reached, in whole percent
// (truncated), kept within 0 to 100; 0 for an empty range.
int PercentBarPercent(int lower, int upper, int position);
// Pixels of a bar `width` wide that are filled: the share of the width
// (truncated), kept within 0 to `width`; 0 for an empty range.
int PercentBarFill(int lower, int upper, int position, int width);
// The text drawn inside the bar: with a status text "<status><percent>%",
// or the status alone at 0 %; without one "<percent>%" above 0 % and
// nothing at 0 %. Nothing when the range is empty (lower >= upper).
CString PercentBarText(const CString& status, int lower, int upper, int position);
