// Editor-wide state: what the open project makes current for the whole
// editor. One object of the editor context (EditorContext.h) holds it all, so
// a test starts from a fresh one by making a fresh context.
//
// Held here: the open project, the project being read or written, the
// display size and hardware description of its model, the PLC protocol
// configuration of each project port and the per-port reset flags of the
// communication settings. The procedures that fill it (publishing a
// project, loading the ports' protocols, the reset flags, the languages'
// fonts) are in ProjectProcedures.h.
#pragma once

#include "HardwareInfo.h"
#include "PLCConfig.h"

#include <array>
#include <cstdint>

class CKQ820Project;

// Project port numbers: COM0..COM2 and the CAN port.
inline constexpr int kPortCount = 4;
inline constexpr int kCanPort = 3;

class CEditorState {
public:
    // The protocol configuration of port 0..3; null for any other number.
    CPLCConfig* PLCConfig(int port);
    // The hardware description of the open project's model.
    CHardwareInfo& HardwareInfo() { return m_HardwareInfo; }

    // The editor-wide values keep the names (g_...) the whole editor knows
    // them by.
    // The open project; null when none is open. Not owned.
    CKQ820Project* g_pCurrentProject = nullptr;
    // The project being read or written, for the duration. Not owned.
    CKQ820Project* g_pSerializingProject = nullptr;
    // Display size of the panel model in pixels.
    int g_nDisplayWidth = 0;
    int g_nDisplayHeight = 0;
    // Per port 0..3: its use or its protocol changed, so addresses on it
    // fall back to panel registers when they are re-bound.
    std::array<int, kPortCount> g_bPortReset{};
    // The canvas draws each element's name above it. Copied from the
    // project's labels flag when a project opens; 1 when none is open.
    int g_bShowElementLabels = 1;
    // The alarm texts use the 8-pixel font, which draws English only: the
    // alarm entry dialog refuses other characters. Set by the alarm list
    // dialog from its font size.
    int g_bEnglishOnlyAlarmText = 0;

    // What of the current project did not load when it was published (the
    // model) or when its ports were last loaded (a port in use whose
    // protocol is unknown here or whose file failed: its configuration is
    // empty). Such a project is not compiled: every address on the port
    // would turn into a panel register.
    bool modelMissing = false;
    std::array<bool, kPortCount> protocolMissing{};

private:
    std::array<CPLCConfig, kPortCount> m_PLCConfigs;
    CHardwareInfo m_HardwareInfo;
};

// The editor-wide state of the current editor context.
CEditorState& GetEditorState();

// The protocol configuration of project port 0..3; null for another number.
CPLCConfig* GetPLCConfig(int port);
