/*
 * Adds a label with the source number to the shared screen number dialog, starting with source 0
 * and new number 1.
 */
#include "CopyFrameDlg.h"

#include "WindowHelpers.h"

#include <QGridLayout>
#include <QLabel>

CCopyFrameDlg::CCopyFrameDlg(QWidget* parent) : CScreenNumberDialog(tr("复制画面"), parent)
{
    auto* copy = new QLabel(tr("复制"));
    SetDlgItemId(copy, 1145);
    m_pSource = new QLabel;
    SetDlgItemId(m_pSource, 1147);
    Grid().addWidget(copy, 0, 0);
    Grid().addWidget(m_pSource, 0, 1);
    AddNumberRow(1, tr("号画面到:"));
    SetSourceFrame(0);
    SetNewFrame(1);
}

void CCopyFrameDlg::SetSourceFrame(int number)
{
    // The stored value is shown, not the argument: 65537 wraps to 1 and appears as 1.
    m_nSource = static_cast<uint16_t>(number);
    m_pSource->setText(QString::number(m_nSource));
}

void CCopyFrameDlg::SetNewFrame(int number)
{
    SetNumber(static_cast<uint16_t>(number));
}
