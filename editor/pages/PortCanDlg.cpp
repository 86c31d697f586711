/*
 * Applying this pane clears the port's enable flag, whatever it was before.
 */
#include "PortCanDlg.h"

#include "PortCan.h"

void CPortCanDlg::ApplyToProject(CPortCan& port) const
{
    port.m_bEnable = 0;
}
