// CNumEdit: the numeric edit of the pages. It checks every character typed
// against its data mode (octal, decimal, hexadecimal, signed decimal) and the
// text against its maximum: a refused character leaves the text as it was,
// selected, and a text above the maximum also shows the range message. The
// minimum is enforced when the field is left, unless it still shows the
// stored value a page gave it as it is (ShowStoredValue). Every other change (typing over
// a selection, a paste, Backspace, Delete, cut) is checked on the text it
// would make in the same way (CCheckedEdit). Number texts never depend on the
// locale.
//
// textChanged is the field's change notification: it follows every change of
// the text, by the user or by the program (SetValue, Step, leaving the
// field), so pages guard their handlers with their loading flag.
#pragma once

#include "CString.h"
#include "CheckedEdit.h"
#include "NumEditRules.h"
#include "WindowHelpers.h"

#include <cstdint>
#include <optional>

#include <QString>

class CNumEdit : public CCheckedEdit, public INumEditSetup {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // 0 octal, 1 decimal, 2 hexadecimal, 3 signed decimal; modes 0 to 3
    // also set the characters that may be typed, another value keeps them.
    void SetMode(int mode);
    int GetMode() const { return m_nMode; }
    const CString& GetAllowedChars() const { return m_strAllowed; }
    void SetMax(int64_t value) { m_Range.maximum = value; }
    void SetMin(int64_t value) { m_Range.minimum = value; }
    void SetDefault(int64_t value) { m_Range.defaultValue = value; }
    const NumEditRange& GetRange() const { return m_Range; }

    // Shows `value`, or the default when it lies outside the range; returns
    // the value shown.
    int64_t SetValue(int64_t value);
    // Shows a stored value as it is, also outside the range. Leaving the
    // field with that text untouched puts nothing right: only a value the
    // user changes is checked.
    void ShowStoredValue(int64_t value);
    // The value of the text; the minimum when it is empty.
    int64_t GetValue() const;
    // Adds `delta` when the result stays in the range (true); else nothing
    // changes (false).
    bool Step(int32_t delta);
    // Whether the text may stand while typing; a text above the maximum
    // shows the range message.
    bool ValidateText(const CString& text);

    // Puts the text right when the field is left (see NumEditTextOnLeave).
    void OnKillFocus();
    // Ends the edit as leaving the field does: killFocus, then the text put
    // right. Enter that a page hands on to its dialog's OK runs it as well,
    // for OK reads the field while the focus is still in it.
    void EndEdit();

    // SetupSpinEdit's side (WindowHelpers.h): decimal mode when asked (else
    // the mode stays as set), and the bounds.
    void SetNumberMode(bool decimal, int64_t minimum, int64_t maximum) override;

signals:
    // The field was left (the edit's focus-loss notification), or its edit
    // ended with Enter for a dialog's OK (EndEdit); sent before the edit puts
    // its text right.
    void killFocus();

protected:
    // A change bringing in a character that may not be typed is dropped; one
    // whose text (hex letters upper-cased) ValidateText refuses leaves the
    // text as it was, selected.
    bool AcceptChange(TextChange& change) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether the text is still the stored value ShowStoredValue gave.
    bool ShowsStoredValue() const;

    int m_nMode = 1;
    CString m_strAllowed = u"0123456789";
    NumEditRange m_Range;
    // The range message is up: the focus it takes is not the user leaving.
    bool m_bShowingMessage = false;
    // The text ShowStoredValue put in (none after SetValue).
    std::optional<QString> m_StoredText;
};
