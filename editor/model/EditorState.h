// Editor-wide state: what the open project makes current for the whole
// editor. One object of the editor context (EditorContext.h) holds it all, so
// a test starts from a fresh one by making a fresh context.
//
// Held here: the open project, the project being read or written, the
// display size and hardware description of its model, the PLC protocol
// configuration of each project port and the per-port reset flags of the
// communication settings.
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

private:
    std::array<CPLCConfig, kPortCount> m_PLCConfigs;
    CHardwareInfo m_HardwareInfo;
};

// The editor-wide state of the current editor context.
CEditorState& GetEditorState();

// The protocol configuration of project port 0..3; null for another number.
CPLCConfig* GetPLCConfig(int port);

// "COM0", "COM1", "COM2" or "CAN": how messages name a project port.
CString PortLabel(int port);
// Tells the user that a used port's protocol id is not in the catalogue.
void ReportUnknownProtocol(int port, int plcId);

// Reloads the protocol configuration of one project port from the port's
// settings. A port that is not in use gets the empty configuration. A port
// in use whose protocol id is not in the catalogue (or whose file fails)
// gets the empty configuration too, and one message names the port and the
// id. True when the port is unused or its protocol loaded.
bool LoadPortPLCConfig(int port, bool enabled, int plcId);

// Reloads the protocol configurations of all four ports from the project's
// ports. True when every used port's protocol loaded.
bool LoadProjectPLCConfigs(const CKQ820Project& project);

// What the view does when a project was loaded: the project becomes the
// current one, the hardware description of its model, the protocol
// configuration of each port and the display size of the model are loaded.
// A model missing from the catalogue is reported and leaves an empty
// description (display size 0 x 0), never another model's. True when the
// model and every used port's protocol loaded.
bool PublishProject(CKQ820Project& project);

// Per project port 0..3: whether it is used and its protocol id.
struct PortUse {
    bool used = false;
    int plcId = 0;
};
using PortUses = std::array<PortUse, kPortCount>;
PortUses GetPortUses(const CKQ820Project& project);

// Sets the reset flags for a change of the communication settings from
// `saved` to `edited`: a port is flagged when its use changed, or when it
// stays in use with another protocol. True when any flag is set.
bool SetPortResetFlags(const CKQ820Project& saved, const CKQ820Project& edited);
bool SetPortResetFlags(const PortUses& saved, const PortUses& edited);

// The font face and the LANGID of display language `index` of the open
// project; without a project (or past its languages) the default face and
// the system default language.
CString GetLanguageFontName(int index);
uint16_t GetLanguageId(int index);
