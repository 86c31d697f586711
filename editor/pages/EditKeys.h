// What a key press means to the edits that check each character typed
// (CNumEdit, CRegisterEdit). Like the edit controls they stand for, they
// take characters one at a time and drop control characters; the clipboard's
// text is checked as if it were typed instead of being pasted unchecked, and
// so is the primary selection a middle-button click pastes.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;
class QLineEdit;
class QMenu;
class QMouseEvent;

enum class EditKey {
    // A character to check: the event's text, one character at a time.
    Characters,
    // Backspace: checked like a character.
    Backspace,
    // Delete: checked like a character too.
    Delete,
    // Paste the clipboard's text through the same checks.
    Paste,
    // A key that would change the text unchecked (cut, undo, redo, control
    // characters): dropped.
    Dropped,
    // Everything else (caret movement, selection, copy, Enter and Escape):
    // the edit's own handling.
    Default,
};

EditKey ClassifyEditKey(const QKeyEvent& event);

// The clipboard's text.
QString ClipboardText();

// The text a middle-button click pastes: the primary selection where the
// platform has one (X11); nothing where it has none.
std::optional<QString> PrimarySelectionText();

// Test aid: while it lives, PrimarySelectionText gives `text` whatever the
// platform, so that a test without an X server drives the middle-button
// paste as X11 delivers it.
class ScopedPrimarySelection {
public:
    explicit ScopedPrimarySelection(const QString& text);
    ~ScopedPrimarySelection();
    ScopedPrimarySelection(const ScopedPrimarySelection&) = delete;
    ScopedPrimarySelection& operator=(const ScopedPrimarySelection&) = delete;

private:
    std::optional<QString> m_previous;
};

// A mouse-button release in a checking edit: the middle button pastes the
// primary selection through `pasteChecked` (the edit's Ctrl+V road) instead
// of the line edit's own unchecked insert. True when the event was the
// middle button's and is done with; false for any other button, which the
// edit passes on to QLineEdit.
bool PasteSelectionOnMiddleRelease(QLineEdit& edit, QMouseEvent& event,
                                   const std::function<void(const QString&)>& pasteChecked);

// What `edit` would hold after `change` (an edit of its text), with the
// caret; the edit itself is left as it was and tells nobody. How the
// checking edits check the text a removal or an insertion leaves.
std::pair<QString, int> TryEdit(QLineEdit& edit, const std::function<void()>& change);

// The edit's standard context menu with Undo and Redo removed and Paste
// calling `paste`. The caller owns the menu.
QMenu* CreateCheckedEditMenu(QLineEdit* edit, const std::function<void()>& paste);
