#include "CheckedEdit.h"

#include "EditKeys.h"
#include "QtText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

// A copy of a line edit's text, selection and caret, to try an edit on.
class TrialEdit : public QLineEdit {
public:
    explicit TrialEdit(const QLineEdit& edit)
    {
        setEchoMode(edit.echoMode());
        setMaxLength(edit.maxLength());
        setReadOnly(edit.isReadOnly());
        setText(edit.text());
        const int start = edit.selectionStart();
        const int length = edit.selectionLength();
        if (start < 0)
            setCursorPosition(edit.cursorPosition());
        else if (edit.cursorPosition() == start)
            setSelection(start + length, -length); // the caret at the start, as the user left it
        else
            setSelection(start, length);
    }

    void Press(const QKeyEvent& key)
    {
        const std::unique_ptr<QKeyEvent> copy(key.clone());
        keyPressEvent(copy.get());
    }
};

// The change `step` makes to the text of `edit`, worked out on a copy: the
// edit itself, its undo history and its signals are left alone.
TextChange ChangeOnCopy(const QLineEdit& edit, const std::function<void(TrialEdit&)>& step)
{
    TrialEdit trial(edit);
    step(trial);
    return ChangeBetween(FromQString(edit.text()), FromQString(trial.text()));
}

// The menu's action calls `checked` instead of the line edit's own edit.
void Reroute(QAction* action, QLineEdit* edit, const std::function<void()>& checked)
{
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QObject::connect(action, &QAction::triggered, edit, checked);
}

} // namespace

bool IsLineEditMenuAction(const QAction& action, const char* objectName, const char* text)
{
    if (action.objectName() == QLatin1String(objectName))
        return true;
    return action.text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", text);
}

CCheckedEdit::CCheckedEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CCheckedEdit::OnChar(char16_t ch)
{
    if (ch != u'\b')
        return InsertChecked(QString(QChar(ch)));
    return MakeChecked(ChangeOnCopy(*this, [](TrialEdit& trial) { trial.backspace(); }),
                       [this](const TextChange&) { backspace(); });
}

bool CCheckedEdit::InsertChecked(const QString& text)
{
    // The line edit's insert puts the text in place of the selection as it
    // is: these edits set no length limit or input mask.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    return MakeChecked({start, static_cast<int>(selectionLength()), FromQString(text)},
                       [this](const TextChange& change) { insert(ToQString(change.inserted)); });
}

bool CCheckedEdit::MakeChecked(TextChange change, const std::function<void(const TextChange&)>& make)
{
    if (!change.IsNone() && !AcceptChange(change))
        return false;
    make(change);
    return true;
}

void CCheckedEdit::CutChecked()
{
    if (hasSelectedText())
        MakeChecked({selectionStart(), static_cast<int>(selectionLength()), {}}, [this](const TextChange&) { cut(); });
}

void CCheckedEdit::keyPressEvent(QKeyEvent* event)
{
    switch (ClassifyEditKey(*event)) {
    case EditKey::Characters:
        for (const QChar c : event->text())
            OnChar(c.unicode());
        break;
    case EditKey::Removal:
        MakeChecked(ChangeOnCopy(*this, [event](TrialEdit& trial) { trial.Press(*event); }),
                    [this, event](const TextChange&) { QLineEdit::keyPressEvent(event); });
        break;
    case EditKey::Cut: CutChecked(); break;
    case EditKey::Paste: InsertChecked(ClipboardText()); break;
    case EditKey::Dropped: break;
    case EditKey::Default: QLineEdit::keyPressEvent(event); return;
    }
    event->accept();
}

void CCheckedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (IsLineEditMenuAction(*action, "edit-cut", "Cu&t"))
            Reroute(action, this, [this] { CutChecked(); });
        else if (IsLineEditMenuAction(*action, "edit-paste", "&Paste"))
            Reroute(action, this, [this] { InsertChecked(ClipboardText()); });
        else if (IsLineEditMenuAction(*action, "edit-delete", "Delete"))
            Reroute(action, this, [this] { InsertChecked(QString()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CCheckedEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // As the line edit does: the press put the caret under the pointer; the
    // text goes there, replacing nothing.
    if (isReadOnly())
        return;
    if (const std::optional<QString> text = PrimarySelectionText()) {
        deselect();
        InsertChecked(*text);
    }
}
