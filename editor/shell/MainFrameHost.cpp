/*
 * Passes the document's requests on to the main frame, ignoring the document argument and
 * returning its answers unchanged.
 */
#include "MainFrameHost.h"

#include "MainFrame.h"

void CMainFrameHost::AddToRecentFileList(const CString& path)
{
    m_Frame.AddToRecentFileList(path);
}

bool CMainFrameHost::CloseProject(CKQ820Doc&)
{
    return m_Frame.CloseProject();
}

bool CMainFrameHost::SaveProject(CKQ820Doc&)
{
    return m_Frame.SaveProject();
}
