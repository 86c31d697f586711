// What a key press means to the edits that check each character typed
// (CNumEdit, CRegisterEdit). Like the edit controls they stand for, they
// take characters one at a time and drop control characters; the clipboard's
// text is checked as if it were typed instead of being pasted unchecked.
#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QMenu;

enum class EditKey {
    // A character to check: the event's text, one character at a time.
    Characters,
    // Backspace: checked like a character.
    Backspace,
    // Paste the clipboard's text through the same checks.
    Paste,
    // A key that would change the text unchecked (cut, undo, redo, control
    // characters): dropped.
    Dropped,
    // Everything else (caret movement, selection, copy, Delete, Enter and
    // Escape): the edit's own handling.
    Default,
};

EditKey ClassifyEditKey(const QKeyEvent& event);

// The clipboard's text.
QString ClipboardText();

// The edit's standard context menu with Undo and Redo removed and Paste
// calling `paste`. The caller owns the menu.
QMenu* CreateCheckedEditMenu(QLineEdit* edit, const std::function<void()>& paste);
