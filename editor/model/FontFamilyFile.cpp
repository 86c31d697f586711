#include "FontFamilyFile.h"

#include "FontFaceFile.h"
#include "FontFamilyCache.h"
#include "Paths.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <utility>

std::string DefaultFontFamilyCacheFile()
{
    CString error;
    const CString folder = PrivateCacheFolder(error);
    if (!folder.IsEmpty())
        return (folder + u"/font-families").ToFileName();
    // A cache folder that is there but not the user's own is worth a word;
    // no cache folder at all is not.
    if (const CString cache = UserCacheFolder(); !cache.IsEmpty() && PathExists(cache))
        std::fprintf(stderr, "KQconfig: %s; font answers are not kept\n", error.ToUtf8().c_str());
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

// The style name of a face as the kept answers record it.
std::string StyleOf(FT_Face face)
{
    return face->style_name ? std::string(face->style_name) : std::string();
}

// Face `index` of the file at `path`, opened in `library`, or in a library
// of its own when none is given; closed with it unless taken.
class OpenedFace {
public:
    OpenedFace(FT_Library library, const std::string& path, int index)
    {
        if (!library && FT_Init_FreeType(&m_own) == 0)
            library = m_own;
        if (library && OpenFontFace(library, path, index, &m_face, &m_state) != 0)
            m_face = nullptr;
    }
    ~OpenedFace()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_own)
            FT_Done_FreeType(m_own);
    }
    OpenedFace(const OpenedFace&) = delete;
    OpenedFace& operator=(const OpenedFace&) = delete;

    FT_Face Face() const { return m_face; }
    // The opened file's state (FileStateText).
    const std::string& State() const { return m_state; }
    // Hands the face over to the caller, who closes it; only a face opened
    // in the caller's library can be.
    FT_Face Take() { return m_own ? nullptr : std::exchange(m_face, nullptr); }

private:
    FT_Library m_own = nullptr;
    FT_Face m_face = nullptr;
    std::string m_state;
};

// A kept answer is used only while the file it names is the file it named
// (the same state: device, inode, size, modification time), a regular file,
// and the face at its index has the asked family and the recorded style:
// another style of the family (bold for regular) is another answer. The
// face is opened in `library` and handed over in `*checked` when it stands;
// without a library it is opened in one of its own and closed.
bool KeptAnswerStands(const std::string& family, const FontFamilyAnswer& answer, FT_Library library,
                      FT_Face* checked)
{
    if (!answer.found)
        return false; // never read from the file; asked again in every run
    OpenedFace opened(library, answer.file.path, answer.file.index);
    const FT_Face face = opened.Face();
    const bool stands = face && opened.State() == answer.state && face->face_index == answer.file.index &&
                        StyleOf(face) == answer.style && FaceHasFamily(face, family);
    if (stands && checked)
        *checked = opened.Take();
    return stands;
}

// The style and state of the face fontconfig named, read from the face
// itself as the check of a kept answer reads them. False when the face
// cannot be opened: such an answer is not kept.
bool ReadAnswerFace(FontFamilyAnswer& answer, FT_Library library)
{
    const OpenedFace opened(library, answer.file.path, answer.file.index);
    if (!opened.Face())
        return false;
    answer.style = StyleOf(opened.Face());
    answer.state = opened.State();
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
    const bool keepable = answer.found && ReadAnswerFace(answer, library);
    kept.cache.Remember(family, answer);
    kept.checked.insert(family);
    // Only an answer whose face could be read is written: the next run
    // checks it against that face.
    if (kept.keep && keepable)
        kept.cache.Save(kept.file, FontSetupEnvironment(), FontSetupPaths());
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
