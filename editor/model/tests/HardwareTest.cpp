/*
 * Checks how panel models are listed from the catalogue folder, read into a CHardwareInfo and
 * turned into file paths. The fixture class points the catalogue at the test data and records
 * messages while a test runs. Models are reached by id, by position in the sorted catalogue or
 * directly by file path, and a failed load must leave the earlier contents in place. A scan can
 * itself report a malformed file, so tests that count later messages empty the sink first.
 */
#include "EditorContext.h"
#include "HardwareCatalogue.h"
#include "HardwareInfo.h"

#include "CatalogueHome.h"
#include "EditorState.h"
#include "Messages.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Joins with a forward slash because the results are compared as text with stored paths and with
// message texts.
CString FixturePath(const std::string& relative)
{
    return CString::FromUtf8(FixtureCatalogue() + "/" + relative);
}

class HardwareTest : public ::testing::Test {
protected:
    // Member order matters: m_scope refers to m_sink, so the sink is declared first and, with
    // destruction in reverse order, outlives it.
    ScopedCatalogueHome m_home{FixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

TEST_F(HardwareTest, ModelsAreSortedByIdAndBadFilesSkipped)
{
    const auto& catalogue = GetHardwareCatalogue();
    // Fatal on a mismatch, since the lines below index the three entries directly.
    ASSERT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue[0].m_nId, 1);
    EXPECT_EQ(catalogue[1].m_nId, 3);
    EXPECT_EQ(catalogue[2].m_nId, 5);
    EXPECT_EQ(catalogue[0].m_strPath, FixturePath("lib/hardware/m1.CFG"));
    std::vector<CString> descriptions;
    FillHardwareDescriptions(descriptions);
    // The GB2312 file's description is decoded.
    EXPECT_EQ(descriptions, (std::vector<CString>{u"Model one", u"三号面板", u"Model five"}));
    // The malformed file costs one message naming its path and position; the other models are
    // still listed.
    EXPECT_EQ(m_sink.Texts(), std::vector<CString>{u"无法读取文件“" + FixturePath("lib/hardware/bad.CFG") +
                                                   u"”：第 1 行第 54 列的XML有误"});
}

TEST_F(HardwareTest, EveryItemOfAModelIsRead)
{
    CHardwareInfo info;
    // -1 marks an object that holds no model yet.
    EXPECT_EQ(info.m_nId, -1);
    ASSERT_TRUE(info.LoadById(1));
    EXPECT_EQ(info.m_nVersion, 4);
    EXPECT_EQ(info.m_nId, 1);
    EXPECT_EQ(info.m_strName, u"m1");
    EXPECT_EQ(info.m_strDescription, u"Model one");
    EXPECT_EQ(info.m_strSize, u"5.7");
    EXPECT_EQ(info.m_nResolutionX, 320);
    EXPECT_EQ(info.m_nResolutionY, 240);
    EXPECT_EQ(info.m_nPalette, 4);
    EXPECT_EQ(info.m_nKeyCount, 3);
    EXPECT_EQ(info.m_bTouch, 1);   // "TRUE"
    EXPECT_EQ(info.m_bEncoder, 0); // "yes" is not "true"
    EXPECT_EQ(info.m_strHWFile, u"FW_ONE.BIN");
    EXPECT_EQ(info.m_strHWFile2, u"");
    ASSERT_EQ(info.m_Keys.size(), 3u);
    EXPECT_EQ(info.m_Keys[0].m_nId, 7);
    EXPECT_EQ(info.m_Keys[0].m_strText, u"ENT");
    EXPECT_EQ(info.m_Keys[2].m_nId, 30);
    EXPECT_EQ(info.m_Keys[2].m_strText, u"焦点");
}

TEST_F(HardwareTest, PortsAreFilteredAndSortedById)
{
    CHardwareInfo info;
    ASSERT_TRUE(info.LoadFromFile(FixturePath("lib/hardware/m1.CFG")));
    // Dropped: type "Serial", ids 4 and -1, a serial port without an enabled
    // interface, type "usb". Kept ports sort by id, equal ids in file order.
    const struct {
        int id;
        const char16_t* type;
        const char16_t* name;
        int rs232, rs485_2, rs485_4, can;
    } expected[] = {
        {0, u"serial", u"COM0", 0, 1, 0, 0},
        {1, u"can", u"can on one", 0, 0, 0, 1},
        {2, u"serial", u"COM2", 1, 0, 1, 0},
        {2, u"serial", u"COM2 again", 1, 0, 0, 0},
        {3, u"can", u"CAN", 0, 0, 0, 1}, // its rs232 attribute is not read
    };
    // The loop indexes both lists with the same i, so differing lengths must stop the test here.
    ASSERT_EQ(info.m_Ports.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const HardwarePortEntry& port = info.m_Ports[i];
        EXPECT_EQ(port.m_nId, expected[i].id) << i;
        EXPECT_EQ(port.m_strType, expected[i].type) << i;
        EXPECT_EQ(port.m_strDeviceName, expected[i].name) << i;
        EXPECT_EQ(port.m_bRs232, expected[i].rs232) << i;
        EXPECT_EQ(port.m_bRs485_2, expected[i].rs485_2) << i;
        EXPECT_EQ(port.m_bRs485_4, expected[i].rs485_4) << i;
        EXPECT_EQ(port.m_bCan, expected[i].can) << i;
    }
    // Two ports share id 2; the lookup returns the first in file order, "COM2", while either name
    // leads back to id 2.
    EXPECT_EQ(info.GetPortName(2), u"COM2");
    EXPECT_EQ(info.GetPortName(3), u"CAN");
    EXPECT_EQ(info.GetPortName(4), u"");
    EXPECT_EQ(info.FindPortId(u"COM2 again"), 2);
    EXPECT_EQ(info.FindPortId(u"COM0"), 0);
    // Names match case-sensitively, and -1 means no port was found; 0 is a valid id.
    EXPECT_EQ(info.FindPortId(u"com0"), -1);
    EXPECT_EQ(info.FindPortId(u"capital S"), -1);
    EXPECT_EQ(info.FindPortId(u""), -1);
}

TEST_F(HardwareTest, LoadByIndexFollowsTheCatalogueOrder)
{
    CHardwareInfo info;
    // The argument is a position, not an id: with ids 1, 3 and 5, index 1 gives model 3 and index
    // 2 gives model 5. Indexes 3 and -1 fall outside, and model 5 stays loaded.
    ASSERT_TRUE(info.LoadByIndex(1));
    EXPECT_EQ(info.m_nId, 3);
    EXPECT_EQ(info.GetPortName(0), u"串口0");
    ASSERT_TRUE(info.LoadByIndex(2));
    EXPECT_EQ(info.m_nId, 5);
    EXPECT_FALSE(info.LoadByIndex(3));
    EXPECT_FALSE(info.LoadByIndex(-1));
    EXPECT_EQ(info.m_nId, 5);
}

TEST_F(HardwareTest, FailedLoadsLeaveTheModelUnchanged)
{
    CHardwareInfo info;
    ASSERT_TRUE(info.LoadById(5));
    // Drops what the first load may have reported, so the check below sees only messages from the
    // two failed id lookups.
    m_sink.Clear();
    EXPECT_FALSE(info.LoadById(9)); // only in the malformed file
    EXPECT_FALSE(info.LoadById(2));
    EXPECT_TRUE(m_sink.Records().empty());
    EXPECT_FALSE(info.LoadFromFile(FixturePath("lib/hardware/bad.CFG")));
    EXPECT_EQ(m_sink.Texts(), std::vector<CString>{u"无法读取文件“" + FixturePath("lib/hardware/bad.CFG") +
                                                   u"”：第 1 行第 54 列的XML有误"});
    EXPECT_EQ(info.m_nId, 5);
    EXPECT_EQ(info.m_strName, u"m5");
    EXPECT_EQ(info.m_Ports.size(), 1u);
}

TEST_F(HardwareTest, FileNamesFromTheModelStayInTheHardwareFolder)
{
    TempFolder home;
    home.WriteFile("lib/hardware/fw_one.bin", "x");
    // Overrides the fixture's catalogue home until the end of this test; declared after the
    // folder, it is destroyed before it.
    ScopedCatalogueHome scope(home.Path().string());
    CHardwareInfo info;
    info.m_strName = u"m1";
    info.m_strHWFile = u"FW_ONE.BIN";
    // The model spells the name in upper case, but the result carries the spelling found on disk.
    // False selects m_strHWFile, true m_strHWFile2.
    EXPECT_EQ(info.GetHWFilePath(false), home.Text("lib/hardware/fw_one.bin"));
    EXPECT_EQ(info.GetHWFilePath(true), u"");
    // No m1.QVT was written to the folder, so this path is built from the model name without
    // requiring the file.
    EXPECT_EQ(info.GetTemplatePath(), home.Text("lib/hardware/m1.QVT"));
    m_sink.Clear();
    for (const char16_t* unsafe : {u"../fw.bin", u"/etc/passwd", u"sub/../../fw.bin", u"a\\..\\..\\fw"}) {
        info.m_strHWFile2 = unsafe;
        EXPECT_EQ(info.GetHWFilePath(true), u"") << CString(unsafe).ToUtf8();
        info.m_strName = unsafe;
        EXPECT_EQ(info.GetTemplatePath(), u"") << CString(unsafe).ToUtf8();
    }
    // Four names with two lookups each give eight empty results but only four messages, so an
    // empty path does not imply a report.
    EXPECT_EQ(m_sink.Records().size(), 4u);
}

TEST_F(HardwareTest, AnEmptyCatalogueIsScannedAgain)
{
    TempFolder home;
    ScopedCatalogueHome scope(home.Path().string());
    EXPECT_TRUE(GetHardwareCatalogue().empty());
    home.WriteFile("lib/hardware/late.cfg", R"(<M id="4" discription="Late"/>)");
    ASSERT_EQ(GetHardwareCatalogue().size(), 1u);
    // Once filled, the catalogue is kept.
    home.WriteFile("lib/hardware/later.CFG", R"(<M id="2" discription="Later"/>)");
    // A rescan would find two models and sort id 2 ahead of id 4; one entry, still "Late", shows
    // the list was not rebuilt.
    ASSERT_EQ(GetHardwareCatalogue().size(), 1u);
    EXPECT_EQ(GetHardwareCatalogue()[0].m_strDescription, u"Late");
}

TEST_F(HardwareTest, TheEditorStateHoldsTheOpenProjectsModel)
{
    ASSERT_TRUE(GetEditorState().HardwareInfo().LoadById(3));
    EXPECT_EQ(GetEditorState().HardwareInfo().m_nId, 3);
    // Declared for its constructor's effect: afterwards GetEditorState() yields a state with no
    // model loaded, so model 3 does not carry over.
    CEditorContext fresh;
    EXPECT_EQ(GetEditorState().HardwareInfo().m_nId, -1);
}

} // namespace
