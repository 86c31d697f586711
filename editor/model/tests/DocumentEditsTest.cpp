// Every kind of edit goes through the document: each marks the document
// modified and tells the host exactly one change.
#include "AlarmItem.h"
#include "AsciiGE.h"
#include "BarGE.h"
#include "DataTransferItem.h"
#include "CatalogueHome.h"
#include "DocumentTestSupport.h"
#include "EditorState.h"
#include "HMIFrame.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LangDefine.h"
#include "Messages.h"
#include "PanelSetting.h"
#include "ProjectProcedures.h"
#include "StaticText.h"
#include "TempFolder.h"
#include "ViewMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it stands outside
// the unnamed namespace. The rectangles are not printed; the comparison in the edit test leaves
// them empty.
void PrintTo(const DocumentChange& change, std::ostream* out)
{
    *out << "{kind " << change.kind << ", screen " << change.screen << ", element " << change.element << "}";
}

namespace {

// Builds a project with two screens. Screen 1 holds a bar bound to D 5 on port 1 and a text, in
// this order; screen 2 is empty. The project owns them all, and the raw pointers are only for
// looking at them. SetUp can run again within a test: it replaces the project and sets every
// pointer anew.
class DocumentEditsTest : public testing::Test {
public:
    void SetUp() override
    {
        auto project = std::make_unique<CKQ820Project>();
        project->m_Com[1].m_bEnable = 1;
        project->m_Com[1].m_nPlcId = 40;
        for (uint16_t number : {1, 2}) {
            auto screen = std::make_unique<CHMIFrame>();
            screen->SetNumber(number);
            project->AddFrame(std::move(screen));
        }
        // The document takes over the project, so the screens are looked up through it afterwards.
        m_Doc.SetProject(std::move(project));
        m_Screen1 = m_Doc.FindFrame(1);
        m_Screen2 = m_Doc.FindFrame(2);

        auto bar = std::make_unique<CBarGE>();
        bar->SetRect({10, 10, 20, 40});
        bar->m_Addr.Init(kAddrWord, false);
        bar->m_Addr.m_nPort = 1;
        bar->m_Addr.m_strRegName = u"D";
        bar->m_Addr.m_nAddress = 5;
        // The pointer must be taken before the move below empties the unique_ptr.
        m_Bar = bar.get();
        auto text = std::make_unique<CStaticText>();
        text->SetRect({50, 0, 70, 8});
        m_Text = text.get();
        // The elements go straight into the screen, since the document's AddElement works on the
        // current screen. The bar comes first, so it lies at the back of the drawing order, which
        // the front and back cases rely on.
        m_Screen1->AddElement(std::move(bar));
        m_Screen1->AddElement(std::move(text));
        // Every test checks the modified flag against this clean start.
        m_Doc.SetModifiedFlag(false);
    }
    // The screen and element pointers must not be used after this.
    void TearDown() override { m_Doc.ClearProject(); }

    CKQ820Project& Project() { return *m_Doc.GetProject(); }

    // The project's bytes as a save writes them.
    CByteArray Stored()
    {
        CByteArray bytes;
        CString error;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(StoreProjectBytes(Project(), bytes, error));
        return bytes;
    }

    // One compile that makes an image and neither marks the document nor
    // tells the views a change.
    void CompileUnmarked()
    {
        // The caller must clear the modified flag and the recorded changes first, or earlier edits
        // would count against the compile. A failed ASSERT leaves only this function, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        CByteArray image;
        std::vector<CString> warnings;
        ASSERT_TRUE(m_Doc.Compile(image, warnings));
        EXPECT_FALSE(image.empty());
        EXPECT_FALSE(m_Doc.IsModified());
        EXPECT_TRUE(m_Host.m_Changes.empty());
    }

    // The order of these members matters: the scope refers to the sink and the document to the
    // host, so each is declared after what it refers to and destroyed before it.
    RecordingMessageSink m_Messages;
    ScopedMessageSink m_Scope{m_Messages};
    RecordingHost m_Host;
    CKQ820Doc m_Doc{&m_Host};
    CHMIFrame* m_Screen1 = nullptr;
    CHMIFrame* m_Screen2 = nullptr;
    CBarGE* m_Bar = nullptr;
    CStaticText* m_Text = nullptr;
};

TEST_F(DocumentEditsTest, EachEditMarksTheDocumentAndTellsOneChange)
{
    struct Case {
        const char* name;
        // Applies the edit; gives the change the host must hear.
        std::function<DocumentChange(DocumentEditsTest&)> edit;
        // Checks that the edit took effect.
        std::function<void(DocumentEditsTest&)> check;
    };
    // The lambdas get the fixture as an argument and read its pointers when they run, because
    // SetUp replaces the project before each case. The edit returns the expected change itself,
    // since some of it, such as the address of a new element, is known only while the edit runs.
    const Case cases[] = {
        {"change an element",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ChangeElement(*t.m_Bar, [](CBarGE& bar) { bar.m_FullScale = 50.0; }));
             return DocumentChange{WM_ELEMENT_CHANGED, t.m_Screen1, t.m_Bar};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Bar->m_FullScale, 50.0); }},
        {"move one element",
         [](DocumentEditsTest& t) {
             // The rectangle {10, 10, 20, 40} moved by 3 and -4 gives {13, 6, 23, 36}; the size
             // stays 10 by 30.
             EXPECT_TRUE(t.m_Doc.MoveElements({t.m_Bar}, 3, -4));
             return DocumentChange{WM_ELEMENT_MOVED, t.m_Screen1, t.m_Bar};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Bar->GetRect(), (CRect{13, 6, 23, 36})); }},
        {"move a selection to points",
         [](DocumentEditsTest& t) {
             // Two elements move but only one change is told, and it names no single element. The
             // points are top left corners, so the text of 20 by 8 at {100, 30} ends at {120, 38}.
             EXPECT_TRUE(t.m_Doc.MoveElementsTo({{t.m_Bar, {0, 0}}, {t.m_Text, {100, 30}}}));
             return DocumentChange{WM_ELEMENT_MOVED, t.m_Screen1, nullptr};
         },
         [](DocumentEditsTest& t) {
             EXPECT_EQ(t.m_Bar->GetRect(), (CRect{0, 0, 10, 30}));
             EXPECT_EQ(t.m_Text->GetRect(), (CRect{100, 30, 120, 38}));
         }},
        {"resize",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ResizeElement(*t.m_Bar, {10, 10, 30, 60}));
             return DocumentChange{WM_ELEMENT_RESIZED, t.m_Screen1, t.m_Bar};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Bar->GetRect(), (CRect{10, 10, 30, 60})); }},
        {"resize by handle",
         [](DocumentEditsTest& t) {
             // The check asks only that the rectangle differs from the start; which edges a handle
             // moves is not fixed here.
             EXPECT_TRUE(t.m_Doc.ResizeElementByHandle(*t.m_Bar, 4, 5, 5));
             return DocumentChange{WM_ELEMENT_RESIZED, t.m_Screen1, t.m_Bar};
         },
         [](DocumentEditsTest& t) { EXPECT_NE(t.m_Bar->GetRect(), (CRect{10, 10, 20, 40})); }},
        {"add an element",
         [](DocumentEditsTest& t) {
             auto led = std::make_unique<CBarGE>();
             CGraphElement* added = led.get();
             // AddElement has no screen argument: the new element goes into the current screen, so
             // this must be set first.
             t.m_Doc.m_pCurFrame = t.m_Screen2;
             EXPECT_TRUE(t.m_Doc.AddElement(std::move(led)));
             return DocumentChange{WM_REBUILD_TREE, t.m_Screen2, added};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen2->GetElementList().size(), 1u); }},
        {"remove an element",
         [](DocumentEditsTest& t) {
             // The removed element is not named in the change, and m_Text must not be used after
             // this call.
             EXPECT_TRUE(t.m_Doc.RemoveElement(t.m_Text));
             return DocumentChange{WM_REBUILD_TREE, t.m_Screen1, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen1->GetElementList().size(), 1u); }},
        {"bring to front",
         [](DocumentEditsTest& t) {
             // The front of the drawing is the end of the element list, so the bar, added first,
             // must now be the last entry.
             EXPECT_TRUE(t.m_Doc.BringToFront({t.m_Bar}));
             return DocumentChange{WM_REBUILD_TREE, t.m_Screen1, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen1->GetElementList().back().get(), t.m_Bar); }},
        {"send to back",
         [](DocumentEditsTest& t) {
             // The reverse of the case above: the text, added last, must become the first entry of
             // the list.
             EXPECT_TRUE(t.m_Doc.SendToBack({t.m_Text}));
             return DocumentChange{WM_REBUILD_TREE, t.m_Screen1, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen1->GetElementList().front().get(), t.m_Text); }},
        {"add a screen",
         [](DocumentEditsTest& t) {
             auto screen = std::make_unique<CHMIFrame>();
             screen->SetNumber(7);
             CHMIFrame* added = screen.get();
             // Adding a screen also makes it the current one, which the check looks at through
             // m_pCurFrame.
             EXPECT_TRUE(t.m_Doc.AddFrame(std::move(screen)));
             return DocumentChange{WM_REBUILD_TREE, added, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Doc.m_pCurFrame, t.m_Doc.FindFrame(7)); }},
        {"remove a screen",
         [](DocumentEditsTest& t) {
             // The change names no screen, as the one concerned is no longer in the project.
             EXPECT_TRUE(t.m_Doc.RemoveFrame(t.m_Screen2));
             return DocumentChange{WM_REBUILD_TREE, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Doc.FindFrame(2), nullptr); }},
        {"change a screen",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ChangeFrame(*t.m_Screen2, [](CHMIFrame& screen) { screen.SetDesc(u"Pumps"); }));
             return DocumentChange{WM_REBUILD_TREE, t.m_Screen2, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen2->GetDesc(), u"Pumps"); }},
        {"change what no view shows of a screen",
         [](DocumentEditsTest& t) {
             // The document is marked as with any other edit, but the change has its own kind, so
             // that the host can tell it from one that a view must draw.
             EXPECT_TRUE(t.m_Doc.ChangeFrameUnshown(*t.m_Screen2, [](CHMIFrame& screen) { screen.SetNext(7); }));
             return DocumentChange{kUnshownChange, t.m_Screen2, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Screen2->GetNext(), 7); }},
        {"panel settings",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ChangePanelSetting([](CPanelSetting& panel) { panel.m_nStartScreen = 2; }));
             return DocumentChange{WM_RELOAD_PAGES, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.Project().m_PanelSetting.m_nStartScreen, 2); }},
        {"alarms",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ChangeAlarms([](CAlarmTable& alarms) { alarms.AddItem(CAlarmItem()); }));
             return DocumentChange{WM_RELOAD_PAGES, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.Project().m_AlarmTable.m_Items.size(), 1u); }},
        {"transfers",
         [](DocumentEditsTest& t) {
             // The list's own AddItem runs inside the callback; the document adds the marking and
             // the single change around it.
             EXPECT_TRUE(t.m_Doc.ChangeTransfers(
                 [](CDataTransferList& transfers) { transfers.AddItem(CDataTransferItem()); }));
             return DocumentChange{WM_RELOAD_PAGES, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.Project().m_DataTransfers.m_Items.size(), 1u); }},
        {"languages",
         [](DocumentEditsTest& t) {
             EXPECT_TRUE(t.m_Doc.ChangeLanguages([](CLangDefine& languages) {
                 auto item = std::make_unique<CLangDefineItem>();
                 item->m_nLangId = 0x0409;
                 languages.m_Items.push_back(std::move(item));
             }));
             return DocumentChange{WM_RELOAD_PAGES, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.Project().m_Languages.m_Items.back()->m_nLangId, 0x0409); }},
        {"ports: a used port's protocol changes, its addresses fall back",
         [](DocumentEditsTest& t) {
             // Port 1 goes from protocol 40 to 41. ChangePorts sets the reset flag of this port
             // alone and re-binds at once, so the bar's D 5 is already a panel register when the
             // call returns.
             EXPECT_TRUE(t.m_Doc.ChangePorts([](auto& com, CPortCan&) { com[1].m_nPlcId = 41; }));
             return DocumentChange{WM_REBUILD_TREE, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) {
             EXPECT_EQ(GetEditorState().g_bPortReset, (std::array<int, kPortCount>{0, 1, 0, 0}));
             EXPECT_EQ(t.m_Bar->m_Addr.m_nPort, kInternalPort);
         }},
        {"ports: a line setting changes, addresses stay",
         [](DocumentEditsTest& t) {
             // A line setting does not alter which registers exist, so no reset flag may be set
             // and the bar stays on port 1. The loop clears the flags before each case, which
             // makes the comparison with all zeros meaningful.
             EXPECT_TRUE(t.m_Doc.ChangePorts([](auto& com, CPortCan&) { com[1].m_nBaudRate = 4; }));
             return DocumentChange{WM_REBUILD_TREE, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) {
             EXPECT_EQ(GetEditorState().g_bPortReset, (std::array<int, kPortCount>{}));
             EXPECT_EQ(t.m_Bar->m_Addr.m_nPort, 1);
             EXPECT_EQ(t.Project().m_Com[1].m_nBaudRate, 4);
         }},
        {"swap serial ports",
         [](DocumentEditsTest& t) {
             // The settings and the addresses move together: protocol 40 is on port 2 afterwards,
             // and the bar follows it there, so it still means the same register.
             EXPECT_TRUE(t.m_Doc.SwapComPorts(1, 2));
             return DocumentChange{WM_REBUILD_TREE, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) {
             EXPECT_EQ(t.m_Bar->m_Addr.m_nPort, 2);
             EXPECT_EQ(t.Project().m_Com[2].m_nPlcId, 40);
         }},
        {"re-bind addresses",
         [](DocumentEditsTest& t) {
             // Here the flags are set by hand, because RebindAddresses acts on them and does not
             // work out itself which ports changed.
             GetEditorState().g_bPortReset = {0, 1, 0, 0};
             EXPECT_TRUE(t.m_Doc.RebindAddresses());
             return DocumentChange{WM_RELOAD_PAGES, nullptr, nullptr};
         },
         [](DocumentEditsTest& t) { EXPECT_EQ(t.m_Bar->m_Addr.m_nPort, kInternalPort); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh project, as the one before has altered or removed its
        // elements and screens.
        SetUp();
        // The editor state is shared and outlives the project, so flags set by an earlier case
        // must be cleared here.
        GetEditorState().g_bPortReset = {};
        // The host lives through all cases as well; it is emptied after SetUp, so only the edit
        // under test is counted.
        m_Host.m_Changes.clear();
        m_Host.m_ViewMessages.clear();
        ASSERT_FALSE(m_Doc.IsModified());

        const DocumentChange expected = c.edit(*this);
        EXPECT_TRUE(m_Doc.IsModified());
        ASSERT_EQ(m_Host.m_Changes.size(), 1u);
        // What the view acts on (the damage rectangles are pinned by the
        // canvas tests); the messages follow the recorded change.
        const DocumentChange& got = m_Host.m_Changes[0];
        // The copy is built from three fields only, which leaves out the rectangles so that the
        // expected changes need not state them.
        EXPECT_EQ((DocumentChange{got.kind, got.screen, got.element}), expected);
        EXPECT_EQ(m_Host.m_ViewMessages, ViewMessagesFor(got));
        // The effect is checked last, after the host has been looked at, as the checks read the
        // project and make no edits.
        c.check(*this);
    }
}

TEST_F(DocumentEditsTest, RefusedEditsChangeNothingAndTellNothing)
{
    CBarGE stranger; // in no screen of the project
    CHMIFrame foreignScreen;
    struct Case {
        const char* name;
        std::function<bool(DocumentEditsTest&)> edit;
    };
    // Set by the callbacks handed to the edits. It must stay false: a refused edit may not even
    // run its callback, for that could already have changed something.
    bool called = false;
    // One unknown element is enough to refuse a whole move, even when the bar next to it in the
    // list belongs to the project.
    const Case cases[] = {
        {"change an element of no screen",
         [&](DocumentEditsTest& t) { return t.m_Doc.ChangeElement(stranger, [&](CBarGE&) { called = true; }); }},
        {"move by nothing", [](DocumentEditsTest& t) { return t.m_Doc.MoveElements({t.m_Bar}, 0, 0); }},
        {"move nothing", [](DocumentEditsTest& t) { return t.m_Doc.MoveElementsTo({}); }},
        {"move an element of no screen, with one that is there",
         [&](DocumentEditsTest& t) { return t.m_Doc.MoveElements({t.m_Bar, &stranger}, 1, 1); }},
        {"resize an element of no screen",
         [&](DocumentEditsTest& t) { return t.m_Doc.ResizeElement(stranger, {0, 0, 5, 5}); }},
        {"bring nothing to front", [](DocumentEditsTest& t) { return t.m_Doc.BringToFront({}); }},
        {"change a screen of no project",
         [&](DocumentEditsTest& t) {
             return t.m_Doc.ChangeFrame(foreignScreen, [&](CHMIFrame&) { called = true; });
         }},
        {"change what no view shows of a screen of no project",
         [&](DocumentEditsTest& t) {
             return t.m_Doc.ChangeFrameUnshown(foreignScreen, [&](CHMIFrame&) { called = true; });
         }},
        {"swap a port with itself", [](DocumentEditsTest& t) { return t.m_Doc.SwapComPorts(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Doc.m_pCurFrame = m_Screen1;
        // Each refusal gets its own clean start, so a change left by one case is not blamed on the
        // next.
        m_Doc.SetModifiedFlag(false);
        m_Host.m_Changes.clear();
        EXPECT_FALSE(c.edit(*this));
        EXPECT_FALSE(called);
        EXPECT_FALSE(m_Doc.IsModified());
        EXPECT_TRUE(m_Host.m_Changes.empty());
    }
    // Catches a move that shifted the bar before it met the stranger: that would leave it at {11,
    // 11, 21, 41}.
    EXPECT_EQ(m_Bar->GetRect(), (CRect{10, 10, 20, 40}));

    // Without a project every project-wide edit is refused.
    m_Doc.ClearProject();
    // Emptied after the project was cleared, so that only the refused edits below are counted.
    m_Host.m_Changes.clear();
    EXPECT_FALSE(m_Doc.ChangePanelSetting([&](CPanelSetting&) { called = true; }));
    EXPECT_FALSE(m_Doc.ChangeAlarms([&](CAlarmTable&) { called = true; }));
    EXPECT_FALSE(m_Doc.ChangeTransfers([&](CDataTransferList&) { called = true; }));
    EXPECT_FALSE(m_Doc.ChangeLanguages([&](CLangDefine&) { called = true; }));
    EXPECT_FALSE(m_Doc.ChangePorts([&](auto&, CPortCan&) { called = true; }));
    EXPECT_FALSE(m_Doc.RebindAddresses());
    EXPECT_FALSE(called);
    EXPECT_FALSE(m_Doc.IsModified());
    EXPECT_TRUE(m_Host.m_Changes.empty());
}

// What the compile fits goes into the image only: each state below is one
// the compile must make sense of (and once stored into the project). Added
// one after another, each compile leaves the document as it was: not
// marked, no change told, the same stored bytes.
TEST_F(DocumentEditsTest, ACompileNeverChangesTheDocument)
{
    // The compile refuses to run unless the project is the editor's current one, and this fixture
    // does not see to that by itself.
    GetEditorState().g_pCurrentProject = &Project();
    struct Case {
        const char* state;
        std::function<void(DocumentEditsTest&)> make;
    };
    const Case cases[] = {
        // Port 1's protocol is not loaded: the bar's D 5 is a register no
        // protocol has. The text's stored frame is not the one its text
        // takes.
        {"a lost element register, a text frame to fit", [](DocumentEditsTest&) {}},
        {"a missing alarm screen, the history flag off",
         [](DocumentEditsTest& t) {
             // The project has screens 1 and 2 only, so 9 names no screen. The image must get
             // screen 1 instead, which is checked at the end.
             t.Project().m_AlarmTable.m_nAlarmScreen = 9;
             t.Project().m_AlarmTable.m_bHistory = 0;
         }},
        {"an ASCII field stored with the length of another count",
         [](DocumentEditsTest& t) {
             auto field = std::make_unique<CAsciiGE>();
             field->m_Addr.Init(kAddrWord, true);
             // Six characters take 3 words, so the stored length of 1 does not fit and the compile
             // has to work with another length than the project keeps.
             field->m_CharCount = 6;
             field->m_Addr.m_nLength = 1;
             field->MoveTo({0, 20});
             t.m_Screen2->AddElement(std::move(field));
         }},
        {"lost registers of an alarm and a transfer task",
         [](DocumentEditsTest& t) {
             CAlarmItem alarm;
             alarm.m_Addr.m_nPort = 1;
             alarm.m_Addr.m_strRegName = u"M";
             t.Project().m_AlarmTable.AddItem(alarm);
             CDataTransferItem task;
             // Only the source is made a word address; the trigger keeps the kind it was
             // constructed with and gets just a port and a name. Both then name registers on port
             // 1, whose protocol is not loaded.
             task.m_SourceAddr.Init(kAddrWord, true);
             task.m_SourceAddr.m_nPort = 1;
             task.m_SourceAddr.m_strRegName = u"D";
             task.m_TriggerAddr.m_nPort = 1;
             task.m_TriggerAddr.m_strRegName = u"M";
             t.Project().m_DataTransfers.AddItem(task);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.make(*this);
        // The states are put into the project directly, but the flag and the changes are still
        // cleared, because CompileUnmarked expects both clean.
        m_Doc.SetModifiedFlag(false);
        m_Host.m_Changes.clear();
        // Taken after the state was made and before the compile, so any difference comes from the
        // compile alone. SetUp is not repeated, which is how the states add up.
        const CByteArray before = Stored();
        ASSERT_NO_FATAL_FAILURE(CompileUnmarked());
        EXPECT_EQ(Stored(), before);
    }
    // The image has what the compile fitted: the alarm section (directory
    // slot 5) names screen 1; the bar keeps its PLC register.
    CByteArray image;
    std::vector<CString> warnings;
    ASSERT_TRUE(m_Doc.Compile(image, warnings));
    // Reads four bytes, lowest first. The at calls throw on an offset outside the image, so a
    // wrong directory entry fails the test and does not read stray memory.
    const auto u32At = [&image](size_t at) {
        return uint32_t{image.at(at)} | uint32_t{image.at(at + 1)} << 8 | uint32_t{image.at(at + 2)} << 16 |
               uint32_t{image.at(at + 3)} << 24;
    };
    // The directory's 4-byte slots begin at 24, so slot 5 is at 24 + 4 * 5 = 44. It holds the
    // offset of the alarm section from the start of the image.
    const size_t alarms = u32At(24 + 4 * 5);
    // The screen number is two bytes at 6 in the section, low byte first.
    EXPECT_EQ(image.at(alarms + 6) | image.at(alarms + 7) << 8, 1);
    // The project still names the screen that does not exist: the 1 was put into the image only.
    EXPECT_EQ(Project().m_AlarmTable.m_nAlarmScreen, 9);
    EXPECT_EQ(m_Bar->m_Addr.m_nPort, 1);
    EXPECT_EQ(m_Bar->m_Addr.m_strRegName, u"D");
}

// A port reset (the communication settings) makes every address on it a
// panel register; an ASCII field's length then follows its own count, as
// its page would give it, so the compile after it finds nothing to fit.
TEST_F(DocumentEditsTest, APortResetGivesAnAsciiFieldTheLengthOfItsCount)
{
    GetEditorState().g_pCurrentProject = &Project();
    struct Case {
        int count;
        int dataKind;
        int length; // after the reset
    };
    // Two characters go into a word, rounded up: 6 take 3 words, 1 takes 1 and 7 take 4. Double
    // words are also filled up to whole ones: 5 characters need 3 words, which becomes 4.
    const Case cases[] = {{6, kAddrWord, 3}, {1, kAddrWord, 1}, {7, kAddrWord, 4}, {5, kAddrDWord, 4}};
    std::vector<CAsciiGE*> fields;
    for (const Case& c : cases) {
        auto field = std::make_unique<CAsciiGE>();
        field->m_Addr.Init(c.dataKind, true);
        field->m_Addr.m_nPort = 1;
        field->m_Addr.m_strRegName = u"D";
        field->m_CharCount = c.count;
        // Comes after kind and count are set, since the length is worked out from them. The fields
        // fit before the reset, so a wrong length afterwards is the reset's doing.
        field->FitAddrLength();
        fields.push_back(field.get());
        m_Screen2->AddElement(std::move(field));
    }
    // A field on another port keeps even a length that does not fit.
    auto kept = std::make_unique<CAsciiGE>();
    // The same misfit as in the compile test: 6 characters would take 3 words, but the length says
    // 1. A reset that fitted every ASCII field, not just those it re-binds, would turn it into 3.
    kept->m_Addr.Init(kAddrWord, true);
    kept->m_CharCount = 6;
    kept->m_Addr.m_nLength = 1;
    CAsciiGE* keptField = kept.get();
    m_Screen2->AddElement(std::move(kept));

    // Switching port 1 off resets it, just as a change of protocol does.
    ASSERT_TRUE(m_Doc.ChangePorts([](auto& com, CPortCan&) { com[1].m_bEnable = 0; }));
    for (size_t i = 0; i < fields.size(); ++i) {
        // The fields were added in the order of the cases, so one index serves both. The data kind
        // must survive the reset, as the length depends on it.
        SCOPED_TRACE(i);
        EXPECT_TRUE(fields[i]->m_Addr.IsInternal());
        EXPECT_EQ(fields[i]->m_Addr.m_nDataKind, cases[i].dataKind);
        EXPECT_EQ(fields[i]->m_Addr.m_nLength, cases[i].length);
    }
    EXPECT_EQ(keptField->m_Addr.m_nLength, 1);
}

// The same document with its project published over the project test
// catalogue: model 2, COM1 speaking protocol 40 (which has D, so the bar's
// D 5 stays).
class PublishedDocumentTest : public DocumentEditsTest {
public:
    void SetUp() override
    {
        // The base class builds the project that the next lines change, so it must run first; the
        // model has to be set before the project is published.
        DocumentEditsTest::SetUp();
        Project().m_nHardwareId = 2;
        ASSERT_TRUE(PublishProject(Project()));
        // Drops anything shown while publishing, so that the tests compare only their own
        // messages.
        m_Messages.Clear();
    }

    // Members are constructed before SetUp runs, so the catalogue is in place when the project is
    // published.
    ScopedCatalogueHome m_Home{ProjectFixtureCatalogue()};
    TempFolder m_Folder;
};

// The panel reads its screen from a register its protocol does not have:
// the image takes a panel register from a copy, the project keeps the
// address as the user set it, so no compile marks it or tells the views.
TEST_F(PublishedDocumentTest, AControlRegisterGoneFromItsProtocolIsNoChange)
{
    // Only the setting and the bar: the text's first compile fits its frame.
    m_Screen1->RemoveElement(m_Text);
    // This edit goes through the document and marks it, so the flag and the change list are
    // cleared below before the compiles are watched.
    ASSERT_TRUE(m_Doc.ChangePanelSetting([](CPanelSetting& setting) {
        setting.m_nPlcControl = kPlcSelectsScreen;
        setting.m_ControlAddr.m_nPort = 1;
        setting.m_ControlAddr.m_strRegName = u"GONE";
        setting.m_ControlAddr.m_nAddress = 7;
    }));
    m_Doc.SetModifiedFlag(false);
    m_Host.m_Changes.clear();
    const CByteArray before = Stored();
    // The second pass would show a fitted address that the first had written back into the
    // project.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_NO_FATAL_FAILURE(CompileUnmarked());
    }
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Project().m_PanelSetting.m_ControlAddr.m_strRegName, u"GONE");
}

// A compile that may not run changes nothing and writes nothing: the older
// image stays, the bar keeps its PLC register, the document is not marked;
// the reason is shown and given back, naming what is missing.
TEST_F(PublishedDocumentTest, ARefusedCompileIsAnErrorThatWritesNothing)
{
    // The spoil function breaks one thing in a project that was ready to compile; named is the
    // text the error must contain, so the user learns which port or model is meant.
    struct Case {
        const char* what;
        std::function<void(CKQ820Project&)> spoil;
        const char16_t* named;
    };
    const Case cases[] = {
        {"another project is the current one",
         [](CKQ820Project&) { GetEditorState().g_pCurrentProject = nullptr; }, u""},
        {"COM1's protocol is not here",
         [](CKQ820Project& project) {
             project.m_Com[1].m_nPlcId = 9999;
             EXPECT_FALSE(PublishProject(project));
         },
         u"COM1"},
        {"the panel model is not here",
         [](CKQ820Project& project) {
             project.m_nHardwareId = 77;
             EXPECT_FALSE(PublishProject(project));
         },
         u"77"},
    };
    const CString imagePath = m_Folder.Text("plant.bin~");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what the case before spoiled. Publishing again also matters after the first case,
        // which took away the current project.
        Project().m_nHardwareId = 2;
        Project().m_Com[1].m_nPlcId = 40;
        ASSERT_TRUE(PublishProject(Project()));
        c.spoil(Project());
        // Stands for the result of an earlier compile. It is written anew for each case and must
        // come through the refusal byte for byte.
        m_Folder.WriteFile("plant.bin~", "older image");
        m_Doc.SetModifiedFlag(false);
        m_Host.m_Changes.clear();
        m_Messages.Clear();
        const CByteArray before = Stored();

        // Filled beforehand to show that a refused compile empties the image, so a caller cannot
        // take old bytes for a result.
        CByteArray image{1, 2, 3};
        std::vector<CString> warnings;
        EXPECT_FALSE(m_Doc.Compile(image, warnings));
        EXPECT_TRUE(image.empty());
        CString error;
        EXPECT_FALSE(CompileToFile(m_Doc, imagePath, warnings, error));
        EXPECT_NE(error.Find(c.named), -1) << error.ToUtf8();
        EXPECT_FALSE(error.IsEmpty());
        // Two refused calls came before this, yet the sink holds just one text, the same that
        // CompileToFile gave back.
        EXPECT_EQ(m_Messages.Texts(), std::vector<CString>{error});
        EXPECT_EQ(ReadBytes(m_Folder.Text("plant.bin~").ToUtf8()), "older image");
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(m_Bar->m_Addr.m_nPort, 1);
        EXPECT_EQ(m_Bar->m_Addr.m_strRegName, u"D");
        EXPECT_FALSE(m_Doc.IsModified());
        EXPECT_TRUE(m_Host.m_Changes.empty());
    }
}

// An image path the output check refuses is refused before the compile:
// the refusal naming the file, then the compile file's message. The
// project stays as it was, unmarked, and so does what is in the image's
// way. Once the way is free the image is written, the project still as it
// was (its text's frame, which the compile fits, included).
TEST_F(PublishedDocumentTest, ARefusedCompileFileCostsNoCompile)
{
    struct Case {
        const char* what;
        bool folder; // else a text file
        const char16_t* why;
    };
    const Case cases[] = {
        {"a folder", true, u"这是一个文件夹"},
        {"a text file", false, u"已有的文件是另一种文件，没有改动"},
    };
    const CString imagePath = m_Folder.Text("plant.bin~");
    const std::filesystem::path blocked = m_Folder.Path() / "plant.bin~";
    // Taken once, before the loop: no refused call, nor the compile that succeeds at the end, may
    // alter the stored project.
    const CByteArray before = Stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away what the previous case put there, be it folder or file; with nothing there,
        // as in the first round, remove_all does nothing.
        std::filesystem::remove_all(blocked);
        if (c.folder)
            std::filesystem::create_directory(blocked);
        else
            m_Folder.WriteFile("plant.bin~", "my notes");
        m_Messages.Clear();

        std::vector<CString> warnings;
        CString error;
        EXPECT_FALSE(CompileToFile(m_Doc, imagePath, warnings, error));
        EXPECT_EQ(error, u"无法写入文件“" + imagePath + u"”：" + c.why);
        // The order counts: first the reason, then the general message. Only the reason is handed
        // back in error.
        EXPECT_EQ(m_Messages.Texts(), (std::vector<CString>{error, u"Create Compile File Failed!"}));
        EXPECT_FALSE(m_Doc.IsModified());
        EXPECT_TRUE(m_Host.m_Changes.empty());
        EXPECT_EQ(Stored(), before);
        // What was in the way must be left alone: the folder gets no file put into it, and the
        // notes keep their text.
        if (c.folder)
            EXPECT_TRUE(std::filesystem::is_empty(blocked));
        else
            EXPECT_EQ(ReadBytes(blocked.string()), "my notes");
    }

    // The last case left a plain file here, so remove is enough.
    std::filesystem::remove(blocked);
    std::vector<CString> warnings;
    CString error;
    ASSERT_TRUE(CompileToFile(m_Doc, imagePath, warnings, error)) << error.ToUtf8();
    // Looks only at the first six bytes, enough to tell a written image from the notes that stood
    // here before.
    EXPECT_EQ(ReadBytes(blocked.string()).substr(0, 6), "ZorVek");
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(m_Doc.IsModified());
}

// Mended through the communication settings (COM1 no longer used), the
// project compiles again.
TEST_F(PublishedDocumentTest, MendedPortsCompileAgain)
{
    // The protocol number is set directly in the project, past the document, to get the broken
    // state that ChangePorts then has to mend.
    Project().m_Com[1].m_nPlcId = 9999;
    EXPECT_FALSE(PublishProject(Project()));
    const CString imagePath = m_Folder.Text("plant.bin~");
    std::vector<CString> warnings;
    CString error;
    ASSERT_FALSE(CompileToFile(m_Doc, imagePath, warnings, error));
    // There is no call to PublishProject after this: changing the ports through the document must
    // by itself be enough for the next compile to run.
    ASSERT_TRUE(m_Doc.ChangePorts([](auto& com, CPortCan&) { com[1].m_bEnable = 0; }));
    EXPECT_TRUE(CompileToFile(m_Doc, imagePath, warnings, error)) << error.ToUtf8();
    EXPECT_FALSE(ReadBytes(imagePath.ToUtf8()).empty());
}

// The views refresh positions and sizes from each change's rectangles,
// whoever made the change.
TEST(ViewMessagesForTest, MovedAndResizedFollowTheRectangles)
{
    // A rectangle of 20 by 10, given as left, top, right, bottom.
    const CRect at{10, 10, 30, 20};
    struct Case {
        const char* name;
        unsigned kind;
        std::vector<CRect> before;
        std::vector<CRect> after;
        std::vector<unsigned> messages;
    };
    // The change's own kind comes first, then what the rectangles add: RESIZED if a size differs,
    // MOVED if a top left corner differs, in this order. Going to {0, 0, 40, 20} does both.
    // Pulling the near corner from 10 to 5 widens the element to 25 and also moves its corner, so
    // a resize adds MOVED. No message comes twice, even when two elements move, and a tree rebuild
    // adds nothing whatever its rectangles say.
    const std::vector<Case> cases = {
        {"a property, same rectangle", WM_ELEMENT_CHANGED, {at}, {at}, {WM_ELEMENT_CHANGED}},
        {"a property that moved the element", WM_ELEMENT_CHANGED, {at}, {{150, 10, 170, 20}},
         {WM_ELEMENT_CHANGED, WM_ELEMENT_MOVED}},
        {"a property that grew the element", WM_ELEMENT_CHANGED, {at}, {{10, 10, 40, 20}},
         {WM_ELEMENT_CHANGED, WM_ELEMENT_RESIZED}},
        {"a property that did both", WM_ELEMENT_CHANGED, {at}, {{0, 0, 40, 20}},
         {WM_ELEMENT_CHANGED, WM_ELEMENT_RESIZED, WM_ELEMENT_MOVED}},
        {"a move", WM_ELEMENT_MOVED, {at, at}, {{11, 10, 31, 20}, {11, 10, 31, 20}}, {WM_ELEMENT_MOVED}},
        {"a resize at the far corner", WM_ELEMENT_RESIZED, {at}, {{10, 10, 30, 40}}, {WM_ELEMENT_RESIZED}},
        {"a resize at the near corner", WM_ELEMENT_RESIZED, {at}, {{5, 10, 30, 20}},
         {WM_ELEMENT_RESIZED, WM_ELEMENT_MOVED}},
        {"the second of two elements grew", WM_ELEMENT_CHANGED, {at, at}, {at, {10, 10, 30, 21}},
         {WM_ELEMENT_CHANGED, WM_ELEMENT_RESIZED}},
        {"a tree rebuild", WM_REBUILD_TREE, {at}, {{0, 0, 5, 5}}, {WM_REBUILD_TREE}},
    };
    CHMIFrame screen;
    for (const Case& c : cases) {
        DocumentChange change;
        change.kind = c.kind;
        change.screen = &screen;
        // Entries of before and after belong together by index: in the case of two elements, only
        // the second pair differs, and that must be enough for RESIZED.
        change.before = c.before;
        change.after = c.after;
        EXPECT_EQ(ViewMessagesFor(change), c.messages) << c.name;
    }
}

} // namespace
