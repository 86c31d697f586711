// Editor-wide state: what the open project makes current for the whole
// editor. One object holds it all so that a test can start from a fresh one
// (ResetEditorState).
//
// Held here: the PLC protocol configuration of each project port and the
// hardware description of the project's model.
#pragma once

#include "HardwareInfo.h"
#include "PLCConfig.h"

#include <array>

// Project port numbers: COM0..COM2 and the CAN port.
inline constexpr int kPortCount = 4;
inline constexpr int kCanPort = 3;

class CEditorState {
public:
    // The protocol configuration of port 0..3; null for any other number.
    CPLCConfig* PLCConfig(int port);
    // The hardware description of the open project's model.
    CHardwareInfo& HardwareInfo() { return m_HardwareInfo; }

private:
    std::array<CPLCConfig, kPortCount> m_PLCConfigs;
    CHardwareInfo m_HardwareInfo;
};

// The current editor-wide state.
CEditorState& GetEditorState();
// Replaces the editor-wide state with a fresh one. For tests.
void ResetEditorState();

// The protocol configuration of project port 0..3; null for another number.
CPLCConfig* GetPLCConfig(int port);

// "COM0", "COM1", "COM2" or "CAN": how messages name a project port.
CString PortLabel(int port);

// Reloads the protocol configuration of one project port from the port's
// settings. A port that is not in use gets the empty configuration. A port
// in use whose protocol id is not in the catalogue (or whose file fails)
// gets the empty configuration too, and one message names the port and the
// id. True when the port is unused or its protocol loaded.
bool LoadPortPLCConfig(int port, bool enabled, int plcId);
