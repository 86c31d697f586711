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
#include <sstream>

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

FontFamilyAnswer Found(const std::string& path, int index)
{
    FontFamilyAnswer answer;
    answer.found = true;
    answer.file.path = path;
    answer.file.index = index;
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
        cache.Remember("SimSun", FontFamilyAnswer{});
        ASSERT_TRUE(cache.Save(File().string(), m_Environment, Watched()));
    }

    TempFolder m_Folder;
    const std::vector<std::string> m_Environment{"fontconfig 21401", "FONTCONFIG_FILE", "HOME=/home/李 工"};
};

TEST_F(FontFamilyCacheTest, TheFileHoldsTheEnvironmentTheStatesAndTheAnswers)
{
    SaveTwoAnswers();
    // Spaces, '%' and line ends are written as %XX; other bytes as they are.
    const std::string expected = "KQconfig font families 1\n"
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
                                 "missing SimSun\n"
                                 "family WenQuanYi%20Zen%20Hei%20Sharp /usr/share/fonts/wqy/wqy-zenhei.ttc 2\n";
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
    const FontFamilyAnswer* simsun = loaded.Find("SimSun");
    ASSERT_TRUE(simsun);
    EXPECT_FALSE(simsun->found);
    EXPECT_EQ(loaded.Find("Liberation Sans"), nullptr);
}

TEST_F(FontFamilyCacheTest, NamesWithAnyBytesComeBackAsTheyWere)
{
    const std::vector<std::string> names = {"宋体", "100% Sans", "Tab\tand\nline", "%41 stays", "Ends with space "};
    CFontFamilyCache cache;
    for (size_t i = 0; i < names.size(); ++i)
        cache.Remember(names[i], Found("/fonts/" + names[i] + ".ttf", static_cast<int>(i)));
    ASSERT_TRUE(cache.Save(File().string(), m_Environment, {}));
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
        EXPECT_EQ(loaded.Find("SimSun") != nullptr, taken);
    }
}

TEST_F(FontFamilyCacheTest, ADamagedFileGivesNoAnswers)
{
    const std::string header = "KQconfig font families 1\n";
    const std::string good = "family A /a.ttf 0\n";
    const std::string files[] = {
        "",
        "KQconfig font families 2\n" + good,
        header + good + "family B /b.ttf\n",        // no index
        header + good + "family B /b.ttf -1\n",     // not an index
        header + good + "family B  0\n",            // no path
        header + good + "family B%4 /b.ttf 0\n",    // cut escape
        header + good + "family B%zz /b.ttf 0\n",   // not hex
        header + good + "font B /b.ttf 0\n",        // unknown record
        header + good + "\n",                       // empty line
        header + "env fontconfig%2021401\n" + good, // environment not expected
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        WriteText(File(), text);
        CFontFamilyCache loaded;
        EXPECT_FALSE(loaded.Load(File().string(), {}));
        EXPECT_EQ(loaded.Find("A"), nullptr);
    }
    WriteText(File(), header + good);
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

TEST_F(FontFamilySearchTest, KeptAnswersAreUsedWhileTheyStand)
{
    FontFamilyFile fromFontconfig;
    UseFontFamilyCacheFile("");
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", fromFontconfig));

    const fs::path file = m_Folder.Path() / "sub" / "font-families";
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile first;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", first));
    EXPECT_EQ(first.path, fromFontconfig.path);
    EXPECT_EQ(first.index, fromFontconfig.index);
    FontFamilyFile none;
    EXPECT_FALSE(FindFontFamilyFile("No Such Family 7f3a", none));
    const std::string kept = ReadText(file);
    EXPECT_NE(kept.find("\nfamily Liberation%20Sans " + fromFontconfig.path + " " +
                        std::to_string(fromFontconfig.index) + "\n"),
              std::string::npos)
        << kept;
    EXPECT_NE(kept.find("\nmissing No%20Such%20Family%207f3a\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\nwatch "), std::string::npos) << kept;

    // A changed answer in a file that still stands is taken as it is: the
    // kept answers, not fontconfig, answer.
    const size_t at = kept.find(fromFontconfig.path, kept.find("\nfamily Liberation%20Sans "));
    std::string doctored = kept;
    doctored.replace(at, fromFontconfig.path.size(), "/doctored.ttf");
    WriteText(file, doctored);
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile fromFile;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", fromFile));
    EXPECT_EQ(fromFile.path, "/doctored.ttf");

    // The same file with a watched path in another state: fontconfig is
    // asked again and the file made anew.
    const size_t watch = doctored.find("\nwatch ") + 7;
    doctored.replace(watch, doctored.find(' ', watch) - watch, "f1:1.000000000:1");
    WriteText(file, doctored);
    UseFontFamilyCacheFile(file.string());
    FontFamilyFile again;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Sans", again));
    EXPECT_EQ(again.path, fromFontconfig.path);
    EXPECT_EQ(ReadText(file).find("/doctored.ttf"), std::string::npos);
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
