// Face names that projects store (those of the original platform) and the
// installed families that stand in for them. Stored names are never
// rewritten; only the rasteriser looks through this table.
#pragma once

#include "CString.h"

#include <vector>

struct FaceAlias {
    const char16_t* storedName;
    const char* family;       // the installed family that renders it
    const char* fontLanguage; // the fontconfig language it serves, "" for all
    // The stored face's cell is exactly one em high, with this share of it
    // (per mille) above the baseline; 0 keeps the stand-in's own metrics.
    int emCellAscentPerMille;
};

const std::vector<FaceAlias>& FaceAliases();
// The alias entry of a stored face name; null when it has none.
const FaceAlias* FindFaceAlias(const CString& face);
// The family that renders `face`: the alias target, or the face itself.
std::string ResolveFaceFamily(const CString& face);
