// The new-project wizard's rules that need no widget, as tables.
#include "NewProjectRules.h"

#include "EditorContext.h"
#include "EditorState.h"
#include "HardwareInfo.h"
#include "PLCConfig.h"
#include "PortCom.h"
#include "ProjectProcedures.h"

#include <gtest/gtest.h>

namespace {

// The cases pin what counts as padding: ordinary spaces and U+3000 go from both ends in any
// mixture, while a tab and the spaces inside a name stay. A name of padding alone becomes empty,
// which IsValidProjectName refuses in the next test.
TEST(NewProjectRulesTest, NameIsTrimmedOfSpacesAndIdeographicSpacesOnly)
{
    const struct {
        const char16_t* typed;
        const char16_t* trimmed;
    } cases[] = {
        {u"abc", u"abc"},
        {u"  abc  ", u"abc"},
        {u"\u3000abc\u3000", u"abc"},
        {u" \u3000 \u3000abc \u3000", u"abc"},
        {u"a b\u3000c", u"a b\u3000c"},
        {u"\tabc", u"\tabc"},
        {u"\u3000 ", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimProjectName(c.typed), CString(c.trimmed)) << CString(c.typed).ToUtf8();
}

// A dot inside a name is accepted, but the whole names "." and ".." are not. Both separators are
// refused, the backslash too, although a Linux folder name may hold one, and so are the control
// characters tried here.
TEST(NewProjectRulesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    const struct {
        const char16_t* name;
        bool valid;
    } cases[] = {
        {u"abc", true},        {u"工程 1", true}, {u"a.b", true},   {u"", false},
        {u".", false},         {u"..", false},   {u"a/b", false},  {u"a\\b", false},
        {u"../abc", false},    {u"a\nb", false}, {u"\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidProjectName(c.name), c.valid) << CString(c.name).ToUtf8();
}

// The result is the folder up to and including its last '/', followed by the name:
// "/opt/kq/projects/ab" with "abc" drops "ab" and gives "/opt/kq/projects/abc". This lets the
// folder follow the name key by key. An empty or refused name leaves the folder with its final
// '/', ready for the next name.
TEST(NewProjectRulesTest, FolderFollowsTheName)
{
    const struct {
        const char16_t* folder;
        const char16_t* name;
        const char16_t* result;
    } cases[] = {
        {u"/opt/kq/projects/", u"abc", u"/opt/kq/projects/abc"},
        {u"/opt/kq/projects/ab", u"abc", u"/opt/kq/projects/abc"},
        {u"/opt/kq/projects/abc", u"", u"/opt/kq/projects/"},
        {u"/kq/pro\\jects\\x", u"y", u"/kq/y"}, // a '\' is part of a name
        {u"nofolder", u"abc", u"abc"},
        // A name that may not be a folder takes the folder nowhere: none of
        // its pieces, no step up.
        {u"/opt/kq/projects/a", u"a/b", u"/opt/kq/projects/"},
        {u"/opt/kq/projects/", u"../x", u"/opt/kq/projects/"},
        {u"/opt/kq/projects/", u"..", u"/opt/kq/projects/"},
        {u"/opt/kq/projects/x", u"x/", u"/opt/kq/projects/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderFollowingName(c.folder, c.name), CString(c.result)) << CString(c.folder).ToUtf8();
    // A final '/' on the folder must not be doubled, so callers may pass the folder in either
    // form.
    EXPECT_EQ(ProjectFilePath(u"/p/projects/abc", u"abc"), CString(u"/p/projects/abc/abc.ZVX"));
    EXPECT_EQ(ProjectFilePath(u"/p/projects/abc/", u"abc"), CString(u"/p/projects/abc/abc.ZVX"));
}

TEST(NewProjectRulesTest, DefaultProjectsFolderIsInTheDocumentsFolder)
{
    // Without a documents folder the home folder takes its place. The result ends in '/' because
    // FolderFollowingName replaces whatever follows the last one: without it, the first name typed
    // would replace "KQconfig".
    EXPECT_EQ(DefaultProjectsFolder(u"/home/u/Documents", u"/home/u"), CString(u"/home/u/Documents/KQconfig/"));
    EXPECT_EQ(DefaultProjectsFolder(u"/home/u/文档/", u"/home/u"), CString(u"/home/u/文档/KQconfig/"));
    EXPECT_EQ(DefaultProjectsFolder(u"", u"/home/u"), CString(u"/home/u/KQconfig/"));
    // One final '/' makes no difference, "/" itself must not shrink to nothing, and a common start
    // is not enough.
    EXPECT_TRUE(IsSameFolder(u"/a/b/", u"/a/b"));
    EXPECT_TRUE(IsSameFolder(u"/", u"/"));
    EXPECT_FALSE(IsSameFolder(u"/a/b/", u"/a/bc"));
}

// The documents folder as the XDG user-dirs file names it, bytes kept.
TEST(NewProjectRulesTest, DocumentsFolderFromTheUserDirsFile)
{
    // Text and folder are byte strings, so the GBK row can show bytes that are not UTF-8 coming
    // through unchanged. A line with an unusable value does not end the search: in the row with
    // three lines "docs" is relative, so "/b" is taken, and the later "/c" does not replace it.
    const struct {
        const char* what;
        std::string_view text;
        std::string_view folder; // empty: none named
    } cases[] = {
        {"$HOME and a folder", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
        {"$HOME alone", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/u"},
        {"absolute path", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n", "/data/docs"},
        {"relative path", "XDG_DOCUMENTS_DIR=\"docs\"\n", ""},
        {"$HOME only as the start of a name", "XDG_DOCUMENTS_DIR=\"$HOMEx/docs\"\n", ""},
        {"escaped quotes and backslash", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\\\x\"\n",
         "/home/u/My \"Docs\" \\x"},
        {"unquoted", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", "/home/u/Docs"},
        {"missing key", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"commented out", "#XDG_DOCUMENTS_DIR=\"/data/docs\"\n", ""},
        {"after other lines, no final newline",
         "# written by hand\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"", "/data/docs"},
        {"the first line that names one",
         "XDG_DOCUMENTS_DIR=\"docs\"\nXDG_DOCUMENTS_DIR=\"/b\"\nXDG_DOCUMENTS_DIR=\"/c\"\n", "/b"},
        {"CRLF: the quoted value is followed by a CR", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\r\n", ""},
        {"not UTF-8 (GBK)", "XDG_DOCUMENTS_DIR=\"$HOME/\xCE\xC4\xB5\xB5\"\n", "/home/u/\xCE\xC4\xB5\xB5"},
        {"empty file", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentsFolderFromUserDirs(c.text, u"/home/u").ToFileName(), c.folder) << c.what;
    // Without a home "$HOME" names nothing; an absolute path needs none.
    EXPECT_TRUE(DocumentsFolderFromUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", CString()).IsEmpty());
    EXPECT_EQ(DocumentsFolderFromUserDirs("XDG_DOCUMENTS_DIR=\"/data/docs\"\n", CString()), CString(u"/data/docs"));
}

TEST(NewProjectRulesTest, ModelTexts)
{
    CHardwareInfo hw;
    hw.m_strName = u"M1";
    hw.m_strSize = u"3.7";
    hw.m_nResolutionX = 192;
    hw.m_nResolutionY = 64;
    hw.m_nPalette = 1;
    hw.m_nKeyCount = 20;
    hw.m_bTouch = 0;
    hw.m_bEncoder = 1;
    // The last four values are the flags for RS232, RS485, RS422 and CAN, in that order: 1, 0, 1,
    // 0 reads "RS232/RS422" and 0, 1, 0, 0 reads "RS485".
    HardwarePortEntry com0{0, u"serial", u"COM0", 1, 0, 1, 0};
    HardwarePortEntry com1{1, u"serial", u"COM1", 0, 1, 0, 0};
    HardwarePortEntry can{3, u"can", u"CAN", 0, 0, 0, 1};
    HardwarePortEntry other{2, u"usb", u"USB", 0, 0, 0, 0};
    // The USB entry has no flag set and gets an empty text, yet it keeps its place, so CAN is
    // described at index 3.
    hw.m_Ports = {com0, com1, other, can};

    ModelTexts texts = DescribeModel(hw);
    EXPECT_EQ(texts.name, CString(u"型号名称: M1"));
    EXPECT_EQ(texts.size, CString(u"显示尺寸: 3.7英寸"));
    EXPECT_EQ(texts.resolution, CString(u"显示分辨率: 192x64"));
    EXPECT_EQ(texts.colours, CString(u"色彩: 单色"));
    EXPECT_EQ(texts.keys, CString(u"键盘: 20键"));
    EXPECT_EQ(texts.touch, CString(u"触控: 不支持"));
    EXPECT_EQ(texts.encoder, CString(u"编码器: 支持"));
    EXPECT_EQ(texts.ports[0], CString(u"COM0: RS232/RS422"));
    EXPECT_EQ(texts.ports[1], CString(u"COM1: RS485"));
    EXPECT_EQ(texts.ports[2], CString());
    EXPECT_EQ(texts.ports[3], CString(u"CAN: 支持"));

    hw.m_nPalette = 4;
    hw.m_bTouch = 1;
    // A CAN port without its flag is still described, as not supported, unlike the USB entry,
    // whose text is empty.
    hw.m_Ports[3].m_bCan = 0;
    texts = DescribeModel(hw);
    EXPECT_EQ(texts.colours, CString(u"色彩: 16色"));
    EXPECT_EQ(texts.touch, CString(u"触控: 支持"));
    EXPECT_EQ(texts.ports[3], CString(u"CAN: 不支持"));

    hw.m_Ports.push_back(com0); // more than four ports: none is described
    texts = DescribeModel(hw);
    for (const CString& port : texts.ports)
        EXPECT_TRUE(port.IsEmpty());
}

TEST(NewProjectRulesTest, AdvancedRecordDefaultsAndPortOrder)
{
    const AdvancedRecord initial{300, 1, 1, 1, 1, 1, 1, 0, 0, 10, 1};
    EXPECT_EQ(InitialAdvancedRecord(), initial);

    CPLCConfig config;
    config.m_nTimeout = 500;
    config.m_nProtocolTimeout1 = 2;
    config.m_nProtocolTimeout2 = 3;
    config.m_nPackMaxWord = 64;
    config.m_nPackMaxBit = 128;
    config.m_nWordInterval = 5;
    config.m_nBitInterval = 6;
    config.m_nCommInterval = 7;
    // The protocol's values all differ, so a swap of two fields shows. The order is timeout, the
    // two protocol timeouts, word and bit pack limits, then word, bit and communication interval;
    // index 9 is the retry count and index 10 the retry flag.
    const AdvancedRecord fromProtocol{500, 2, 3, 64, 128, 5, 6, 7, 0, 10, 1};
    EXPECT_EQ(DefaultAdvancedRecord(config), fromProtocol);

    CPortCom port;
    SetAdvancedRecord(port, fromProtocol);
    // Single fields are checked before the round trip, because a writer and a reader that
    // misplaced two fields in the same way would pass the round trip alone.
    EXPECT_EQ(port.m_nTimeout, 500);
    EXPECT_EQ(port.m_nPackMaxBit, 128);
    EXPECT_EQ(port.m_nCommInterval, 7);
    EXPECT_EQ(port.m_nRetryCount, 10);
    EXPECT_EQ(port.m_bRetry, 1);
    EXPECT_EQ(AdvancedRecordOf(port), fromProtocol);
}

TEST(NewProjectRulesTest, CommSettingsAskOnlyWhenAPortIsReset)
{
    CEditorContext context;
    // Each pair says whether the port is in use and which protocol id it has.
    auto uses = [](std::array<std::pair<bool, int>, kPortCount> list) {
        PortUses result;
        for (size_t i = 0; i < list.size(); ++i)
            result[i] = PortUse{list[i].first, list[i].second};
        return result;
    };
    // A port is reset when its use changes or when a port in use changes its protocol. The id of
    // an unused port does not count: in the fourth row port 0 goes from 3 to 9 unused and keeps
    // flag 0, while port 1 comes into use and gets 1.
    const struct {
        PortUses saved, edited;
        CommSettingsFinish finish;
        std::array<int, kPortCount> flags;
    } cases[] = {
        {uses({{{true, 7}, {false, 0}, {false, 0}, {false, 0}}}), uses({{{true, 7}, {false, 0}, {false, 0}, {false, 0}}}),
         CommSettingsFinish::Apply, {0, 0, 0, 0}},
        {uses({{{true, 7}, {false, 0}, {false, 0}, {false, 0}}}), uses({{{true, 8}, {false, 0}, {false, 0}, {false, 0}}}),
         CommSettingsFinish::AskBeforeReset, {1, 0, 0, 0}},
        {uses({{{true, 7}, {false, 0}, {false, 0}, {false, 0}}}), uses({{{false, 0}, {false, 0}, {false, 0}, {false, 0}}}),
         CommSettingsFinish::AskBeforeReset, {1, 0, 0, 0}},
        {uses({{{false, 3}, {false, 0}, {false, 0}, {false, 0}}}), uses({{{false, 9}, {true, 7}, {false, 0}, {false, 0}}}),
         CommSettingsFinish::AskBeforeReset, {0, 1, 0, 0}},
        {uses({{{true, 7}, {true, 8}, {false, 0}, {false, 0}}}), uses({{{false, 0}, {true, 9}, {false, 0}, {false, 0}}}),
         CommSettingsFinish::AskBeforeReset, {1, 1, 0, 0}},
    };
    // The cases share one editor state, so each call must write all the flags anew: the third row
    // sets port 0 to 1, and the fourth expects it back at 0.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PrepareCommSettingsFinish(cases[i].saved, cases[i].edited), cases[i].finish) << i;
        EXPECT_EQ(GetEditorState().g_bPortReset, cases[i].flags) << i;
    }
}

} // namespace
