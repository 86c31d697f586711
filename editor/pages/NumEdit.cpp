/*
 * Ties the typed text to the widget-free number rules, which decide by mode and range what may be
 * typed, shown and stepped. A user's change passes AcceptChange before it reaches the text, and
 * only the maximum is enforced there; the minimum waits until EndEdit runs OnKillFocus. A value
 * shown through ShowStoredValue is remembered as text, so that leaving the field untouched does
 * not correct it.
 */
#include "NumEdit.h"

#include "Messages.h"
#include "QtText.h"
#include "ValueText.h"

#include <QFocusEvent>

CNumEdit::CNumEdit(QWidget* parent) : CCheckedEdit(parent) {}

void CNumEdit::SetMode(int mode)
{
    m_nMode = mode;
    // Text already in the field is not rewritten in the new mode; it is merely read differently
    // from now on.
    m_strAllowed = NumEditAllowedChars(mode, m_strAllowed);
}

int64_t CNumEdit::SetValue(int64_t value)
{
    // Forgetting the stored text makes leaving the field correct it again, even if the new text
    // happens to be identical.
    m_StoredText.reset();
    const int64_t shown = NumEditShownValue(value, m_Range);
    setText(ToQString(FormatByMode(shown, m_nMode)));
    return shown;
}

void CNumEdit::ShowStoredValue(int64_t value)
{
    const QString text = ToQString(FormatByMode(value, m_nMode));
    setText(text);
    m_StoredText = text;
}

bool CNumEdit::ShowsStoredValue() const
{
    // Compares text, not history: typing a change and then restoring the same text counts as
    // untouched.
    return m_StoredText && *m_StoredText == text();
}

int64_t CNumEdit::GetValue() const
{
    return NumEditTextValue(FromQString(text()), m_nMode, m_Range.minimum);
}

bool CNumEdit::Step(int32_t delta)
{
    // Starts from the text, which may hold a stored value outside the range: at 15 with maximum
    // 10, a step of -1 gives 14 and is refused.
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

bool CNumEdit::AcceptChange(TextChange& change)
{
    for (int i = 0; i < change.inserted.GetLength(); ++i)
        if (m_strAllowed.Find(change.inserted[i]) < 0)
            return false;
    // Rewrites the pending change itself, so the accepted letters enter the field in upper case.
    change.inserted = UpperCaseHexLetters(change.inserted);
    // The old text still stands while the range message is up.
    if (ValidateText(UpperCaseHexLetters(ChangedText(FromQString(text()), change))))
        return true;
    selectAll();
    setFocus();
    return false;
}

void CNumEdit::OnKillFocus()
{
    if (ShowsStoredValue())
        return;
    if (const auto replacement = NumEditTextOnLeave(FromQString(text()), m_nMode, m_Range))
        setText(ToQString(*replacement));
}

void CNumEdit::EndEdit()
{
    // Handlers run before the correction, so they can still find an empty text, which GetValue
    // reads as the minimum.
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

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu or the edit's own message is not the user leaving.
    if (m_bShowingMessage || !IsFieldLeftEvent(event))
        return;
    EndEdit();
}
