/*
 * Builds the whole box in the constructor: icon and text side by side, above an OK button that
 * closes the dialog.
 */
#include "TransferAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CTransferAboutDlg::CTransferAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于 Orvanto"));
    auto* icon = new QLabel(this);
    // This dialog sets no icon of its own, so Qt returns the application's.
    icon->setPixmap(windowIcon().pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Orvanto 1.0 版"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}
