/*
 * Edits one serial port, which is either unused (first maker entry), served by a protocol from the
 * library, or kept as stored because its protocol did not load. Choosing a maker fills the model
 * list and takes its first entry, choosing a model loads the configuration, and that
 * configuration's defaults fill the fields. LoadPort runs the same chain and then lays the port's
 * stored values over the defaults. ApplyToPort writes the fields together with m_Config and
 * m_Current, or copies m_Kept while its entry is selected.
 */
#include "PortPlcDlg.h"

#include "ComboHelpers.h"
#include "CommAdvancedDlg.h"
#include "CommuCombos.h"
#include "CommuUtils.h"
#include "KQ820Project.h"
#include "PLCLibrary.h"
#include "PortCom.h"
#include "QtText.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The types a port offers, in the order the type list shows them.
std::vector<int> OfferedTypes(const HardwarePortEntry& record)
{
    // With only the first and third flags set the result is {0, 2}. An index in the type list is
    // therefore not a type number, and the pane finds types by their text.
    std::vector<int> types;
    const int flags[3] = {record.m_bRs232, record.m_bRs485_2, record.m_bRs485_4};
    for (int type = 0; type < 3; ++type)
        if (flags[type])
            types.push_back(type);
    return types;
}

} // namespace

CPortPlcDlg::CPortPlcDlg(int port, QWidget* parent)
    : QWidget(parent), m_nPort(port), m_pMaker(new QComboBox(this)), m_pModel(new QComboBox(this)),
      m_pType(new QComboBox(this)), m_pBaud(new QComboBox(this)), m_pDataBit(new QComboBox(this)),
      m_pParity(new QComboBox(this)), m_pStopBit(new QComboBox(this)),
      m_pStationLabel(new QLabel(tr("从设备号"), this)), m_pStation(new QLineEdit(this)),
      m_pDefaults(new QPushButton(tr("恢复默认"), this)),
      m_pAdvanced(new QPushButton(tr("高级设定"), this))
{
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* field) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(tr("设备厂商"), m_pMaker);
    addRow(tr("设备型号"), m_pModel);
    addRow(tr("通讯类型"), m_pType);
    addRow(tr("波特率"), m_pBaud);
    addRow(tr("数据位"), m_pDataBit);
    addRow(tr("校验位"), m_pParity);
    addRow(tr("停止位"), m_pStopBit);
    grid->addWidget(m_pStationLabel, row, 0);
    grid->addWidget(m_pStation, row, 1);
    ++row;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pDefaults);
    buttons->addWidget(m_pAdvanced);
    grid->addLayout(buttons, row, 0, 1, 2);

    auto* compatible = new QGroupBox(tr("兼容型号"), this);
    auto* compatibleLayout = new QVBoxLayout(compatible);
    // Iterates by reference, so the new labels are stored in the array itself.
    for (QLabel*& label : m_Compatible) {
        label = new QLabel(compatible);
        label->setWordWrap(true);
        compatibleLayout->addWidget(label);
    }
    compatibleLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 3);
    layout->addWidget(compatible, 2);

    // Nine typed digits still fit an int, so toInt in ApplyToPort cannot overflow on them. Empty
    // text is accepted too, so the field can be cleared while typing.
    m_pStation->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), this));
    m_pStation->installEventFilter(this);

    CommuUtils::FillBaudRateCombo(m_pBaud);
    CommuUtils::FillDataBitCombo(m_pDataBit);
    CommuUtils::FillStopBitCombo(m_pStopBit);
    CommuUtils::FillVerifyBitCombo(m_pParity);
    // This first entry stands for an unused port and shifts the makers by one: list index 3 is
    // library maker 2.
    std::vector<CString> makers{LoadStringId(251)};
    GetPLCManufacturers(makers);
    ComboFillFromList(m_pMaker, makers, true);

    // QComboBox emits activated only for the user's choices. Code that selects an entry must call
    // the handler itself, as the end of this constructor and LoadPort do.
    connect(m_pMaker, &QComboBox::activated, this, &CPortPlcDlg::OnMakerSelected);
    connect(m_pModel, &QComboBox::activated, this, &CPortPlcDlg::OnModelSelected);
    connect(m_pDefaults, &QPushButton::clicked, this, &CPortPlcDlg::OnRestoreDefaults);
    connect(m_pAdvanced, &QPushButton::clicked, this, &CPortPlcDlg::OnAdvanced);

    ComboSelectIndex(m_pMaker, 0);
    OnMakerSelected(0);
}

void CPortPlcDlg::TakePortRecord(const HardwarePortEntry& record)
{
    m_Record = record;
    FillTypes();
}

void CPortPlcDlg::FillTypes()
{
    // Remembered as text, because the new list can hold the same type at another index. A type
    // that is no longer offered gives way to the first entry.
    const CString shown = ComboGetSelText(m_pType);
    std::vector<CString> texts;
    for (const int type : OfferedTypes(m_Record))
        texts.push_back(CommuUtils::SerialTypeText(type));
    ComboRefillFromList(m_pType, texts);
    const int found = m_pType->findText(ToQString(shown));
    ComboSelectIndex(m_pType, found >= 0 ? found : 0);
}

// The maker list is left out on purpose of this set: it stays usable while the rest is disabled,
// so the user can still choose another maker.
void CPortPlcDlg::EnableSettings(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_pModel, m_pType, m_pBaud, m_pDataBit, m_pParity, m_pStopBit,
                                                       m_pStationLabel, m_pStation, m_pDefaults, m_pAdvanced})
        w->setEnabled(enable);
}

void CPortPlcDlg::OnMakerSelected(int index)
{
    // Must come before the library lookup: the kept entry is an extra one at the end of the list
    // and has no library maker behind it.
    if (m_Kept && index == m_nKeptMaker) {
        ShowKeptPort();
        return;
    }
    std::vector<CString> names;
    // Index 0 leaves the names empty, which disables the settings below and marks the port as not
    // in use.
    if (index > 0)
        GetPLCNames(index - 1, names);
    ComboRefillFromList(m_pModel, names);
    // Has to precede OnModelSelected, because OnRestoreDefaults disables the station field again
    // for a protocol without m_bSlave.
    EnableSettings(!names.empty());
    for (QLabel* label : m_Compatible)
        label->clear();
    if (!names.empty()) {
        ComboSelectIndex(m_pModel, 0);
        OnModelSelected(0);
    }
    m_bInUse = !names.empty();
}

void CPortPlcDlg::OnModelSelected(int index)
{
    const CString path = GetPLCCfgPath(m_pMaker->currentIndex() - 1, index);
    // Loaded into a local object, so a failed load leaves m_Config, the advanced records and the
    // fields as they were.
    CPLCConfig config;
    if (path.IsEmpty() || !config.LoadCfg(path))
        return;
    m_Config = std::move(config);
    m_Default = DefaultAdvancedRecord(m_Config);
    m_Current = m_Default;
    // With three supported models, labels 0 to 2 get text and the rest are emptied; models beyond
    // the last label are not shown.
    for (size_t i = 0; i < m_Compatible.size(); ++i)
        m_Compatible[i]->setText(i < m_Config.m_SupportList.size() ? ToQString(m_Config.m_SupportList[i]) : QString());
    OnRestoreDefaults();
}

// Resets the line settings and the station number only. The advanced record m_Current is not
// touched here; OnModelSelected resets it before calling this.
void CPortPlcDlg::OnRestoreDefaults()
{
    const bool station = m_Config.m_bSlave != 0;
    m_pStationLabel->setEnabled(station);
    m_pStation->setEnabled(station);
    m_pStation->setText(station ? QStringLiteral("1") : QString());
    // The list holds only the types the port offers, so the default type may be missing; the first
    // offered one is then selected.
    const int type = m_pType->findText(ToQString(CommuUtils::SerialTypeText(m_Config.m_nSerialType)));
    ComboSelectIndex(m_pType, type >= 0 ? type : 0);
    ComboSelectIndex(m_pBaud, m_Config.m_nBaudRate);
    ComboSelectIndex(m_pDataBit, m_Config.m_nDataBit);
    ComboSelectIndex(m_pParity, m_Config.m_nVerifyBit);
    ComboSelectIndex(m_pStopBit, m_Config.m_nStopBit);
}

void CPortPlcDlg::OnAdvanced()
{
    CCommAdvancedDlg dialog(m_Current, m_Default, this);
    RunSubDialog(dialog);
}

void CPortPlcDlg::ApplyToPort(CPortCom& port) const
{
    if (ShowsKeptPort()) {
        // The copy overwrites the whole port, so the target's own number is saved first and put
        // back after it.
        const int32_t number = port.m_nPort;
        port = *m_Kept;
        port.m_nPort = number;
        return;
    }
    // For an unused port only the enable flag is cleared; its other values stay in the port.
    port.m_bEnable = m_bInUse ? 1 : 0;
    if (!m_bInUse)
        return;
    port.m_nPlcId = m_Config.m_nId;
    // Taken from the text, not the index: when types 0 and 2 are offered, index 1 means type 2.
    // The other combos store their index directly.
    port.m_nSerialType = CommuUtils::TransSerialType(FromQString(m_pType->currentText()));
    port.m_nBaudRate = m_pBaud->currentIndex();
    port.m_nDataBit = m_pDataBit->currentIndex();
    port.m_nVerifyBit = m_pParity->currentIndex();
    port.m_nStopBit = m_pStopBit->currentIndex();
    port.m_bSlave = m_Config.m_bSlave;
    // Without m_bSlave the port keeps the station number it had.
    if (port.m_bSlave)
        port.m_nStation = m_pStation->text().isEmpty() ? 1 : m_pStation->text().toInt(); // left empty: 1
    SetAdvancedRecord(port, m_Current);
}

bool CPortPlcDlg::ShowsKeptPort() const
{
    return m_Kept && m_nKeptMaker >= 0 && m_pMaker->currentIndex() == m_nKeptMaker;
}

void CPortPlcDlg::ForgetKeptPort()
{
    // The entry was appended last, so removing it shifts no other maker's index.
    if (m_nKeptMaker >= 0)
        m_pMaker->removeItem(m_nKeptMaker);
    m_nKeptMaker = -1;
    m_Kept.reset();
}

void CPortPlcDlg::ShowKeptPort()
{
    m_pModel->clear();
    for (QLabel* label : m_Compatible)
        label->clear();
    // A stored type that the port does not offer shows as the first one. This affects the display
    // only, since ApplyToPort copies m_Kept and not the fields.
    const int type = m_pType->findText(ToQString(CommuUtils::SerialTypeText(m_Kept->m_nSerialType)));
    ComboSelectIndex(m_pType, type >= 0 ? type : 0);
    ComboSelectIndex(m_pBaud, m_Kept->m_nBaudRate);
    ComboSelectIndex(m_pDataBit, m_Kept->m_nDataBit);
    ComboSelectIndex(m_pParity, m_Kept->m_nVerifyBit);
    ComboSelectIndex(m_pStopBit, m_Kept->m_nStopBit);
    m_pStation->setText(m_Kept->m_bSlave ? QString::number(m_Kept->m_nStation) : QString());
    m_Current = AdvancedRecordOf(*m_Kept);
    EnableSettings(false);
    // LoadPort keeps only enabled ports, so a kept port counts as in use although its settings are
    // disabled.
    m_bInUse = true;
}

void CPortPlcDlg::LoadPort(const CKQ820Project& project)
{
    // Comes first, so that loading again never leaves two kept entries in the maker list.
    ForgetKeptPort();
    const CPortCom* port = project.GetComPort(m_nPort);
    int maker = -1;
    int entry = -1;
    if (!port || !port->m_bEnable) {
        ComboSelectIndex(m_pMaker, 0);
        OnMakerSelected(0);
        return;
    }
    // Its protocol is in the catalogue and its file still loads.
    bool loaded = FindPLCInLibrary(port->m_nPlcId, maker, entry);
    if (loaded) {
        // OnMakerSelected fills the model list and loads its first entry; only after that can the
        // stored entry be selected and loaded. The 1 added skips the entry for an unused port.
        ComboSelectIndex(m_pMaker, maker + 1);
        OnMakerSelected(maker + 1);
        ComboSelectIndex(m_pModel, entry);
        // A load that fails keeps the configuration before it, which may
        // even carry this id (the pane shown before): it must not pass.
        m_Config.m_nId = -1;
        OnModelSelected(entry);
        loaded = m_Config.m_nId == port->m_nPlcId;
    }
    if (!loaded) {
        // Nothing here may change the port unasked: it stays as stored
        // until the user picks another protocol or "(未使用)".
        m_Kept = *port;
        m_pMaker->addItem(tr("协议 %1 未载入").arg(port->m_nPlcId));
        m_nKeptMaker = m_pMaker->count() - 1;
        ComboSelectIndex(m_pMaker, m_nKeptMaker);
        ShowKeptPort();
        return;
    }
    // From here the stored values replace the defaults. A type that is not offered leaves the
    // selection made by OnRestoreDefaults.
    const int type = m_pType->findText(ToQString(CommuUtils::SerialTypeText(port->m_nSerialType)));
    if (type >= 0)
        ComboSelectIndex(m_pType, type);
    ComboSelectIndex(m_pBaud, port->m_nBaudRate);
    ComboSelectIndex(m_pDataBit, port->m_nDataBit);
    ComboSelectIndex(m_pParity, port->m_nVerifyBit);
    ComboSelectIndex(m_pStopBit, port->m_nStopBit);
    if (port->m_bSlave)
        m_pStation->setText(QString::number(port->m_nStation));
    // Must follow OnModelSelected, which sets m_Current to the protocol's defaults.
    m_Current = AdvancedRecordOf(*port);
}

bool CPortPlcDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Fills in the same 1 that ApplyToPort uses for an empty field. The event is then passed on,
    // so the field still handles losing the focus or the key.
    if (watched == m_pStation && IsFieldLeftEvent(event) && m_pStation->text().isEmpty())
        m_pStation->setText(QStringLiteral("1"));
    return QWidget::eventFilter(watched, event);
}

void CPortPlcDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc in the pane close nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Qt does not pass an accepted key event on to the parent widget, so an enclosing dialog
        // does not react to it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
