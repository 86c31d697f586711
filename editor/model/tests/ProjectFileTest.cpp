/*
 * Checks that a CKQ820Project survives the way to disk and back byte for byte, and that damaged
 * input is refused cleanly. One side of the comparison is a byte stream spelled out by hand, the
 * other a project built in code and stored through CKQ820Doc; neither is derived from the other,
 * so a format change shows up as a mismatch. The fixture holds the document, a temporary folder
 * and a sink that records message boxes, so a test can assert both the resulting project and the
 * exact text shown. Bytes reach the document through a real file or straight from memory, and both
 * routes must agree. Loops that open repeatedly reuse one document and clear the sink wherever
 * they count messages.
 */
#include "ArchiveBytes.h"
#include "BarGE.h"
#include "DocumentTestSupport.h"
#include "DynamicText.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "Messages.h"
#include "PictureGE.h"
#include "StoredAddr.h"
#include "StringTable.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// Installed as the system default in SetUp and written as the language item of the hand-made file;
// the two must agree, because MinimalProject sets no language itself.
constexpr uint16_t kChineseLangId = 0x0804;

// The fields of a project file written out by hand, field by field, as the
// format lists them: a project with the default settings, one language,
// screens 1 and 3 without elements.
struct HandFile {
    // The version decides which fields MakeHandFile writes, so a value set here can be absent from
    // the bytes: labels needs version 2, subVersion 3, libItem 4 and transfer 5.
    uint32_t version = 5;
    uint32_t subVersion = 5;
    int modelId = 1;
    int labels = 1;
    bool libItem = false;  // one picture, id 1, 3 x 2
    bool transfer = false; // one periodical task
};

// Must mirror the panel settings of a newly constructed project. If a default changes there, the
// byte comparison with MinimalProject fails until the matching value here is changed too.
void AppendDefaultPanelSettings(ArchiveBytes& b)
{
    b.I32(3);                      // version
    b.I32(1);                      // flags: saver is the backlight only
    b.U16(1).U16(3).U16(0);        // start screen, saver minutes, saver screen
    b.Raw({0}).U16(0xFF);          // wake level (u8), level mask
    // Eight passwords in a row. The test of older versions reads back index 7, the last one, so a
    // reader that takes too few or too many is noticed.
    for (int i = 0; i < 8; ++i)
        b.I32(5173);
    b.I32(0);                      // no PLC screen control
    b.U16(1).U16(1);               // login screen, common screen
    AppendStoredAddr(b.bytes, StoredAddrFields{}); // LW 0
}

// The box of a file that is no project (or is damaged): string 61281, then
// in plain words what the file is not, by its name, the path and the
// reader's cause.
CString DamageMessage(const CString& path, const CString& cause)
{
    return u"打开工程失败\n\n文件“" + GetFileNameFromPath(path) + u"”不是工程文件，或者已经损坏。\n" + path +
           u"\n原因：" + cause;
}

// Builds the stream strictly in file order. Class and object indexes share one counter, which
// rises with each new class and each object, so inserting an object early shifts the later
// numbers, including the fixed 0x8005 tag below and the 0x8003 and 0x0002 tags in the hostile
// cases.
CByteArray MakeHandFile(const HandFile& f)
{
    ArchiveBytes b;
    // The project: class index 1, object index 2.
    b.NewClass("CKQ820Project", 1);
    b.I32(static_cast<int32_t>(f.version));
    // The sub-version stands between version and model, so a version 2 file goes straight from its
    // version to the model id.
    if (f.version > 2)
        b.I32(static_cast<int32_t>(f.subVersion));
    b.I32(f.modelId);
    // Version 1 has no label field. The reader then has to supply 1, whatever f.labels says.
    if (f.version >= 2)
        b.I32(f.labels);
    for (int port = 0; port < 4; ++port)
        b.I32(1).I32(0); // COM0, COM1, COM2, CAN: version 1, not used
    // Languages: version 1, one item (class 3, object 4).
    b.I32(1).U16(1).NewClass("CLangDefineItem").I32(1).U16(kChineseLangId).Text("Microsoft Sans Serif");
    // Screens: the first takes class 5 (object 6); the second is tagged
    // 0x8000 | 5. Number, then next, then previous.
    b.U16(2);
    // MinimalProject sets no names, so HMI1 and HMI3 come from the screen code. It sets next and
    // previous only on screen 1 (2 and 0); the 1 and 1 of screen 3 are what a new CHMIFrame holds.
    b.NewClass("CHMIFrame").I32(1).Text("HMI1").Text("").U16(1).U16(2).U16(0).U16(0);
    b.U16(0x8005).I32(1).Text("HMI3").Text("").U16(3).U16(1).U16(1).U16(0);
    AppendDefaultPanelSettings(b);
    // Alarm table version 4: no entries, size index 1, language 0, font,
    // alarm screen 1, pop-up, history, no power-fail keep, count, area.
    b.I32(4).I32(0).I32(1).I32(0).Text("Microsoft Sans Serif").I32(1).I32(1).I32(1).I32(0).U16(0).U16(0);
    if (f.version > 3) {
        b.I32(1); // library version
        // No screen refers to this picture, since both are empty. The 3 x 2 bitmap has two bytes
        // of data, one for each row.
        if (f.libItem)
            b.U16(1).NewClass("CSingleColorBitmapLibItem").I32(1).I32(1).I32(0).I32(3).I32(2).U16(2).Raw({0x05, 0x02});
        else
            b.U16(0);
    }
    if (f.version > 4) {
        b.I32(2); // data-transfer list version
        // The count precedes the task, and the three addresses follow the task's own fields in the
        // order trigger, source, destination. Source 10 and destination 20 differ so that swapped
        // addresses would be noticed.
        if (f.transfer) {
            b.I32(1);
            b.I32(1).I32(1).I32(0).I32(10).U16(0).U16(0).U16(4); // version, periodical, condition, period, window, times, count
            StoredAddrFields trigger;
            trigger.kind = 0;
            trigger.name = u"LW.B";
            trigger.bitInWord = 1;
            StoredAddrFields source;
            source.address = 10;
            StoredAddrFields dest;
            dest.address = 20;
            AppendStoredAddr(b.bytes, trigger);
            AppendStoredAddr(b.bytes, source);
            AppendStoredAddr(b.bytes, dest);
        } else {
            b.I32(0);
        }
    }
    return b.bytes;
}

class ProjectFileTest : public testing::Test {
protected:
    // Runs before a test builds its project, so that the project's first language is the one in
    // the hand-written file and does not depend on the machine running the tests.
    void SetUp() override { SetSystemDefaultLangIdForTests(kChineseLangId); }
    // Drops the project while the host, the message sink and the context are all still alive.
    void TearDown() override { m_Doc.ClearProject(); }

    // Declared ahead of the other members, so it is constructed first and destroyed last, and
    // outlives m_Doc.
    CEditorContext m_Context;

    CString Path(const std::string& name = "plant.ZVX") const { return m_Folder.Text(name); }

    // Goes through the file on disk. Each call replaces the file at Path(), so a loop always opens
    // the bytes it was just given.
    bool Open(const CByteArray& bytes)
    {
        PutFileBytes(Path(), bytes);
        return m_Doc.OnOpenDocument(Path());
    }
    // Without the file: for the long runs of damaged data.
    bool OpenBytes(const CByteArray& bytes) { return m_Doc.OpenFromBytes(bytes, Path()); }

    // The minimal project the hand-written file describes, built by code.
    static std::unique_ptr<CKQ820Project> MinimalProject(int modelId = 1)
    {
        auto project = std::make_unique<CKQ820Project>();
        project->m_nHardwareId = modelId;
        // Screen 3 is added before screen 1, yet the file lists 1 first: the byte comparison
        // therefore also depends on the ordering done by AddFrame.
        auto three = std::make_unique<CHMIFrame>();
        three->SetNumber(3);
        auto one = std::make_unique<CHMIFrame>();
        one->SetNumber(1);
        one->SetPrev(0);
        one->SetNext(2);
        EXPECT_TRUE(project->AddFrame(std::move(three)));
        EXPECT_TRUE(project->AddFrame(std::move(one)));
        return project;
    }

    // A project that uses every stored class and most fields.
    static std::unique_ptr<CKQ820Project> RichProject()
    {
        // Starts from model 2, so the model id also differs from the default of the hand-written
        // file.
        auto project = MinimalProject(2);
        CPortCom& com = project->m_Com[0];
        com.m_bEnable = 1;
        com.m_nPlcId = 40;
        com.m_nBaudRate = 3;
        com.m_nStation = 7;
        com.m_nTimeout = 300;
        project->m_Can.m_bEnable = 1;
        project->m_Can.m_nPlcId = 9;
        // Becomes the second language, index 1, because a new project already has the system
        // default language at index 0.
        auto language = std::make_unique<CLangDefineItem>();
        language->m_nLangId = 0x0409;
        language->m_strFontFace = u"宋体";
        project->m_Languages.m_Items.push_back(std::move(language));
        project->m_bShowLabels = 0;

        // The library hands out the id that the picture element further down needs, so the bitmap
        // has to be added first.
        const int picture = project->m_BitmapLib.AddItem(
            std::make_unique<CSingleColorBitmapLibItem>(3, 2, CByteArray{0x05, 0x02}));
        CHMIFrame* screen = project->FindFrame(1);
        auto bar = std::make_unique<CBarGE>();
        bar->SetRect({10, 4, 30, 40});
        bar->m_Addr.m_nPort = 0;
        bar->m_Addr.m_strRegName = u"D";
        bar->m_Addr.m_nAddress = 100;
        screen->AddElement(std::move(bar));
        auto pic = std::make_unique<CPictureGE>();
        // The rectangle is 3 wide and 2 high (43 - 40 and 6 - 4), the size of the bitmap it shows.
        pic->SetRect({40, 4, 43, 6});
        pic->SetPictureIndex(picture);
        screen->AddElement(std::move(pic));

        CAlarmItem alarm;
        alarm.m_Addr.m_nPort = 0;
        alarm.m_Addr.m_strRegName = u"M";
        alarm.m_Addr.m_nAddress = 5;
        alarm.m_strText = u"温度过高";
        project->m_AlarmTable.AddItem(alarm);
        CDataTransferItem task;
        task.m_bPeriodical = 1;
        task.m_nPeriod = 10;
        task.m_nCount = 4;
        project->m_DataTransfers.AddItem(task);
        project->m_PanelSetting.m_nPlcControl = 3;
        return project;
    }

    // The order of these members matters: m_Scope refers to m_Messages and m_Doc to m_Host, so
    // each is declared after what it uses and is destroyed before it.
    TempFolder m_Folder;
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
    RecordingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
};

TEST_F(ProjectFileTest, AMinimalProjectIsStoredAsTheFormatSays)
{
    m_Doc.SetProject(MinimalProject());
    ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));
    EXPECT_EQ(FileBytes(Path()), MakeHandFile(HandFile{}));
    // What every project file starts with: the new-class tag, schema 1, the
    // name's length 13 and the name.
    EXPECT_EQ(ProjectFileSignature(), std::string_view("\xFF\xFF\x01\x00\x0D\x00" "CKQ820Project", 19));
    EXPECT_TRUE(m_Messages.Texts().empty());
    // Nothing is left behind beside the project file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProjectFileTest, OlderVersionsReadWithTheirDefaults)
{
    struct Case {
        HandFile file;
        int labels;
        size_t pictures;
        size_t transfers;
    };
    // The first two cases both ask for labels 0. Version 1 cannot store it and gives the default
    // 1, while version 2 stores it and gives 0. The column after the file is thus what the reader
    // must produce, not what was requested.
    const Case cases[] = {
        {{.version = 1, .subVersion = 0, .modelId = 7, .labels = 0}, 1, 0, 0},
        {{.version = 2, .subVersion = 0, .modelId = 7, .labels = 0}, 0, 0, 0},
        {{.version = 4, .subVersion = 3, .modelId = 7, .labels = 0, .libItem = true}, 0, 1, 0},
        {{.version = 5, .subVersion = 5, .modelId = 7, .labels = 0, .libItem = true, .transfer = true}, 0, 1, 1},
        // A later version with a known sub-version reads as version 5.
        {{.version = 9, .subVersion = 2, .modelId = 7, .labels = 1, .transfer = true}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.version);
        // The same document is used throughout, so every round also replaces the project of the
        // round before.
        ASSERT_TRUE(Open(MakeHandFile(c.file)));
        const CKQ820Project* project = m_Doc.GetProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->m_nHardwareId, 7);
        EXPECT_EQ(project->m_bShowLabels, c.labels);
        ASSERT_EQ(project->m_Frames.size(), 2u);
        EXPECT_EQ(project->m_Frames[1]->GetNumber(), 3);
        EXPECT_EQ(m_Doc.m_pCurFrame, project->m_Frames[0].get());
        // Version 4 and 5 files carry a picture that no element uses, and it is still there after
        // loading. Unused pictures are left out when saving, as
        // APictureIsStoredOnceAndOnlyWhileUsed shows.
        EXPECT_EQ(project->m_BitmapLib.Items().size(), c.pictures);
        ASSERT_EQ(project->m_DataTransfers.m_Items.size(), c.transfers);
        if (c.transfers) {
            EXPECT_EQ(project->m_DataTransfers.m_Items[0].m_SourceAddr.m_nAddress, 10);
        }
        EXPECT_EQ(project->m_Languages.m_Items.size(), 1u);
        EXPECT_EQ(project->m_PanelSetting.m_nPasswords[7], 5173);
        EXPECT_EQ(project->GetName(), u"plant");
        EXPECT_FALSE(m_Doc.IsModified());
        // The pointer to the project being read must be reset once the open is over; the failure
        // tests check the same after a refused file.
        EXPECT_EQ(GetEditorState().g_pSerializingProject, nullptr);
    }
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(ProjectFileTest, AVersion1FileIsSavedAsVersion5WithAllFields)
{
    ASSERT_TRUE(Open(MakeHandFile({.version = 1, .subVersion = 0, .modelId = 7, .labels = 0})));
    ASSERT_TRUE(m_Doc.SaveToFile(Path("again.ZVX"), true));
    // The default taken on reading, labels 1, is now written out explicitly, along with
    // sub-version 5, an empty library and an empty transfer list. Model 7 is carried over.
    EXPECT_EQ(FileBytes(Path("again.ZVX")), MakeHandFile({.version = 5, .subVersion = 5, .modelId = 7, .labels = 1}));
}

TEST_F(ProjectFileTest, ANewerSubVersionIsRefused)
{
    // A project is loaded first, so the null pointers below show that a refused open also discards
    // what was there before.
    m_Doc.SetProject(MinimalProject());
    // It is the sub-version that refuses the file: version 9 with sub-version 2 is accepted in the
    // test above, version 5 with sub-version 6 is not.
    EXPECT_FALSE(Open(MakeHandFile({.version = 5, .subVersion = 6})));
    EXPECT_EQ(m_Doc.GetProject(), nullptr);
    EXPECT_EQ(m_Doc.m_pCurFrame, nullptr);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0], u"此工程是由新版本软件创建的，请使用新版本软件");
    EXPECT_EQ(m_Messages.Texts()[0], LoadStringId(61282));
    EXPECT_EQ(GetEditorState().g_pSerializingProject, nullptr);
    EXPECT_EQ(m_Doc.GetWindowTitle(), u"KQconfig");
}

TEST_F(ProjectFileTest, EveryTruncatedFileFailsWithNoProject)
{
    const CByteArray whole = MakeHandFile({.libItem = true, .transfer = true});
    // Stops one byte short of the whole file. Even the loss of the last byte must fail, so no
    // trailing part of the format may be treated as optional.
    for (size_t length = 0; length < whole.size(); ++length) {
        m_Messages.Clear();
        ASSERT_FALSE(OpenBytes(CByteArray(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))))
            << length;
        EXPECT_EQ(m_Doc.GetProject(), nullptr);
        ASSERT_EQ(m_Messages.Texts().size(), 1u);
        // Only the heading is compared, as the cause and its offset change with the length.
        EXPECT_TRUE(m_Messages.Texts()[0].Find(u"打开工程失败\n\n") == 0);
    }
    EXPECT_EQ(GetEditorState().g_pSerializingProject, nullptr);
    // The uncut bytes open, so the failures above come from the cutting alone.
    EXPECT_TRUE(Open(whole));
}

TEST_F(ProjectFileTest, HostileFilesGiveOpenFailed)
{
    const CByteArray good = MakeHandFile({});
    // Offset of the screen count: find the CHMIFrame tag and step back.
    const std::string name = "CHMIFrame";
    // The first match is the class tag of screen 1. The second screen refers to the class by index
    // and does not repeat the name.
    const auto at = std::search(good.begin(), good.end(), name.begin(), name.end());
    ASSERT_NE(at, good.end());
    // Six bytes stand before a class name: the new-class tag, the schema and the name length, two
    // bytes each. The two before those are the screen count.
    const size_t screenTag = static_cast<size_t>(at - good.begin()) - 6;
    const size_t screenCount = screenTag - 2;

    // Overwrites in place and keeps the file length, so everything after the patch stays where it
    // was.
    auto patched = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        CByteArray copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(offset));
        return copy;
    };
    // Keeps the good start and replaces all that follows, so class and object indexes given out
    // before the offset still hold in the new tail.
    auto replacedFrom = [&](size_t offset, const CByteArray& tail) {
        CByteArray copy(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(offset));
        copy.insert(copy.end(), tail.begin(), tail.end());
        return copy;
    };

    struct Case {
        const char* what;
        CByteArray bytes;
    };
    // In tails that start at the screen count, the known indexes are 1 for the project class, 2
    // for the project, 3 for the language class and 4 for its item. So 0x8003 is a valid class of
    // the wrong kind, 0x0002 a valid object of the wrong kind, and 0x8009 a class never defined.
    // The screen count patch is six bytes long and also runs over the tag and schema behind the
    // count. The text length case starts 19 bytes after the screen's tag (6 + 9 + 4), past the
    // screen's version, where its first text begins.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"project stored with schema 2", patched(2, {0x02})},
        {"unknown top-level class", ArchiveBytes().NewClass("CKQ820Projekt", 1).Raw({5, 0, 0, 0}).bytes},
        {"a screen at the top", ArchiveBytes().NewClass("CHMIFrame").I32(1).Text("").Text("").U16(1).U16(1).U16(1).U16(0).bytes},
        {"null object at the top", {0x00, 0x00}},
        {"absurd screen count", patched(screenCount, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"null screen", replacedFrom(screenCount, ArchiveBytes().U16(1).U16(0).bytes)},
        {"language item in the screen list",
         replacedFrom(screenCount, ArchiveBytes().U16(1).U16(0x8003).I32(1).U16(1).Text("x").bytes)},
        {"undefined class index", replacedFrom(screenCount, ArchiveBytes().U16(1).U16(0x8009).bytes)},
        {"back-reference to the project", replacedFrom(screenCount, ArchiveBytes().U16(1).U16(0x0002).bytes)},
        {"absurd text length", replacedFrom(screenTag + 6 + name.size() + 4,
                                            ArchiveBytes().Raw({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}).bytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Messages.Clear();
        EXPECT_FALSE(Open(c.bytes));
        EXPECT_EQ(m_Doc.GetProject(), nullptr);
        EXPECT_FALSE(m_Doc.GetOpenFailureCause().IsEmpty()); // for the tools' logs
        EXPECT_EQ(m_Messages.Texts(),
                  std::vector<CString>{DamageMessage(Path(), m_Doc.GetOpenFailureCause())});
    }
}

// The message names the file and the cause with its position under the
// message's own text; the cause is kept for a log, and cleared by the next
// open.
TEST_F(ProjectFileTest, DamagedFileKeepsItsCauseAndOffset)
{
    struct Case {
        const char* what;
        CByteArray bytes;
        const char16_t* cause;
    };
    // Offsets count the bytes consumed so far. A tag takes two bytes, so a single 0xFF cannot be
    // read as one and the position stays 0, while the null tag is read whole and reported at 2.
    // The letters No form the little-endian tag 0x6F4E; its top bit is clear, which makes it an
    // object reference and not a class.
    const Case cases[] = {
        {"empty file", {}, u"unexpected end of data at byte 0"},
        {"null object at the top", {0x00, 0x00}, u"null object where an object is required at byte 2"},
        {"cut in the first tag", {0xFF}, u"unexpected end of data at byte 0"},
        {"a text file", {'N', 'o', 't', 'e', 's', '\n'}, u"reference to an earlier object at byte 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_Messages.Clear();
        EXPECT_FALSE(Open(c.bytes));
        EXPECT_EQ(m_Messages.Texts(), std::vector<CString>{DamageMessage(Path(), c.cause)});
        EXPECT_EQ(m_Doc.GetOpenFailureCause(), c.cause);
    }
    // A successful open has to clear the cause left by the last failed case.
    EXPECT_TRUE(Open(MakeHandFile({})));
    EXPECT_TRUE(m_Doc.GetOpenFailureCause().IsEmpty());
}

TEST_F(ProjectFileTest, MutatedFilesNeverCrash)
{
    m_Doc.SetProject(RichProject());
    ASSERT_TRUE(m_Doc.SaveToFile(Path("rich.ZVX"), true));
    const CByteArray good = FileBytes(Path("rich.ZVX"));
    // Proves that the undamaged bytes open, as otherwise the rounds below might all fail for one
    // unrelated reason.
    ASSERT_TRUE(Open(good));

    // Does not demand failure: a changed colour or coordinate can still give a readable file. What
    // is fixed is the outcome of a failure, namely no project and exactly one message.
    auto tryOpen = [&](const CByteArray& bytes) {
        m_Messages.Clear();
        const bool opened = OpenBytes(bytes);
        EXPECT_EQ(GetEditorState().g_pSerializingProject, nullptr);
        if (!opened) {
            EXPECT_EQ(m_Doc.GetProject(), nullptr);
            EXPECT_EQ(m_Messages.Texts().size(), 1u);
        }
    };
    // Every byte replaced by a few telling values.
    for (size_t i = 0; i < good.size(); ++i) {
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x80}, static_cast<uint8_t>(good[i] + 1)}) {
            // Writing the value already there would leave the file undamaged. The fourth value
            // wraps, so 0xFF becomes 0x00.
            if (value == good[i])
                continue;
            CByteArray bytes = good;
            bytes[i] = value;
            tryOpen(bytes);
        }
    }
    // Random runs of damage, reproducible.
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        CByteArray bytes = good;
        // Between 1 and 8 bytes are hit; two hits may fall on the same position.
        const int hits = 1 + static_cast<int>(random() % 8);
        for (int h = 0; h < hits; ++h)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        // About a quarter of the rounds also cut the file, to anything from zero bytes to one byte
        // less than the whole.
        if (random() % 4 == 0)
            bytes.resize(random() % bytes.size());
        tryOpen(bytes);
    }
}

TEST_F(ProjectFileTest, SavingTwiceGivesIdenticalBytes)
{
    m_Doc.SetProject(RichProject());
    ASSERT_TRUE(m_Doc.SaveToFile(Path("a.ZVX"), true));
    ASSERT_TRUE(m_Doc.SaveToFile(Path("b.ZVX"), true));
    const CByteArray first = FileBytes(Path("a.ZVX"));
    // Equal files mean that saving leaves nothing behind in the project that would alter the next
    // save.
    EXPECT_EQ(FileBytes(Path("b.ZVX")), first);

    // Read back and written again: the same file.
    ASSERT_TRUE(m_Doc.OnOpenDocument(Path("a.ZVX")));
    ASSERT_TRUE(m_Doc.SaveToFile(Path("c.ZVX"), true));
    EXPECT_EQ(FileBytes(Path("c.ZVX")), first);

    // Equal bytes alone would not reveal a field that is neither written nor read, so values set
    // in RichProject are looked up in the reloaded project.
    const CKQ820Project* project = m_Doc.GetProject();
    EXPECT_EQ(project->m_nHardwareId, 2);
    EXPECT_EQ(project->m_bShowLabels, 0);
    EXPECT_EQ(project->m_Com[0].m_nPlcId, 40);
    EXPECT_EQ(project->m_Com[0].m_nStation, 7);
    EXPECT_EQ(project->m_Can.m_nPlcId, 9);
    EXPECT_EQ(project->m_Languages.m_Items.at(1)->m_strFontFace, u"宋体");
    EXPECT_EQ(project->FindFrame(1)->GetElementList().size(), 2u);
    EXPECT_EQ(project->m_AlarmTable.m_Items.at(0).m_strText, u"温度过高");
    EXPECT_EQ(project->m_PanelSetting.m_nPlcControl, 3u);
    EXPECT_EQ(project->m_BitmapLib.Items().size(), 1u);
}

// A file of many pieces is read as it comes from the disk: the same
// project as from its bytes, and a file cut anywhere fails with the cause
// and offset its bytes give.
TEST_F(ProjectFileTest, ALargeFileReadsAsItsBytes)
{
    auto project = RichProject();
    // Thirty screens with eight texts each, 240 elements. The state index runs from 1 to 8 and the
    // texts vary, so pieces read in the wrong order would not go unnoticed.
    for (uint16_t number = 10; number < 40; ++number) {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        for (int i = 0; i < 8; ++i) {
            auto text = std::make_unique<CDynamicText>();
            text->GetState(1 + i)->SetValueText(CString::Format(u"%d", i));
            text->GetState(1 + i)->SetDisplayText(CString::Format(u"状态 %d", number));
            screen->AddElement(std::move(text));
        }
        ASSERT_TRUE(project->AddFrame(std::move(screen)));
    }
    m_Doc.SetProject(std::move(project));
    ASSERT_TRUE(m_Doc.SaveToFile(Path("big.ZVX"), true));
    const CByteArray whole = FileBytes(Path("big.ZVX"));
    // Ensures that the file spans several pieces of 65536 bytes and that the fixed cuts below lie
    // inside it.
    ASSERT_GT(whole.size(), 3u * 65536u);

    ASSERT_TRUE(m_Doc.OnOpenDocument(Path("big.ZVX")));
    CByteArray stored;
    CString error;
    // Stores the reopened project to memory, which compares it with the file without writing a
    // second one.
    ASSERT_TRUE(m_Doc.StoreProject(stored, error));
    EXPECT_TRUE(stored == whole);
    EXPECT_EQ(m_Doc.GetProject()->FindFrame(39)->GetElementList().size(), 8u);

    // One byte before, exactly at and one byte after 65536, then the middle and the last byte.
    for (size_t cut : {size_t{65535}, size_t{65536}, size_t{65537}, whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const CByteArray part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_FALSE(OpenBytes(part));
        // Copied before the second open, which replaces the document's cause. The sink is cleared
        // next, because the open from memory has already added its own message.
        const CString fromBytes = m_Doc.GetOpenFailureCause();
        m_Messages.Clear();
        ASSERT_FALSE(Open(part));
        EXPECT_EQ(m_Doc.GetOpenFailureCause().ToUtf8(), fromBytes.ToUtf8());
        EXPECT_EQ(m_Messages.Texts(),
                  std::vector<CString>{DamageMessage(Path(), m_Doc.GetOpenFailureCause())});
        EXPECT_EQ(m_Doc.GetProject(), nullptr);
    }
}

TEST_F(ProjectFileTest, ScreensAreSavedInNumberOrder)
{
    auto project = std::make_unique<CKQ820Project>();
    // Deliberately out of order. The result is read after a save and a reopen, and has to be
    // ascending.
    for (uint16_t number : {5, 1, 3}) {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        project->m_Frames.push_back(std::move(screen)); // past AddFrame's sorting
    }
    m_Doc.SetProject(std::move(project));
    ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));
    ASSERT_TRUE(m_Doc.OnOpenDocument(Path()));
    std::vector<int> numbers;
    for (const auto& screen : m_Doc.GetProject()->m_Frames)
        numbers.push_back(screen->GetNumber());
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5}));
}

TEST_F(ProjectFileTest, APictureIsStoredOnceAndOnlyWhileUsed)
{
    auto project = std::make_unique<CKQ820Project>();
    auto make = [](CByteArray bits) { return std::make_unique<CSingleColorBitmapLibItem>(8, 1, std::move(bits)); };
    const int used = project->m_BitmapLib.AddItem(make({0x81}));
    // Same size and same bits give back the existing id instead of a second item.
    EXPECT_EQ(project->m_BitmapLib.AddItem(make({0x81})), used); // inserted twice
    const int unused = project->m_BitmapLib.AddItem(make({0x18}));
    auto screen = std::make_unique<CHMIFrame>();
    for (int i = 0; i < 2; ++i) {
        auto picture = std::make_unique<CPictureGE>();
        picture->SetPictureIndex(used);
        screen->AddElement(std::move(picture));
    }
    project->AddFrame(std::move(screen));
    m_Doc.SetProject(std::move(project));
    ASSERT_TRUE(m_Doc.SaveToFile(Path(), true));

    // The stored library holds one item: the class name appears once.
    const CByteArray bytes = FileBytes(Path());
    const std::string name = "CSingleColorBitmapLibItem";
    const auto first = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(first, bytes.end());
    EXPECT_EQ(std::search(first + 1, bytes.end(), name.begin(), name.end()), bytes.end());

    ASSERT_TRUE(m_Doc.OnOpenDocument(Path()));
    const CSingleColorBitmapLib& lib = m_Doc.GetProject()->m_BitmapLib;
    ASSERT_EQ(lib.Items().size(), 1u);
    // The id must survive the file, because picture elements refer to the bitmap by it. The count
    // of 2 matches the two elements placed on the screen.
    EXPECT_EQ(lib.Items()[0]->m_Id, used);
    EXPECT_EQ(lib.Items()[0]->m_RefCount, 2);
    EXPECT_EQ(lib.Find(unused), nullptr);
}

TEST_F(ProjectFileTest, TheRegistryKnowsEveryStoredClass)
{
    CClassRegistry registry;
    RegisterProjectClasses(registry);
    // The schema is part of the tag at the start of a project file, so changing it alters the
    // signature and makes existing files unreadable.
    EXPECT_EQ(registry.SchemaOf("CKQ820Project"), 1);
    for (const char* name : {"CHMIFrame", "CLangDefineItem", "CSingleColorBitmapLibItem", "CBarGE", "CPictureGE"})
        EXPECT_EQ(registry.SchemaOf(name), 0) << name;
    // Classes stored in place have no tag and no entry.
    for (const char* name : {"CAddr", "CPortCom", "CPortCan", "CLangDefine", "CPanelSetting"})
        EXPECT_FALSE(registry.Contains(name)) << name;
}

} // namespace
