/*
 * Builds the frame of a dialog that asks for a screen number, with a grid for the subclass's rows
 * above the two buttons. AddNumberRow fills m_Number, which the other methods work through, so the
 * subclass must call it before the dialog is shown or its number is read or set. OK goes through
 * the range check, while Cancel rejects directly.
 */
#include "ScreenNumberDialog.h"

#include "Messages.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "NumEditRules.h"
#include "WindowHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CScreenNumberDialog::CScreenNumberDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new QGridLayout;
    layout->addLayout(m_pGrid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(tr("确定"));
    auto* cancel = new QPushButton(tr("取消"));
    SetDlgItemId(ok, 1013);
    SetDlgItemId(cancel, 1012);
    // Enter pressed in the dialog triggers the default button, and so runs the check in OnOK.
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CScreenNumberDialog::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CScreenNumberDialog::AddNumberRow(int row, const QString& label)
{
    m_Number = AddNumberField(*m_pGrid, row, label, 1143, 1144);
    m_Number.Setup(kNumberRange);
}

void CScreenNumberDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_Number.edit->setFocus(Qt::OtherFocusReason);
    m_Number.edit->selectAll();
}

int CScreenNumberDialog::Number() const
{
    return static_cast<int>(m_Number.edit->GetValue());
}

void CScreenNumberDialog::SetNumber(int number)
{
    // The field shows what it is given, so the caller's preset stays visible
    // even where OK will refuse it.
    const QSignalBlocker blocker(m_Number.edit);
    m_Number.edit->setText(QString::number(number));
}

void CScreenNumberDialog::OnOK()
{
    const CString text = GetWindowTextString(m_Number.edit);
    const int64_t value = NumEditTextValue(text, 1, kNumberRange.minimum);
    // The empty text needs its own test, because an empty field reads as the minimum, 1, which
    // would pass. 0 and 65535 are refused, 1 and 65534 accepted.
    if (text.IsEmpty() || value < kNumberRange.minimum || value > kNumberRange.maximum) {
        ShowMessage(NumEditRangeMessage(1, kNumberRange.minimum, kNumberRange.maximum), MessageButtons::Ok,
                    MessageIcon::Warning, NumEditRangeCaption());
        // Returning without accept() keeps the dialog open, and with the text selected the next
        // digits replace it.
        m_Number.edit->setFocus();
        m_Number.edit->selectAll();
        return;
    }
    accept();
}
