// Test aid: a page fixture on a catalogue with the model loaded and ports
// speaking a protocol, for the tests that drive register addresses.
#pragma once

#include "AddrPage.h"
#include "EditorState.h"
#include "EditorTestSupport.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "LedGE.h"
#include "PageTestSupport.h"
#include "ProjectProcedures.h"
#include "ScopedEnv.h"

#include <initializer_list>
#include <memory>
#include <optional>

// Test catalogue model 2: serial ports COM0 and COM1; protocol 40 has the
// default station 3 in 1..31. Shipped model 1: COM0..COM2 and CAN; protocol
// 1 has the default station 1 in 1..247.
inline constexpr int kFixtureModel = 2;
inline constexpr int kFixtureProtocol = 40;
inline constexpr int kShippedModel = 1;
inline constexpr int kShippedProtocol = 1;

// A document with one LED on its screen, its project current, the model
// loaded and the given ports in use with the protocol.
class AddrFixture {
public:
    AddrFixture(bool shipped, std::initializer_list<int> ports, bool canToo = false)
        : m_Home("KQCONFIG_HOME",
                 (shipped ? SourceDir() : SourceDir() + QStringLiteral("/editor/model/tests/fixtures/project")).toUtf8())
    {
        m_Page.emplace();
        CKQ820Project& project = *m_Page->Document().GetProject();
        CEditorState& state = GetEditorState();
        state.g_pCurrentProject = &project;
        if (!state.HardwareInfo().LoadById(shipped ? kShippedModel : kFixtureModel))
            qFatal("model missing");
        for (int port : ports) {
            project.m_Com[static_cast<size_t>(port)].m_bEnable = 1;
            project.m_Com[static_cast<size_t>(port)].m_nPlcId = shipped ? kShippedProtocol : kFixtureProtocol;
            if (!LoadPortPLCConfig(port, true, shipped ? kShippedProtocol : kFixtureProtocol))
                qFatal("protocol missing");
        }
        if (canToo)
            project.m_Can.m_bEnable = 1;
        m_pLed = m_Page->AddElement(std::make_unique<CLedGE>(), {10, 10, 26, 26});
    }

    // The current project points at the fixture's project only while it lives.
    ~AddrFixture() { GetEditorState().g_pCurrentProject = nullptr; }
    AddrFixture(const AddrFixture&) = delete;
    AddrFixture& operator=(const AddrFixture&) = delete;

    PageTestFixture& Page() { return *m_Page; }
    CAddr& Addr() { return m_pLed->m_Addr; }

    // Attaches the LED's address, edited through the document.
    void Attach(CAddrPage& pane)
    {
        CLedGE* led = m_pLed;
        CKQ820Doc* document = &m_Page->Document();
        pane.SetAddr(&led->m_Addr, [led, document](const AddrEdit& edit) {
            return document->ChangeElement(*led, [&](CLedGE& e) { edit(e.m_Addr); });
        });
    }

private:
    ScopedEnv m_Home; // the program folder whose catalogues the fixture reads
    std::optional<PageTestFixture> m_Page;
    CLedGE* m_pLed = nullptr;
};
