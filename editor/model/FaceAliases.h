// Face names that projects store (those of the original platform) and the
// installed families that stand in for them. Stored names are never
// rewritten; only the rasteriser looks through this table.
#pragma once

#include "CString.h"

#include <vector>

struct FaceAlias {
    const char16_t* storedName;
    const char* family;     // the installed family that renders it
    const char* fontLanguage; // the fontconfig language it serves, "" for all
};

const std::vector<FaceAlias>& FaceAliases();
// The family that renders `face`: the alias target, or the face itself.
std::string ResolveFaceFamily(const CString& face);
