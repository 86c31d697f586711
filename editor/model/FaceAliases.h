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

// The stored face whose stand-in draws the characters another face's
// stand-in lacks: Chinese typed into a Western face shows in the Song face,
// as on the platform the stored names come from, which links every Western
// face to it.
inline constexpr char16_t kLinkedFace[] = u"宋体";
// The stored face whose stand-in renders a face that no installed family
// carries, as the platform maps an unknown face to its default one.
inline constexpr char16_t kFallbackFace[] = u"Microsoft Sans Serif";
