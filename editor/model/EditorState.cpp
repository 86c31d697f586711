#include "EditorState.h"

#include "Messages.h"
#include "PLCLibrary.h"

#include <memory>

namespace {

std::unique_ptr<CEditorState> g_state;

} // namespace

CPLCConfig* CEditorState::PLCConfig(int port)
{
    if (port < 0 || port >= kPortCount)
        return nullptr;
    return &m_PLCConfigs[static_cast<size_t>(port)];
}

CEditorState& GetEditorState()
{
    if (!g_state)
        g_state = std::make_unique<CEditorState>();
    return *g_state;
}

void ResetEditorState()
{
    g_state = std::make_unique<CEditorState>();
}

CPLCConfig* GetPLCConfig(int port)
{
    return GetEditorState().PLCConfig(port);
}

CString PortLabel(int port)
{
    return port == kCanPort ? CString(u"CAN") : CString::Format(u"COM%d", port);
}

bool LoadPortPLCConfig(int port, bool enabled, int plcId)
{
    CPLCConfig* config = GetPLCConfig(port);
    if (!config)
        return false;
    if (!enabled) {
        config->Clear();
        return true;
    }
    if (GetPLCLibrary().FindPath(plcId).IsEmpty()) {
        config->Clear();
        ShowMessage(CString::Format(u"%s: PLC protocol %d is not in the protocol catalogue", PortLabel(port), plcId),
                    MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // A file that no longer loads has already been reported by its path.
    return LoadPLCConfig(*config, plcId);
}
