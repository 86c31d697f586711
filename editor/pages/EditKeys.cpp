#include "EditKeys.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// The selection a test put in place of the platform's.
std::optional<QString>& SelectionForTest()
{
    static std::optional<QString> text;
    return text;
}

} // namespace

EditKey ClassifyEditKey(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Paste))
        return EditKey::Paste;
    if (event.matches(QKeySequence::Cut) || event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo))
        return EditKey::Dropped;
    switch (event.key()) {
    case Qt::Key_Backspace: return EditKey::Backspace;
    case Qt::Key_Delete: return EditKey::Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return EditKey::Default;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty() || event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll))
        return EditKey::Default;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return EditKey::Dropped;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return EditKey::Dropped;
    return EditKey::Characters;
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

std::optional<QString> PrimarySelectionText()
{
    if (SelectionForTest())
        return SelectionForTest();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return std::nullopt;
    return clipboard->text(QClipboard::Selection);
}

ScopedPrimarySelection::ScopedPrimarySelection(const QString& text) : m_previous(SelectionForTest())
{
    SelectionForTest() = text;
}

ScopedPrimarySelection::~ScopedPrimarySelection()
{
    SelectionForTest() = m_previous;
}

bool PasteSelectionOnMiddleRelease(QLineEdit& edit, QMouseEvent& event,
                                   const std::function<void(const QString&)>& pasteChecked)
{
    if (event.button() != Qt::MiddleButton)
        return false;
    event.accept();
    // As the line edit does: the press put the caret under the pointer; the
    // text goes there, replacing nothing.
    if (edit.isReadOnly())
        return true;
    if (const std::optional<QString> text = PrimarySelectionText()) {
        edit.deselect();
        pasteChecked(*text);
    }
    return true;
}

std::pair<QString, int> TryEdit(QLineEdit& edit, const std::function<void()>& change)
{
    const QSignalBlocker blocker(&edit);
    const QString before = edit.text();
    const int caret = edit.cursorPosition();
    const int selectionStart = edit.selectionStart();
    const int selectionLength = edit.selectionLength();
    change();
    std::pair<QString, int> result{edit.text(), edit.cursorPosition()};
    edit.setText(before);
    if (selectionStart >= 0)
        edit.setSelection(selectionStart, selectionLength);
    else
        edit.setCursorPosition(caret);
    return result;
}

QMenu* CreateCheckedEditMenu(QLineEdit* edit, const std::function<void()>& paste)
{
    QMenu* menu = edit->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name == QLatin1String("edit-undo") || name == QLatin1String("edit-redo")) {
            menu->removeAction(action);
        } else if (name == QLatin1String("edit-paste")) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, edit, paste);
        }
    }
    return menu;
}
