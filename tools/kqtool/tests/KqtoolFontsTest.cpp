// The compiled image does not depend on which fonts a machine has or how
// its fontconfig ranks them: the built kqtool compiles the same projects
// with fontconfig set up as on a machine with only the setup script's
// fonts, and as on one with more fonts and other preferences.
#include "CatalogueHome.h"
#include "EditorContext.h"
#include "EditorState.h"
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
#include <string>
#include <sys/wait.h>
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
    std::string Compile(const std::string& project, const fs::path& configFile)
    {
        const fs::path image = m_Folder.Path() / "out.bin";
        const fs::path err = m_Folder.Path() / "stderr.txt";
        fs::remove(image);
        std::string command;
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

} // namespace
