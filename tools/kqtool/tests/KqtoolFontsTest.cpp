// The compiled image does not depend on which fonts a machine has or how
// its fontconfig ranks them: the built kqtool compiles the same projects
// with fontconfig set up as on a machine with only the setup script's
// fonts, and as on one with more fonts and other preferences.
#include "CatalogueHome.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "FontFamilyCache.h"
#include "FontFamilyFile.h"
#include "FreeTypeFontEngine.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "StaticText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    return ReadBytes(path.string());
}

// The family fontconfig itself picks for `family` under the configuration
// file.
std::string FontconfigsChoice(const fs::path& configFile, const char* family)
{
    FcConfig* config = FcConfigCreate();
    std::string chosen;
    if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
                chosen = reinterpret_cast<const char*>(name);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return chosen;
}

class KqtoolFontsTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(SourceDir()) / "samples" / "demo.ZVX", m_Folder.Path() / "demo.ZVX");
        WriteTextsProject(m_Folder.Path() / "texts.ZVX");
        FreeTypeFontEngine engine;
        m_LatinFolder = fs::path(engine.PrimaryFile(u"Microsoft Sans Serif")).parent_path();
        m_ChineseFolder = fs::path(engine.PrimaryFile(u"宋体")).parent_path();
        ASSERT_FALSE(m_LatinFolder.empty());
        ASSERT_FALSE(m_ChineseFolder.empty());
    }

    // "Ab中文" in Western, Chinese and unknown faces at every system-font
    // size, one screen per size.
    static void WriteTextsProject(const fs::path& path)
    {
        CEditorContext context; // the project is built in this process
        CKQ820Doc document;
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 1;
        for (int sizeIndex = 1; sizeIndex <= 4; ++sizeIndex) {
            auto screen = std::make_unique<CHMIFrame>();
            screen->SetNumber(static_cast<uint16_t>(sizeIndex));
            int left = 0;
            for (const char16_t* face : {u"Microsoft Sans Serif", u"宋体", u"Times New Roman", u"Unknown Face"}) {
                auto text = std::make_unique<CStaticText>();
                text->SetDotFont(false);
                text->SetFontName(face);
                text->SetSizeIndex(sizeIndex);
                text->SetText(u"Ab中文");
                text->SetLeft(left % 120);
                text->SetTop(left / 120 * 32);
                left += 60;
                screen->AddElement(std::move(text));
            }
            project->AddFrame(std::move(screen));
        }
        document.SetProject(std::move(project));
        ASSERT_TRUE(document.SaveToFile(CString::FromUtf8(path.string()), true));
    }

    // Compiles the project with fontconfig's configuration file (none: the
    // machine's own); the image's bytes. Warnings fail the test.
    // `environment` is put before the command (NAME=value ... or env -u NAME);
    // a compile that takes a minute is taken as hanging.
    std::string Compile(const std::string& project, const fs::path& configFile, const std::string& environment = {})
    {
        const fs::path image = m_Folder.Path() / "out.bin";
        const fs::path err = m_Folder.Path() / "stderr.txt";
        fs::remove(image);
        std::string command = "timeout 60 env " + environment + " ";
        if (!configFile.empty())
            command += "FONTCONFIG_FILE='" + configFile.string() + "' ";
        const char* build = std::getenv("KQ_BUILD_DIR");
        command += "KQCONFIG_HOME='" + SourceDir() + "' '" + (build ? build : ".") + "/bin/kqtool' compile '" + (m_Folder.Path() / project).string() + "' '" + image.string() +
                   "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << ReadText(err);
        // Every character was drawn: no compile warning.
        EXPECT_EQ(ReadText(err).find("warning"), std::string::npos) << project << "\n" << ReadText(err);
        return ReadText(image);
    }

    fs::path WriteConfig(const std::string& name, const std::string& body)
    {
        const fs::path file = m_Folder.Path() / name;
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                            << "<cachedir>" << (m_Folder.Path() / "cache").string() << "</cachedir>\n"
                            << body << "</fontconfig>\n";
        return file;
    }

    TempFolder m_Folder;
    fs::path m_LatinFolder;
    fs::path m_ChineseFolder;
};

TEST_F(KqtoolFontsTest, TheImageIsTheSameWhateverFontsTheMachineHas)
{
    // Only the folders of the faces the setup script installs.
    const fs::path setupOnly = WriteConfig(
        "setup-only.conf", "<dir>" + m_LatinFolder.string() + "</dir>\n<dir>" + m_ChineseFolder.string() + "</dir>\n");

    // Every font of the machine, an extra folder with a copy of another
    // family under a new name, and preferences that put other families
    // before the stand-ins.
    FontFamilyFile serif;
    ASSERT_TRUE(FindFontFamilyFile("Liberation Serif", serif));
    fs::create_directories(m_Folder.Path() / "more-fonts");
    fs::copy_file(serif.path, m_Folder.Path() / "more-fonts" / "Extra.ttf");
    const fs::path reordered = WriteConfig(
        "reordered.conf",
        "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
        "<dir>" + (m_Folder.Path() / "more-fonts").string() + "</dir>\n"
        "<alias binding=\"strong\"><family>Liberation Sans</family><prefer><family>Liberation Serif</family>"
        "</prefer></alias>\n"
        "<alias binding=\"strong\"><family>WenQuanYi Zen Hei Sharp</family><prefer><family>WenQuanYi Zen Hei Mono"
        "</family></prefer></alias>\n"
        "<match target=\"pattern\"><edit name=\"family\" mode=\"prepend_first\" binding=\"strong\">"
        "<string>Liberation Mono</string></edit></match>\n");
    // The preferences really change what fontconfig itself would pick.
    EXPECT_EQ(FontconfigsChoice(reordered, "Liberation Sans"), "Liberation Mono");
    EXPECT_EQ(FontconfigsChoice(reordered, "WenQuanYi Zen Hei Sharp"), "Liberation Mono");
    EXPECT_EQ(FontconfigsChoice(setupOnly, "Liberation Sans"), "Liberation Sans");

    for (const char* project : {"demo.ZVX", "texts.ZVX"}) {
        SCOPED_TRACE(project);
        const std::string machine = Compile(project, {});
        ASSERT_GT(machine.size(), 100u);
        EXPECT_TRUE(Compile(project, setupOnly) == machine) << "differs with only the setup script's fonts";
        EXPECT_TRUE(Compile(project, reordered) == machine) << "differs with more fonts and other preferences";
    }
}

// Kept font-family answers that no longer stand, or were never true, give
// the image fontconfig's answers give, and never block the compile.
TEST_F(KqtoolFontsTest, KeptAnswersThatDoNotStandChangeNothing)
{
    const fs::path cacheHome = m_Folder.Path() / "cache-home";
    fs::create_directory(cacheHome);
    const std::string environment = "XDG_CACHE_HOME='" + cacheHome.string() + "'";
    const fs::path kept = cacheHome / "KQconfig" / "font-families";
    // Nothing kept yet: fontconfig answers, and its answers are kept.
    const std::string reference = Compile("texts.ZVX", {}, environment);
    ASSERT_GT(reference.size(), 100u);
    const std::string keptText = ReadText(kept);
    ASSERT_NE(keptText.find("\nfamily "), std::string::npos) << keptText;
    EXPECT_TRUE(Compile("texts.ZVX", {}, environment) == reference) << "differs with the answers kept";

    FontFamilyFile mono; // a family the project does not use
    ASSERT_TRUE(FindFontFamilyFile("Liberation Mono", mono));
    const fs::path pipe = m_Folder.Path() / "pipe.ttf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path notAFont = m_Folder.Path() / "not-a-font.ttf";
    std::ofstream(notAFont) << std::string(4096, 'x');
    // Another style of a family the project uses, with that file's true
    // state.
    const std::string sansLine = "\nfamily Liberation%20Sans ";
    const size_t sansAt = keptText.find(sansLine);
    ASSERT_NE(sansAt, std::string::npos) << keptText;
    std::string regular = keptText.substr(sansAt + sansLine.size());
    regular.erase(regular.find(' '));
    std::string bold = regular;
    ASSERT_NE(bold.find("Regular"), std::string::npos) << bold;
    bold.replace(bold.find("Regular"), 7, "Bold");
    ASSERT_TRUE(fs::is_regular_file(bold)) << bold;

    // Each family line as fields: kind, family, path, index, what the
    // program records besides, and the file's state last.
    using Fields = std::vector<std::string>;
    const auto setFile = [](Fields& fields, const std::string& path, const std::string& index,
                            const std::string& state) {
        fields[2] = path;
        fields[3] = index;
        fields.back() = state;
    };
    struct Case {
        const char* what;
        std::function<void(Fields&)> change;
        bool watches = true;
    };
    const Case cases[] = {
        {"another font file, well formed",
         [&](Fields& f) { setFile(f, mono.path, std::to_string(mono.index), FileStateText(mono.path)); }},
        {"a missing file", [&](Fields& f) { setFile(f, (m_Folder.Path() / "no.ttf").string(), "0", "-"); }},
        {"a named pipe", [&](Fields& f) { setFile(f, pipe.string(), "0", FileStateText(pipe.string())); }},
        {"a file that is no font",
         [&](Fields& f) { setFile(f, notAFont.string(), "0", FileStateText(notAFont.string())); }},
        {"a huge face index", [&](Fields& f) { setFile(f, f[2], "999999999", FileStateText(f[2])); }},
        {"a file that watches nothing",
         [&](Fields& f) { setFile(f, mono.path, std::to_string(mono.index), FileStateText(mono.path)); }, false},
        {"another style of the family",
         [&](Fields& f) {
             if (f[1] == "Liberation%20Sans")
                 setFile(f, bold, "0", FileStateText(bold));
         }},
        {"a family said to be missing",
         [&](Fields& f) {
             if (f[1] == "Liberation%20Sans")
                 f = {"missing", f[1]};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream lines(keptText);
        std::string doctored;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("watch ", 0) == 0 && !c.watches)
                continue;
            if (line.rfind("family ", 0) == 0) {
                std::istringstream words(line);
                Fields fields;
                for (std::string word; words >> word;)
                    fields.push_back(word);
                ASSERT_GE(fields.size(), 5u) << line;
                c.change(fields);
                line.clear();
                for (const std::string& field : fields)
                    line += (line.empty() ? "" : " ") + field;
            }
            doctored += line + "\n";
        }
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << doctored;
        EXPECT_TRUE(Compile("texts.ZVX", {}, environment) == reference) << "differs with the kept answers\n"
                                                                        << doctored;
    }
}

// The kept answers are written in place of a link, never through it, and
// only into the suite's cache folder when it is the user's own: another
// user's folder is not used (and a line says so), whatever it holds.
TEST_F(KqtoolFontsTest, KeptAnswersGoOnlyIntoTheUsersOwnFolderAndNeverThroughALink)
{
    const fs::path cacheHome = m_Folder.Path() / "cache-home";
    const fs::path folder = cacheHome / "KQconfig";
    fs::create_directories(folder);
    const std::string environment = "XDG_CACHE_HOME='" + cacheHome.string() + "'";
    const std::string reference = Compile("texts.ZVX", {});

    std::ofstream(m_Folder.Path() / "notes.txt") << "my notes";
    fs::create_symlink(m_Folder.Path() / "notes.txt", folder / "font-families");
    EXPECT_TRUE(Compile("texts.ZVX", {}, environment) == reference);
    EXPECT_EQ(ReadText(m_Folder.Path() / "notes.txt"), "my notes");
    EXPECT_FALSE(fs::is_symlink(folder / "font-families"));
    EXPECT_NE(ReadText(folder / "font-families").find("\nfamily "), std::string::npos);

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    // Another user's folder, open to all, with answers and locks planted.
    fs::remove(folder / "font-families");
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    fs::create_directory(folder / "locks");
    EXPECT_TRUE(Compile("texts.ZVX", {}, environment) == reference);
    EXPECT_FALSE(fs::exists(folder / "font-families"));
    EXPECT_NE(ReadText(m_Folder.Path() / "stderr.txt").find("“" + folder.string() + "”不是本用户的私有文件夹"),
              std::string::npos)
        << ReadText(m_Folder.Path() / "stderr.txt");
    // Planted answers are not read either: a forged answer changes nothing.
    std::ofstream(folder / "font-families") << "KQconfig font families 3\n";
    EXPECT_TRUE(Compile("texts.ZVX", {}, environment) == reference);
    EXPECT_EQ(ReadText(folder / "font-families"), "KQconfig font families 3\n");
}

// A missing home is never made to keep the answers in.
TEST_F(KqtoolFontsTest, AMissingHomeIsNeverMade)
{
    const std::string reference = Compile("texts.ZVX", {});
    const fs::path home = m_Folder.Path() / "gone" / "home";
    EXPECT_TRUE(Compile("texts.ZVX", {}, "-u XDG_CACHE_HOME HOME='" + home.string() + "'") == reference);
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "gone"));
}

} // namespace
