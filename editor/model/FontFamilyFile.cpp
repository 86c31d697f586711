#include "FontFamilyFile.h"

#include "FontFamilyCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <tuple>

std::string DefaultFontFamilyCacheFile()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && *cacheHome == '/')
        return std::string(cacheHome) + "/KQconfig/font-families";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.cache/KQconfig/font-families";
    return {};
}

namespace {

// The answers kept between runs, read once per process.
struct KeptAnswers {
    std::mutex mutex;
    bool loaded = false;
    bool fileChosen = false;
    std::string file; // empty: nothing is kept
    bool keep = false; // the answers are read from and written to `file`
    CFontFamilyCache cache;
};

KeptAnswers& Kept()
{
    static KeptAnswers kept;
    return kept;
}

constexpr const char* kSetupVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                                            "XDG_CONFIG_HOME",  "XDG_DATA_HOME",   "XDG_CACHE_HOME"};

// What decides where fontconfig finds its configuration and fonts, and
// which fontconfig reads them.
std::vector<std::string> FontSetupEnvironment()
{
    std::vector<std::string> environment{"fontconfig " + std::to_string(FcGetVersion())};
    for (const char* name : kSetupVariables) {
        const char* value = std::getenv(name);
        environment.push_back(value ? std::string(name) + "=" + value : std::string(name));
    }
    return environment;
}

// A relative path among them names other files in another folder: answers
// kept under it could be another folder's, so none are kept then.
bool FontSetupIsAbsolute()
{
    for (const char* name : kSetupVariables) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string paths = value;
        for (size_t start = 0; start <= paths.size();) {
            const size_t end = std::min(paths.find(':', start), paths.size());
            if (end > start && paths[start] != '/')
                return false;
            start = end + 1;
        }
    }
    return true;
}

void AddListed(FcStrList* list, std::vector<std::string>& paths)
{
    if (!list)
        return;
    while (FcChar8* path = FcStrListNext(list))
        paths.emplace_back(reinterpret_cast<const char*>(path));
    FcStrListDone(list);
}

// Everything the answers of the loaded configuration stand on: its files
// and folders with the folders that hold them (a new file there may be
// read next time), the places a user's own configuration would be, and
// the font folders.
std::vector<std::string> FontSetupPaths()
{
    std::vector<std::string> paths;
    FcConfig* config = FcConfigGetCurrent();
    AddListed(FcConfigGetConfigFiles(config), paths);
    AddListed(FcConfigGetConfigDirs(config), paths);
    const size_t configCount = paths.size();
    for (size_t i = 0; i < configCount; ++i)
        paths.push_back(std::filesystem::path(paths[i]).parent_path().string());
    const char* home = std::getenv("HOME");
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const std::string userConfig = configHome && *configHome ? std::string(configHome)
                                   : home && *home           ? std::string(home) + "/.config"
                                                             : std::string();
    if (!userConfig.empty()) {
        paths.push_back(userConfig + "/fontconfig");
        paths.push_back(userConfig + "/fontconfig/conf.d");
        paths.push_back(userConfig + "/fontconfig/fonts.conf");
    }
    if (home && *home) {
        paths.push_back(std::string(home) + "/.fonts.conf");
        paths.push_back(std::string(home) + "/.fonts.conf.d");
    }
    AddListed(FcConfigGetFontDirs(config), paths);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

int IntegerOr(FcPattern* font, const char* object, int fallback)
{
    int value = fallback;
    if (FcPatternGetInteger(font, object, 0, &value) != FcResultMatch)
        value = fallback;
    return value;
}

// The faces fontconfig lists under the family name, ranked by the fixed rule.
bool AskFontconfig(const std::string& family, FontFamilyFile& file)
{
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

} // namespace

bool FindFontFamilyFile(const std::string& family, FontFamilyFile& file)
{
    if (family.empty())
        return false;
    KeptAnswers& kept = Kept();
    std::lock_guard lock(kept.mutex);
    if (!kept.fileChosen) {
        kept.fileChosen = true;
        kept.file = DefaultFontFamilyCacheFile();
    }
    if (!kept.loaded) {
        kept.loaded = true;
        kept.keep = !kept.file.empty() && FontSetupIsAbsolute();
        if (kept.keep)
            kept.cache.Load(kept.file, FontSetupEnvironment());
    }
    if (const FontFamilyAnswer* known = kept.cache.Find(family)) {
        if (known->found)
            file = known->file;
        return known->found;
    }
    if (!FcInit())
        return false;
    FontFamilyAnswer answer;
    answer.found = AskFontconfig(family, answer.file);
    kept.cache.Remember(family, answer);
    if (kept.keep) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(kept.file).parent_path(), ignored);
        kept.cache.Save(kept.file, FontSetupEnvironment(), FontSetupPaths());
    }
    if (answer.found)
        file = answer.file;
    return answer.found;
}

void UseFontFamilyCacheFile(const std::string& file)
{
    KeptAnswers& kept = Kept();
    std::lock_guard lock(kept.mutex);
    kept.fileChosen = true;
    kept.file = file;
    kept.loaded = false;
    kept.cache = CFontFamilyCache();
}
