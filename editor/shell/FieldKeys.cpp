/*
 * Decides whether a focused field or the window's commands get a key, first by modifiers and then
 * by a table of standard editing shortcuts.
 */
#include "FieldKeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The editing shortcuts every platform gives a text field.
constexpr QKeySequence::StandardKey kFieldEditingKeys[] = {
    QKeySequence::Copy,
    QKeySequence::Cut,
    QKeySequence::Paste,
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
};

} // namespace

bool FieldKeepsKey(const QKeyEvent& key)
{
    constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift is no command modifier: Shift+Left stays with the field without a look at the table.
    if (!(key.modifiers() & kCommandModifiers))
        return true;
    // matches() compares with the bindings of the running platform, so the table names actions and
    // not key combinations.
    for (const QKeySequence::StandardKey editing : kFieldEditingKeys)
        if (key.matches(editing))
            return true;
    return false;
}

bool IsTextField(const QWidget* widget)
{
    // A combo box is settled here: one that is not editable is no text field. A null widget fails
    // the casts and gives false.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}
