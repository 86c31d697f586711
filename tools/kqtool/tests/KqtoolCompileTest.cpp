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
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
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
        // In a sanitizer build the leak checker's report of the fontconfig
        // suppression would join the tool's own stderr.
        std::string command = "LSAN_OPTIONS=print_suppressions=0 KQCONFIG_HOME='" + EnvOr("KQ_SOURCE_DIR", ".") +
                              "' '" + EnvOr("KQ_BUILD_DIR", ".") + "/bin/kqtool'";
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

// A project of model 1 with `screens` screens of `texts` dot-font texts each,
// every text different.
void WriteTextProject(const fs::path& path, int screens, int texts)
{
    CEditorContext context; // the project is built in this process
    CKQ820Doc document;
    auto project = std::make_unique<CKQ820Project>();
    project->m_nHardwareId = 1;
    for (int number = 1; number <= screens; ++number) {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(static_cast<uint16_t>(number));
        for (int i = 0; i < texts; ++i) {
            auto text = std::make_unique<CStaticText>();
            text->SetDotFont(true);
            text->SetSizeIndex(0);
            text->SetText(CString::FromUtf8("SCREEN " + std::to_string(number) + " LINE " + std::to_string(i) +
                                            " OF THE PLANT OVERVIEW TEXT"));
            screen->AddElement(std::move(text));
        }
        project->AddFrame(std::move(screen));
    }
    document.SetProject(std::move(project));
    ASSERT_TRUE(document.SaveToFile(CString::FromUtf8(path.string()), true));
}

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

    const fs::path unwritablePath = m_Folder.Path() / "no" / "x.bin";
    const ToolRun unwritable = Kqtool({"compile", Project().string(), unwritablePath.string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "kqtool: " + unwritablePath.string() + ": cannot be made: its folder does not exist\n");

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
    EXPECT_TRUE(Contains(model.err, "硬件库中没有面板型号 99")) << model.err;
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "unknown.bin~"));
}

// An output that would destroy a file the user still needs is refused and
// the file stays as it was; nothing else is written.
TEST_F(KqtoolCompileTest, OutputsThatWouldDestroyAFileAreRefused)
{
    const std::string project = ReadText(Project());
    std::ofstream(m_Folder.Path() / "notes.txt") << "my notes";
    fs::create_directory(m_Folder.Path() / "images");
    fs::create_symlink(Project(), m_Folder.Path() / "link.ZVX");
    const std::string lockedImage("ZorVek\0\0old", 11);
    std::ofstream(m_Folder.Path() / "locked.bin~", std::ios::binary) << lockedImage;
    fs::permissions(m_Folder.Path() / "locked.bin~",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct Case {
        const char* what;
        std::string out; // relative to the folder
        std::string message;
    };
    const Case cases[] = {
        {"the project itself", "demo.ZVX", "demo.ZVX: is the project itself; the image would overwrite it"},
        {"the project by another spelling", "./images/../demo.ZVX",
         "./images/../demo.ZVX: is the project itself; the image would overwrite it"},
        {"a link to the project", "link.ZVX", "link.ZVX: is the project itself; the image would overwrite it"},
        {"a file that is not an image", "notes.txt", "notes.txt: exists and is not a panel image; it was left as it is"},
        {"a folder", "images", "images: is a folder; name the image file to write"},
        {"a folder with a slash", "images/", "images/: is a folder; name the image file to write"},
        {"a folder not there yet", "later/", "later/: is a folder; name the image file to write"},
        {"an image nobody may write", "locked.bin~", "locked.bin~: is read-only; it was left as it is"},
    };
    const fs::path home = fs::current_path();
    fs::current_path(m_Folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Kqtool({"compile", "demo.ZVX", c.out});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kqtool: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
    }
    fs::current_path(home);
    EXPECT_EQ(ReadText(Project()), project);
    EXPECT_EQ(ReadText(m_Folder.Path() / "notes.txt"), "my notes");
    EXPECT_EQ(ReadText(m_Folder.Path() / "locked.bin~"), lockedImage);
    EXPECT_TRUE(fs::is_empty(m_Folder.Path() / "images"));
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "later"));
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "demo.bin~"));

    // A project named like its own compile file is not replaced by its image.
    fs::copy_file(Project(), m_Folder.Path() / "plant.bin~");
    const ToolRun own = Kqtool({"compile", (m_Folder.Path() / "plant.bin~").string()});
    EXPECT_EQ(own.status, 1);
    EXPECT_TRUE(Contains(own.err, "plant.bin~: is the project itself")) << own.err;
    EXPECT_EQ(ReadText(m_Folder.Path() / "plant.bin~"), project);
}

// An output that cannot be made is refused before the compile, with the
// refusal alone on stderr and nothing written: an image in a folder that is
// not there, under a file, or new in a folder nobody may write; a package
// that would replace another user's file in a shared folder (only root can
// give one to another user), refused before its image is compiled.
TEST_F(KqtoolCompileTest, OutputsThatCannotBeMadeAreRefusedBeforeTheCompile)
{
    std::ofstream(m_Folder.Path() / "notes.txt") << "my notes";
    fs::create_directory(m_Folder.Path() / "shut");
    fs::permissions(m_Folder.Path() / "shut", fs::perms(0555));
    struct Case {
        const char* what;
        std::string out; // relative to the folder
        const char* problem;
    };
    const Case cases[] = {
        {"a folder not there", "absent/demo.bin~", "cannot be made: its folder does not exist"},
        {"under a file", "notes.txt/demo.bin~", "cannot be made: a part of its path is a file, not a folder"},
        {"new in a folder nobody may write", "shut/demo.bin~", "cannot be made: its folder is read-only"},
        {"a name longer than the system takes", std::string(251, 'n') + ".bin~", "cannot be made: File name too long"},
    };
    const fs::path home = fs::current_path();
    fs::current_path(m_Folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = Kqtool({"compile", "demo.ZVX", c.out});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kqtool: " + c.out + ": " + c.problem + "\n");
        EXPECT_EQ(run.out, "");
    }
    fs::current_path(home);
    fs::permissions(m_Folder.Path() / "shut", fs::perms(0755));
    EXPECT_TRUE(fs::is_empty(m_Folder.Path() / "shut"));
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "absent"));
    EXPECT_EQ(ReadText(m_Folder.Path() / "notes.txt"), "my notes");
    for (const auto& entry : fs::directory_iterator(m_Folder.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " was left behind";

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path shared = m_Folder.Path() / "shared";
    fs::create_directory(shared);
    fs::copy_file(Project(), shared / "demo.ZVX");
    const std::string theirs("zorvek-qw\0\0\0theirs", 18);
    std::ofstream(shared / "demo.qw", std::ios::binary) << theirs;
    fs::permissions(shared, fs::perms(01777));
    ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((shared / "demo.qw").c_str(), 65533, 65533), 0);
    const ToolRun package = Kqtool({"package", (shared / "demo.ZVX").string()});
    EXPECT_EQ(package.status, 1);
    EXPECT_EQ(package.err, "kqtool: " + (shared / "demo.qw").string() +
                               ": belongs to another user in a shared folder; it was left as it is\n");
    EXPECT_EQ(package.out, "");
    EXPECT_EQ(ReadText(shared / "demo.qw"), theirs);
    EXPECT_FALSE(fs::exists(shared / "demo.bin~"));
}

// An image may take any name the system takes, up to 255 bytes, new or in
// place of an earlier image: it is the image written under a short name,
// and the dump reads it whole. Nothing else is left in the folder.
TEST_F(KqtoolCompileTest, AnImageTakesEveryNameTheSystemTakes)
{
    const fs::path home = fs::current_path();
    fs::current_path(m_Folder.Path());
    const ToolRun reference = Kqtool({"compile", "demo.ZVX", "demo.bin~"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    for (const size_t length : {248u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 5, 'n') + ".bin~";
        for (const char* round : {"new", "again"}) {
            SCOPED_TRACE(round);
            const ToolRun compile = Kqtool({"compile", "demo.ZVX", name});
            EXPECT_EQ(compile.status, 0) << compile.err;
            EXPECT_EQ(compile.err, "");
            EXPECT_TRUE(ReadText(name) == ReadText("demo.bin~")) << "not the image";
        }
        const ToolRun dump = Kqtool({"dump", name});
        EXPECT_EQ(dump.status, 0) << dump.err;
        EXPECT_TRUE(Contains(dump.out, "verdict: magic, length and byte sum right; every part read\n")) << dump.out;
        fs::remove(name);
    }
    fs::current_path(home);
    for (const auto& entry : fs::directory_iterator(m_Folder.Path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " was left behind";
}

// One line per file written; an earlier image or an empty file is replaced.
TEST_F(KqtoolCompileTest, EachFileWrittenIsNamedWithItsSize)
{
    const fs::path home = fs::current_path();
    fs::current_path(m_Folder.Path());
    std::ofstream("empty.bin").close();
    const ToolRun first = Kqtool({"compile", "demo.ZVX"});
    const ToolRun again = Kqtool({"compile", "demo.ZVX"});
    const ToolRun empty = Kqtool({"compile", "demo.ZVX", "empty.bin"});
    const ToolRun package = Kqtool({"package", "demo.ZVX"});
    fs::current_path(home);
    // Both files hold between 1,000 and 999,999 bytes.
    auto groupedSize = [&](const char* name) {
        const std::string size = std::to_string(fs::file_size(m_Folder.Path() / name));
        EXPECT_TRUE(size.size() > 3 && size.size() <= 6) << size;
        return size.substr(0, size.size() - 3) + "," + size.substr(size.size() - 3);
    };
    const std::string grouped = groupedSize("demo.bin~");
    const std::string packageGrouped = groupedSize("demo.qw");
    for (const ToolRun* run : {&first, &again, &empty, &package}) {
        EXPECT_EQ(run->status, 0) << run->err;
        EXPECT_EQ(run->err, "");
    }
    EXPECT_EQ(first.out, "wrote demo.bin~ (" + grouped + " bytes)\n");
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(empty.out, "wrote empty.bin (" + grouped + " bytes)\n");
    EXPECT_EQ(package.out, first.out + "wrote demo.qw (" + packageGrouped + " bytes)\n");
}

TEST_F(KqtoolCompileTest, ADamagedProjectNamesItsFileAndTheCause)
{
    const std::string whole = ReadText(Project());
    std::ofstream(m_Folder.Path() / "cut.ZVX", std::ios::binary) << whole.substr(0, 300);
    std::ofstream(m_Folder.Path() / "text.ZVX", std::ios::binary) << "not a project";
    struct Case {
        const char* file;
        std::string message;
    };
    std::ofstream(m_Folder.Path() / "empty.ZVX").close();
    const Case cases[] = {
        {"cut.ZVX", "打开工程失败 (unexpected end of data at byte 298)"},
        {"empty.ZVX", "打开工程失败 (unexpected end of data at byte 0)"},
    };
    for (const Case& c : cases) {
        const fs::path path = m_Folder.Path() / c.file;
        const ToolRun run = Kqtool({"compile", path.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kqtool: " + path.string() + ": " + c.message + "\n");
    }
    const ToolRun text = Kqtool({"compile", (m_Folder.Path() / "text.ZVX").string()});
    EXPECT_EQ(text.status, 1);
    EXPECT_TRUE(Contains(text.err, "text.ZVX: 打开工程失败 (")) << text.err;
    EXPECT_TRUE(Contains(text.err, " at byte ")) << text.err;
}

// The panel holds 65536 bytes of image: a larger one is written, with a
// warning naming both sizes, and the status is 1; no package is made of it.
TEST_F(KqtoolCompileTest, AnImageLargerThanThePanelTakesIsAWarningAndStatusOne)
{
    const fs::path large = m_Folder.Path() / "large.ZVX";
    WriteTextProject(large, 150, 8);
    const ToolRun run = Kqtool({"compile", large.string()});
    EXPECT_EQ(run.status, 1);
    const fs::path image = m_Folder.Path() / "large.bin~";
    ASSERT_TRUE(fs::exists(image));
    const uintmax_t size = fs::file_size(image);
    EXPECT_GT(size, 65536u);
    EXPECT_TRUE(Contains(run.err, "large.bin~: warning: the image is ")) << run.err;
    EXPECT_TRUE(Contains(run.err, " bytes, more than the panel's image buffer of 65,536 bytes")) << run.err;
    const ToolRun package = Kqtool({"package", large.string()});
    EXPECT_EQ(package.status, 1);
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "large.qw"));

    // At the limit's side that fits, no warning.
    const fs::path small = m_Folder.Path() / "small.ZVX";
    WriteTextProject(small, 20, 2);
    const ToolRun fits = Kqtool({"compile", small.string()});
    EXPECT_EQ(fits.status, 0) << fits.err;
    EXPECT_EQ(fits.err, "");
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
    EXPECT_TRUE(Contains(run.err, "kqtool: " + path.string() + ": warning: 8 点阵字体中没有的字符留为空白"))
        << run.err;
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

// A package path that would destroy a file is refused before the compile:
// nothing is written, the file stays as it was.
TEST_F(KqtoolCompileTest, APackageThatCannotBeWrittenIsReported)
{
    const std::string project = ReadText(Project());
    struct Case {
        const char* what;
        bool folder;          // a folder in the package's place, else a file
        std::string contents; // the file's
        bool readOnly;        // the file's
        const char* problem;
    };
    const Case cases[] = {
        {"a folder", true, "", false, "is a folder; name the package file to write"},
        {"a text file", false, "my notes", false, "exists and is not a download package; it was left as it is"},
        {"a read-only package", false, std::string("zorvek-qw\0\0\0old", 15), true,
         "is read-only; it was left as it is"},
    };
    const fs::path package = m_Folder.Path() / "demo.qw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(package);
        if (c.folder) {
            fs::create_directory(package);
        } else {
            std::ofstream(package, std::ios::binary) << c.contents;
            if (c.readOnly)
                fs::permissions(package, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        const ToolRun run = Kqtool({"package", Project().string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kqtool: " + (m_Folder.Path() / "demo.qw").string() + ": " + c.problem + "\n");
        EXPECT_EQ(run.out, "");
        if (c.folder)
            EXPECT_TRUE(fs::is_empty(package));
        else
            EXPECT_EQ(ReadText(package), c.contents);
        EXPECT_FALSE(fs::exists(m_Folder.Path() / "demo.bin~"));
    }
    EXPECT_EQ(ReadText(Project()), project);
}

// The package replaces a link in its place instead of writing through it:
// whatever the link pointed to (a file, a named pipe, nothing) stays as it
// was.
TEST_F(KqtoolCompileTest, APackageReplacesALinkAndLeavesWhatItPointedTo)
{
    std::ofstream(m_Folder.Path() / "notes") << "my notes";
    ASSERT_EQ(mkfifo((m_Folder.Path() / "pipe").c_str(), 0600), 0);
    for (const char* target : {"notes", "pipe", "absent"}) {
        SCOPED_TRACE(target);
        fs::remove(m_Folder.Path() / "demo.qw");
        fs::create_symlink(target, m_Folder.Path() / "demo.qw");
        const ToolRun run = Kqtool({"package", Project().string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_Folder.Path() / "demo.qw")));
        CPackage package;
        EXPECT_TRUE(package.Load(CString::FromUtf8((m_Folder.Path() / "demo.qw").string())));
        EXPECT_EQ(ReadText(m_Folder.Path() / "notes"), "my notes");
        EXPECT_TRUE(fs::is_fifo(m_Folder.Path() / "pipe"));
        EXPECT_FALSE(fs::exists(m_Folder.Path() / "absent"));
    }
}

} // namespace

// A project whose folder and file names are not UTF-8 (GBK, as an archive
// made on another system gives them): compiled, dumped and packaged under
// exactly those names, the same image as under a plain name.
TEST_F(KqtoolCompileTest, NamesThatAreNotUtf8KeepTheirBytes)
{
    const std::string project = "\xB9\xA4\xB3\xCC"; // "工程" in GBK
    const fs::path folder = m_Folder.Path() / ("\xC9\xE8\xB1\xB8-" + project);
    fs::create_directory(folder);
    fs::copy_file(Project(), folder / (project + ".ZVX"));

    ASSERT_EQ(Kqtool({"compile", Project().string()}).status, 0);
    const ToolRun compiled = Kqtool({"compile", (folder / (project + ".ZVX")).string()});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(ReadText(folder / (project + ".bin~")), ReadText(m_Folder.Path() / "demo.bin~"));

    const fs::path image = folder / ("\xFF" + project + ".bin");
    ASSERT_EQ(Kqtool({"compile", (folder / (project + ".ZVX")).string(), image.string()}).status, 0);
    EXPECT_EQ(ReadText(image), ReadText(m_Folder.Path() / "demo.bin~"));
    const ToolRun dumped = Kqtool({"dump", image.string()});
    EXPECT_EQ(dumped.status, 0) << dumped.err;

    const ToolRun packaged = Kqtool({"package", (folder / (project + ".ZVX")).string()});
    ASSERT_EQ(packaged.status, 0) << packaged.err;
    EXPECT_TRUE(fs::is_regular_file(folder / (project + ".qw")));
    // Nothing was written under a rewritten name.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++entries;
    EXPECT_EQ(entries, 4); // the project, its compile file, the named image, the package
}

// A backslash in a name the system gives is a character of that name, not a
// separator: "b\s.ZVX" in the folder "x\" compiles to "b\s.bin~" and packages
// to "b\s.qw" beside it, the same image as under a plain name.
TEST_F(KqtoolCompileTest, ABackslashIsPartOfTheNameItIsIn)
{
    const fs::path folder = m_Folder.Path() / "x\\";
    fs::create_directory(folder);
    fs::copy_file(Project(), folder / "b\\s.ZVX");

    ASSERT_EQ(Kqtool({"compile", Project().string()}).status, 0);
    const ToolRun compiled = Kqtool({"compile", (folder / "b\\s.ZVX").string()});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_EQ(ReadText(folder / "b\\s.bin~"), ReadText(m_Folder.Path() / "demo.bin~"));

    const ToolRun packaged = Kqtool({"package", (folder / "b\\s.ZVX").string()});
    ASSERT_EQ(packaged.status, 0) << packaged.err;
    EXPECT_TRUE(fs::is_regular_file(folder / "b\\s.qw"));
    EXPECT_FALSE(fs::exists(m_Folder.Path() / "x"));
    EXPECT_FALSE(fs::exists(folder / "b"));
}
