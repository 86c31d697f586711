// Runs the built kqtool program the way a script would.
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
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

// A variable that is set but empty gives empty text; the fallback serves only when the variable is
// absent.
std::string EnvOr(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value ? value : fallback;
}

std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A
    // file that does not open reads as empty text.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exit status of kqtool with the given program folder and arguments.
int RunKqtool(const std::string& home, const std::vector<std::string>& arguments)
{
    // The shell sees each path and argument inside single quotes, so spaces do not split them;
    // none may itself contain a single quote. The variable set in front applies to this one run
    // and leaves the test's own environment alone.
    std::string command = "KQCONFIG_HOME='" + home + "' '" + EnvOr("KQ_BUILD_DIR", ".") + "/bin/kqtool'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A shell that
    // did not exit normally gives -1, which matches no status the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The test keeps its current folder when a project opens.
class StayingHost : public IDocumentHost {
public:
    // KQ_BUILD_DIR and KQ_SOURCE_DIR fall back to ".", so a changed folder would break any kqtool
    // run that follows an Open.
    void SetCurrentFolder(const CString&) override {}
};

// Each test runs kqtool as a separate process, then loads the file it wrote into m_Doc to inspect
// it. Member order matters: m_Scope refers to m_Messages and m_Doc holds the address of m_Host, so
// both targets are declared first and destroyed last.
class KqtoolNewTest : public testing::Test {
protected:
    // The project goes while the context, message sink and host still exist.
    void TearDown() override { m_Doc.ClearProject(); }

    // Opens a project file in this process; null when it does not open.
    CKQ820Project* Open(const CString& path) { return m_Doc.OnOpenDocument(path) ? m_Doc.GetProject() : nullptr; }

    CEditorContext m_Context;
    TempFolder m_Folder;
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
    StayingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
};

TEST_F(KqtoolNewTest, MakesAProjectOfTheModelWithScreenOne)
{
    // Nothing here creates the folder "line", so success means that kqtool made it.
    const std::string out = (m_Folder.Path() / "line" / "plant.ZVX").string();
    ASSERT_EQ(RunKqtool(EnvOr("KQ_SOURCE_DIR", "."), {"new", "2", out}), 0);
    const CKQ820Project* project = Open(CString::FromUtf8(out));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->m_nHardwareId, 2);
    EXPECT_EQ(project->m_bShowLabels, 1);
    for (int port = 0; port < 4; ++port)
        EXPECT_FALSE(project->IsPortEnabled(port)) << port;
    // ASSERT, because the next line indexes the first frame.
    ASSERT_EQ(project->m_Frames.size(), 1u);
    const CHMIFrame& screen = *project->m_Frames[0];
    EXPECT_EQ(screen.GetNumber(), 1);
    EXPECT_EQ(screen.GetName(), u"HMI1");
    // The neighbours are the numbers on either side of 1, although the project has no other
    // screen.
    EXPECT_EQ(screen.GetPrev(), 0);
    EXPECT_EQ(screen.GetNext(), 2);
    // Covers messages recorded in this process while opening; kqtool's own output is not captured.
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// A project may take any name the system takes (255 bytes); a longer one
// is refused and nothing is made.
TEST_F(KqtoolNewTest, AProjectTakesEveryNameTheSystemTakes)
{
    const std::string home = EnvOr("KQ_SOURCE_DIR", ".");
    // 251 letters plus the four of ".ZVX" make 255 bytes.
    const std::string longest = (m_Folder.Path() / (std::string(251, 'p') + ".ZVX")).string();
    ASSERT_EQ(RunKqtool(home, {"new", "1", longest}), 0);
    const CKQ820Project* project = Open(CString::FromUtf8(longest));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->m_nHardwareId, 1);
    m_Doc.ClearProject();
    std::filesystem::remove(longest);
    // One letter more makes 256 bytes.
    EXPECT_EQ(RunKqtool(home, {"new", "1", (m_Folder.Path() / (std::string(252, 'p') + ".ZVX")).string()}), 1);
    // Also shows that neither run left a helper file behind.
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path()));
}

TEST_F(KqtoolNewTest, UsesTheModelTemplateWithItsPortsCleared)
{
    // A program folder whose model 1 has a template project.
    const std::filesystem::path hardware = m_Folder.Path() / "home" / "lib" / "hardware";
    std::filesystem::create_directories(hardware);
    std::filesystem::copy_file(std::filesystem::path(EnvOr("KQ_SOURCE_DIR", ".")) / "lib/hardware/jr5043.CFG",
                               hardware / "jr5043.CFG");
    {
        CKQ820Doc maker;
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 1;
        // Port 0 is enabled in the template, so finding it disabled in the copy proves that it was
        // cleared.
        project->m_Com[0].m_bEnable = 1;
        project->m_Com[0].m_nPlcId = 12;
        // Numbers other than 1 tell the template's screens from the single screen 1 of a project
        // made without one.
        for (uint16_t number : {4, 7}) {
            auto screen = std::make_unique<CHMIFrame>();
            screen->SetNumber(number);
            project->AddFrame(std::move(screen));
        }
        maker.SetProject(std::move(project));
        ASSERT_TRUE(maker.SaveToFile(CString::FromUtf8((hardware / "jr5043.QVT").string()), true));
    }

    const std::string out = (m_Folder.Path() / "copy.ZVX").string();
    ASSERT_EQ(RunKqtool((m_Folder.Path() / "home").string(), {"new", "1", out}), 0);
    const CKQ820Project* project = Open(CString::FromUtf8(out));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->m_nHardwareId, 1);
    EXPECT_FALSE(project->IsPortEnabled(0));
    ASSERT_EQ(project->m_Frames.size(), 2u);
    EXPECT_EQ(project->m_Frames[0]->GetNumber(), 4);
    EXPECT_EQ(project->m_Frames[1]->GetNumber(), 7);
}

TEST_F(KqtoolNewTest, RefusesWrongArgumentsAndUnknownModels)
{
    const std::string home = EnvOr("KQ_SOURCE_DIR", ".");
    const std::string out = (m_Folder.Path() / "x.ZVX").string();
    EXPECT_EQ(RunKqtool(home, {"new"}), 2);
    // Status 2 answers a malformed command line, and "1x" shows that a leading digit is not
    // enough. Model 99 is well formed but unknown, so it gives 1.
    EXPECT_EQ(RunKqtool(home, {"new", "one", out}), 2);
    EXPECT_EQ(RunKqtool(home, {"new", "1x", out}), 2);
    EXPECT_EQ(RunKqtool(home, {"new", "99", out}), 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    // A plain file stands where the next path needs a folder.
    m_Folder.WriteFile("file", "x");
    EXPECT_EQ(RunKqtool(home, {"new", "1", (m_Folder.Path() / "file" / "x.ZVX").string()}), 1);
}

// `new` replaces nothing without --force and never writes into a folder's
// place; the file in the way stays as it was.
TEST_F(KqtoolNewTest, ExistingFilesAndFoldersAreRefused)
{
    const std::string home = EnvOr("KQ_SOURCE_DIR", ".");
    const std::string project = (m_Folder.Path() / "plant.ZVX").string();
    ASSERT_EQ(RunKqtool(home, {"new", "1", project}), 0);
    const std::string before = ReadText(m_Folder.Path() / "plant.ZVX");
    m_Folder.WriteFile("notes.txt", "my notes");
    std::filesystem::create_directory(m_Folder.Path() / "folder");
    struct Case {
        std::vector<std::string> arguments;
        int status;
    };
    // Every case asks for model 2 while the project is model 1, so an overwrite would show in the
    // bytes. A trailing slash names a folder, whether it exists or not, and --force does not let a
    // folder be replaced.
    const Case cases[] = {
        {{"new", "2", project}, 1},
        {{"new", "2", (m_Folder.Path() / "notes.txt").string()}, 1},
        {{"new", "2", (m_Folder.Path() / "folder").string()}, 1},
        {{"new", "2", (m_Folder.Path() / "folder").string() + "/"}, 1},
        {{"new", "--force", "2", (m_Folder.Path() / "folder").string()}, 1},
        {{"new", "2", (m_Folder.Path() / "gone").string() + "/"}, 1},
    };
    // Everything is checked again after each case, so a failure points to the case that caused it.
    for (const Case& c : cases) {
        EXPECT_EQ(RunKqtool(home, c.arguments), c.status) << c.arguments.back();
        EXPECT_EQ(ReadText(m_Folder.Path() / "plant.ZVX"), before);
        EXPECT_EQ(ReadText(m_Folder.Path() / "notes.txt"), "my notes");
        EXPECT_TRUE(std::filesystem::is_empty(m_Folder.Path() / "folder"));
        EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "gone"));
    }

    // --force replaces the project: now of model 2.
    ASSERT_EQ(RunKqtool(home, {"new", "--force", "2", project}), 0);
    const CKQ820Project* replaced = Open(CString::FromUtf8(project));
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->m_nHardwareId, 2);
}

} // namespace
