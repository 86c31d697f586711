/*
 * Stacks a text label over an OK button whose accepted signal closes the dialog; the child widgets
 * belong to the dialog and are freed with it.
 */
#include "SimAboutDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CSimAboutDlg::CSimAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("关于 QWGui"));
    auto* text = new QLabel(QStringLiteral("QWGui 1.0"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}
