// CAddrDlg: a small modal dialog around one address pane, for an address
// that has no room in its page (the register field's limits). It edits a
// copy: OK keeps the edited copy for the caller, Cancel leaves the caller's
// address as it was.
//
//     CAddrDlg dialog(this);
//     dialog.SetAddr(field->m_MaxAddr);
//     dialog.SetDataWidth(field->GetDataWidth());
//     if (RunSubDialog(dialog) == QDialog::Accepted)
//         EditElement(*field, [&](CRegisterGE& e) { e.m_MaxAddr.CopyFrom(dialog.GetAddr()); });
#pragma once

#include "Addr.h"

#include <QDialog>

class CAddrPage;

class CAddrDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 234;
    static constexpr int IDC_PLACEHOLDER = 1077;

    explicit CAddrDlg(QWidget* parent = nullptr);

    // The address to edit (copied) and the data width index 0..2 that sets
    // its word count; both before the dialog runs.
    void SetAddr(const CAddr& addr) { m_Addr.CopyFrom(addr); }
    void SetDataWidth(int widthIndex) { m_nWidthIndex = widthIndex; }
    // The edited copy.
    const CAddr& GetAddr() const { return m_Addr; }
    CAddrPage* GetPane() const { return m_pPane; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Attaches the copy to the pane with the word count from the width.
    void OnInitDialog();

    CAddrPage* m_pPane = nullptr;
    CAddr m_Addr;
    int m_nWidthIndex = 0;
    bool m_bInitialised = false;
};
