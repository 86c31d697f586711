// What the new-screen and copy-screen dialogs share: the screen-number row
// (edit 1143 with spin 1144), the OK (1013) and Cancel (1012) buttons, and
// the check on OK: a number outside the dialog's range keeps the dialog
// open with the range message.
#pragma once

#include "NumberField.h"
#include "PaneRanges.h"

#include <QDialog>

class QGridLayout;

class CScreenNumberDialog : public QDialog {
    Q_OBJECT

public:
    CScreenNumberDialog(const QString& title, PaneRange range, QWidget* parent);

    CNumEdit& NumberEdit() const { return *m_Number.edit; }
    // The number shown; the range's minimum when the field is empty.
    int Number() const;
    void SetNumber(int number);
    // OK: closes with Accepted when the number lies in the range; else the
    // range message, the field selected, and the dialog stays.
    void OnOK();

protected:
    // The grid the subclass adds its rows to; `numberRow` is where the number
    // row goes.
    QGridLayout& Grid() const { return *m_pGrid; }
    void AddNumberRow(int row, const QString& label);

private:
    PaneRange m_Range;
    QGridLayout* m_pGrid = nullptr;
    NumberField m_Number;
};
