// Runs the built kqtool's compile, dump and package commands on a copy of
// the sample project, the way the README's run command and a script do.
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "PackageReader.h"
#include "StaticText.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class KqtoolCompileTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(fs::path(EnvOr("KQ_SOURCE_DIR", ".")) / "samples" / "demo.ZVX", Project());
    }

    fs::path Project() const { return m_Folder.Path() / "demo.ZVX"; }

    // kqtool with the repository as its program folder; stdout and stderr
    // are kept.
    ToolRun Kqtool(const std::vector<std::string>& arguments)
    {
        const fs::path out = m_Folder.Path() / "stdout.txt";
        const fs::path err = m_Folder.Path() / "stderr.txt";
        std::string command = "KQCONFIG_HOME='" + EnvOr("KQ_SOURCE_DIR", ".") + "' '" +
                              EnvOr("KQ_BUILD_DIR", ".") + "/bin/kqtool'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        command += " >'" + out.string() + "' 2>'" + err.string() + "'";
        ToolRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadText(out);
        run.err = ReadText(err);
        return run;
    }

    TempFolder m_Folder;
};

TEST_F(KqtoolCompileTest, CompilesBesideTheProjectAndDumpsEverySection)
{
    const std::string projectBefore = ReadText(Project());
    const ToolRun compile = Kqtool({"compile", Project().string()});
    ASSERT_EQ(compile.status, 0) << compile.err;
    const fs::path image = m_Folder.Path() / "demo.bin~";
    ASSERT_TRUE(fs::exists(image));
    EXPECT_EQ(ReadText(image).substr(0, 8), std::string("ZorVek\0\0", 8));
    EXPECT_EQ(ReadText(Project()), projectBefore); // the project file stays as it was

    const ToolRun dump = Kqtool({"dump", image.string()});
    ASSERT_EQ(dump.status, 0) << dump.out << dump.err;
    for (const char* part :
         {"magic: ZorVek\n", "  2 reserved   absent\n", "settings at 52:\n", "ports at ", "screens at ", "trends at ",
          "alarms at ", "transfers at ", "  screen 1 at ", "  screen 2 at ", "  screen 3 at ", "lamp (kind 0)",
          "function key (kind 1)", "static text (kind 2)", "dynamic text (kind 3)", "register field (kind 4)",
          "bar graph (kind 5)", "trend graph (kind 6)", "picture (kind 7)", "ASCII string (kind 9)",
          "alarm/event list (kind 10)", "bitmap at ", "characters: ", "text at ", "source 0 at ", "entry 2 at ",
          "task 1 at ", "port 0, RS485", "verdict: magic, length and byte sum right; every part read\n"})
        EXPECT_TRUE(Contains(dump.out, part)) << part << "\n" << dump.out;
    EXPECT_FALSE(Contains(dump.out, "damaged")) << dump.out;
    EXPECT_FALSE(Contains(dump.out, "(differs)")) << dump.out;

    // The image can go elsewhere too; it is the same image.
    const fs::path other = m_Folder.Path() / "other.img";
    ASSERT_EQ(Kqtool({"compile", Project().string(), other.string()}).status, 0);
    EXPECT_EQ(ReadText(other), ReadText(image));
}

TEST_F(KqtoolCompileTest, FailuresGiveStatusOneAndWrongArgumentsTwo)
{
    EXPECT_EQ(Kqtool({"compile"}).status, 2);
    EXPECT_EQ(Kqtool({"compile", "a", "b", "c"}).status, 2);
    EXPECT_EQ(Kqtool({"dump"}).status, 2);
    EXPECT_EQ(Kqtool({"package"}).status, 2);
    EXPECT_EQ(Kqtool({"compile", (m_Folder.Path() / "none.ZVX").string()}).status, 1);
    EXPECT_EQ(Kqtool({"dump", (m_Folder.Path() / "none.bin~").string()}).status, 1);

    const ToolRun unwritable = Kqtool({"compile", Project().string(), (m_Folder.Path() / "no" / "x.bin").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(Contains(unwritable.err, "Create Compile File Failed!")) << unwritable.err;

    // A project whose file is damaged.
    {
        std::ofstream(m_Folder.Path() / "bad.ZVX", std::ios::binary) << "not a project";
    }
    EXPECT_EQ(Kqtool({"compile", (m_Folder.Path() / "bad.ZVX").string()}).status, 1);

    // A project of a panel model the catalogue lacks is not compiled: its
    // screens would get no display size.
    const fs::path unknown = m_Folder.Path() / "unknown.ZVX";
    {
        CEditorContext context;
        CKQ820Doc document;
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 99;
        document.SetProject(std::move(project));
        ASSERT_TRUE(document.SaveToFile(CString::FromUtf8(unknown.string()), true));
    }
    const ToolRun model = Kqtool({"compile", unknown.string()});
    EXPECT_EQ(model.status, 1);
    EXPECT_TRUE(Contains(model.err, "Panel model 99 is not in the hardware catalogue")) << model.err;
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "unknown.bin~"));
}

TEST_F(KqtoolCompileTest, DumpSaysWhereAnImageIsDamaged)
{
    const fs::path image = m_Folder.Path() / "demo.bin~";
    ASSERT_EQ(Kqtool({"compile", Project().string()}).status, 0);
    std::string bytes = ReadText(image);

    // One byte changed: the sum no longer holds.
    std::string changed = bytes;
    changed[changed.size() - 1] ^= 0x01;
    std::ofstream(m_Folder.Path() / "changed.bin", std::ios::binary) << changed;
    const ToolRun sum = Kqtool({"dump", (m_Folder.Path() / "changed.bin").string()});
    EXPECT_EQ(sum.status, 1);
    EXPECT_TRUE(Contains(sum.out, "(differs)")) << sum.out;

    // Cut short: the length differs and reads past the end are named.
    std::ofstream(m_Folder.Path() / "short.bin", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const ToolRun cut = Kqtool({"dump", (m_Folder.Path() / "short.bin").string()});
    EXPECT_EQ(cut.status, 1);
    EXPECT_TRUE(Contains(cut.out, "length ")) << cut.out;
    EXPECT_TRUE(Contains(cut.out, "damaged")) << cut.out;
}

TEST_F(KqtoolCompileTest, CompileWarningsGoToStderr)
{
    // A dot-font text with a character the dot font lacks.
    const fs::path path = m_Folder.Path() / "warn.ZVX";
    {
        CEditorContext context;
        CKQ820Doc document;
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 1;
        auto screen = std::make_unique<CHMIFrame>();
        auto text = std::make_unique<CStaticText>();
        text->SetDotFont(true);
        text->SetSizeIndex(0);
        text->SetText(u"A\u00E9");
        screen->AddElement(std::move(text));
        project->AddFrame(std::move(screen));
        document.SetProject(std::move(project));
        ASSERT_TRUE(document.SaveToFile(CString::FromUtf8(path.string()), true));
    }
    const ToolRun run = Kqtool({"compile", path.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "kqtool: warning: Characters the 8-pixel dot font lacks")) << run.err;
    EXPECT_TRUE(fs::exists(m_Folder.Path() / "warn.bin~"));
}

TEST_F(KqtoolCompileTest, PackageWritesTheDownloadPackageBesideTheProject)
{
    const ToolRun run = Kqtool({"package", Project().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(m_Folder.Path() / "demo.bin~"));
    CPackage package;
    ASSERT_TRUE(package.Load(CString::FromUtf8((m_Folder.Path() / "demo.qw").string()))) << package.Error().ToUtf8();
    const std::string image = ReadText(m_Folder.Path() / "demo.bin~");
    ASSERT_EQ(package.UserData().length, (image.size() + 3) / 4 * 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(package.PartData(package.UserData())), image.size()), image);
}

TEST_F(KqtoolCompileTest, APackageThatCannotBeWrittenIsReported)
{
    fs::create_directory(m_Folder.Path() / "demo.qw"); // in the way of the package
    const ToolRun run = Kqtool({"package", Project().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "制作下载文件包失败！")) << run.err;
}

} // namespace
