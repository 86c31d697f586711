// Which keys a text field keeps from the window's command keys. Qt first
// offers a key to the field with the focus (a shortcut override); a field
// that takes it there hides the window's command on the same key. A field
// keeps:
//   - every key without Ctrl, Alt or Meta: what the user types, moving,
//     deleting, Enter and Escape are the field's own choice;
//   - its standard editing shortcuts: the clipboard, undo and redo, select
//     all, and the moves, selections and deletions by word or to either end
//     of the text.
// Every other key held with Ctrl, Alt or Meta goes to the window's command
// when there is one (and else to the field as usual): the extra keys some
// keyboard schemes give a field (Ctrl+E for End, Ctrl+D for Delete, Ctrl+U
// and Ctrl+K deleting the line) never hide Close project, Delete or the
// task dialog.
#pragma once

class QKeyEvent;
class QWidget;

// Whether a text field with the focus may take `key` before the window's
// command keys.
bool FieldKeepsKey(const QKeyEvent& key);

// Whether `widget` is a field the user types text into: a line edit, a text
// edit, a spin box or an editable combo box.
bool IsTextField(const QWidget* widget);
