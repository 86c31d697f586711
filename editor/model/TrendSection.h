// Image section 4: the trend sampling table.
#pragma once

#include "ByteArray.h"

class CKQ820Project;

// Rebuilds the project's trend sampling sources from its screens and
// appends them as the section (already 4-aligned): the count alone when no
// screen has a trend graph.
void CompileTrendSection(CKQ820Project& project, CByteArray& image);
