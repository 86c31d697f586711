/*
 * Edits a private copy of the project's transfer tasks in a table and hands the copy to the
 * document in one step on OK. The constructor fills m_Tasks from the project; adding, deleting and
 * modifying change m_Tasks first and then rebuild the table from it, so a table row number is also
 * an index into m_Items. m_bChanged records that the copy was edited and serves only to decide
 * whether leaving without OK needs a question.
 */
#include "DataTransferListDlg.h"

#include "DataTransferDlg.h"
#include "DataTransferRules.h"
#include "ItemListButtons.h"
#include "ItemListSteps.h"
#include "KQ820Doc.h"
#include "KQ820Project.h"
#include "Messages.h"
#include "NewDlgItem.h"
#include "QtText.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "WindowHelpers.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The columns: title string and width.
struct ListColumn {
    unsigned titleId;
    int width;
};
constexpr ListColumn kColumns[] = {{61288, 50}, {61289, 120}, {61290, 80}, {61291, 80},
                                   {61292, 80}, {61293, 100}, {61294, 100}};

MessageAnswer AskYesNo(unsigned id)
{
    return ShowMessage(LoadStringId(id), MessageButtons::YesNo, MessageIcon::Question, LoadStringId(61260),
                       MessageAnswer::No);
}

// Has the shape of a callback, so ModifyListItem can run the task dialog the same way OnAdd does.
bool RunTaskDialog(CDataTransferDlg& dialog)
{
    return RunSubDialog(dialog) == QDialog::Accepted;
}

} // namespace

CDataTransferListDlg::CDataTransferListDlg(CKQ820Doc& doc, QWidget* parent)
    : QDialog(parent), m_Doc(doc)
{
    setWindowTitle(tr("数据传输设置"));
    setModal(true);
    constexpr int columnCount = static_cast<int>(std::size(kColumns));
    m_pList = NewDlgItem<QTableWidget>(this, IDC_LIST, 0, columnCount);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->verticalHeader()->hide();
    QStringList titles;
    for (const ListColumn& column : kColumns)
        titles.append(ToQString(LoadStringId(column.titleId)));
    m_pList->setHorizontalHeaderLabels(titles);
    // Each column as wide as the list's width for it, or wider where its
    // title needs more (a longer language).
    int width = 0;
    for (int column = 0; column < columnCount; ++column) {
        const int fitted = std::max(kColumns[column].width, m_pList->horizontalHeader()->sectionSizeHint(column));
        m_pList->setColumnWidth(column, fitted);
        width += fitted;
    }
    // The sum uses the fitted widths, so wider titles also widen the list. With every column at
    // its listed width the sum is 610 and the minimum becomes 614.
    m_pList->setMinimumWidth(width + 4);

    const ItemListButtons buttons = MakeItemListButtons(this);
    buttons.ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addLayout(buttons.row);

    connect(buttons.add, &QPushButton::clicked, this, &CDataTransferListDlg::OnAdd);
    connect(buttons.remove, &QPushButton::clicked, this, &CDataTransferListDlg::OnDelete);
    connect(buttons.modify, &QPushButton::clicked, this, &CDataTransferListDlg::OnModify);
    connect(buttons.ok, &QPushButton::clicked, this, &CDataTransferListDlg::OnOK);
    connect(m_pList, &QTableWidget::itemDoubleClicked, this, &CDataTransferListDlg::OnItemDoubleClicked);

    // Without a project m_Tasks stays empty and the table starts with no rows.
    if (const CKQ820Project* project = m_Doc.GetProject())
        m_Tasks = project->m_DataTransfers;
    FillRows();
}

void CDataTransferListDlg::FillRows()
{
    // Going through zero rows discards the old cells and the selection, so a caller that wants a
    // row selected must select it again afterwards.
    m_pList->setRowCount(0);
    m_pList->setRowCount(static_cast<int>(m_Tasks.m_Items.size()));
    for (size_t row = 0; row < m_Tasks.m_Items.size(); ++row) {
        const std::vector<CString> texts = TransferRowTexts(m_Tasks.m_Items[row], static_cast<int>(row));
        for (size_t column = 0; column < texts.size(); ++column)
            m_pList->setItem(static_cast<int>(row), static_cast<int>(column),
                             new QTableWidgetItem(ToQString(texts[column])));
    }
}

int CDataTransferListDlg::SelectedRow() const
{
    // Whole rows are selected one at a time, so the selected cells share one row and the first one
    // is enough.
    const QList<QTableWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void CDataTransferListDlg::OnAdd()
{
    CDataTransferDlg dialog(this);
    if (!RunTaskDialog(dialog))
        return;
    CDataTransferItem task;
    dialog.StoreToItem(task);
    // A refused task leaves before m_bChanged is set, so a failed add does not cause a question on
    // closing.
    if (!m_Tasks.AddItem(task)) {
        ShowMessage(LoadStringId(61266), MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    FillRows();
    m_bChanged = true;
}

void CDataTransferListDlg::OnDelete()
{
    // SelectedRow may pass -1 here. The question goes in as a callback, and a false result leaves
    // both the copy and the flag as they were.
    if (!DeleteListItem(m_Tasks.m_Items, SelectedRow(), [] { return AskYesNo(61261) == MessageAnswer::Yes; }))
        return;
    m_bChanged = true;
    FillRows();
}

void CDataTransferListDlg::OnModify()
{
    if (const std::optional<size_t> row = SelectedItem(m_Tasks.m_Items, SelectedRow()))
        ModifyRow(static_cast<int>(*row));
}

void CDataTransferListDlg::OnItemDoubleClicked(QTableWidgetItem* item)
{
    if (item)
        ModifyRow(item->row());
}

void CDataTransferListDlg::ModifyRow(int row)
{
    // The range is checked here as well because a double click arrives without passing through
    // SelectedItem.
    if (row < 0 || row >= static_cast<int>(m_Tasks.m_Items.size()))
        return;
    CDataTransferDlg dialog(this);
    if (ModifyListItem(m_Tasks.m_Items, static_cast<size_t>(row), dialog, RunTaskDialog, FindSameTask, 61266))
        m_bChanged = true;
    // The table is rebuilt even when the task dialog was cancelled. That clears the selection, so
    // the row is selected again for the next command.
    FillRows();
    m_pList->selectRow(row);
}

void CDataTransferListDlg::OnOK()
{
    const CDataTransferList tasks = m_Tasks;
    // The document's list is emptied and refilled through AddItem in the order of the working
    // copy. This happens on every OK, whether or not m_bChanged is set.
    m_Doc.ChangeTransfers([&tasks](CDataTransferList& list) {
        list.m_Items.clear();
        for (const CDataTransferItem& task : tasks.m_Items)
            list.AddItem(task);
    });
    accept();
}

void CDataTransferListDlg::reject()
{
    // The question is asked only after a change, and any answer but Yes keeps the dialog open with
    // the working copy intact.
    if (m_bChanged && AskYesNo(61267) != MessageAnswer::Yes)
        return;
    m_bChanged = false;
    QDialog::reject();
}

bool RunDataTransferListDlg(CKQ820Doc& doc, QWidget* parent)
{
    CDataTransferListDlg dialog(doc, parent);
    return RunSubDialog(dialog) == QDialog::Accepted;
}
