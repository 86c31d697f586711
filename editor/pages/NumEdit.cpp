#include "NumEdit.h"

#include "EditKeys.h"
#include "Messages.h"
#include "QtText.h"
#include "ValueText.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <functional>

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    // Input methods would commit text past the character checks.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void CNumEdit::SetMode(int mode)
{
    m_nMode = mode;
    m_strAllowed = NumEditAllowedChars(mode, m_strAllowed);
}

int64_t CNumEdit::SetValue(int64_t value)
{
    const int64_t shown = NumEditShownValue(value, m_Range);
    setText(ToQString(FormatByMode(shown, m_nMode)));
    return shown;
}

int64_t CNumEdit::GetValue() const
{
    return NumEditTextValue(FromQString(text()), m_nMode, m_Range.minimum);
}

bool CNumEdit::Step(int32_t delta)
{
    const auto value = NumEditStepped(GetValue(), delta, m_Range);
    if (value)
        SetValue(*value);
    return value.has_value();
}

bool CNumEdit::ValidateText(const CString& text)
{
    const NumTextVerdict verdict = CheckNumEditText(text, m_nMode, m_Range.maximum);
    if (verdict == NumTextVerdict::RefuseOutOfRange) {
        m_bShowingMessage = true;
        ShowMessage(NumEditRangeMessage(m_nMode, m_Range.minimum, m_Range.maximum), MessageButtons::Ok,
                    MessageIcon::None, NumEditRangeCaption());
        m_bShowingMessage = false;
    }
    return verdict == NumTextVerdict::Accept;
}

void CNumEdit::OnChar(char16_t ch)
{
    if (ch != u'\b' && m_strAllowed.Find(ch) < 0)
        return;
    EditChecked([this, ch] {
        if (ch == u'\b')
            backspace();
        else
            insert(QString(QChar(ch)));
    });
}

void CNumEdit::DeleteChecked()
{
    EditChecked([this] { del(); });
}

void CNumEdit::InsertChecked(const QString& text)
{
    for (const QChar c : text)
        if (m_strAllowed.Find(c.unicode()) < 0)
            return;
    EditChecked([this, &text] { insert(text); });
}

void CNumEdit::EditChecked(const std::function<void()>& change)
{
    const auto [edited, caret] = TryEdit(*this, change);
    const CString upper = UpperCaseHexLetters(FromQString(edited));
    // The old text still stands while the range message is up.
    if (ValidateText(upper)) {
        setText(ToQString(upper));
        setCursorPosition(caret);
    } else {
        selectAll();
        setFocus();
    }
}

void CNumEdit::OnKillFocus()
{
    if (const auto replacement = NumEditTextOnLeave(FromQString(text()), m_nMode, m_Range))
        setText(ToQString(*replacement));
}

void CNumEdit::EndEdit()
{
    emit killFocus();
    OnKillFocus();
}

void CNumEdit::SetNumberMode(bool decimal, int64_t minimum, int64_t maximum)
{
    if (decimal)
        SetMode(kModeUnsigned);
    SetMin(minimum);
    SetMax(maximum);
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    switch (ClassifyEditKey(*event)) {
    case EditKey::Characters:
        for (const QChar c : event->text())
            OnChar(c.unicode());
        break;
    case EditKey::Backspace: OnChar(u'\b'); break;
    case EditKey::Delete: DeleteChecked(); break;
    case EditKey::Paste: InsertChecked(ClipboardText()); break;
    case EditKey::Dropped: break;
    case EditKey::Default: QLineEdit::keyPressEvent(event); return;
    }
    event->accept();
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or the edit's own message is not the user leaving.
    if (m_bShowingMessage || event->reason() == Qt::PopupFocusReason)
        return;
    EndEdit();
}

void CNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = CreateCheckedEditMenu(this, [this] { InsertChecked(ClipboardText()); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!PasteSelectionOnMiddleRelease(*this, *event, [this](const QString& text) { InsertChecked(text); }))
        QLineEdit::mouseReleaseEvent(event);
}
