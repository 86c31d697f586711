#include "RegisterEdit.h"

#include "DecimalTextRules.h"
#include "EditKeys.h"
#include "QtText.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

CRegisterEdit::CRegisterEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CRegisterEdit::OnChar(char16_t ch)
{
    // A character typed over a selection replaces it: the selection is not
    // part of the text it joins.
    QString kept = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        kept.remove(caret, selectedText().size());
    }
    if (!RegisterEditAccepts(FromQString(kept), caret, ch, m_nDecimalPlaces, m_bDigitsOnly))
        return false;
    if (ch == u'\b')
        backspace();
    else
        insert(QString(QChar(ch)));
    return true;
}

void CRegisterEdit::InsertChecked(const QString& text)
{
    // Checked on a copy first, so a refused paste leaves the field as it was.
    CRegisterEdit trial;
    trial.SetDecimalPlaces(m_nDecimalPlaces);
    trial.SetDigitsOnly(m_bDigitsOnly);
    trial.setText(this->text());
    if (hasSelectedText())
        trial.setSelection(selectionStart(), selectionLength());
    else
        trial.setCursorPosition(cursorPosition());
    for (const QChar c : text)
        if (!trial.OnChar(c.unicode()))
            return;
    insert(text);
}

bool CRegisterEdit::RemovalAccepted(QKeyEvent* event)
{
    const QString edited = TryEdit(*this, [this, event] { QLineEdit::keyPressEvent(event); }).first;
    // A text that could not have been typed (put there whole) may still be
    // shortened.
    return RegisterEditTextAccepted(FromQString(edited), m_nDecimalPlaces, m_bDigitsOnly) ||
           !RegisterEditTextAccepted(FromQString(text()), m_nDecimalPlaces, m_bDigitsOnly);
}

void CRegisterEdit::keyPressEvent(QKeyEvent* event)
{
    switch (ClassifyEditKey(*event)) {
    case EditKey::Characters:
        for (const QChar c : event->text())
            OnChar(c.unicode());
        break;
    case EditKey::Backspace:
    case EditKey::Delete:
        if (!RemovalAccepted(event))
            break;
        QLineEdit::keyPressEvent(event);
        return;
    case EditKey::Paste: InsertChecked(ClipboardText()); break;
    case EditKey::Dropped: break;
    case EditKey::Default: QLineEdit::keyPressEvent(event); return;
    }
    event->accept();
}

void CRegisterEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateCheckedEditMenu(this, [this] { InsertChecked(ClipboardText()); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CRegisterEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!PasteSelectionOnMiddleRelease(*this, *event, [this](const QString& text) { InsertChecked(text); }))
        QLineEdit::mouseReleaseEvent(event);
}
