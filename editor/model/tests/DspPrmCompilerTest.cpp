// The panel image builder: header, directory, section order and alignment,
// length and byte sum, the compile's side effects on the project, and an
// end-to-end golden image.
//
// The golden image (fixtures/golden/dot_panel.bin) is the compiled fixture
// project of MakeDotPanelProject, which uses only the built-in dot fonts and
// panel registers, so it does not depend on the installed system fonts or
// PLC protocols. It changes only deliberately: after a change that is meant
// to alter the image, make it again with
//     KQ_UPDATE_GOLDEN=1 ctest --test-dir build-test -R GoldenImage
// and commit the new file together with that change.
#include "DspPrmCompiler.h"

#include "AlarmItem.h"
#include "AsciiGE.h"
#include "BarGE.h"
#include "CatalogueHome.h"
#include "CompileDict.h"
#include "DataTransferItem.h"
#include "DynamicText.h"
#include "EditorState.h"
#include "EventListGE.h"
#include "FunckeyGE.h"
#include "HMIFrame.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "Messages.h"
#include "PanelImageReader.h"
#include "PictureGE.h"
#include "ProjectBuilding.h"
#include "ProjectProcedures.h"
#include "RegisterGE.h"
#include "SingleColorBitmapLibItem.h"
#include "StaticText.h"
#include "TempFolder.h"
#include "TrendGE.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t U32At(const CByteArray& image, size_t at)
{
    return static_cast<uint32_t>(image[at]) | static_cast<uint32_t>(image[at + 1]) << 8 |
           static_cast<uint32_t>(image[at + 2]) << 16 | static_cast<uint32_t>(image[at + 3]) << 24;
}

uint32_t Slot(const CByteArray& image, int slot)
{
    return U32At(image, 24 + 4 * static_cast<size_t>(slot));
}

class DspPrmCompilerTest : public testing::Test {
protected:
    // Model 1 of the shipped catalogue: 192 x 64, no port in use.
    void SetUp() override
    {
        m_Project.m_nHardwareId = 1;
        ASSERT_TRUE(PublishProject(m_Project));
    }

    CHMIFrame* AddScreen(uint16_t number, uint16_t prev, uint16_t next)
    {
        auto screen = std::make_unique<CHMIFrame>();
        screen->SetNumber(number);
        screen->SetPrev(prev);
        screen->SetNext(next);
        CHMIFrame* raw = screen.get();
        EXPECT_TRUE(m_Project.AddFrame(std::move(screen)));
        return raw;
    }

    CByteArray Compile()
    {
        CByteArray image = {0xEE, 0xEE}; // whatever the array held is dropped
        CDspPrmCompiler compiler;
        compiler.Compile(m_Project, image);
        return image;
    }

    ScopedCatalogueHome m_Home{SourceDir()};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Sink{m_Messages};
    CKQ820Project m_Project;
};

TEST_F(DspPrmCompilerTest, HeaderAndDirectoryOfAnEmptyProject)
{
    const CByteArray image = Compile();
    ASSERT_GE(image.size(), 52u);
    const Bytes header = {
        'Z', 'o', 'r', 'V', 'e', 'k', 0x00, 0x00, // magic
        0x01, 0x00, 0x00, 0x00,                   // version 1
    };
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 12), header);
    EXPECT_EQ(U32At(image, 12), image.size());
    uint32_t sum = 0;
    for (size_t i = 24; i < image.size(); ++i)
        sum += image[i];
    EXPECT_EQ(U32At(image, 16), sum);
    EXPECT_EQ(U32At(image, 20), 24u);

    // Settings (56 bytes, no PLC control block) at 52; ports, screens and
    // trends are counts alone; the alarms section holds its time-stamp text.
    EXPECT_EQ(Slot(image, 0), 52u);
    EXPECT_EQ(Slot(image, 1), 108u);
    EXPECT_EQ(Slot(image, 2), 0u);
    EXPECT_EQ(Slot(image, 3), 112u);
    EXPECT_EQ(Slot(image, 4), 116u);
    EXPECT_EQ(Slot(image, 5), 120u);
    for (uint32_t at : {108u, 112u, 116u, 120u})
        EXPECT_EQ(U32At(image, at), 0u) << at; // the counts
    CByteArray alarmsAlone(120, 0);
    BeginCompile();
    CAlarmTable(m_Project.m_AlarmTable).CompileForDspPrm(alarmsAlone, {});
    const uint32_t transfers = (static_cast<uint32_t>(alarmsAlone.size()) + 3) / 4 * 4;
    EXPECT_EQ(Slot(image, 6), transfers);
    EXPECT_EQ(image.size(), transfers + 4u); // nothing after the last section
    EXPECT_EQ(U32At(image, transfers), 0u);
}

TEST_F(DspPrmCompilerTest, TheSumCoversTheDirectoryAndSectionsButNotTheHeader)
{
    AddScreen(1, 0, 2);
    CByteArray image = Compile();
    const uint32_t sum = U32At(image, 16);
    // Header bytes other than the sum itself do not count...
    image[9] ^= 0xFF;
    EXPECT_EQ(ImageByteSum(image), sum);
    // ...the directory's do, and so does the last byte.
    image[24] += 1;
    EXPECT_EQ(ImageByteSum(image), sum + 1);
    image.back() += 1;
    EXPECT_EQ(ImageByteSum(image), sum + 2);
}

TEST_F(DspPrmCompilerTest, SectionsStartAlignedWithZeroPaddingOnlyBeforeThem)
{
    // One empty screen is 22 bytes: the screens section is 4 + 4 + 22 = 30
    // bytes, so two zero bytes come before the trend section.
    AddScreen(1, 0, 2);
    CDataTransferItem task;
    task.m_bPeriodical = 1;
    task.m_SourceAddr.Init(kAddrWord, true);
    task.m_DestAddr.Init(kAddrWord, true);
    task.m_nCount = 1;
    ASSERT_TRUE(m_Project.m_DataTransfers.AddItem(task));
    const CByteArray image = Compile();

    EXPECT_EQ(Slot(image, 2), 0u);
    uint32_t previous = 24;
    for (int slot : {0, 1, 3, 4, 5, 6}) {
        const uint32_t start = Slot(image, slot);
        EXPECT_EQ(start % 4, 0u) << slot;
        EXPECT_GT(start, previous) << slot;
        previous = start;
    }
    const uint32_t screens = Slot(image, 3);
    EXPECT_EQ(Slot(image, 4), screens + 32);
    EXPECT_EQ(image[screens + 30], 0);
    EXPECT_EQ(image[screens + 31], 0);
    // The last section (count, one offset, one 48-byte task) ends the image.
    EXPECT_EQ(image.size(), Slot(image, 6) + 56u);
}

TEST_F(DspPrmCompilerTest, CompilingTwiceGivesIdenticalImages)
{
    CHMIFrame* screen = AddScreen(1, 0, 2);
    for (int i = 0; i < 2; ++i) {
        auto text = std::make_unique<CStaticText>();
        text->SetDotFont(true);
        text->SetSizeIndex(0);
        text->SetText(u"SAME");
        text->SetTop(10 * i);
        ASSERT_TRUE(screen->AddElement(std::move(text)));
    }
    const CByteArray first = Compile();
    // A record left in the dictionaries by another compile is never reused.
    GetCompileState().g_CompileDict1.SetAt(CCompileKey(u"VISIBLE_ASCII_TEXT_%s_%d", {u"SAME", 8}), 7);
    GetCompileState().g_CompileDict2.SetAt(CCompileKey(u"STATIC_TEXT_%s_%d_%s", {u"SAME", 0, u""}), 7);
    EXPECT_EQ(Compile(), first);
    CDspPrmCompiler compiler;
    CByteArray again;
    compiler.Compile(m_Project, again);
    compiler.Compile(m_Project, again);
    EXPECT_EQ(again, first);
}

// The image takes a panel register for a register the protocol lacks and
// the first screen for a missing alarm screen; the project keeps what it
// stores, and only the trend sampling set (which no file holds) is rebuilt.
TEST_F(DspPrmCompilerTest, TheCompileStoresNothingIntoTheProject)
{
    // COM0 on Modbus RTU, whose protocol has no register "ZZ".
    m_Project.m_Com[0].m_bEnable = 1;
    m_Project.m_Com[0].m_nPlcId = 1;
    ASSERT_TRUE(PublishProject(m_Project));
    CHMIFrame* screen = AddScreen(4, 0, 5);
    AddScreen(6, 4, 0);

    auto lamp = std::make_unique<CLedGE>();
    lamp->m_Addr.Init(kAddrBit, false);
    ASSERT_EQ(lamp->m_Addr.m_nPort, 0);
    lamp->m_Addr.m_strRegName = u"ZZ";
    CLedGE* rawLamp = lamp.get();
    ASSERT_TRUE(screen->AddElement(std::move(lamp)));
    auto trend = std::make_unique<CTrendGE>();
    trend->m_Addr.Init(kAddrWord, true);
    trend->m_Addr.m_nAddress = 9;
    trend->SetRect({0, 0, 32, 32});
    ASSERT_TRUE(screen->AddElement(std::move(trend)));

    m_Project.m_AlarmTable.m_nAlarmScreen = 9; // no such screen
    m_Project.m_PanelSetting.m_ControlAddr.Init(kAddrWord, false);
    m_Project.m_PanelSetting.m_ControlAddr.m_strRegName = u"ZZ";
    m_Project.m_PanelSetting.m_nPlcControl = 1;

    const CByteArray image = Compile();
    EXPECT_EQ(rawLamp->m_Addr.m_nPort, 0);
    EXPECT_EQ(rawLamp->m_Addr.m_strRegName, u"ZZ");
    EXPECT_EQ(m_Project.m_AlarmTable.m_nAlarmScreen, 9);
    EXPECT_EQ(m_Project.m_TrendBuffers.GetCount(), 1u);
    // The panel settings compile a working copy: the project keeps its own.
    EXPECT_EQ(m_Project.m_PanelSetting.m_ControlAddr.m_strRegName, u"ZZ");
    EXPECT_EQ(image, Compile()); // and the project compiles alike again
}

// Only the published current project compiles: another one's trend graphs
// would index the current project's sampling table.
TEST_F(DspPrmCompilerTest, AProjectThatIsNotTheCurrentOneIsRefused)
{
    CKQ820Project other;
    other.m_nHardwareId = 1;
    auto screen = std::make_unique<CHMIFrame>();
    screen->SetNumber(1);
    auto trend = std::make_unique<CTrendGE>();
    trend->m_Addr.Init(kAddrWord, true);
    trend->SetRect({0, 0, 32, 32});
    ASSERT_TRUE(screen->AddElement(std::move(trend)));
    ASSERT_TRUE(other.AddFrame(std::move(screen)));
    other.m_AlarmTable.m_nAlarmScreen = 9; // no such screen: a compile would change it

    CDspPrmCompiler compiler;
    CByteArray image = {0xEE};
    EXPECT_FALSE(compiler.Compile(other, image));
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(other.m_TrendBuffers.GetCount(), 0u) << "the project is untouched";
    EXPECT_EQ(other.m_AlarmTable.m_nAlarmScreen, 9);

    GetEditorState().g_pCurrentProject = nullptr; // no current project at all
    EXPECT_FALSE(compiler.Compile(m_Project, image));
    EXPECT_TRUE(image.empty());

    ASSERT_TRUE(PublishProject(other)); // published, it compiles
    EXPECT_TRUE(compiler.Compile(other, image));
    EXPECT_EQ(U32At(image, 12), image.size());
    EXPECT_EQ(other.m_TrendBuffers.GetCount(), 1u);
}

TEST_F(DspPrmCompilerTest, AFailedCompileFileWriteIsReported)
{
    TempFolder folder;
    const CByteArray image = Compile();
    const CString good = CString::FromUtf8((folder.Path() / "p.bin~").string());
    EXPECT_TRUE(WriteCompileFile(image, good));
    EXPECT_EQ(ReadBytes(good.ToUtf8()), std::string(image.begin(), image.end()));
    EXPECT_TRUE(m_Messages.Texts().empty());

    CString reason;
    const CString bad = CString::FromUtf8((folder.Path() / "missing" / "p.bin~").string());
    EXPECT_FALSE(WriteCompileFile(image, bad, &reason));
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_FALSE(WriteCompileFile(image, CString()));
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[0], u"Create Compile File Failed!");
}

// --- The golden image --------------------------------------------------

// Every element kind on two screens, alarms, a transfer and a trend, with
// dot-font texts and panel registers only.
void MakeDotPanelProject(CKQ820Project& project)
{
    auto picture = std::make_unique<CSingleColorBitmapLibItem>();
    picture->m_Width = 10;
    picture->m_Height = 3;
    picture->m_Bits = {0xFF, 0x03, 0x01, 0x02, 0xFF, 0x03};
    const int pictureId = project.m_BitmapLib.AddItem(std::move(picture));

    auto first = std::make_unique<CHMIFrame>();
    first->SetNumber(1);
    first->SetPrev(2);
    first->SetNext(2);
    CHMIFrame& one = *first;
    project.AddFrame(std::move(first));
    auto second = std::make_unique<CHMIFrame>();
    second->SetNumber(2);
    second->SetPrev(1);
    second->SetNext(1);
    CHMIFrame& two = *second;
    project.AddFrame(std::move(second));

    ASSERT_NE(Place(one, DotText(u"PANEL", 0), 0, 0), nullptr);
    ASSERT_NE(Place(one, DotText(u"12:00", 2), 40, 0), nullptr);
    auto lamp = std::make_unique<CLedGE>();
    PanelBit(lamp->m_Addr, 1, 0);
    lamp->SetSizeIndex(1);
    ASSERT_NE(Place(one, std::move(lamp), 0, 16), nullptr);
    auto field = std::make_unique<CRegisterGE>();
    PanelWord(field->m_Addr, 5);
    field->SetSizeIndex(1);
    field->SetInputEnable(true);
    field->SetDecDigits(1);
    field->RecalcSize();
    field->SetFocusOrder(1);
    ASSERT_NE(Place(one, std::move(field), 20, 16), nullptr);
    auto state = std::make_unique<CDynamicText>();
    PanelWord(state->m_Addr, 6);
    state->SetDotFont(true);
    state->SetSizeIndex(1);
    state->GetState(1)->SetValueText(u"0");
    state->GetState(1)->SetDisplayText(u"OFF");
    state->GetState(2)->SetValueText(u"1");
    state->GetState(2)->SetDisplayText(u"ON");
    state->RecalcSize();
    ASSERT_NE(Place(one, std::move(state), 80, 16), nullptr);
    auto bar = std::make_unique<CBarGE>();
    PanelWord(bar->m_Addr, 8);
    bar->SetRect({0, 0, 8, 30});
    ASSERT_NE(Place(one, std::move(bar), 120, 16), nullptr);
    auto word = std::make_unique<CFunckeyGE>();
    word->SetKeyCode(2);
    word->SetActionKind(kActionWord);
    PanelWord(word->m_Addr, 7);
    word->m_WordSet.m_Mode = kWordAdd;
    word->m_WordSet.m_Value = 5;
    word->m_WordSet.m_Limit = 50;
    word->SetSizeIndex(1);
    ASSERT_NE(Place(one, std::move(word), 160, 48), nullptr);
    ASSERT_NE(Place(one, JumpKey(5, kJumpToScreen, 2), 176, 48), nullptr);

    auto trend = std::make_unique<CTrendGE>();
    PanelWord(trend->m_Addr, 9);
    trend->SetRect({0, 0, 64, 40});
    ASSERT_NE(Place(two, std::move(trend), 0, 0), nullptr);
    auto ascii = std::make_unique<CAsciiGE>();
    PanelWord(ascii->m_Addr, 20);
    ascii->m_CharCount = 4;
    ascii->SetSizeIndex(0);
    ascii->RecalcSize();
    ASSERT_NE(Place(two, std::move(ascii), 70, 0), nullptr);
    auto pictureElement = std::make_unique<CPictureGE>();
    pictureElement->SetPictureIndex(pictureId);
    pictureElement->SetRect({0, 0, 10, 3});
    ASSERT_NE(Place(two, std::move(pictureElement), 70, 12), nullptr);
    auto events = std::make_unique<CEventListGE>();
    events->SetRect({0, 0, 120, 16});
    ASSERT_NE(Place(two, std::move(events), 0, 44), nullptr);
    ASSERT_NE(Place(two, JumpKey(4, kJumpToScreen, 1), 176, 48), nullptr);

    CAlarmTable& alarms = project.m_AlarmTable;
    alarms.m_nFontSizeIndex = 0; // 8 pixels: dot glyphs
    alarms.m_nAlarmScreen = 2;
    CAlarmItem high;
    PanelBit(high.m_Addr, 2, 1);
    high.m_nFlags = kAlarmTriggerOn;
    high.m_strText = u"HIGH";
    alarms.AddItem(high);
    CAlarmItem over;
    PanelWord(over.m_Addr, 8);
    over.m_nFlags = kAlarmWordAddress | (kAlarmGreater << kAlarmCompareShift);
    over.m_nValue = 50;
    over.m_strText = u"OVER 50";
    alarms.AddItem(over);

    CDataTransferItem copy;
    copy.m_bPeriodical = 1;
    PanelBit(copy.m_TriggerAddr, 0, 0);
    PanelWord(copy.m_SourceAddr, 30);
    PanelWord(copy.m_DestAddr, 40);
    copy.m_nPeriod = 5;
    copy.m_nCount = 3;
    project.m_DataTransfers.AddItem(copy);
}

CByteArray ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return CByteArray(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DspPrmCompilerTest, GoldenImage)
{
    MakeDotPanelProject(m_Project);
    const CByteArray image = Compile();
    EXPECT_TRUE(GetCompileWarnings().empty());
    EXPECT_TRUE(m_Messages.Texts().empty());

    const std::string golden = SourceDir() + "/editor/model/tests/fixtures/golden/dot_panel.bin";
    if (const char* update = std::getenv("KQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(golden, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                       static_cast<std::streamsize>(image.size()));
        GTEST_SKIP() << "wrote " << golden;
    }
    EXPECT_EQ(image, ReadFile(golden)) << "the image differs from " << golden;

    // Read back by the panel's rules: every screen by number, every block.
    const PanelImageReader reader(image);
    ASSERT_TRUE(reader.CheckMagic());
    for (uint16_t number : {1, 2}) {
        const uint32_t offset = reader.FindScreen(number);
        ASSERT_NE(offset, 0u) << number;
        const ReadScreen screen = reader.Screen(offset);
        EXPECT_EQ(screen.number, number);
        EXPECT_EQ(screen.right, 191);
        EXPECT_EQ(screen.bottom, 63);
        const CHMIFrame& frame = *m_Project.FindFrame(number);
        ASSERT_EQ(screen.kinds.size(), frame.GetElementList().size());
        for (size_t i = 0; i < screen.kinds.size(); ++i) {
            EXPECT_EQ(screen.kinds[i], frame.GetElementList()[i]->GetKind());
            EXPECT_EQ(screen.blocks[i] % 4, 0u);
            EXPECT_NO_THROW(reader.DecodeBlock(screen.blocks[i])) << "screen " << number << " element " << i;
        }
    }
    EXPECT_EQ(reader.FindScreen(3), 0u);
    // Screen 1's focus chain: the register field (element 3) and the two
    // keys with codes.
    EXPECT_EQ(reader.Screen(reader.FindScreen(1)).focusChain, (std::vector<uint16_t>{3, 6, 7}));
}

} // namespace
