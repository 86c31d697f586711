/*
 * Lines up two dialog buttons behind a stretch, so spare width gathers on their left.
 */
#include "OkCancelRow.h"

#include "NewDlgItem.h"

#include <QHBoxLayout>
#include <QPushButton>

OkCancelRow NewOkCancelRow(QWidget* dialog, const QString& okText, const QString& cancelText)
{
    constexpr int kOkId = 1;
    constexpr int kCancelId = 2;
    OkCancelRow buttons;
    buttons.ok = NewDlgItem<QPushButton>(dialog, kOkId, okText);
    buttons.cancel = NewDlgItem<QPushButton>(dialog, kCancelId, cancelText);
    buttons.ok->setDefault(true);
    // Buttons in a QDialog are auto-default, so a focused Cancel would otherwise take Enter from
    // OK.
    buttons.cancel->setAutoDefault(false);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch(1);
    buttons.row->addWidget(buttons.ok);
    buttons.row->addWidget(buttons.cancel);
    return buttons;
}
