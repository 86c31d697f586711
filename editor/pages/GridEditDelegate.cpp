#include "GridEditDelegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QRegularExpressionValidator>

namespace {

const char* const kIndexProperty = "kqEditIndex";
// The text the check last accepted, so a second commit of the same edit
// (the view commits again when the current cell moves) asks nothing.
const char* const kAcceptedProperty = "kqAcceptedText";
// The text the check last refused: the same text is refused again without
// a second message.
const char* const kRefusedProperty = "kqRefusedText";

} // namespace

CGridEditDelegate::CGridEditDelegate(EndEdit endEdit, std::set<int> numericColumns, QObject* parent)
    : QStyledItemDelegate(parent), m_EndEdit(std::move(endEdit)), m_NumericColumns(std::move(numericColumns))
{
}

QWidget* CGridEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setProperty(kIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

void CGridEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !m_NumericColumns.count(index.column()))
        return;
    const QString digits = QStringLiteral("[0-9]*");
    const QString stored = edit->text();
    const QString pattern = stored.isEmpty() ? digits : digits + QLatin1Char('|') + QRegularExpression::escape(stored);
    delete edit->validator();
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

bool CGridEditDelegate::Check(QWidget* editor) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || !m_EndEdit)
        return true;
    const QVariant accepted = edit->property(kAcceptedProperty);
    if (accepted.isValid() && accepted.toString() == edit->text())
        return true;
    const QVariant refused = edit->property(kRefusedProperty);
    if (refused.isValid() && refused.toString() == edit->text())
        return false;
    const QModelIndex index = edit->property(kIndexProperty).value<QPersistentModelIndex>();
    QString text = edit->text();
    m_bChecking = true;
    const bool accept = m_EndEdit(index.row(), index.column(), text);
    m_bChecking = false;
    if (!accept) {
        edit->setProperty(kRefusedProperty, edit->text());
        return false;
    }
    edit->setText(text);
    edit->setProperty(kAcceptedProperty, text);
    return true;
}

void CGridEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A commit that did not pass the check (the current cell moved while
    // the edit was refused) leaves the cell as it was.
    if (!Check(editor))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool CGridEditDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (m_bChecking && event->type() == QEvent::FocusOut)
        return true;
    bool ending = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        ending = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    } else if (event->type() == QEvent::FocusOut) {
        ending = editor && !editor->isAncestorOf(QApplication::focusWidget());
    }
    if (ending && editor)
        editor->setProperty(kRefusedProperty, QVariant()); // the user ends it: ask again
    if (ending && editor && !Check(editor)) {
        // Refused: the cell stays in edit with what was typed.
        editor->setFocus();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
