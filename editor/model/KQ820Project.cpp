#include "KQ820Project.h"

#include "EditorState.h"

CKQ820Project::CKQ820Project()
{
    for (int port = 0; port < kComPortCount; ++port)
        m_Com[static_cast<size_t>(port)].m_nPort = port;
    m_Can.m_nPort = kCanPort;
}

CPortCom* CKQ820Project::GetComPort(int port)
{
    return port >= 0 && port < kComPortCount ? &m_Com[static_cast<size_t>(port)] : nullptr;
}

const CPortCom* CKQ820Project::GetComPort(int port) const
{
    return port >= 0 && port < kComPortCount ? &m_Com[static_cast<size_t>(port)] : nullptr;
}

bool CKQ820Project::IsPortEnabled(int port) const
{
    if (const CPortCom* com = GetComPort(port))
        return com->m_bEnable != 0;
    return port == kCanPort && m_Can.m_bEnable != 0;
}

int CKQ820Project::GetPortPlcId(int port) const
{
    if (const CPortCom* com = GetComPort(port))
        return com->m_nPlcId;
    return port == kCanPort ? m_Can.m_nPlcId : 0;
}
