/*
 * Exercises the protocol library against a catalogue on disk, pinning its sort order, lookups,
 * file paths and reported messages. Most lookups go by a manufacturer index and an entry index
 * into the sorted lists, and the tests move from names to paths, to driver files, and then to
 * loading a configuration by protocol id. The catalogue is read on first use and kept in the
 * editor context, so its messages turn up in whichever call comes first. Tests that count messages
 * therefore force that read and clear the sink beforehand.
 */
#include "PLCLibrary.h"

#include "CatalogueHome.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "Messages.h"
#include "PLCConfig.h"
#include "ProjectProcedures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds the full path the library is expected to return, because the tests compare whole paths
// and not just file names.
CString FixturePath(const std::string& relative)
{
    return CString::FromUtf8(FixtureCatalogue() + "/" + relative);
}

// Lists ids in entry order, so a comparison checks sorting as well as content. The index goes
// through at(), so a bad one, including a negative turned huge by the cast, throws instead of
// reading past the list.
std::vector<int> EntryIds(int manufacturer)
{
    std::vector<int> ids;
    for (const PLCLibEntry& entry : GetPLCLibrary().Manufacturers().at(static_cast<size_t>(manufacturer)).m_Entries)
        ids.push_back(entry.m_nId);
    return ids;
}

class PLCLibraryTest : public ::testing::Test {
protected:
    // Declaration order matters: the home is set before the sink exists, and the scope refers to
    // m_sink, so it has to be built after it and is destroyed before it.
    ScopedCatalogueHome m_home{FixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

TEST_F(PLCLibraryTest, ManufacturersAreListedInIndexOrder)
{
    std::vector<CString> names;
    GetPLCManufacturers(names);
    // The position in this list is the manufacturer index used in the other tests: Maker A is 0,
    // No folder 1, Case differs 2, Outside 3. A manufacturer whose folder cannot be used keeps its
    // place, so later indexes do not shift.
    EXPECT_EQ(names, (std::vector<CString>{u"Maker A", u"No folder", u"Case differs", u"Outside"}));

    // Reading the catalogue reported the malformed file and the folder that
    // would leave lib/plc, nothing else.
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"无法读取文件“" + FixturePath("lib/plc/makerA/broken.CFG") +
                                                        u"”：第 4 行第 3 列的XML有误",
                                                    u"协议库文件夹不在 lib/plc 之内，已忽略：../outside"}));
}

TEST_F(PLCLibraryTest, ProtocolsAreSortedByIdKeepingTheOrderOfEqualIds)
{
    // ids 12 and 3 list 3 first; the two files with id 20 keep their scan
    // (name) order; the lower-case ".cfg" is found; broken.CFG is skipped.
    EXPECT_EQ(EntryIds(0), (std::vector<int>{3, 7, 12, 20, 20}));
    std::vector<CString> names;
    GetPLCNames(0, names);
    EXPECT_EQ(names, (std::vector<CString>{u"Three", u"Full Sample", u"Twelve", u"Twin A", u"Twin B"}));
    // The entry index counts in sorted order, not scan order: 0 is id 3, and 4 is the second of
    // the two files with id 20.
    EXPECT_EQ(GetPLCCfgPath(0, 0), FixturePath("lib/plc/makerA/order3.CFG"));
    EXPECT_EQ(GetPLCCfgPath(0, 4), FixturePath("lib/plc/makerA/same20b.cfg"));
}

TEST_F(PLCLibraryTest, FoldersThatAreMissingOrOutsideGiveNoProtocols)
{
    // Index 1 has no folder and index 3 points outside lib/plc. Both stay listed as manufacturers
    // but hold no entries.
    EXPECT_TRUE(EntryIds(1).empty());
    EXPECT_TRUE(EntryIds(3).empty());
    // "MakerB" is found as makerb on disk.
    EXPECT_EQ(EntryIds(2), (std::vector<int>{7, 40}));
}

TEST_F(PLCLibraryTest, ADeclaredGb2312FileIsDecoded)
{
    std::vector<CString> names;
    GetPLCNames(2, names);
    EXPECT_EQ(names, (std::vector<CString>{u"Seven again", u"编码测试协议"}));
    // The listing and the full load must both decode the text, so the name is checked a second
    // time here, along with a model name from inside the file.
    CPLCConfig config;
    ASSERT_TRUE(LoadPLCConfig(config, 40));
    EXPECT_EQ(config.m_strName, u"编码测试协议");
    EXPECT_EQ(config.m_SupportList, std::vector<CString>{u"中文型号"});
}

TEST_F(PLCLibraryTest, IndexesOutsideTheListsGiveNothing)
{
    std::vector<CString> names;
    // Four manufacturers give valid indexes 0 to 3, so -1 and 4 are the nearest values outside on
    // either side.
    GetPLCNames(-1, names);
    GetPLCNames(4, names);
    EXPECT_TRUE(names.empty());
    // Maker A has five entries, so 5 is the first index past its end. Manufacturer 1 has none,
    // which puts even entry 0 out of range.
    EXPECT_EQ(GetPLCCfgPath(0, 5), u"");
    EXPECT_EQ(GetPLCCfgPath(0, -1), u"");
    EXPECT_EQ(GetPLCCfgPath(1, 0), u"");
    EXPECT_EQ(GetPLCProtocolFile(9, 0, 0), u"");
}

TEST_F(PLCLibraryTest, DriverFileIsNamedAfterTheProtocolFileAndPort)
{
    // The name is the protocol file's base name, an underscore, the port number and ".bin". Entry
    // 2 on port 1, for instance, is id 12 from order12.CFG and gives order12_1.bin.
    EXPECT_EQ(GetPLCProtocolFile(0, 0, 0), FixturePath("lib/plc/makerA/order3_0.bin"));
    EXPECT_EQ(GetPLCProtocolFile(0, 2, 1), FixturePath("lib/plc/makerA/order12_1.bin"));
    EXPECT_EQ(GetPLCProtocolFile(0, 4, 2), FixturePath("lib/plc/makerA/same20b_2.bin"));
}

TEST_F(PLCLibraryTest, DriverFileIsMatchedWithoutRegardToCase)
{
    TempFolder home;
    home.WriteFile("lib/plc/index.CFG", R"(<I><manufacturer discription="M" dir="m"/></I>)");
    home.WriteFile("lib/plc/m/A.CFG", R"(<PLC ID="1" PLCName="A"/>)");
    home.WriteFile("lib/plc/m/a_0.BIN", "driver");
    // Takes the place of the fixture's home until the test ends. The folder is declared earlier,
    // so it outlives this scope.
    ScopedCatalogueHome scope(home.Path().string());
    // For port 0 the search for A_0.bin finds a_0.BIN, and the spelling on disk is returned. For
    // port 1 there is no such file, and the composed name comes back unchanged, so a returned path
    // does not prove that the file exists.
    EXPECT_EQ(GetPLCProtocolFile(0, 0, 0), home.Text("lib/plc/m/a_0.BIN"));
    EXPECT_EQ(GetPLCProtocolFile(0, 0, 1), home.Text("lib/plc/m/A_1.bin"));
}

TEST_F(PLCLibraryTest, FindPLCInLibraryTakesTheFirstEntryWithTheId)
{
    int manufacturer = -1;
    int entry = -1;
    // Id 7 is listed under manufacturers 0 and 2. The search goes in index order, so it stops at
    // Maker A, where 7 comes second after 3.
    ASSERT_TRUE(FindPLCInLibrary(7, manufacturer, entry));
    EXPECT_EQ(manufacturer, 0);
    EXPECT_EQ(entry, 1);
    ASSERT_TRUE(FindPLCInLibrary(20, manufacturer, entry));
    EXPECT_EQ(entry, 3);
    ASSERT_TRUE(FindPLCInLibrary(40, manufacturer, entry));
    EXPECT_EQ(manufacturer, 2);
    EXPECT_EQ(entry, 1);
    EXPECT_FALSE(FindPLCInLibrary(99, manufacturer, entry)); // only in the broken file
    EXPECT_FALSE(FindPLCInLibrary(5, manufacturer, entry));
}

TEST_F(PLCLibraryTest, LoadPLCConfigTakesTheFileReadLastForAnId)
{
    // Id 7 is in makerA/full.CFG and in makerb/dup7.CFG, which is read later.
    CPLCConfig config;
    // This differs from FindPLCInLibrary, which leads to Maker A's "Full Sample" for the same id.
    // Code that mixes the two lookups can get two different files for id 7.
    ASSERT_TRUE(LoadPLCConfig(config, 7));
    EXPECT_EQ(config.m_strName, u"Seven again");
    ASSERT_TRUE(LoadPLCConfig(config, 3));
    EXPECT_EQ(config.m_strName, u"Three");
}

TEST_F(PLCLibraryTest, AnUnknownIdEmptiesTheConfiguration)
{
    CPLCConfig config;
    // A filled configuration comes first, so that the failed load below has something to empty.
    ASSERT_TRUE(LoadPLCConfig(config, 12));
    ASSERT_TRUE(config.HasRegAddrs());
    m_sink.Clear();
    EXPECT_FALSE(LoadPLCConfig(config, 5));
    EXPECT_FALSE(config.HasRegAddrs());
    EXPECT_EQ(config.m_nId, 0);
    EXPECT_EQ(config.m_strName, u"");
    // An unknown id is reported through the return value alone here; the message naming the port
    // comes from LoadPortPLCConfig.
    EXPECT_TRUE(m_sink.Records().empty());
}

TEST_F(PLCLibraryTest, PortConfigurationsNeverKeepAnotherProjectsProtocol)
{
    // Valid ports are 0 to 3: the three COM ports, then CAN as 3. Their configurations exist
    // before anything is loaded, so a null pointer means a bad port number and not an empty port.
    EXPECT_EQ(GetPLCConfig(-1), nullptr);
    EXPECT_EQ(GetPLCConfig(4), nullptr);
    for (int port = 0; port < 4; ++port) {
        ASSERT_NE(GetPLCConfig(port), nullptr);
        EXPECT_FALSE(GetPLCConfig(port)->HasRegAddrs());
    }
    GetPLCLibrary(); // its own messages are another test's matter
    m_sink.Clear();

    // The first project: COM0 speaks protocol 7, COM1 protocol 3.
    EXPECT_TRUE(LoadPortPLCConfig(0, true, 7));
    EXPECT_TRUE(LoadPortPLCConfig(1, true, 3));
    EXPECT_EQ(GetPLCConfig(0)->m_strName, u"Seven again");
    EXPECT_EQ(GetPLCConfig(1)->m_strName, u"Three");
    EXPECT_TRUE(m_sink.Records().empty());

    // The next project: COM0 names a protocol the catalogue lacks, COM1 is
    // not used, the CAN port names another missing one.
    EXPECT_FALSE(LoadPortPLCConfig(0, true, 55));
    // An unused port succeeds and is emptied even though protocol 3 exists; the id is not looked
    // at for the result.
    EXPECT_TRUE(LoadPortPLCConfig(1, false, 3));
    EXPECT_FALSE(LoadPortPLCConfig(3, true, 56));
    for (int port = 0; port < 4; ++port) {
        EXPECT_FALSE(GetPLCConfig(port)->HasRegAddrs()) << port;
        EXPECT_EQ(GetPLCConfig(port)->m_strName, u"") << port;
    }
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"COM0：协议库中没有PLC协议 55",
                                                    u"CAN：协议库中没有PLC协议 56"}));
    // Id 7 is known, so the failure comes from the port number alone.
    EXPECT_FALSE(LoadPortPLCConfig(4, true, 7));
}

TEST_F(PLCLibraryTest, TheCatalogueIsReadOnce)
{
    std::vector<CString> before;
    GetPLCManufacturers(before);
    {
        // Another program folder changes nothing until the catalogue is reset.
        TempFolder empty;
        // Points the program folder at an empty directory while the catalogue is already loaded,
        // so a second read would show up as a shorter list.
        setenv("KQCONFIG_HOME", empty.Path().c_str(), 1);
        std::vector<CString> after;
        GetPLCManufacturers(after);
        EXPECT_EQ(after, before);
        // A new context starts without a loaded catalogue, so the next call reads from the changed
        // folder and reports the absent index file.
        CEditorContext fresh;
        after.clear();
        m_sink.Clear();
        GetPLCManufacturers(after);
        EXPECT_TRUE(after.empty());
        EXPECT_EQ(m_sink.Texts(),
                  std::vector<CString>{u"无法打开文件“" + empty.Text("lib/plc/index.CFG") + u"”：文件或文件夹不存在"});
    }
}

} // namespace
