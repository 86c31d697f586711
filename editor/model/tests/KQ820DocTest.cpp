#include "BarGE.h"
#include "DocumentTestSupport.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "Messages.h"
#include "ScopedFileSizeLimit.h"
#include "TempFolder.h"
#include "ViewMessages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class DocTest : public testing::Test {
protected:
    void SetUp() override { SetSystemDefaultLangIdForTests(0x0804); }
    void TearDown() override { m_Doc.ClearProject(); }

    CString Path(const std::string& name = "plant.ZVX") const { return m_Folder.Text(name); }

    static std::unique_ptr<CHMIFrame> Screen(uint16_t number)
    {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        return screen;
    }

    // A saved project with screen 1, open in the document.
    void OpenSavedProject()
    {
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = 1;
        project->AddFrame(Screen(1));
        m_Doc.SetProject(std::move(project));
        ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));
        ASSERT_TRUE(m_Doc.OnOpenDocument(Path()));
        m_Messages.Clear();
        m_Host.m_ViewMessages.clear();
    }

    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_Folder.Path()),
                                                 std::filesystem::directory_iterator()));
    }

    CEditorContext m_Context;
    TempFolder m_Folder;
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
    RecordingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
};

TEST_F(DocTest, PathsFollowTheProjectFile)
{
    CKQ820Project project;
    project.SetFilePath(u"/data/plants/plant.old.ZVX");
    EXPECT_EQ(project.GetName(), u"plant.old");
    EXPECT_EQ(project.GetFilePath(), u"/data/plants/plant.old.ZVX");
    EXPECT_EQ(project.GetCompileFilePath(), u"/data/plants/plant.old.bin~");
    EXPECT_EQ(project.GetImageFolder(), u"/data/plants/image");

    // A '\' is part of the name the system gives; a name without a dot stays whole.
    project.SetFilePath(u"/work/b\\line3");
    EXPECT_EQ(project.GetName(), u"b\\line3");
    EXPECT_EQ(project.GetCompileFilePath(), u"/work/b\\line3.bin~");
    EXPECT_EQ(project.GetImageFolder(), u"/work/image");
}

TEST_F(DocTest, DisplaySizeAndCanvas)
{
    m_Doc.SetDisplaySize(192, 64);
    EXPECT_EQ(m_Doc.GetViewSize(), (CSize{384, 128}));
    m_Doc.SetDisplaySize(190, 62);
    EXPECT_EQ(m_Doc.GetViewSize(), (CSize{376, 120}));
    EXPECT_EQ(GetEditorState().g_nDisplayWidth, 190);
    EXPECT_EQ(GetEditorState().g_nDisplayHeight, 62);
}

TEST_F(DocTest, TitleShowsTheFileAndTheModifiedMark)
{
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig");
    m_Doc.SetProject(std::make_unique<CKQ820Project>());
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig"); // no path yet
    ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig - [plant.ZVX]");
    m_Doc.SetModifiedFlag(true);
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig - [plant.ZVX *]");
    EXPECT_EQ(m_Host.m_Titles.back(), u"KQconfig - [plant.ZVX *]");
    EXPECT_EQ(m_Host.m_RecentFiles.back(), Path());
    EXPECT_EQ(m_Doc.GetProject()->GetCompileFilePath(), Path("plant.bin~"));
}

TEST_F(DocTest, ScreensAndElementsThroughTheDocument)
{
    EXPECT_FALSE(m_Doc.AddFrame(Screen(1))); // no project
    EXPECT_EQ(m_Doc.FindFrame(1), nullptr);
    m_Doc.SetProject(std::make_unique<CKQ820Project>());
    m_Doc.SetModifiedFlag(false);

    auto first = Screen(1);
    CHMIFrame* one = first.get();
    ASSERT_TRUE(m_Doc.AddFrame(std::move(first)));
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_Doc.m_pCurFrame, one);
    EXPECT_EQ(m_Doc.FindFrame(1), one);

    // A taken number is refused and the current screen stays.
    EXPECT_FALSE(m_Doc.AddFrame(Screen(1)));
    EXPECT_EQ(m_Doc.m_pCurFrame, one);
    EXPECT_EQ(m_Doc.GetProject()->m_Frames.size(), 1u);
    EXPECT_EQ(m_Doc.GetProject()->GetFreeFrameNumber(), 2);

    auto back = std::make_unique<CBarGE>();
    back->SetRect({10, 10, 30, 30});
    CGraphElement* lower = back.get();
    auto front = std::make_unique<CBarGE>();
    front->SetRect({20, 20, 40, 40});
    CGraphElement* upper = front.get();
    ASSERT_TRUE(m_Doc.AddElement(std::move(back)));
    ASSERT_TRUE(m_Doc.AddElement(std::move(front)));
    // The first in list order wins where both are hit.
    EXPECT_EQ(m_Doc.FindElement({25, 25}), lower);
    EXPECT_EQ(m_Doc.FindElement({38, 38}), upper);
    EXPECT_EQ(m_Doc.FindElement({100, 100}), nullptr);

    m_Doc.SetModifiedFlag(false);
    EXPECT_TRUE(m_Doc.RemoveElement(lower));
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_FALSE(m_Doc.RemoveElement(lower));
    EXPECT_EQ(m_Doc.FindElement({25, 25}), upper);

    EXPECT_TRUE(m_Doc.RemoveFrame(one));
    EXPECT_EQ(m_Doc.m_pCurFrame, nullptr);
    EXPECT_FALSE(m_Doc.AddElement(std::make_unique<CBarGE>())); // no current screen
    EXPECT_TRUE(m_Doc.GetProject()->m_Frames.empty());
}

TEST_F(DocTest, ClearingForgetsTheProjectEverywhere)
{
    OpenSavedProject();
    GetEditorState().g_pCurrentProject = m_Doc.GetProject();
    m_Doc.SetModifiedFlag(true);
    const int clears = m_Host.m_ClipboardClears;
    m_Doc.ClearProject();
    EXPECT_EQ(m_Doc.GetProject(), nullptr);
    EXPECT_EQ(m_Doc.m_pCurFrame, nullptr);
    EXPECT_EQ(GetEditorState().g_pCurrentProject, nullptr);
    EXPECT_FALSE(m_Doc.IsModified());
    EXPECT_EQ(m_Host.m_ClipboardClears, clears + 1);
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig");
}

TEST_F(DocTest, OpeningSetsPathsRecentFilesAndFolder)
{
    OpenSavedProject();
    EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path());
    EXPECT_EQ(m_Doc.GetPathName(), Path());
    EXPECT_EQ(m_Host.m_RecentFiles.back(), Path());
    EXPECT_EQ(m_Host.m_CurrentFolders.back(), m_Folder.Text());
    EXPECT_EQ(m_Doc.m_pCurFrame, m_Doc.FindFrame(1));
    EXPECT_FALSE(m_Doc.IsModified());

    // A file that cannot be read: the reason is shown and no project stays.
    EXPECT_FALSE(m_Doc.OnOpenDocument(Path("missing.ZVX")));
    EXPECT_EQ(m_Doc.GetProject(), nullptr);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].Find(u"missing.ZVX"), -1);
}

TEST_F(DocTest, APendingEditIsCommittedBeforeStoring)
{
    OpenSavedProject();
    CKQ820Doc& doc = m_Doc;
    m_Host.m_OnCommit = [&doc] { doc.GetProject()->FindFrame(1)->SetDesc(u"typed"); };
    ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));
    m_Host.m_OnCommit = nullptr;
    ASSERT_TRUE(m_Doc.OnOpenDocument(Path()));
    EXPECT_EQ(m_Doc.FindFrame(1)->GetDesc(), u"typed");
}

TEST_F(DocTest, AnUnchangedProjectClosesWithoutPromptOrLeftovers)
{
    OpenSavedProject();
    const size_t files = FilesInFolder();
    {
        // Nothing is written for the comparison, so even a disk that takes
        // no byte lets the close go on.
        ScopedFileSizeLimit full(0);
        EXPECT_TRUE(m_Doc.SaveModified());
    }
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(FilesInFolder(), files);
}

TEST_F(DocTest, AChangeWithoutTheFlagStillPrompts)
{
    OpenSavedProject();
    m_Doc.FindFrame(1)->SetDesc(u"changed quietly");
    ASSERT_FALSE(m_Doc.IsModified());

    m_Messages.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(m_Doc.SaveModified());
    ASSERT_EQ(m_Messages.Records().size(), 1u);
    EXPECT_EQ(m_Messages.Records()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(m_Messages.Texts()[0], u"是否保存对 " + Path() + u" 的更改？");

    m_Messages.QueueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(m_Doc.SaveModified());
    // Saved: now the file matches and no prompt comes.
    m_Messages.Clear();
    EXPECT_TRUE(m_Doc.SaveModified());
    EXPECT_TRUE(m_Messages.Texts().empty());
    ASSERT_TRUE(m_Doc.OnOpenDocument(Path()));
    EXPECT_EQ(m_Doc.FindFrame(1)->GetDesc(), u"changed quietly");
}

TEST_F(DocTest, AFailedSaveKeepsTheOldFileAndTheFlag)
{
    OpenSavedProject();
    const CByteArray before = FileBytes(Path());
    const size_t files = FilesInFolder();
    m_Doc.FindFrame(1)->SetDesc(CString(u'x', 200));
    m_Doc.SetModifiedFlag(true);
    {
        ScopedFileSizeLimit full(before.size());
        EXPECT_FALSE(m_Doc.OnSaveDocument(Path()));
    }
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].Find(u"无法写入文件“"), -1);
    EXPECT_EQ(FileBytes(Path()), before);
    EXPECT_EQ(FilesInFolder(), files); // no temporary file left
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig - [plant.ZVX *]");

    // A folder that cannot hold files: the same.
    m_Folder.WriteFile("plain", "not a folder");
    m_Messages.Clear();
    EXPECT_FALSE(m_Doc.OnSaveDocument(Path("plain/plant.ZVX")));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path()); // the path stays the old one
    EXPECT_TRUE(m_Doc.IsModified());

    // Closing: the prompt comes; declining to save lets the close go on.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::No);
    EXPECT_TRUE(m_Doc.SaveModified());
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    // Choosing to save while the disk still refuses keeps the project open
    // rather than losing the changes.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::Yes);
    {
        ScopedFileSizeLimit full(before.size());
        EXPECT_FALSE(m_Doc.SaveModified());
    }
    EXPECT_EQ(FileBytes(Path()), before);
}

// The project may be saved under any name the system takes (255 bytes),
// new or over itself; a longer name is refused with the system's reason,
// makes nothing and keeps the project as it was, still to be saved.
TEST_F(DocTest, AProjectIsSavedUnderEveryNameTheSystemTakes)
{
    OpenSavedProject();
    const std::string longest = std::string(251, 'p') + ".ZVX";
    for (const char* round : {"new", "over itself"}) {
        SCOPED_TRACE(round);
        m_Doc.FindFrame(1)->SetDesc(CString::FromUtf8(round));
        m_Doc.SetModifiedFlag(true);
        ASSERT_TRUE(m_Doc.OnSaveDocument(Path(longest)));
        EXPECT_TRUE(m_Messages.Texts().empty());
        EXPECT_FALSE(m_Doc.IsModified());
        EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path(longest));
        ASSERT_TRUE(m_Doc.OnOpenDocument(Path(longest)));
        EXPECT_EQ(m_Doc.FindFrame(1)->GetDesc(), CString::FromUtf8(round));
    }
    EXPECT_EQ(FilesInFolder(), 2u); // plant.ZVX and the long one, no temporary

    const CString tooLong = Path(std::string(252, 'p') + ".ZVX");
    m_Doc.FindFrame(1)->SetDesc(u"unsaved");
    m_Doc.SetModifiedFlag(true);
    EXPECT_FALSE(m_Doc.OnSaveDocument(tooLong));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0], u"无法写入文件“" + tooLong + u"”：文件名过长");
    EXPECT_EQ(FilesInFolder(), 2u);
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path(longest));
}

TEST_F(DocTest, AnUntitledProjectIsSavedWhereTheUserSays)
{
    // Yes on the prompt never writes to an empty path: the host's save-as
    // step is asked; cancelling it keeps the project open and writes nothing.
    struct Case {
        const char* name;
        std::string answer; // file name in the folder; empty: cancelled
        bool closes;
    };
    for (const Case& c : {Case{"saved", "chosen.ZVX", true}, Case{"cancelled", "", false}}) {
        SCOPED_TRACE(c.name);
        m_Doc.OnNewDocument();
        m_Doc.SetProject(std::make_unique<CKQ820Project>());
        ASSERT_TRUE(m_Doc.AddFrame(Screen(1)));
        m_Host.m_SaveAsks.clear();
        m_Host.m_SavePath = c.answer.empty() ? CString() : Path(c.answer);
        m_Messages.Clear();
        m_Messages.QueueAnswer(MessageAnswer::Yes);
        const size_t files = FilesInFolder();

        EXPECT_EQ(m_Doc.SaveModified(), c.closes);
        ASSERT_EQ(m_Host.m_SaveAsks.size(), 1u);
        EXPECT_EQ(m_Host.m_SaveAsks[0], u"无标题");
        if (c.closes) {
            EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path(c.answer));
            EXPECT_FALSE(m_Doc.IsModified());
            ASSERT_TRUE(m_Doc.OnOpenDocument(Path(c.answer)));
            EXPECT_NE(m_Doc.FindFrame(1), nullptr);
        } else {
            EXPECT_EQ(FilesInFolder(), files);
            EXPECT_TRUE(m_Doc.GetProject()->GetFilePath().IsEmpty());
            EXPECT_TRUE(m_Doc.IsModified());
            EXPECT_EQ(m_Messages.Texts().size(), 1u); // the prompt only
        }
    }
}

TEST_F(DocTest, NothingToSaveWithoutAProject)
{
    EXPECT_FALSE(m_Doc.SaveToFile(Path(), true));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "plant.ZVX"));
    m_Doc.AddFrame(Screen(1)); // marks the document, adds nothing
    EXPECT_TRUE(m_Doc.SaveModified());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(DocTest, CopyAndOpenOpensACopyOfTheTemplate)
{
    OpenSavedProject();
    const CString model = Path("model.QVT");
    std::filesystem::copy_file(m_Folder.Path() / "plant.ZVX", m_Folder.Path() / "model.QVT");
    ASSERT_TRUE(m_Doc.CopyAndOpen(model, Path("new.ZVX")));
    EXPECT_EQ(FileBytes(Path("new.ZVX")), FileBytes(model));
    EXPECT_EQ(m_Doc.GetProject()->GetFilePath(), Path("new.ZVX"));
    // The wizard's finish announces the project once it is complete: the
    // copy itself tells the view nothing.
    EXPECT_TRUE(m_Host.m_ViewMessages.empty());

    // A template that cannot be read is reported; the open project stays.
    EXPECT_FALSE(m_Doc.CopyAndOpen(Path("none.QVT"), Path("other.ZVX")));
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Doc.GetProject(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "other.ZVX"));
}

} // namespace
