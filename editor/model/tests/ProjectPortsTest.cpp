/*
 * Checks what happens to a project's register addresses and port settings when two COM ports are
 * swapped or flagged ports are rebound. The fixture builds a project whose element, control
 * register, alarm and transfer addresses are spread over several ports, and the tests read them
 * back afterwards. Calls made directly on the project are set against calls through the document,
 * where the modified flag and the view messages count as well. The editor state is shared, so
 * tests that depend on the current project or the reset flags set them before acting.
 */
#include "BarGE.h"
#include "CatalogueHome.h"
#include "DocumentTestSupport.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Languages.h"
#include "Messages.h"
#include "PLCConfig.h"
#include "ProjectProcedures.h"
#include "ViewMessages.h"

#include <gtest/gtest.h>

namespace {

// Every address made here gets station 3, so it is the port that tells which connection an address
// belongs to. The default kind suits word registers; a bit register has to pass kAddrBit.
void Bind(CAddr& addr, int port, const char16_t* name, int address, int kind = kAddrWord)
{
    addr.m_nDataKind = kind;
    addr.m_nPort = port;
    addr.m_nStation = 3;
    addr.m_strRegName = name;
    addr.m_nAddress = address;
    addr.m_bBitInWord = 0;
}

// Members are built in declaration order and destroyed in reverse: the sink exists before the
// scope that refers to it, and the host outlives the document holding its pointer. TearDown runs
// before any of them goes, so the project is cleared while all are alive.
class ProjectPortsTest : public testing::Test {
protected:
    void SetUp() override { SetSystemDefaultLangIdForTests(0x0804); }
    void TearDown() override
    {
        m_Doc.ClearProject();
        SetSystemDefaultLangIdForTests(0);
    }

    // COM0 speaks protocol 40, COM2 protocol 41; an element, the control
    // register, an alarm and a transfer task on various ports.
    static std::unique_ptr<CKQ820Project> BoundProject()
    {
        auto project = std::make_unique<CKQ820Project>();
        // The protocol ids (40 and 41) and baud codes (3 and 5) differ between the ports, so
        // settings left in place by a swap show up in the checks.
        CPortCom& com0 = project->m_Com[0];
        com0.m_bEnable = 1;
        com0.m_nPlcId = 40;
        com0.m_nBaudRate = 3;
        com0.m_nStation = 3;
        CPortCom& com2 = project->m_Com[2];
        com2.m_bEnable = 1;
        com2.m_nPlcId = 41;
        com2.m_nBaudRate = 5;
        com2.m_nSerialType = 1;

        Bind(project->m_PanelSetting.m_ControlAddr, 0, u"D", 7);
        CAlarmItem alarm;
        Bind(alarm.m_Addr, 2, u"W", 4);
        project->m_AlarmTable.AddItem(alarm);
        CDataTransferItem task;
        Bind(task.m_TriggerAddr, 1, u"M", 1, kAddrBit);
        Bind(task.m_SourceAddr, 0, u"D", 10);
        // The destination lies in the panel itself and belongs to no COM port, so swapping or
        // resetting ports must leave it alone.
        Bind(task.m_DestAddr, kInternalPort, u"LW", 20);
        project->m_DataTransfers.AddItem(task);

        auto screen = std::make_unique<CHMIFrame>();
        auto onCom0 = std::make_unique<CBarGE>();
        Bind(onCom0->m_Addr, 0, u"D", 100);
        screen->AddElement(std::move(onCom0));
        auto onCom1 = std::make_unique<CBarGE>();
        Bind(onCom1->m_Addr, 1, u"R", 5);
        screen->AddElement(std::move(onCom1));
        project->AddFrame(std::move(screen));
        return project;
    }

    // Index 0 is the bar bound to port 0, index 1 the one bound to port 1. A wrong index or
    // another element type throws instead of giving a bad reference.
    static CAddr& ElementAddr(CKQ820Project& project, size_t index)
    {
        return dynamic_cast<CBarGE&>(*project.m_Frames[0]->GetElementList().at(index)).m_Addr;
    }

    // Serialises the whole project, so comparing two results covers every stored field at once.
    // The classes are registered before the archive writes the object.
    static CByteArray Stored(CKQ820Project& project)
    {
        CClassRegistry registry;
        RegisterProjectClasses(registry);
        CArchive ar(registry);
        ar.WriteObject(&project);
        return ar.Bytes();
    }

    ScopedCatalogueHome m_Home{ProjectFixtureCatalogue()};
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
    RecordingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
};

// Addresses and settings must move together. D 100 reaches protocol 40 through port 0; after the
// swap both the address and protocol 40 sit on port 2, so it still names the same device.
TEST_F(ProjectPortsTest, SwappingCom0AndCom2ExchangesBindingsAndSettings)
{
    auto project = BoundProject();
    project->SwapComPorts(0, 2);

    EXPECT_EQ(ElementAddr(*project, 0).m_nPort, 2);
    EXPECT_EQ(ElementAddr(*project, 1).m_nPort, 1); // COM1 stays
    EXPECT_EQ(project->m_PanelSetting.m_ControlAddr.m_nPort, 2);
    EXPECT_EQ(project->m_AlarmTable.m_Items[0].m_Addr.m_nPort, 0);
    const CDataTransferItem& task = project->m_DataTransfers.m_Items[0];
    EXPECT_EQ(task.m_TriggerAddr.m_nPort, 1);
    EXPECT_EQ(task.m_SourceAddr.m_nPort, 2);
    EXPECT_EQ(task.m_DestAddr.m_nPort, kInternalPort);
    // Register names and addresses travel with the binding.
    EXPECT_EQ(ElementAddr(*project, 0).m_strRegName, u"D");
    EXPECT_EQ(ElementAddr(*project, 0).m_nAddress, 100);

    // The settings change places; each port keeps its number.
    EXPECT_EQ(project->m_Com[0].m_nPort, 0);
    EXPECT_EQ(project->m_Com[2].m_nPort, 2);
    EXPECT_EQ(project->m_Com[0].m_nPlcId, 41);
    EXPECT_EQ(project->m_Com[0].m_nBaudRate, 5);
    EXPECT_EQ(project->m_Com[0].m_nSerialType, 1);
    EXPECT_EQ(project->m_Com[2].m_nPlcId, 40);
    EXPECT_EQ(project->m_Com[2].m_nBaudRate, 3);
    EXPECT_EQ(project->m_Com[2].m_nStation, 3);

    // Not the current project: no document or view hears of it.
    EXPECT_TRUE(m_Host.m_ViewMessages.empty());
    EXPECT_FALSE(m_Doc.IsModified());
}

TEST_F(ProjectPortsTest, SwappingThroughTheDocumentReloadsProtocolsAndTellsTheViews)
{
    m_Doc.SetProject(BoundProject());
    CKQ820Project& project = *m_Doc.GetProject();
    GetEditorState().g_pCurrentProject = &project;
    ASSERT_TRUE(LoadProjectPLCConfigs(project));
    EXPECT_EQ(GetPLCConfig(0)->m_nId, 40);
    // Setting up the project may itself mark the document or send messages, so both are cleared to
    // leave just the effects of the swap.
    m_Doc.SetModifiedFlag(false);
    m_Host.m_ViewMessages.clear();

    // The ports are given in the opposite order to the test above; the exchange has to come out
    // the same.
    m_Doc.SwapComPorts(2, 0);
    EXPECT_EQ(GetPLCConfig(0)->m_nId, 41);
    EXPECT_EQ(GetPLCConfig(2)->m_nId, 40);
    EXPECT_TRUE(m_Doc.IsModified());
    EXPECT_EQ(m_Host.m_ViewMessages, (std::vector<unsigned>{WM_REBUILD_TREE, WM_RELOAD_PAGES}));
}

TEST_F(ProjectPortsTest, SwappingOutsideCom0ToCom2ThrowsAndChangesNothing)
{
    auto project = BoundProject();
    GetEditorState().g_pCurrentProject = project.get();
    m_Doc.SetModifiedFlag(false);
    // Taken before the first attempt and compared after each one, so a swap that altered something
    // before throwing would be caught.
    const CByteArray before = Stored(*project);
    for (auto [a, b] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, 1}, std::pair{2, 5}}) {
        SCOPED_TRACE(testing::Message() << a << "," << b);
        try {
            project->SwapComPorts(a, b);
            ADD_FAILURE() << "no exception";
        } catch (const CProjectException& failure) {
            EXPECT_EQ(failure.Text(), u"Only can switch COM0~2");
        }
        EXPECT_EQ(Stored(*project), before);
    }
    // The same port twice does nothing at all, also outside the range.
    project->SwapComPorts(1, 1);
    // Port 3 is out of range, yet this must not throw: equal ports have to be recognised before
    // the range is checked.
    project->SwapComPorts(3, 3);
    EXPECT_EQ(Stored(*project), before);
    EXPECT_FALSE(m_Doc.IsModified());
    EXPECT_TRUE(m_Host.m_ViewMessages.empty());
    // The local project is destroyed when the test returns, so the shared pointer is cleared
    // first.
    GetEditorState().g_pCurrentProject = nullptr;
}

TEST_F(ProjectPortsTest, RebindingResetsOnlyFlaggedPorts)
{
    m_Doc.SetProject(BoundProject());
    CKQ820Project* project = m_Doc.GetProject();
    m_Host.m_ViewMessages.clear();
    // One flag per port, indexed by port number: here port 1 alone is reset.
    GetEditorState().g_bPortReset = {0, 1, 0, 0};
    m_Doc.RebindAddresses();

    // Port 1 addresses fall back to the panel's own registers.
    const CAddr& element1 = ElementAddr(*project, 1);
    EXPECT_EQ(element1.m_nPort, kInternalPort);
    EXPECT_EQ(element1.m_strRegName, u"LW");
    EXPECT_EQ(element1.m_nAddress, 0);
    const CAddr& trigger = project->m_DataTransfers.m_Items[0].m_TriggerAddr;
    EXPECT_EQ(trigger.m_nPort, kInternalPort);
    EXPECT_EQ(trigger.m_strRegName, u"LW.B");

    // Everything else stays as it was.
    EXPECT_EQ(ElementAddr(*project, 0).m_nPort, 0);
    EXPECT_EQ(ElementAddr(*project, 0).m_nAddress, 100);
    EXPECT_EQ(project->m_PanelSetting.m_ControlAddr.m_nPort, 0);
    EXPECT_EQ(project->m_AlarmTable.m_Items[0].m_Addr.m_nPort, 2);
    EXPECT_EQ(project->m_DataTransfers.m_Items[0].m_SourceAddr.m_strRegName, u"D");
    EXPECT_EQ(project->m_DataTransfers.m_Items[0].m_DestAddr.m_nAddress, 20);
    EXPECT_EQ(m_Host.m_ViewMessages, std::vector<unsigned>{WM_RELOAD_PAGES});

    // Flags on ports 0 and 2 reach the settings, the alarm and the transfer source.
    GetEditorState().g_bPortReset = {1, 0, 1, 0};
    // The assignment replaces all four flags, so port 1 is no longer marked. Calling the project
    // directly shows that the rebinding itself does not need the document.
    project->RebindAddresses();
    EXPECT_EQ(project->m_PanelSetting.m_ControlAddr.m_nPort, kInternalPort);
    EXPECT_EQ(project->m_AlarmTable.m_Items[0].m_Addr.m_nPort, kInternalPort);
    EXPECT_EQ(project->m_DataTransfers.m_Items[0].m_SourceAddr.m_nPort, kInternalPort);
    EXPECT_EQ(ElementAddr(*project, 0).m_nPort, kInternalPort);
}

} // namespace
