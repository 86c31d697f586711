// The sample project: the committed files are what the generator makes, and
// the sample compiles into an image that the panel's reading rules walk
// completely. Also the large project of the compile benchmark.
#include "ProjectProcedures.h"
#include "SampleProject.h"

#include "CatalogueHome.h"
#include "CompileDict.h"
#include "DspPrmCompiler.h"
#include "EditorState.h"
#include "GraphElement.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "PanelImageReader.h"
#include "Paths.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class StayingHost : public IDocumentHost {
public:
    void SetCurrentFolder(const CString&) override {}
};

class SampleProjectTest : public testing::Test {
protected:
    ScopedCatalogueHome m_Home{SourceDir()};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Sink{m_Messages};
    StayingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
};

TEST_F(SampleProjectTest, TheCommittedSampleIsWhatTheGeneratorMakes)
{
    TempFolder folder;
    CString error;
    ASSERT_TRUE(WriteSample(m_Doc, folder.Text(), error)) << error.ToUtf8();
    for (const char* name : {"demo.ZVX", "logo.bmp"}) {
        const std::string made = ReadBytes((folder.Path() / name).string());
        ASSERT_FALSE(made.empty()) << name;
        EXPECT_TRUE(made == ReadBytes(SourceDir() + "/samples/" + name))
            << name << " differs from what samplegen makes: run `build/bin/samplegen samples` and commit";
    }
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Every entry under `folder`: its contents, "folder", or where it links to.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (entry.is_symlink())
            entries[path] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[path] = "folder";
        else
            entries[path] = ReadBytes(path);
    }
    return entries;
}

// Both files are checked before either is written: whatever is in the way
// of one (a folder, a file of another kind, a link the project's save would
// follow to one, a folder the files cannot be made in, another user's file
// in a shared folder) leaves no new picture and no new project, and
// everything as it was.
TEST_F(SampleProjectTest, NothingIsWrittenWhenAnOutputIsRefused)
{
    constexpr uid_t kOther = 65534;
    constexpr uid_t kThird = 65533;
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path& out)> setup; // `out` is the sample's folder
        const char* refused; // the file the refusal names
        const char* problem;
        bool needsRoot = false; // only root can give a file to another user
    };
    const auto write = [](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    const Case cases[] = {
        {"a folder named as the project", [](const fs::path& out) { fs::create_directory(out / "demo.ZVX"); },
         "demo.ZVX", "is a folder; name the project file to write"},
        {"a text named as the project", [&](const fs::path& out) { write(out / "demo.ZVX", "my notes"); }, "demo.ZVX",
         "exists and is not a project; it was left as it is"},
        {"a text named as the picture", [&](const fs::path& out) { write(out / "logo.bmp", "my notes"); }, "logo.bmp",
         "exists and is not a BMP picture; it was left as it is"},
        // The project is saved through a link in its place, as the editor
        // saves: the link is judged by what it leads to.
        {"a link to a text outside the folder, named as the project",
         [](const fs::path& out) { fs::create_symlink("../notes.txt", out / "demo.ZVX"); }, "demo.ZVX",
         "exists and is not a project; it was left as it is"},
        {"a link to a device, named as the project",
         [](const fs::path& out) { fs::create_symlink("/dev/null", out / "demo.ZVX"); }, "demo.ZVX",
         "exists and is not a project; it was left as it is"},
        {"a folder nobody may write", [](const fs::path& out) { fs::permissions(out, fs::perms(0555)); },
         "logo.bmp", "cannot be made: its folder is read-only"},
        {"a file in the folder's place",
         [&](const fs::path& out) {
             fs::remove(out);
             write(out, "my notes");
         },
         "logo.bmp", "cannot be made: a part of its path is a file, not a folder"},
        {"another user's project in a shared folder",
         [&](const fs::path& out) {
             write(out / "demo.ZVX", std::string(ProjectFileSignature()) + "theirs");
             fs::permissions(out, fs::perms(01777));
             ASSERT_EQ(::chown(out.c_str(), kOther, kOther), 0);
             ASSERT_EQ(::chown((out / "demo.ZVX").c_str(), kThird, kThird), 0);
         },
         "demo.ZVX", "belongs to another user in a shared folder; it was left as it is", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        TempFolder folder;
        folder.WriteFile("notes.txt", "my notes");
        const fs::path out = folder.Path() / "out";
        fs::create_directory(out);
        c.setup(out);
        const auto before = Snapshot(folder.Path());
        CString error;
        EXPECT_FALSE(WriteSample(m_Doc, FromNativePath(out), error));
        EXPECT_NE(error.ToUtf8().find(std::string(c.refused) + ": " + c.problem), std::string::npos)
            << error.ToUtf8();
        EXPECT_EQ(Snapshot(folder.Path()), before);
        if (fs::is_directory(out))
            fs::permissions(out, fs::perms(0755));
    }
}

// The folder is made only once it can be and both outputs may be written in
// it: a folder the system cannot make is refused with the system's reason,
// and so is an output too long for the system once its folder is made;
// nothing is made then. A folder named with a trailing '/' or with as long
// a name as the system takes is made and written into.
TEST_F(SampleProjectTest, AFolderIsMadeOnlyWhenItAndBothOutputsCanBe)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    folder.WriteFile("notes.txt", "my notes");
    fs::create_directory(folder.Path() / "shut");
    fs::permissions(folder.Path() / "shut", fs::perms(0555));
    // Folders as deep as a path may go, and in them the name of a folder
    // whose path the system still takes but not its outputs' paths.
    constexpr size_t kPathBytes = 4090; // the system takes up to 4,095 bytes; "/logo.bmp" is 9
    std::string deep = folder.Path().string();
    while (kPathBytes - deep.size() - 1 > 255) {
        deep += "/" + std::string(250, 'd');
        fs::create_directory(deep);
    }
    const std::string deepName = deep.substr(folder.Path().string().size() + 1) + "/" +
                                 std::string(kPathBytes - deep.size() - 1, 'o');
    struct Case {
        const char* what;
        std::string out; // in the folder
        const char* error; // null: written; "<out>" stands for the path
    };
    const Case cases[] = {
        {"its parent missing", "absent/out", "cannot create the folder <out>: No such file or directory"},
        {"its parent a file", "notes.txt/out", "cannot create the folder <out>: Not a directory"},
        {"its parent read-only", "shut/out", "cannot create the folder <out>: Permission denied"},
        {"a name longer than the system takes", std::string(256, 'f'),
         "cannot create the folder <out>: File name too long"},
        {"outputs whose paths are longer than the system takes", deepName,
         "<out>/logo.bmp: cannot be made: File name too long"},
        {"a name as long as the system takes", std::string(255, 'f'), nullptr},
        {"a trailing separator", "out/", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Snapshot(folder.Path());
        const CString out = FromNativePath(folder.Path() / c.out);
        CKQ820Doc document(&m_Host); // each sample made as the program makes it
        CString error;
        if (c.error) {
            EXPECT_FALSE(WriteSample(document, out, error));
            CString expected = CString::FromUtf8(c.error);
            expected.Replace(u"<out>", out.Str());
            EXPECT_EQ(error, expected);
            EXPECT_EQ(Snapshot(folder.Path()), before);
        } else {
            ASSERT_TRUE(WriteSample(document, out, error)) << error.ToUtf8();
            for (const char* name : {"demo.ZVX", "logo.bmp"})
                EXPECT_TRUE(ReadBytes((folder.Path() / c.out / name).string()) ==
                            ReadBytes(SourceDir() + "/samples/" + name)) << name;
        }
    }
    fs::permissions(folder.Path() / "shut", fs::perms(0755));
}

// The program itself, run in an empty folder: an option is never taken for
// the folder to write into.
TEST(SamplegenCommandLineTest, HelpAndWrongCommandLinesPrintTheUsage)
{
    TempFolder folder;
    const char* build = std::getenv("KQ_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/bin/samplegen";
    const struct {
        const char* arguments;
        int status;
        const char* usageIn; // "out" or "err"
    } cases[] = {
        {"--help", 0, "out"},        {"-h", 0, "out"},           {"--bogus", 2, "err"}, {"-x folder", 2, "err"},
        {"", 2, "err"},              {"a b", 2, "err"},          {"--capacity", 2, "err"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command = "cd '" + folder.Path().string() + "' && '" + program + "' " + c.arguments +
                                    " >out 2>err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::string usage = ReadBytes((folder.Path() / c.usageIn).string());
        EXPECT_NE(usage.find("usage: samplegen"), std::string::npos) << usage;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "out" || name == "err") << name << " was made";
        }
    }
    const std::string unknown = "cd '" + folder.Path().string() + "' && '" + program + "' --bogus 2>err";
    ASSERT_NE(std::system(unknown.c_str()), -1);
    EXPECT_EQ(ReadBytes((folder.Path() / "err").string()).find("samplegen: unknown option --bogus\n"), 0u);
}

// The program writes no project through a link in its place to a text file,
// neither the sample nor the benchmark's projects: it says which file is in
// the way and leaves the text as it was, with no other file written.
TEST(SamplegenCommandLineTest, ALinkToATextAtTheProjectLeavesTheText)
{
    const char* build = std::getenv("KQ_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/bin/samplegen";
    const struct {
        const char* arguments;
        const char* project;
    } cases[] = {{"out", "demo.ZVX"}, {"--capacity out", "capacity-dots.ZVX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        TempFolder folder;
        folder.WriteFile("notes.txt", "my notes");
        std::filesystem::create_directory(folder.Path() / "out");
        std::filesystem::create_symlink("../notes.txt", folder.Path() / "out" / c.project);
        const std::string command = "cd '" + folder.Path().string() + "' && LSAN_OPTIONS=print_suppressions=0 KQCONFIG_HOME='" + SourceDir() + "' '" +
                                    program + "' " + c.arguments + " 2>err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(ReadBytes((folder.Path() / "err").string()),
                  std::string("samplegen: out/") + c.project + ": exists and is not a project; it was left as it is\n");
        EXPECT_TRUE(ReadBytes((folder.Path() / "notes.txt").string()) == "my notes") << "the text was written over";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path() / "out"),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(SampleProjectTest, TheSampleCompilesAndEveryScreenAndBlockReadsBack)
{
    ASSERT_TRUE(m_Doc.OnOpenDocument(CString::FromUtf8(SourceDir() + "/samples/demo.ZVX")));
    CKQ820Project& project = *m_Doc.GetProject();
    ASSERT_TRUE(PublishProject(project));
    CByteArray image;
    CDspPrmCompiler().Compile(project, image);
    EXPECT_TRUE(GetCompileWarnings().empty());
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_LE(image.size(), 65536u); // the panel's image buffer

    const PanelImageReader reader(image);
    ASSERT_TRUE(reader.CheckMagic());
    const ImageWalker& walk = reader.Walker();
    EXPECT_EQ(walk.U32(reader.SectionOffset(1)), 1u); // COM0
    EXPECT_EQ(walk.U32(reader.SectionOffset(4)), 1u); // one trend source
    EXPECT_EQ(walk.U32(reader.SectionOffset(5)), 3u); // alarms
    EXPECT_EQ(walk.U32(reader.SectionOffset(6)), 2u); // transfers

    std::set<uint16_t> kinds;
    size_t records = 0;
    ASSERT_EQ(reader.ScreenIndex().size(), project.m_Frames.size());
    for (const auto& frame : project.m_Frames) {
        const uint32_t offset = reader.FindScreen(frame->GetNumber());
        ASSERT_NE(offset, 0u) << frame->GetNumber();
        const ReadScreen screen = reader.Screen(offset);
        EXPECT_EQ(screen.number, frame->GetNumber());
        EXPECT_EQ(screen.prev, frame->GetPrev());
        EXPECT_EQ(screen.next, frame->GetNext());
        ASSERT_EQ(screen.blocks.size(), frame->GetElementList().size());
        for (size_t i = 0; i < screen.blocks.size(); ++i) {
            EXPECT_EQ(screen.kinds[i], frame->GetElementList()[i]->GetKind());
            kinds.insert(screen.kinds[i]);
            try {
                records += reader.DecodeBlock(screen.blocks[i]);
            } catch (const ImageWalkError& error) {
                ADD_FAILURE() << "screen " << screen.number << " element " << i << ": " << error.what();
            }
        }
    }
    // Every element kind there is (8 is reserved).
    EXPECT_EQ(kinds, (std::set<uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 9, 10}));
    EXPECT_GT(records, 10u);
    EXPECT_EQ(reader.FindScreen(4), 0u);
}

// The folder argument is taken by its bytes: a folder named in GBK ("g" and
// "国") is made, or written into when it is there, and no other folder is
// made. Whatever is refused is said with the folder's own reason, and
// nothing is made.
TEST(SamplegenCommandLineTest, TheFolderIsTakenByItsBytes)
{
    const char* build = std::getenv("KQ_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/bin/samplegen";
    const std::string gbk = "g\xB9\xFA";
    const std::string sample = "demo.ZVX";
    const std::string shown = "g\uFFFD\uFFFD"; // how a message shows the name
    struct Case {
        const char* what;
        std::string arguments;
        std::string there;              // a file in the folder before: a project, or a text where refused
        std::vector<std::string> files; // in the folder afterwards
        int status;
        std::string error;
    };
    const Case cases[] = {
        {"the sample", "'" + gbk + "'", "", {"demo.ZVX", "logo.bmp"}, 0, ""},
        {"the sample over an earlier one", "'" + gbk + "'", "demo.ZVX", {"demo.ZVX", "logo.bmp"}, 0, ""},
        // (The benchmark's projects take long to make: the folder is shown
        // to be the one named by refusing a text in it.)
        {"the benchmark's projects over a text", "--capacity '" + gbk + "'", "capacity-dots.ZVX",
         {"capacity-dots.ZVX"}, 1,
         "samplegen: " + shown + "/capacity-dots.ZVX: exists and is not a project; it was left as it is\n"},
        {"a folder whose parent is missing", "absent/out", "", {}, 1,
         "samplegen: cannot create the folder absent/out: No such file or directory\n"},
        {"the benchmark's in a folder whose parent is missing", "--capacity absent/out", "", {}, 1,
         "samplegen: cannot create the folder absent/out: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string earlier = c.status == 0 ? std::string(ProjectFileSignature()) + "old" : "my notes";
        if (!c.there.empty())
            folder.WriteFile(gbk + "/" + c.there, earlier);
        const std::string command = "cd '" + folder.Path().string() +
                                    "' && LSAN_OPTIONS=print_suppressions=0 KQCONFIG_HOME='" + SourceDir() + "' '" +
                                    program + "' " + c.arguments + " 2>err";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        EXPECT_EQ(ReadBytes((folder.Path() / "err").string()), c.error);
        std::set<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            entries.insert(entry.path().filename().string());
        const std::set<std::string> expected =
            c.files.empty() ? std::set<std::string>{"err"} : std::set<std::string>{"err", gbk};
        EXPECT_EQ(entries, expected);
        if (c.files.empty())
            continue;
        std::set<std::string> written;
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / gbk, missing))
            written.insert(entry.path().filename().string());
        EXPECT_EQ(written, std::set<std::string>(c.files.begin(), c.files.end()));
        if (c.status == 0) {
            EXPECT_TRUE(ReadBytes((folder.Path() / gbk / sample).string()) ==
                        ReadBytes(SourceDir() + "/samples/" + sample));
        } else {
            EXPECT_EQ(ReadBytes((folder.Path() / gbk / c.there).string()), earlier);
        }
    }
}

TEST_F(SampleProjectTest, TheBenchmarkProjectsFillThePanelImage)
{
    for (auto build : {&BuildLargeProject, &BuildSystemFontProject}) {
        CString error;
        ASSERT_TRUE(build(m_Doc, 65536, error)) << error.ToUtf8();
        CByteArray image;
        CDspPrmCompiler().Compile(*m_Doc.GetProject(), image);
        EXPECT_TRUE(GetCompileWarnings().empty()) << GetCompileWarnings().front().ToUtf8();
        EXPECT_LE(image.size(), 65536u);
        EXPECT_GT(image.size(), 60000u);
        EXPECT_GT(m_Doc.GetProject()->m_Frames.size(), 10u);
    }
}

// FNV-1a, 64 bits: enough to tell two images apart.
uint64_t Fingerprint(const CByteArray& bytes)
{
    uint64_t hash = 0xcbf29ce484222325u;
    for (uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3u;
    return hash;
}

// The images as the compiler made them when these fingerprints were taken:
// making the compiler faster must not change a byte. A change that is meant
// to alter images (a new glyph rule, a record format) records new values.
TEST_F(SampleProjectTest, TheImagesOfTheSampleAndTheBenchmarkProjectsAreUnchanged)
{
    struct Case {
        const char* what;
        std::function<bool(CKQ820Doc&, CString&)> build;
        size_t size;
        uint64_t fingerprint;
    };
    const Case cases[] = {
        {"sample",
         [](CKQ820Doc& document, CString&) {
             return document.OnOpenDocument(CString::FromUtf8(SourceDir() + "/samples/demo.ZVX")) &&
                    PublishProject(*document.GetProject());
         },
         4984, 0x565ec7402d1ea82bu},
        {"dot-font benchmark", [](CKQ820Doc& document, CString& error) { return BuildLargeProject(document, 65536, error); },
         65456, 0x4bc9b38471f0ae18u},
        {"system-font benchmark",
         [](CKQ820Doc& document, CString& error) { return BuildSystemFontProject(document, 65536, error); }, 65140,
         0x9e617902b0361b0au},
        // Saved, then opened from its file (a megabyte, read in pieces)
        // as kqtool opens it.
        {"system-font benchmark from its file",
         [](CKQ820Doc& document, CString& error) {
             const TempFolder folder;
             const CString path = folder.Text("capacity-system.ZVX");
             return BuildCapacityFile(document, &BuildSystemFontProject, 65536, path, error) &&
                    document.OnOpenDocument(path) && PublishProject(*document.GetProject());
         },
         65140, 0x9e617902b0361b0au},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString error;
        ASSERT_TRUE(c.build(m_Doc, error)) << error.ToUtf8();
        CByteArray image;
        CDspPrmCompiler().Compile(*m_Doc.GetProject(), image);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(Fingerprint(image), c.fingerprint);
        // A second compile in the same process, with every cache warm,
        // makes the same bytes.
        CByteArray again;
        CDspPrmCompiler().Compile(*m_Doc.GetProject(), again);
        EXPECT_TRUE(again == image);
    }
}

} // namespace
