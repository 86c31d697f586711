// What a key press means to the edits that check each change of their text
// (CCheckedEdit), and where their pastes come from. Like the edit controls
// they stand for, they take characters one at a time and drop control
// characters; the clipboard's text is checked before it is pasted, and so
// is the primary selection a middle-button click pastes.
#pragma once

#include <QString>

#include <optional>

class QKeyEvent;

enum class EditKey {
    // A character to check: the event's text, one character at a time.
    Characters,
    // Backspace or Delete, also their word forms: the removal the line edit
    // makes, checked before it is made.
    Removal,
    // Cut: the selection's removal, checked before it is made.
    Cut,
    // Paste the clipboard's text through the same checks.
    Paste,
    // A key that would change the text past the checks (control
    // characters, other shortcuts): dropped.
    Dropped,
    // Everything else (caret movement, selection, copy, undo and redo, Enter
    // and Escape): the edit's own handling. Undo and redo only go back and
    // forth between texts that stood in the edit.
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
