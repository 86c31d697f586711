// CCheckedEdit: the line edit under the edits that check what the user makes
// of their text (CNumEdit, CRegisterEdit). Every change the user can make is
// first put as one TextChange to the edit's own check, and only a change it
// accepts is made: characters typed (over a selection too), Backspace and
// Delete (also their word forms), cut, and paste from the clipboard, the
// context menu or the middle button's primary selection. What a removal key
// would do is worked out on a copy of the edit; an accepted change is then
// made by the line edit's own editing, so undo and redo keep working and
// only ever go back and forth between texts that were accepted. Dropped text
// and input methods are not taken: they would bring text in past the check.
#pragma once

#include "TextChange.h"

#include <QLineEdit>

#include <functional>

class QAction;

// Whether `action` of a line edit's standard context menu is the one Qt names
// `objectName` ("edit-cut") and captions `text` (untranslated, "Cu&t"). Qt
// 6.4 names none of them, so the caption is matched too, as translated.
bool IsLineEditMenuAction(const QAction& action, const char* objectName, const char* text);

class CCheckedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CCheckedEdit(QWidget* parent = nullptr);

    // One character typed (backspace is 8); false when it was refused.
    bool OnChar(char16_t ch);
    // `text` in place of the selection (or at the caret), as one change:
    // the clipboard's. False when it was refused.
    bool InsertChecked(const QString& text);

protected:
    // Whether `change` of the text may be made. The edit may put other
    // characters in place of those inserted (CNumEdit upper-cases hex
    // letters); what a refusal shows (a message, the text selected) is the
    // edit's own.
    virtual bool AcceptChange(TextChange& change) = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Makes `change` with `make` when AcceptChange accepts it; a change that
    // changes nothing needs no check.
    bool MakeChecked(TextChange change, const std::function<void(const TextChange&)>& make);
    // The selection removed (and put on the clipboard) when accepted.
    void CutChecked();
};
