/*
 * Builds the box entirely in its constructor; the widgets are children of the dialog, so Qt
 * deletes them with it.
 */
#include "SettingsPlaceholderDlg.h"

#include "QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CSettingsPlaceholderDlg::CSettingsPlaceholderDlg(const CString& title, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsPlaceholder"));
    setWindowTitle(ToQString(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("此设置窗口尚未提供。"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so pressing it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
