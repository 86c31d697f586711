// CDataTransferListDlg: the project's data-transfer tasks (213
// "数据传输设置"): a list with one row per task and Add, Delete and Modify,
// working on a copy of the tasks that OK writes back through the document.
// Escape and the close box ask before discarding only after a change.
#pragma once

#include "DataTransferList.h"
#include "ItemListButtons.h"

#include <QDialog>

#include <functional>

class CDataTransferDlg;
class CKQ820Doc;
class QTableWidget;
class QTableWidgetItem;

class CDataTransferListDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 213;
    static constexpr int IDC_LIST = 1214;
    static constexpr int IDC_ADD = ItemListButtons::IDC_ADD;
    static constexpr int IDC_DELETE = ItemListButtons::IDC_DELETE;
    static constexpr int IDC_MODIFY = ItemListButtons::IDC_MODIFY;
    static constexpr int IDC_OK = ItemListButtons::IDC_OK;

    CDataTransferListDlg(CKQ820Doc& doc, QWidget* parent);

    void OnAdd();
    void OnDelete();
    void OnModify();
    // OK: the project's tasks become the working copy; the document is
    // marked modified.
    void OnOK();
    // Escape, the close box: closes at once without a change, else asks
    // 61267.
    void reject() override;

    const CDataTransferList& WorkingCopy() const { return m_Tasks; }
    bool IsChanged() const { return m_bChanged; }
    QTableWidget* List() const { return m_pList; }

private:
    void FillRows();
    // The selected row; -1 when none.
    int SelectedRow() const;
    // Runs the task dialog on `row` of the working copy.
    void ModifyRow(int row);
    void OnItemDoubleClicked(QTableWidgetItem* item);

    CKQ820Doc& m_Doc;
    QTableWidget* m_pList = nullptr;
    CDataTransferList m_Tasks;
    bool m_bChanged = false;
};

// Runs the dialog modally over the document's project; true when it ended
// with OK (the tasks were written).
bool RunDataTransferListDlg(CKQ820Doc& doc, QWidget* parent);
