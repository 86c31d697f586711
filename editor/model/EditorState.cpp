/*
 * Finds the editor-wide state afresh in the current context on each call, and bounds-checks ports
 * before indexing configurations.
 */
#include "EditorState.h"

#include "EditorContext.h"

CPLCConfig* CEditorState::PLCConfig(int port)
{
    if (port < 0 || port >= kPortCount)
        return nullptr;
    return &m_PLCConfigs[static_cast<size_t>(port)];
}

CEditorState& GetEditorState()
{
    return EditorObject<CEditorState>();
}

CPLCConfig* GetPLCConfig(int port)
{
    return GetEditorState().PLCConfig(port);
}
