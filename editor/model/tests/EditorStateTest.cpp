/*
 * Tests how publishing a project fills the shared editor state: the current project pointer, the
 * hardware model with its display size, and one protocol configuration per port. Most tests build
 * a project, mark ports as used through UsePort, call PublishProject and then read the result back
 * through GetEditorState and GetPLCConfig. Load failures are checked by their exact texts, which
 * arrive either in a recording message sink or in a list the caller passes. The remaining tests
 * cover a fresh context, the port reset flags and the language lookup.
 */
#include "EditorState.h"

#include "CatalogueHome.h"
#include "EditorContext.h"
#include "HardwareCatalogue.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "Messages.h"
#include "PLCLibrary.h"
#include "ProjectProcedures.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class EditorStateTest : public ::testing::Test {
protected:
    // The expected message texts below are Chinese and the language test expects 0x0804 as its
    // default, so the system language is pinned here rather than taken from the machine running
    // the tests.
    void SetUp() override { SetSystemDefaultLangIdForTests(0x0804); }
    void TearDown() override { SetSystemDefaultLangIdForTests(0); }

    // Declaration order matters: m_scope takes m_sink by reference, so the sink has to be
    // constructed before it and destroyed after it.
    ScopedCatalogueHome m_home{ProjectFixtureCatalogue()};
    RecordingMessageSink m_sink;
    ScopedMessageSink m_scope{m_sink};
};

// Enables a port and sets its protocol id. GetComPort gives null for kCanPort, and the else branch
// then fills the separate m_Can settings instead.
void UsePort(CKQ820Project& project, int port, int plcId)
{
    if (CPortCom* com = project.GetComPort(port)) {
        com->m_bEnable = 1;
        com->m_nPlcId = plcId;
    } else {
        project.m_Can.m_bEnable = 1;
        project.m_Can.m_nPlcId = plcId;
    }
}

TEST_F(EditorStateTest, PublishingMakesTheProjectCurrentWithItsModelAndProtocols)
{
    CKQ820Project project;
    project.m_nHardwareId = 2;
    UsePort(project, 0, 40);
    UsePort(project, kCanPort, 41);
    project.m_Com[1].m_nPlcId = 41; // not used: its protocol is not loaded

    EXPECT_TRUE(PublishProject(project));
    const CEditorState& state = GetEditorState();
    EXPECT_EQ(state.g_pCurrentProject, &project);
    EXPECT_EQ(GetEditorState().HardwareInfo().m_nId, 2);
    EXPECT_EQ(state.g_nDisplayWidth, 192);
    EXPECT_EQ(state.g_nDisplayHeight, 64);
    EXPECT_EQ(GetPLCConfig(0)->m_nId, 40);
    // A port that is not in use still has a configuration that can be dereferenced; what marks it
    // as unloaded is that it has no register addresses.
    EXPECT_FALSE(GetPLCConfig(1)->HasRegAddrs());
    EXPECT_FALSE(GetPLCConfig(2)->HasRegAddrs());
    EXPECT_EQ(GetPLCConfig(3)->m_nId, 41);
    EXPECT_TRUE(m_sink.Texts().empty());
}

TEST_F(EditorStateTest, PublishingAnotherProjectKeepsNothingOfTheFirst)
{
    CKQ820Project first;
    first.m_nHardwareId = 2;
    UsePort(first, 0, 40);
    ASSERT_TRUE(PublishProject(first));

    // Model 5, and a protocol id the catalogue lacks on COM0.
    CKQ820Project second;
    second.m_nHardwareId = 5;
    UsePort(second, 0, 99);
    // False means that something did not load, not that publishing was undone: the project still
    // becomes current and its model's 128 x 64 display applies.
    EXPECT_FALSE(PublishProject(second));
    EXPECT_EQ(GetEditorState().g_pCurrentProject, &second);
    EXPECT_EQ(GetEditorState().g_nDisplayWidth, 128);
    EXPECT_EQ(GetEditorState().g_nDisplayHeight, 64);
    // Port 0 held protocol 40 from the first project. The failed load of 99 must leave it blank,
    // with id 0, instead of keeping the old protocol.
    EXPECT_FALSE(GetPLCConfig(0)->HasRegAddrs());
    EXPECT_EQ(GetPLCConfig(0)->m_nId, 0);
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"COM0：协议库中没有PLC协议 99"}));
}

TEST_F(EditorStateTest, AModelMissingFromTheCatalogueLeavesAnEmptyDescription)
{
    CKQ820Project first;
    first.m_nHardwareId = 2;
    ASSERT_TRUE(PublishProject(first));

    CKQ820Project unknown;
    unknown.m_nHardwareId = 77;
    EXPECT_FALSE(PublishProject(unknown));
    // An unknown model resets the description to id -1, no keys and a 0 x 0 display, so the 192 x
    // 64 of model 2 does not linger.
    EXPECT_EQ(GetEditorState().HardwareInfo().m_nId, -1);
    EXPECT_TRUE(GetEditorState().HardwareInfo().m_Keys.empty());
    EXPECT_EQ(GetEditorState().g_nDisplayWidth, 0);
    EXPECT_EQ(GetEditorState().g_nDisplayHeight, 0);
    EXPECT_EQ(m_sink.Texts(), (std::vector<CString>{u"硬件库中没有面板型号 77"}));
}

// What did not load is told in the user's language, naming the model, or
// the port and its protocol id (and the file that failed): for the open at
// once, gathered, with nothing shown on the way; for a port loaded alone,
// at once.
TEST_F(EditorStateTest, WhatDidNotLoadNamesThePortAndTheProtocol)
{
    // COM1's protocol file, and later the model's, go once the catalogues
    // were read, as when they are removed while the editor runs.
    TempFolder program;
    // The test deletes catalogue files, so it works on a copy and leaves the shared fixture
    // intact.
    std::filesystem::copy(ProjectFixtureCatalogue(), program.Path(), std::filesystem::copy_options::recursive);
    ScopedCatalogueHome home(program.Path().string());
    // Both calls are made for their effect: the catalogues must be read before the file is
    // removed, so that protocol 40 is listed but its file cannot be read.
    GetPLCLibrary();
    GetHardwareCatalogue();
    ASSERT_TRUE(std::filesystem::remove(program.Path() / "lib/plc/maker/addr.CFG"));
    const CString lost = u"COM1：PLC协议 40 的文件无法读取：" + program.Text("lib/plc/maker/addr.CFG");

    CKQ820Project project;
    project.m_nHardwareId = 77;
    UsePort(project, 0, 99);
    UsePort(project, 1, 40);
    UsePort(project, 2, 41);
    std::vector<CString> problems;
    // With a list passed, the problems are gathered there, the model first and then the ports in
    // order, and the sink stays empty.
    EXPECT_FALSE(PublishProject(project, &problems));
    EXPECT_EQ(problems, (std::vector<CString>{u"硬件库中没有面板型号 77", u"COM0：协议库中没有PLC协议 99", lost}));
    EXPECT_TRUE(m_sink.Records().empty());
    const CEditorState& state = GetEditorState();
    EXPECT_TRUE(state.modelMissing);
    // False covers two cases here: port 2 loaded protocol 41, and port 3 is not used at all.
    EXPECT_EQ(state.protocolMissing, (std::array<bool, kPortCount>{true, true, false, false}));
    EXPECT_FALSE(GetPLCConfig(1)->HasRegAddrs());

    EXPECT_FALSE(LoadPortPLCConfig(1, true, 40));
    EXPECT_EQ(m_sink.Texts(), std::vector<CString>{lost});

    // A model the catalogue lists whose file went too: the line names the
    // file.
    m_sink.Clear();
    ASSERT_TRUE(std::filesystem::remove(program.Path() / "lib/hardware/m2.CFG"));
    CKQ820Project listed;
    listed.m_nHardwareId = 2;
    problems.clear();
    EXPECT_FALSE(PublishProject(listed, &problems));
    EXPECT_EQ(problems, std::vector<CString>{u"面板型号 2 的文件无法读取：" + program.Text("lib/hardware/m2.CFG")});
    EXPECT_TRUE(m_sink.Records().empty());
    EXPECT_TRUE(GetEditorState().modelMissing);
}

TEST_F(EditorStateTest, AFreshContextStartsFromNothing)
{
    CKQ820Project project;
    project.m_nHardwareId = 2;
    PublishProject(project);
    CEditorState& state = GetEditorState();
    state.g_pSerializingProject = &project;
    // Nonzero values, so that the zeros expected from the new context cannot come from this state.
    state.g_bPortReset = {1, 1, 1, 1};

    CEditorContext context;
    // The state is fetched again after the context is constructed; the checks must not go through
    // the earlier reference.
    const CEditorState& fresh = GetEditorState();
    EXPECT_EQ(fresh.g_pCurrentProject, nullptr);
    EXPECT_EQ(fresh.g_pSerializingProject, nullptr);
    EXPECT_EQ(fresh.g_nDisplayWidth, 0);
    EXPECT_EQ(fresh.g_nDisplayHeight, 0);
    EXPECT_EQ(fresh.g_bPortReset, (std::array<int, kPortCount>{}));
}

TEST_F(EditorStateTest, ResetFlagsMarkPortsWhoseUseOrProtocolChanged)
{
    // The array index is the port number, with the CAN port last.
    struct Case {
        const char* label;
        std::array<int, kPortCount> savedIds;  // 0: not used
        std::array<int, kPortCount> editedIds; // 0: not used
        std::array<int, kPortCount> flags;
    };
    const Case cases[] = {
        {"nothing changed", {40, 0, 0, 0}, {40, 0, 0, 0}, {0, 0, 0, 0}},
        {"a port taken into use", {40, 0, 0, 0}, {40, 41, 0, 0}, {0, 1, 0, 0}},
        {"a port given up", {40, 41, 0, 0}, {0, 41, 0, 0}, {1, 0, 0, 0}},
        {"a protocol changed", {40, 41, 0, 0}, {41, 41, 0, 0}, {1, 0, 0, 0}},
        {"a protocol changed while another port was taken into use", {40, 0, 0, 0}, {41, 0, 40, 0}, {1, 0, 1, 0}},
        {"the CAN port", {0, 0, 0, 40}, {0, 0, 0, 41}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CKQ820Project saved;
        CKQ820Project edited;
        for (int port = 0; port < kPortCount; ++port) {
            if (c.savedIds[static_cast<size_t>(port)])
                UsePort(saved, port, c.savedIds[static_cast<size_t>(port)]);
            if (c.editedIds[static_cast<size_t>(port)])
                UsePort(edited, port, c.editedIds[static_cast<size_t>(port)]);
        }
        // A port unused on both sides may carry any id.
        saved.m_Com[2].m_nPlcId = 7;
        // Port 2 gets 7 on the saved side and 8 on the edited side when unused, and its flag must
        // still be 0. The saved id is overwritten in every case, so a case that has port 2 in use
        // on the saved side would not keep its own id.
        edited.m_Com[2].m_nPlcId = c.editedIds[2] ? c.editedIds[2] : 8;

        // All flags start set, so a 0 in the result proves that the call cleared it. For saved
        // {40, 0, 0, 0} and edited {41, 0, 40, 0}, port 0 changed protocol and port 2 came into
        // use, giving {1, 0, 1, 0}.
        GetEditorState().g_bPortReset = {1, 1, 1, 1};
        const bool any = SetPortResetFlags(saved, edited);
        EXPECT_EQ(GetEditorState().g_bPortReset, c.flags);
        EXPECT_EQ(any, (c.flags != std::array<int, kPortCount>{}));
    }
}

TEST_F(EditorStateTest, LanguageFaceAndIdComeFromTheCurrentProject)
{
    EXPECT_EQ(GetLanguageFontName(0), u"Microsoft Sans Serif");
    EXPECT_EQ(GetLanguageId(0), 0x0804);

    CKQ820Project project;
    project.m_nHardwareId = 2;
    auto item = std::make_unique<CLangDefineItem>();
    item->m_nLangId = 0x0409;
    item->m_strFontFace = u"Arial";
    project.m_Languages.m_Items.push_back(std::move(item));
    PublishProject(project);

    // The added language answers at index 1, while index 0 keeps the default even with a project
    // published.
    EXPECT_EQ(GetLanguageFontName(1), u"Arial");
    EXPECT_EQ(GetLanguageId(1), 0x0409);
    EXPECT_EQ(GetLanguageId(0), 0x0804);
    // Past the project's languages: the defaults.
    EXPECT_EQ(GetLanguageFontName(2), u"Microsoft Sans Serif");
    // A negative index also falls back to the default instead of reaching into the project's list.
    EXPECT_EQ(GetLanguageId(-1), 0x0804);
}

} // namespace
