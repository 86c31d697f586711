// The kept answers of the font family search: what the file holds, when it
// is taken and when it is dropped, and that the search really uses it.
#include "FontFamilyCache.h"
#include "FontFamilyFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// An hour ago: a later change gets another time even on a coarse clock.
void MakeOld(const fs::path& path)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

FontFamilyAnswer Found(const std::string& path, int index, const std::string& state = "f7:1.000000002:3:4",
                       const std::string& style = "Regular")
{
    FontFamilyAnswer answer;
    answer.found = true;
    answer.file.path = path;
    answer.file.index = index;
    answer.style = style;
    answer.state = state;
    return answer;
}

class FontFamilyCacheTest : public testing::Test {
protected:
    FontFamilyCacheTest()
    {
        WriteText(Conf(), "<fontconfig/>");
        fs::create_directory(Fonts());
        MakeOld(Conf());
        MakeOld(Fonts());
    }

    fs::path Conf() const { return m_Folder.Path() / "fonts.conf"; }
    fs::path Fonts() const { return m_Folder.Path() / "fonts"; }
    fs::path Later() const { return m_Folder.Path() / "later.conf"; } // absent when saved
    fs::path File() const { return m_Folder.Path() / "font-families"; }
    std::vector<std::string> Watched() const { return {Conf().string(), Fonts().string(), Later().string()}; }

    void SaveTwoAnswers() const
    {
        CFontFamilyCache cache;
        cache.Remember("WenQuanYi Zen Hei Sharp", Found("/usr/share/fonts/wqy/wqy-zenhei.ttc", 2));
        cache.Remember("Liberation Sans", Found("/fonts/LiberationSans-Italic.ttf", 0, "-", "Italic Book"));
        cache.Remember("SimSun", FontFamilyAnswer{}); // not found: not written
        ASSERT_TRUE(cache.Save(File().string(), m_Environment, Watched()));
    }

    TempFolder m_Folder;
    const std::vector<std::string> m_Environment{"fontconfig 21401", "FONTCONFIG_FILE", "HOME=/home/李 工"};
};

TEST_F(FontFamilyCacheTest, TheFileHoldsTheEnvironmentTheStatesAndTheAnswers)
{
    SaveTwoAnswers();
    // Spaces, '%' and line ends are written as %XX; other bytes as they are.
    const std::string expected = "KQconfig font families 3\n"
                                 "env fontconfig%2021401\n"
                                 "env FONTCONFIG_FILE\n"
                                 "env HOME=/home/李%20工\n"
                                 "watch " +
                                 FileStateText(Conf().string()) + " " + Conf().string() +
                                 "\n"
                                 "watch " +
                                 FileStateText(Fonts().string()) + " " + Fonts().string() +
                                 "\n"
                                 "watch - " +
                                 Later().string() +
                                 "\n"
                                 "family Liberation%20Sans /fonts/LiberationSans-Italic.ttf 0 Italic%20Book -\n"
                                 "family WenQuanYi%20Zen%20Hei%20Sharp /usr/share/fonts/wqy/wqy-zenhei.ttc 2 Regular "
                                 "f7:1.000000002:3:4\n";
    EXPECT_EQ(ReadText(File()), expected);
    EXPECT_EQ(FileStateText(Fonts().string())[0], 'd');
    EXPECT_EQ(FileStateText(Conf().string()).substr(0, 3), "f13");

    CFontFamilyCache loaded;
    ASSERT_TRUE(loaded.Load(File().string(), m_Environment));
    const FontFamilyAnswer* wqy = loaded.Find("WenQuanYi Zen Hei Sharp");
    ASSERT_TRUE(wqy);
    EXPECT_TRUE(wqy->found);
    EXPECT_EQ(wqy->file.path, "/usr/share/fonts/wqy/wqy-zenhei.ttc");
    EXPECT_EQ(wqy->file.index, 2);
    EXPECT_EQ(wqy->style, "Regular");
    EXPECT_EQ(wqy->state, "f7:1.000000002:3:4");
    const FontFamilyAnswer* italic = loaded.Find("Liberation Sans");
    ASSERT_TRUE(italic);
    EXPECT_EQ(italic->style, "Italic Book");
    EXPECT_EQ(italic->state, "-");
    EXPECT_EQ(loaded.Find("SimSun"), nullptr);
    EXPECT_EQ(loaded.Find("Liberation Mono"), nullptr);
}

TEST_F(FontFamilyCacheTest, NamesWithAnyBytesComeBackAsTheyWere)
{
    const std::vector<std::string> names = {"宋体", "100% Sans", "Tab\tand\nline", "%41 stays", "Ends with space "};
    CFontFamilyCache cache;
    for (size_t i = 0; i < names.size(); ++i)
        cache.Remember(names[i], Found("/fonts/" + names[i] + ".ttf", static_cast<int>(i)));
    ASSERT_TRUE(cache.Save(File().string(), m_Environment, Watched()));
    CFontFamilyCache loaded;
    ASSERT_TRUE(loaded.Load(File().string(), m_Environment));
    for (size_t i = 0; i < names.size(); ++i) {
        const FontFamilyAnswer* answer = loaded.Find(names[i]);
        ASSERT_TRUE(answer) << names[i];
        EXPECT_EQ(answer->file.path, "/fonts/" + names[i] + ".ttf");
        EXPECT_EQ(answer->file.index, static_cast<int>(i));
    }
}

TEST_F(FontFamilyCacheTest, AnyChangeOfWhatTheAnswersStandOnDropsThemAll)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> change;
    };
    const Case cases[] = {
        {"nothing", [](std::vector<std::string>&) {}},
        {"an environment value", [](std::vector<std::string>& env) { env[1] = "FONTCONFIG_FILE=/x"; }},
        {"one more environment entry", [](std::vector<std::string>& env) { env.push_back("X"); }},
        {"one environment entry less", [](std::vector<std::string>& env) { env.pop_back(); }},
        {"a configuration file rewritten",
         [this](std::vector<std::string>&) { WriteText(Conf(), "<fontconfig></fontconfig>"); }},
        {"a font added to a folder", [this](std::vector<std::string>&) { WriteText(Fonts() / "new.ttf", "x"); }},
        {"a watched file that appears", [this](std::vector<std::string>&) { WriteText(Later(), "<fontconfig/>"); }},
        {"a watched file that goes", [this](std::vector<std::string>&) { fs::remove(Conf()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(Conf(), "<fontconfig/>");
        fs::remove(Later());
        fs::remove(Fonts() / "new.ttf");
        MakeOld(Conf());
        MakeOld(Fonts());
        SaveTwoAnswers();
        std::vector<std::string> environment = m_Environment;
        c.change(environment);
        CFontFamilyCache loaded;
        const bool taken = loaded.Load(File().string(), environment);
        EXPECT_EQ(taken, std::string(c.what) == "nothing");
        EXPECT_EQ(loaded.Find("WenQuanYi Zen Hei Sharp") != nullptr, taken);
    }
}

TEST_F(FontFamilyCacheTest, ADamagedFileGivesNoAnswers)
{
    const std::string header = "KQconfig font families 3\n";
    const std::string watch = "watch " + FileStateText(Conf().string()) + " " + Conf().string() + "\n";
    const std::string good = "family A /a.ttf 0 Regular f1:1.000000000:1:1\n";
    const std::string files[] = {
        "",
        "KQconfig font families 1\n" + watch + "family A /a.ttf 0\n",                    // an earlier form
        "KQconfig font families 2\n" + watch + "family A /a.ttf 0 f1:1.000000000:1:1\n", // without the style
        header + good,                                                                   // watches nothing
        header + watch + good + "family B /b.ttf 0 Regular\n",                           // no file state
        header + watch + good + "family B /b.ttf 0 -\n",                                 // no style
        header + watch + good + "family B /b.ttf\n",                                     // no index
        header + watch + good + "family B /b.ttf -1 Regular -\n",                        // not an index
        header + watch + good + "family B  0 Regular -\n",                               // no path
        header + watch + good + "family B%4 /b.ttf 0 Regular -\n",                       // cut escape
        header + watch + good + "family B%zz /b.ttf 0 Regular -\n",                      // not hex
        header + watch + good + "font B /b.ttf 0 Regular -\n",                           // unknown record
        header + watch + good + "missing B\n",                                           // never written
        header + watch + good + "\n",                                                    // empty line
        header + "env fontconfig%2021401\n" + watch + good,                              // environment not expected
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        WriteText(File(), text);
        CFontFamilyCache loaded;
        EXPECT_FALSE(loaded.Load(File().string(), {}));
        EXPECT_EQ(loaded.Find("A"), nullptr);
    }
    WriteText(File(), header + watch + good);
    CFontFamilyCache loaded;
    EXPECT_TRUE(loaded.Load(File().string(), {}));
    EXPECT_NE(loaded.Find("A"), nullptr);
}

TEST_F(FontFamilyCacheTest, OneFamilyMoreThanTheLimitStartsTheListAgain)
{
    CFontFamilyCache cache;
    for (size_t i = 0; i < CFontFamilyCache::kMaxFamilies; ++i)
        cache.Remember("Family " + std::to_string(i), Found("/f.ttf", 0));
    cache.Remember("Family 0", Found("/g.ttf", 1)); // known: replaced in place
    EXPECT_NE(cache.Find("Family 1"), nullptr);
    cache.Remember("One more", Found("/h.ttf", 0));
    EXPECT_EQ(cache.Find("Family 1"), nullptr);
    EXPECT_NE(cache.Find("One more"), nullptr);
}

// The search itself: a first answer comes from fontconfig and is kept; the
// kept one is used as long as it stands; a stale one is asked again.
class FontFamilySearchTest : public testing::Test {
protected:
    ~FontFamilySearchTest() override { UseFontFamilyCacheFile(DefaultFontFamilyCacheFile()); }
    TempFolder m_Folder;
};

// Puts the variables the search reads back as they were.
class EnvironmentKept {
public:
    EnvironmentKept()
    {
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentKept()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// The kept file with the family line of `family` given `rest` (path, index,
// style and file state).
std::string WithFamilyLine(const std::string& kept, const std::string& family, const std::string& rest)
{
    const std::string start = "\nfamily " + family + " ";
    const size_t at = kept.find(start);
    if (at == std::string::npos)
        return kept;
    const size_t from = at + start.size();
    return kept.substr(0, from) + rest + kept.substr(kept.find('\n', from));
}

TEST_F(FontFamilySearchTest, KeptAnswersAreUsedWhileTheyStand)
{
    FontFamilyFile fromFontconfig;
    UseFontFamilyCacheFile("");
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", fromFontconfig));

    const fs::path file = m_Folder.Path() / "font-families";
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile first;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", first));
    EXPECT_EQ(first.path, fromFontconfig.path);
    EXPECT_EQ(first.index, fromFontconfig.index);
    FontFamilyFile none;
    EXPECT_FALSE(FindFontFamilyFile("No Such Family 7f3a", none));
    const std::string kept = ReadText(file);
    // Each answer names its file with the face's style and the file's
    // state; a family not found is not written (no file could vouch for it).
    EXPECT_NE(kept.find("\nfamily Liberation%20Sans " + fromFontconfig.path + " " +
                        std::to_string(fromFontconfig.index) + " Regular " + FileStateText(fromFontconfig.path) + "\n"),
              std::string::npos)
        << kept;
    EXPECT_EQ(kept.find("No%20Such%20Family"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nwatch "), std::string::npos) << kept;

    // A kept answer that stands is taken as it is: the kept answers, not
    // fontconfig, answer (a copy of the face elsewhere, named with its state).
    const fs::path copy = m_Folder.Path() / "copy.ttf";
    fs::copy_file(fromFontconfig.path, copy);
    WriteText(file,
              WithFamilyLine(kept, "Liberation%20Sans", copy.string() + " 0 Regular " + FileStateText(copy.string())));
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile fromFile;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", fromFile));
    EXPECT_EQ(fromFile.path, copy.string());

    // Whatever else a kept line names, fontconfig is asked again and the
    // file made anew, without waiting on anything.
    FontFamilyFile mono;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Mono", mono));
    const fs::path pipe = m_Folder.Path() / "pipe.ttf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path notAFont = m_Folder.Path() / "not-a-font.ttf";
    WriteText(notAFont, std::string(4096, 'x'));
    const fs::path stale = m_Folder.Path() / "stale.ttf";
    fs::copy_file(fromFontconfig.path, stale);
    const std::string staleState = FileStateText(stale.string());
    MakeOld(stale);
    const std::string missing = (m_Folder.Path() / "missing.ttf").string();
    std::string bold = fromFontconfig.path;
    ASSERT_NE(bold.find("Regular"), std::string::npos) << bold;
    bold.replace(bold.find("Regular"), 7, "Bold");
    struct Case {
        const char* what;
        std::string rest; // path, index, style, state
    };
    const Case cases[] = {
        {"another family's file",
         mono.path + " " + std::to_string(mono.index) + " Regular " + FileStateText(mono.path)},
        {"a file changed since", stale.string() + " 0 Regular " + staleState},
        {"a missing file", missing + " 0 Regular -"},
        {"a missing file with a file's state", missing + " 0 Regular " + FileStateText(copy.string())},
        {"a named pipe", pipe.string() + " 0 Regular " + FileStateText(pipe.string())},
        {"a device", "/dev/zero 0 Regular " + FileStateText("/dev/zero")},
        {"a file that is no font", notAFont.string() + " 0 Regular " + FileStateText(notAFont.string())},
        {"a face the file does not have", copy.string() + " 999999999 Regular " + FileStateText(copy.string())},
        {"a folder", m_Folder.Path().string() + " 0 Regular " + FileStateText(m_Folder.Path().string())},
        {"another style of the family", bold + " 0 Regular " + FileStateText(bold)},
        {"the face under another style", copy.string() + " 0 Bold " + FileStateText(copy.string())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(file, WithFamilyLine(kept, "Liberation%20Sans", c.rest));
        ASSERT_NE(ReadText(file).find(c.rest), std::string::npos);
        UseFontFamilyCacheFile(file.string());
        FontFamilyFile found;
        ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", found));
        EXPECT_EQ(found.path, fromFontconfig.path);
        EXPECT_EQ(found.index, fromFontconfig.index);
        EXPECT_EQ(ReadText(file).find(c.rest), std::string::npos);
    }

    // The same file with a watched path in another state: fontconfig is
    // asked again and the file made anew.
    std::string doctored = WithFamilyLine(kept, "Liberation%20Sans",
                                          copy.string() + " 0 Regular " + FileStateText(copy.string()));
    const size_t watch = doctored.find("\nwatch ") + 7;
    doctored.replace(watch, doctored.find(' ', watch) - watch, "f1:1.000000000:1:1");
    WriteText(file, doctored);
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile again;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", again));
    EXPECT_EQ(again.path, fromFontconfig.path);
    EXPECT_EQ(ReadText(file).find(copy.string()), std::string::npos);
}

// A caller that opens the face next gets the face the check of a kept
// answer opened, in its own library; it gets none when no kept answer was
// checked, when the answer did not stand, or without a library.
TEST_F(FontFamilySearchTest, TheFaceOfACheckedKeptAnswerIsHandedOver)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const fs::path file = m_Folder.Path() / "font-families";
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile found;
    FT_Face checked = nullptr;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", found, library, &checked));
    EXPECT_EQ(checked, nullptr) << "fontconfig answered";

    UseFontFamilyCacheFile(file.string()); // as the next run reads it
    FontFamilyFile kept;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", kept, library, &checked));
    EXPECT_EQ(kept.path, found.path);
    ASSERT_NE(checked, nullptr);
    EXPECT_STREQ(checked->family_name, "Liberation Sans");
    EXPECT_EQ(checked->face_index, found.index);
    FT_Done_Face(checked);
    checked = reinterpret_cast<FT_Face>(&library); // overwritten on every call
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", kept, library, &checked));
    EXPECT_EQ(checked, nullptr) << "already checked in this run";

    UseFontFamilyCacheFile(file.string());
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", kept, nullptr, &checked));
    EXPECT_EQ(checked, nullptr) << "no library to open it in";

    FontFamilyFile mono;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Mono", mono));
    WriteText(file,
              WithFamilyLine(ReadText(file), "Liberation%20Sans",
                             mono.path + " " + std::to_string(mono.index) + " Regular " + FileStateText(mono.path)));
    UseFontFamilyCacheFile(file.string());
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", kept, library, &checked));
    EXPECT_EQ(kept.path, found.path);
    EXPECT_EQ(checked, nullptr) << "the kept answer named another family's file";
    FT_Done_FreeType(library);
}

// The answers are kept only under a folder that exists, and are shared by
// programs whose environments differ in nothing fontconfig reads.
TEST_F(FontFamilySearchTest, KeptUnderAnExistingHomeAndSharedAcrossUnrelatedSettings)
{
    EnvironmentKept environmentKept;
    const auto set = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    const fs::path home = m_Folder.Path() / "home";
    fs::create_directory(home);
    const fs::path missingHome = m_Folder.Path() / "gone" / "home";

    set("XDG_CACHE_HOME", std::nullopt);
    set("HOME", missingHome.string());
    EXPECT_EQ(DefaultFontFamilyCacheFile(), "");
    set("HOME", home.string());
    EXPECT_EQ(DefaultFontFamilyCacheFile(), (home / ".cache/KQconfig/font-families").string());
    set("XDG_CACHE_HOME", (m_Folder.Path() / "no-cache").string());
    EXPECT_EQ(DefaultFontFamilyCacheFile(), "");
    set("XDG_CACHE_HOME", m_Folder.Path().string());
    EXPECT_EQ(DefaultFontFamilyCacheFile(), (m_Folder.Path() / "KQconfig/font-families").string());

    // With a missing home nothing is made, and answers still come.
    set("XDG_CACHE_HOME", std::nullopt);
    set("HOME", missingHome.string());
    UseFontFamilyCacheFile(DefaultFontFamilyCacheFile());
    FontFamilyFile found;
    EXPECT_TRUE(FindFontFamilyFile("Liberation Sans", found));
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "gone"));

    // Kept by one program (XDG folders left to their defaults) ...
    set("HOME", home.string());
    set("XDG_CONFIG_HOME", std::nullopt);
    set("XDG_DATA_HOME", std::nullopt);
    const fs::path file = m_Folder.Path() / "font-families";
    UseFontFamilyCacheFile(file.string());
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", found));
    const fs::path copy = m_Folder.Path() / "copy.ttf";
    fs::copy_file(found.path, copy);
    WriteText(file, WithFamilyLine(ReadText(file), "Liberation%20Sans",
                                   copy.string() + " 0 Regular " + FileStateText(copy.string())));
    // ... used by another that names the same folders and has its own cache
    // folder.
    set("XDG_CONFIG_HOME", (home / ".config").string());
    set("XDG_DATA_HOME", (home / ".local/share").string());
    set("XDG_CACHE_HOME", m_Folder.Path().string());
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile shared;
    EXPECT_TRUE(FindFontFamilyFile("Liberation Sans", shared));
    EXPECT_EQ(shared.path, copy.string());
    // Another configuration folder is another key.
    set("XDG_CONFIG_HOME", (m_Folder.Path() / "other-config").string());
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile other;
    EXPECT_TRUE(FindFontFamilyFile("Liberation Sans", other));
    EXPECT_NE(other.path, copy.string());
}

// A cache home whose name is not UTF-8 (made on a system with another
// encoding) is the folder used: the answers are neither read from nor
// written to a folder whose name only decodes the same, which may be
// somebody else's.
TEST_F(FontFamilySearchTest, KeptUnderACacheHomeWhoseNameIsNotUtf8)
{
    EnvironmentKept environmentKept;
    const fs::path cache = m_Folder.Path() / "cache\xB2\xE2";                     // "测" in GBK
    const fs::path lookAlike = m_Folder.Path() / "cache\xEF\xBF\xBD\xEF\xBF\xBD"; // two U+FFFD
    fs::create_directory(cache);
    fs::create_directories(lookAlike / "KQconfig");
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    // Answers planted in the look-alike that would name another face.
    const fs::path first = m_Folder.Path() / "first";
    UseFontFamilyCacheFile(first.string());
    FontFamilyFile fromFontconfig;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", fromFontconfig));
    const fs::path copy = m_Folder.Path() / "copy.ttf";
    fs::copy_file(fromFontconfig.path, copy);
    const std::string planted = WithFamilyLine(ReadText(first), "Liberation%20Sans",
                                               copy.string() + " 0 Regular " + FileStateText(copy.string()));
    ASSERT_NE(planted, ReadText(first));
    WriteText(lookAlike / "KQconfig/font-families", planted);

    const std::string file = DefaultFontFamilyCacheFile();
    EXPECT_EQ(file, (cache / "KQconfig/font-families").string());
    UseFontFamilyCacheFile(file);
    FontFamilyFile found;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", found));
    EXPECT_EQ(found.path, fromFontconfig.path);
    EXPECT_TRUE(fs::is_regular_file(cache / "KQconfig/font-families"));
    EXPECT_EQ(ReadText(lookAlike / "KQconfig/font-families"), planted);
}

TEST_F(FontFamilySearchTest, NothingIsKeptUnderARelativeFontconfigPath)
{
    const char* saved = std::getenv("FONTCONFIG_PATH");
    const std::string restore = saved ? saved : "";
    setenv("FONTCONFIG_PATH", "/etc/fonts:conf", 1);
    const fs::path file = m_Folder.Path() / "font-families";
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile found;
    const bool answered = FindFontFamilyFile("Liberation Sans", found);
    if (saved)
        setenv("FONTCONFIG_PATH", restore.c_str(), 1);
    else
        unsetenv("FONTCONFIG_PATH");
    EXPECT_TRUE(answered);
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
