// CRegisterEdit: the edit of decimal numbers with a fraction (scales,
// limits). Each character typed is checked where it goes
// (RegisterEditAccepts): a minus only in front, one point, at most the
// allowed digits after it; with the digits-only flag nothing but digits.
// Every other change (typing over a selection, a paste, Backspace, Delete,
// cut) is checked the same way and must also leave a text that could have
// been typed (RegisterEditChangeAccepted): "-1.5" never becomes "-.5".
// Refused changes are dropped silently.
#pragma once

#include "CheckedEdit.h"

class CRegisterEdit : public CCheckedEdit {
    Q_OBJECT

public:
    explicit CRegisterEdit(QWidget* parent = nullptr) : CCheckedEdit(parent) {}

    void SetDecimalPlaces(int places) { m_nDecimalPlaces = places; }
    int GetDecimalPlaces() const { return m_nDecimalPlaces; }
    void SetDigitsOnly(bool digitsOnly) { m_bDigitsOnly = digitsOnly; }
    bool IsDigitsOnly() const { return m_bDigitsOnly; }

protected:
    bool AcceptChange(TextChange& change) override;

private:
    int m_nDecimalPlaces = 10;
    bool m_bDigitsOnly = false;
};
