/*
 * Edits a communication record through ten number fields and a pair of radio buttons, which hold
 * entry 10. Show copies a record into the widgets, both at opening and when the defaults are
 * restored, and accept copies the widgets back into the caller's record. That record stays
 * untouched until accept runs.
 */
#include "CommAdvancedDlg.h"

#include "NumEdit.h"
#include "WindowHelpers.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr int kFirstNumeric = 5; // entries 5 to 9 take 0 to 255

// Label i names field i and record entry i, so the order here must follow the record. The texts
// are only marked for translation; tr looks them up when the form is built.
const char* const kLabels[10] = {
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "通讯超时时间(mS)"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "协议超时参数1"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "协议超时参数2"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "字组包最大寄存器个数"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "位组包最大寄存器个数"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "组包字寄存器间隔"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "组包位寄存器间隔"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "通讯时间间隔(mS)"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "提示信息显示时间(S)"),
    QT_TRANSLATE_NOOP("CCommAdvancedDlg", "出现错误后重试次数"),
};

} // namespace

// Both records are held by reference and must outlive the dialog.
CCommAdvancedDlg::CCommAdvancedDlg(AdvancedRecord& current, const AdvancedRecord& defaults, QWidget* parent)
    : QDialog(parent), m_Current(current), m_Default(defaults),
      m_pRetry(new QRadioButton(tr("重试"), this)), m_pCutOff(new QRadioButton(tr("切断"), this))
{
    setWindowTitle(tr("通讯高级设置"));
    auto* form = new QFormLayout;
    for (int i = 0; i < 10; ++i) {
        QLineEdit* edit = nullptr;
        if (i >= kFirstNumeric) {
            auto* number = new CNumEdit(this);
            number->SetMode(1);
            number->SetMin(0);
            number->SetMax(255);
            edit = number;
        } else {
            edit = new QLineEdit(this);
            // Takes an optional minus sign and up to ten digits, so unlike the later fields these
            // can hold negative values.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,10}")), edit));
        }
        // Lets eventFilter notice when the user leaves the field.
        edit->installEventFilter(this);
        m_Fields[static_cast<size_t>(i)] = edit;
        form->addRow(tr(kLabels[i]), edit);
    }
    auto* after = new QHBoxLayout;
    // Both buttons have the dialog as parent, which makes them exclusive: checking one in Show
    // clears the other.
    after->addWidget(m_pRetry);
    after->addWidget(m_pCutOff);
    form->addRow(tr("超过重试次数后"), after);

    auto* defaultsButton = new QPushButton(tr("恢复默认设置"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A button with the reset role emits neither accepted nor rejected, so it needs its own
    // connection and leaves the dialog open.
    buttons->addButton(defaultsButton, QDialogButtonBox::ResetRole);
    connect(defaultsButton, &QPushButton::clicked, this, &CCommAdvancedDlg::OnRestoreDefaults);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCommAdvancedDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCommAdvancedDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    Show(m_Current);
}

void CCommAdvancedDlg::Show(const AdvancedRecord& record)
{
    for (size_t i = 0; i < m_Fields.size(); ++i)
        m_Fields[i]->setText(QString::number(record[i]));
    (record[10] ? m_pRetry : m_pCutOff)->setChecked(true);
}

void CCommAdvancedDlg::OnRestoreDefaults()
{
    Show(m_Default);
}

void CCommAdvancedDlg::accept()
{
    for (size_t i = 0; i < m_Fields.size(); ++i)
        m_Current[i] = m_Fields[i]->text().toInt(); // an empty field counts 0
    m_Current[10] = m_pRetry->isChecked() ? 1 : 0;
    QDialog::accept();
}

bool CCommAdvancedDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (IsFieldLeftEvent(event))
        for (QLineEdit* field : m_Fields)
            if (field == watched && field->text().isEmpty())
                field->setText(QStringLiteral("0"));
    // Filling in the zero does not consume the event; it still goes to the base class.
    return QDialog::eventFilter(watched, event);
}
