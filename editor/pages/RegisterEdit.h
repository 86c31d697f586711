// CRegisterEdit: the edit of decimal numbers with a fraction (scales,
// limits). Each character typed is checked (RegisterEditAccepts): a minus
// only in front, one point, at most the allowed digits after it; with the
// digits-only flag nothing but digits. Refused characters are dropped
// silently. Pasted text (Ctrl+V, the context menu, the middle button's
// primary selection) is checked character by character as if typed, and
// what Backspace and Delete leave as if it had been typed.
#pragma once

#include "CString.h"

#include <QLineEdit>

class CRegisterEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CRegisterEdit(QWidget* parent = nullptr);

    void SetDecimalPlaces(int places) { m_nDecimalPlaces = places; }
    int GetDecimalPlaces() const { return m_nDecimalPlaces; }
    void SetDigitsOnly(bool digitsOnly) { m_bDigitsOnly = digitsOnly; }
    bool IsDigitsOnly() const { return m_bDigitsOnly; }

    // One character typed (backspace is 8); false when it was dropped.
    bool OnChar(char16_t ch);
    // Text inserted at the caret as if typed; nothing when any character
    // would be dropped.
    void InsertChecked(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Backspace or Delete (as the line edit removes) leaves a text that
    // could have been typed: "-1.5" never becomes "-.5".
    bool RemovalAccepted(QKeyEvent* event);

    int m_nDecimalPlaces = 10;
    bool m_bDigitsOnly = false;
};
