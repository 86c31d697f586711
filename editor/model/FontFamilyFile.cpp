#include "FontFamilyFile.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <tuple>

namespace {

int IntegerOr(FcPattern* font, const char* object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(font, object, 0, &value) != FcResultMatch)
        value = fallback;
    return value;
}

} // namespace

bool FindFontFamilyFile(const std::string& family, FontFamilyFile& file)
{
    if (family.empty() || !FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT, FC_WIDTH, FC_FONTVERSION, nullptr);
    // Listing applies none of the configuration's substitutions or
    // preferences: only faces that carry the name come back.
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    bool found = false;
    // Smaller is better: slant, weight distance, width distance, newer
    // version first, path, index.
    std::tuple<int, int, int, int, std::string, int> best;
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            FcChar8* path = nullptr;
            if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
                continue;
            const int index = IntegerOr(font, FC_INDEX, 0);
            const auto rank = std::make_tuple(IntegerOr(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN ? 1 : 0,
                                              std::abs(IntegerOr(font, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR),
                                              std::abs(IntegerOr(font, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL),
                                              -IntegerOr(font, FC_FONTVERSION, 0),
                                              std::string(reinterpret_cast<const char*>(path)), index);
            if (!found || rank < best) {
                best = rank;
                found = true;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (found) {
        file.path = std::get<4>(best);
        file.index = std::get<5>(best);
    }
    return found;
}
