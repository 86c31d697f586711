/*
 * Puts OK and Cancel under an address pane and, when first shown, attaches the dialog's own
 * address to that pane.
 */
#include "AddrDlg.h"

#include "AddrPage.h"
#include "WindowHelpers.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CAddrDlg::CAddrDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("地址"));
    setModal(true);
    m_pPane = new CAddrPage(this);
    SetDlgItemId(m_pPane, IDC_PLACEHOLDER);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    SetDlgItemId(ok, 1);
    SetDlgItemId(cancel, 2);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPane);
    layout->addWidget(buttons);
}

void CAddrDlg::showEvent(QShowEvent* event)
{
    // Qt sends a show event each time the dialog appears; the pane is attached only at the first.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CAddrDlg::OnInitDialog()
{
    // The order matters: SetAddr fills the controls by the count rule and forgets any earlier
    // width, so the width must follow it.
    m_pPane->SetCountRule(AddrCountRule::FromWidth);
    m_pPane->SetAddr(&m_Addr);
    SendMessage(m_pPane, WM_ADDR_SET_DATA_WIDTH, static_cast<WPARAM>(m_nWidthIndex));
}
