// CGridEditDelegate: the cell editing of a table whose owner checks every
// finished edit. When the user ends an edit (Enter, Tab, leaving the cell),
// the owner's check gets the row, the column and the typed text; it may
// change the text (the cell then shows the changed text) or refuse it: a
// refused edit keeps the cell in edit with the typed text, and nothing is
// written into the table. Escape abandons the edit as usual. Cells of the
// numeric columns take only digits, or the cell's text as it stood (a value
// stored in another number format), so that a cell left untouched lets go.
#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <set>

class CGridEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // True to accept `text` (possibly changed); false to refuse the edit.
    using EndEdit = std::function<bool(int row, int column, QString& text)>;

    CGridEditDelegate(EndEdit endEdit, std::set<int> numericColumns, QObject* parent);
    // Forgets the owner's check (the owner is going): every edit ends
    // unchecked from now on.
    void ForgetCheck() { m_EndEdit = nullptr; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Runs the owner's check on the editor's text, once per text: true when
    // the edit may end (the editor then holds the accepted text).
    bool Check(QWidget* editor) const;

    EndEdit m_EndEdit;
    std::set<int> m_NumericColumns;
    // The check is running (its message box takes the focus away).
    mutable bool m_bChecking = false;
};
