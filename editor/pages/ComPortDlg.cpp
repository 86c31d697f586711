/*
 * Lets the user choose a serial port in an editable combo box and writes its number through a
 * reference when OK is pressed. The reference leads to the editor context's port or to a variable
 * of the caller. Port numbers and list entries are converted by position, so the order of the list
 * matters.
 */
#include "ComPortDlg.h"

#include "ComboHelpers.h"
#include "EditorContext.h"
#include "OkCancelRow.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kPortCount = 9;

// The PC's serial port of this run, an object of the editor context.
struct PcComPort {
    uint8_t number = 1;
};

} // namespace

uint8_t& PcComPortNumber()
{
    return EditorObject<PcComPort>().number;
}

int ComPortIndexOf(uint8_t portNumber)
{
    if (portNumber == 0)
        return -1;
    // Port 3 gives entry 2, while 12 lies past the list and gives entry 0.
    return portNumber <= kPortCount ? portNumber - 1 : 0;
}

uint8_t ComPortNumberOf(int index)
{
    return index < 0 || index >= kPortCount ? 0 : static_cast<uint8_t>(index + 1);
}

CComPortDlg::CComPortDlg(QWidget* parent) : CComPortDlg(PcComPortNumber(), parent) {}

CComPortDlg::CComPortDlg(uint8_t& portNumber, QWidget* parent) : QDialog(parent), m_portNumber(portNumber)
{
    setWindowTitle(tr("通讯串口选择"));

    m_pPort = new QComboBox(this);
    SetDlgItemId(m_pPort, IDC_PORT);
    m_pPort->setEditable(true);
    // Typing picks an entry; it never adds one.
    m_pPort->setInsertPolicy(QComboBox::NoInsert);
    // Sorting keeps the number order because the names have a single digit: a com10 would sort
    // before com2 as text and break the conversion by position.
    SetComboSorted(m_pPort, true);
    for (int i = 1; i <= kPortCount; ++i)
        ComboAddString(m_pPort, CString::Format(u"com%d", i));

    const auto [ok, cancel, buttons] = NewOkCancelRow(this, tr("确定"), tr("取消"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("通讯串口:"), this));
    row->addWidget(m_pPort, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CComPortDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    OnInitDialog();
}

void CComPortDlg::OnInitDialog()
{
    const QSignalBlocker block(m_pPort);
    m_pPort->setCurrentIndex(ComPortIndexOf(m_portNumber));
}

int CComPortDlg::SelectedIndex() const
{
    // The whole text has to match, so " COM3 " gives entry 2 but "com" gives -1.
    return m_pPort->findText(m_pPort->currentText().trimmed(), Qt::MatchFixedString);
}

void CComPortDlg::OnOK()
{
    // Text that matches no entry stores 0, which stands for no port.
    m_portNumber = ComPortNumberOf(SelectedIndex());
    accept();
}
