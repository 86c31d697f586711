/*
 * Sorts a key press into the action a text-checking edit takes: standard shortcuts first, then
 * single keys, then the event's text. The paste helpers read the clipboard or primary selection,
 * the latter through a static override that ScopedPrimarySelection sets and puts back.
 */
#include "EditKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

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
    // Shortcuts go before the switch: where the platform binds Shift+Delete to Cut, it must not
    // count as a plain Removal.
    if (event.matches(QKeySequence::Paste))
        return EditKey::Paste;
    if (event.matches(QKeySequence::Cut))
        return EditKey::Cut;
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo))
        return EditKey::Default;
    switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return EditKey::Removal;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return EditKey::Default;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty() || event.matches(QKeySequence::Copy) || event.matches(QKeySequence::SelectAll))
        return EditKey::Default;
    // One control character drops the whole press, as with Ctrl+B, whose text is 0x02.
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
    // Restoring the earlier value lets nested scopes work.
    SelectionForTest() = m_previous;
}
