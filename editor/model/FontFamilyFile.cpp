#include "FontFamilyFile.h"

#include "FontFaceFile.h"
#include "FontFamilyCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <utility>

namespace {

bool IsFolder(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string DefaultFontFamilyCacheFile()
{
    // Only under a folder that is there: a missing home is never made.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && *cacheHome == '/')
        return IsFolder(cacheHome) ? std::string(cacheHome) + "/KQconfig/font-families" : std::string();
    const char* home = std::getenv("HOME");
    if (home && *home == '/' && IsFolder(home))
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
    std::set<std::string> checked; // kept answers found to stand in this process
};

KeptAnswers& Kept()
{
    static KeptAnswers kept;
    return kept;
}

// The variables that locate fontconfig's configuration and fonts.
constexpr const char* kSetupVariables[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                                           "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

// A folder fontconfig takes from an XDG variable, else from the home: the
// variable unset and the variable set to its default name one folder.
std::string XdgFolder(const char* name, const char* underHome)
{
    const char* value = std::getenv(name);
    if (value)
        return std::string(name) + "=" + value;
    const char* home = std::getenv("HOME");
    return home ? std::string(name) + "=" + home + underHome : std::string(name);
}

// What decides which fontconfig reads which configuration and fonts, and
// nothing else, so that programs started with otherwise different
// environments share the answers (the cache folder, for one, changes no
// answer).
std::vector<std::string> FontSetupEnvironment()
{
    std::vector<std::string> environment{"fontconfig " + std::to_string(FcGetVersion())};
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME"}) {
        const char* value = std::getenv(name);
        environment.push_back(value ? std::string(name) + "=" + value : std::string(name));
    }
    environment.push_back(XdgFolder("XDG_CONFIG_HOME", "/.config"));
    environment.push_back(XdgFolder("XDG_DATA_HOME", "/.local/share"));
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

// Makes the missing folders of `folder`, each for the user alone, from the
// first that exists down.
void MakeFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        if (IsFolder(at.c_str()))
            break;
        missing.push_back(at);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (::mkdir(at->c_str(), 0700) != 0 && errno != EEXIST)
            return;
}

// A kept answer is used only while the file it names is the file it named
// (the same state: device, inode, size, modification time), a regular file,
// and the face in it has the asked family. The face is opened in `library`
// and handed over in `*checked` when it stands; without a library it is
// opened in one of its own and closed.
bool KeptAnswerStands(const std::string& family, const FontFamilyAnswer& answer, FT_Library library,
                      FT_Face* checked)
{
    if (!answer.found)
        return true;
    FT_Library own = nullptr;
    if (!library) {
        if (FT_Init_FreeType(&own) != 0)
            return false;
        library = own;
    }
    FT_Face face = nullptr;
    std::string state;
    bool stands = false;
    if (OpenFontFace(library, answer.file.path, answer.file.index, &face, &state) == 0) {
        stands = state == answer.state && FaceHasFamily(face, family);
        if (stands && !own && checked)
            *checked = std::exchange(face, nullptr);
        if (face)
            FT_Done_Face(face);
    }
    if (own)
        FT_Done_FreeType(own);
    return stands;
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

bool FindFontFamilyFile(const std::string& family, FontFamilyFile& file, FT_Library library, FT_Face* checked)
{
    if (checked)
        *checked = nullptr;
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
        if (kept.checked.count(family) || KeptAnswerStands(family, *known, library, checked)) {
            kept.checked.insert(family);
            if (known->found)
                file = known->file;
            return known->found;
        }
        kept.cache.Forget(family);
    }
    if (!FcInit())
        return false;
    FontFamilyAnswer answer;
    answer.found = AskFontconfig(family, answer.file);
    if (answer.found)
        answer.state = FileStateText(answer.file.path);
    kept.cache.Remember(family, answer);
    kept.checked.insert(family);
    if (kept.keep) {
        MakeFolders(std::filesystem::path(kept.file).parent_path());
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
    kept.checked.clear();
}
