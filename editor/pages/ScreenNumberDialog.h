// What the new-screen and copy-screen dialogs share: the screen-number row
// (edit 1143 with spin 1144), the OK (1013) and Cancel (1012) buttons, and
// the check on OK: a number outside 1 to 65534 keeps the dialog open with
// the range message. 65535 is no screen's number: the screen made gets the
// next number as its Down target, which would wrap to 0.
#pragma once

#include "NumberField.h"
#include "PaneRanges.h"

#include <QDialog>

class QGridLayout;

class CScreenNumberDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr PaneRange kNumberRange{1, 65534};

    CScreenNumberDialog(const QString& title, QWidget* parent);

    CNumEdit& NumberEdit() const { return *m_Number.edit; }
    // The number shown; the range's minimum when the field is empty.
    int Number() const;
    void SetNumber(int number);
    // OK: closes with Accepted when the number lies in kNumberRange; else the
    // range message, the field selected, and the dialog stays.
    void OnOK();

protected:
    // The dialog opens with the focus in the number field, its text
    // selected: digits typed at once replace the number.
    void showEvent(QShowEvent* event) override;

    // The grid the subclass adds its rows to; `numberRow` is where the number
    // row goes.
    QGridLayout& Grid() const { return *m_pGrid; }
    void AddNumberRow(int row, const QString& label);

private:
    QGridLayout* m_pGrid = nullptr;
    NumberField m_Number;
};
