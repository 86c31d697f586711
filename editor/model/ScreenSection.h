// Image section 3: the screens.
#pragma once

#include "ByteArray.h"

class CKQ820Project;

// Appends the screens section where the section begins (already 4-aligned):
// the screen count, one offset slot per screen, then the record of each
// screen back to back (no padding between records), in ascending screen
// number, each record's absolute offset patched into its slot. The panel
// finds a screen by halving over these offsets, so they are ascending in
// number even when the project's list is not. No screens: the count 0 alone.
void CompileScreenSection(CKQ820Project& project, CByteArray& image);
