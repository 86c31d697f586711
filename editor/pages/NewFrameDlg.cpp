/*
 * Adds a description edit below the number row of the screen-number dialog and starts with number
 * 1.
 */
#include "NewFrameDlg.h"

#include "WindowHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CNewFrameDlg::CNewFrameDlg(QWidget* parent) : CScreenNumberDialog(tr("新建画面"), parent)
{
    AddNumberRow(0, tr("画面号:"));
    m_pDescription = new QLineEdit;
    SetDlgItemId(m_pDescription, 1739);
    Grid().addWidget(new QLabel(tr("画面描述:")), 1, 0);
    Grid().addWidget(m_pDescription, 1, 1);
    SetFrameNumber(1);
}

void CNewFrameDlg::SetFrameNumber(int number)
{
    // The cast keeps the low 16 bits, so 65537 would become 1.
    SetNumber(static_cast<uint16_t>(number));
}

CString CNewFrameDlg::GetDescription() const
{
    return GetWindowTextString(m_pDescription);
}
