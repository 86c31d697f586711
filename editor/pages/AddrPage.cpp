/*
 * Edits one register address through controls for port, station, register type, address, bit,
 * index, encoding and word count. The host's address stays behind m_pAddr, while the controls work
 * on the copy m_Shown. Filling runs from port to type to encoding and count, since each step
 * decides what the next may offer, and it corrects m_Shown on the way. Commit then writes the copy
 * back if it differs, and Finish also tells the host page when m_bNotifyHost is set. Hosts set the
 * count rule first, then the address, then send a width or string length.
 */
#include "AddrPage.h"

#include "ComboHelpers.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "NumEdit.h"
#include "NumSpin.h"
#include "PLCConfig.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

const CString kLocal = u"LOCAL";

QComboBox* NewCombo(int id)
{
    auto* combo = new QComboBox;
    SetDlgItemId(combo, id);
    return combo;
}

CNumEdit* NewEdit(int id)
{
    auto* edit = new CNumEdit;
    SetDlgItemId(edit, id);
    edit->setMinimumWidth(48);
    return edit;
}

// The edit must exist before its spin, because the spin is tied to it here.
CNumSpin* NewSpin(int id, CNumEdit* buddy)
{
    auto* spin = new CNumSpin;
    SetDlgItemId(spin, id);
    spin->SetBuddy(buddy);
    return spin;
}

// An id of 0 leaves the label without a dialog item id, for captions that no code looks up.
QLabel* NewLabel(const QString& text, int id = 0)
{
    auto* label = new QLabel(text);
    if (id != 0)
        SetDlgItemId(label, id);
    return label;
}

QHBoxLayout* Pair(QWidget* edit, QWidget* spin)
{
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(edit);
    pair->addWidget(spin);
    return pair;
}

// Selects the entry whose whole text is `text`, else entry 0.
void SelectExact(QComboBox* combo, const CString& text)
{
    ComboSelectIndex(combo, ComboFindFirstOf(combo, {text}));
}

// How the pane names a project port: as the model names it, else "COMn".
CString PortName(int port)
{
    const CString name = GetEditorState().HardwareInfo().GetPortName(port);
    return name.IsEmpty() ? PortLabel(port) : name;
}

// A stored number shown as it is: no radix or range is known for it.
void ShowStored(QLineEdit* edit, bool present, int64_t value)
{
    if (present)
        edit->setText(QString::number(value));
    else
        edit->clear();
}

// Gives the edit its radix and range; with a spin, the spin its range too.
void SetupField(CNumEdit* edit, CNumSpin* spin, int64_t minimum, int64_t maximum, int radix)
{
    edit->SetMode(radix);
    edit->SetDefault(minimum);
    SetupSpinEdit(edit, spin, minimum, maximum, radix == 1);
}

} // namespace

CAddrPage::CAddrPage(QWidget* parent) : CPropPage(IDD, parent)
{
    m_pGroup = new QGroupBox(tr("地址"));
    SetDlgItemId(m_pGroup, IDC_GROUP);
    m_pPort = NewCombo(IDC_PORT);
    m_pStation = NewEdit(IDC_STATION);
    m_pStationSpin = NewSpin(IDC_STATION_SPIN, m_pStation);
    m_pPlcName = NewLabel(QString(), IDC_PLC_NAME);
    m_pType = NewCombo(IDC_TYPE);
    m_pIndex = NewEdit(IDC_INDEX);
    m_pIndexSpin = NewSpin(IDC_INDEX_SPIN, m_pIndex);
    m_pAddress = NewEdit(IDC_ADDRESS);
    m_pBit = NewEdit(IDC_BIT);
    m_pBitSpin = NewSpin(IDC_BIT_SPIN, m_pBit);
    m_pRange = NewLabel(QString(), IDC_RANGE);
    m_pEncodingLabel = NewLabel(tr("编码:"), IDC_ENCODING_LABEL);
    m_pEncoding = NewCombo(IDC_ENCODING);
    m_pEncoding->addItems({QStringLiteral("BIN"), QStringLiteral("BCD")});
    m_pCountLabel = NewLabel(tr("字数:"), IDC_COUNT_LABEL);
    m_pCount = NewCombo(IDC_COUNT);

    // The controls were made without a parent; adding them to this layout makes them children of
    // the group box, which then owns them.
    auto* grid = new QGridLayout(m_pGroup);
    grid->addWidget(NewLabel(tr("端口:")), 0, 0);
    grid->addWidget(m_pPort, 0, 1);
    grid->addWidget(NewLabel(tr("站号:")), 0, 2);
    grid->addLayout(Pair(m_pStation, m_pStationSpin), 0, 3);
    grid->addWidget(NewLabel(tr("连接的设备:")), 1, 0);
    grid->addWidget(m_pPlcName, 1, 1, 1, 3);
    grid->addWidget(NewLabel(tr("地址类型:")), 2, 0);
    grid->addWidget(m_pType, 2, 1);
    grid->addWidget(NewLabel(tr("地址值:")), 3, 0);
    auto* address = new QHBoxLayout;
    address->addLayout(Pair(m_pIndex, m_pIndexSpin));
    address->addWidget(m_pAddress);
    address->addWidget(NewLabel(QStringLiteral(".")));
    address->addLayout(Pair(m_pBit, m_pBitSpin));
    grid->addLayout(address, 3, 1, 1, 3);
    grid->addWidget(NewLabel(tr("格式(范围):")), 4, 0);
    grid->addWidget(m_pRange, 4, 1, 1, 3);
    grid->addWidget(m_pEncodingLabel, 5, 0);
    grid->addWidget(m_pEncoding, 5, 1);
    grid->addWidget(m_pCountLabel, 5, 2);
    grid->addWidget(m_pCount, 5, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pGroup);

    // QComboBox emits activated only for a choice by the user, so selecting entries from code does
    // not run these slots. The filling code therefore calls OnPortChanged and OnTypeChanged
    // itself.
    connect(m_pPort, &QComboBox::activated, this, &CAddrPage::OnPortActivated);
    connect(m_pType, &QComboBox::activated, this, &CAddrPage::OnTypeActivated);
    connect(m_pEncoding, &QComboBox::activated, this, &CAddrPage::OnEncodingActivated);
    connect(m_pCount, &QComboBox::activated, this, &CAddrPage::OnCountActivated);
    // QLineEdit emits textChanged for texts set by code as well, so OnFieldChanged has to tell the
    // two apart through TakesEdits.
    for (CNumEdit* edit : {m_pStation, m_pAddress, m_pBit, m_pIndex})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { OnFieldChanged(edit); });
    connect(m_pAddress, &CNumEdit::killFocus, this, &CAddrPage::OnAddressLeft);
}

// Only stores the rule. The count follows it at the next UpdateEncodingAndCount, so it should be
// set before SetAddr.
void CAddrPage::SetCountRule(AddrCountRule rule)
{
    m_CountRule = rule;
}

void CAddrPage::SetCaption(const QString& caption)
{
    m_pGroup->setTitle(caption);
}

// Keeps the pointer, not a copy: the address must live until ClearAddr or the next SetAddr.
// Loading may already write to it when a stored value does not suit its port or register type.
// With a writer, changes go through it; without one they are copied straight into the address. A
// null address leaves the controls as they were.
void CAddrPage::SetAddr(CAddr* addr, AddrWriter writer)
{
    m_pAddr = addr;
    m_Writer = std::move(writer);
    // The width or length a host sent belongs to the address it sent it
    // for: another address keeps its own count until its host sends one.
    ForgetWidthAndLength();
    LoadFromElement();
}

// The controls keep their last contents, but with no address the slots, Commit and the loading
// code return without effect.
void CAddrPage::ClearAddr()
{
    m_pAddr = nullptr;
    m_Writer = nullptr;
    ForgetWidthAndLength();
}

// The mark for "not sent" is -1, because 0 is a usable width index and a usable length.
void CAddrPage::ForgetWidthAndLength()
{
    m_nWidthIndex = -1;
    m_nStringBytes = -1;
}

void CAddrPage::LoadFromElement()
{
    if (!m_pAddr)
        return;
    // Loading is previewing no change.
    PreviewChange([](CAddr&) {});
    // Writes back what the filling corrected. An address that suits its port and type is equal to
    // the copy, so nothing is written.
    Finish();
}

// Shows the address as it would be after `change`, fitted to the port and type, and returns that
// result without writing it. Each call starts again from the host's address, so an earlier preview
// that was not committed is dropped. Without an address it returns a default one.
CAddr CAddrPage::PreviewChange(const AddrEdit& change)
{
    if (!m_pAddr)
        return CAddr();
    // Held until the function returns, so that slots which test IsLoading ignore what happens
    // while the lists are refilled.
    const CLoading loading(*this);
    m_Shown.CopyFrom(*m_pAddr);
    change(m_Shown);
    FillPorts();
    // OnTypeChanged returns early when the type list has no selection, and then has not updated
    // these fields. A second run gives the same count, so repeating it does no harm.
    UpdateEncodingAndCount();
    return m_Shown;
}

// Offers the enabled ports whose protocol has register addresses, plus LOCAL, and selects the one
// of m_Shown. It then runs OnPortChanged directly, as the selection made here emits no activated
// signal.
void CAddrPage::FillPorts()
{
    std::vector<CString> names;
    int unloaded = -1; // the entry of the address's own port when it did not load
    const CEditorState& state = GetEditorState();
    const CHardwareInfo& hardware = GetEditorState().HardwareInfo();
    if (const CKQ820Project* project = state.g_pCurrentProject) {
        for (int port = 0; port < kComPortCount; ++port) {
            if (!project->IsPortEnabled(port))
                continue;
            // What describes the port (the panel model, or its protocol) did
            // not load: an address on it cannot be checked, so the pane shows
            // it as stored and leaves it so. Not once the host changed its
            // kind: no register of the new kind can be picked there, so the
            // address moves as from a port no longer offered.
            const bool loaded = !state.modelMissing && !state.protocolMissing[static_cast<size_t>(port)];
            const CPLCConfig* config = GetPLCConfig(port);
            if (port == m_Shown.m_nPort && !loaded && m_Shown.m_nDataKind == m_pAddr->m_nDataKind) {
                unloaded = static_cast<int>(names.size());
                names.push_back(PortName(port));
            } else if (!state.modelMissing && config && config->HasRegAddrs()) {
                names.push_back(hardware.GetPortName(port));
            }
        }
    }
    // Added without any condition, so the list has an entry even with no project open.
    names.push_back(kLocal);
    ComboRefillFromList(m_pPort, names);
    if (unloaded >= 0) {
        // The item data is the mark by which ShowsUnloadedPort knows this entry; the other entries
        // must stay without data.
        m_pPort->setItemData(unloaded, m_Shown.m_nPort);
        ComboSelectIndex(m_pPort, unloaded);
    } else if (m_Shown.m_nPort == kInternalPort) {
        SelectExact(m_pPort, kLocal);
    } else {
        // A port that is no longer offered is not found, which selects entry 0; OnPortChanged then
        // moves the address to that port.
        SelectExact(m_pPort, hardware.GetPortName(m_Shown.m_nPort));
    }
    OnPortChanged();
}

bool CAddrPage::ShowsUnloadedPort() const
{
    return m_pPort->currentData().isValid();
}

// Shows the stored values as plain decimal numbers and locks their fields. m_Shown is not changed
// here, so a load ends without a write unless a count sent by the host differs.
void CAddrPage::ShowUnloadedPort()
{
    const QScopedValueRollback<bool> busy(m_bBusy, true);
    const int port = m_Shown.m_nPort;
    const CEditorState& state = GetEditorState();
    // When both the protocol and the panel model are missing, the protocol is the one named. The
    // project can be used here because FillPorts makes this entry only with a project open.
    m_pPlcName->setText(state.protocolMissing[static_cast<size_t>(port)]
                            ? tr("协议 %1 未载入").arg(state.g_pCurrentProject->GetPortPlcId(port))
                            : tr("面板型号未载入"));
    m_pRange->clear();
    ComboRefillFromList(m_pType, {m_Shown.m_strRegName});
    ComboSelectIndex(m_pType, 0);
    ShowStored(m_pStation, true, m_Shown.m_nStation);
    ShowStored(m_pAddress, true, m_Shown.m_nAddress);
    ShowStored(m_pBit, m_Shown.m_bBitInWord != 0, m_Shown.m_nBit);
    ShowStored(m_pIndex, m_Shown.m_bSubIndex != 0, m_Shown.m_nSubIndex);
    for (QWidget* control : std::initializer_list<QWidget*>{m_pStation, m_pStationSpin, m_pType, m_pAddress, m_pBit,
                                                            m_pBitSpin, m_pIndex, m_pIndexSpin})
        control->setEnabled(false);
    UpdateEncodingAndCount();
}

void CAddrPage::RemoveUnloadedPort()
{
    // Runs from the end, since removing an entry moves the later ones down and would make a rising
    // index skip one.
    for (int i = m_pPort->count() - 1; i >= 0; --i)
        if (m_pPort->itemData(i).isValid())
            m_pPort->removeItem(i);
}

// Takes the port from the list into m_Shown and rebuilds what depends on it: the station, the
// device name and the register types. It ends in OnTypeChanged, which does the same for the type.
void CAddrPage::OnPortChanged()
{
    if (ShowsUnloadedPort()) {
        ShowUnloadedPort();
        return;
    }
    // ShowUnloadedPort may have locked these two. The station, bit and index fields are switched
    // on or off further down, as the port and type need.
    m_pType->setEnabled(true);
    m_pAddress->setEnabled(true);
    const CString shown = ComboGetSelText(m_pPort);
    const int before = m_Shown.m_nPort;
    m_Shown.m_nPort = shown == kLocal ? kInternalPort : GetEditorState().HardwareInfo().FindPortId(shown);
    const CPLCConfig* config = m_Shown.IsInternal() ? nullptr : GetPLCConfig(m_Shown.m_nPort);
    const bool bit = m_Shown.m_nDataKind == kAddrBit;
    // LOCAL has no protocol, and a port for which no configuration is found is handled the same
    // way.
    if (!config) {
        m_Shown.m_nPort = kInternalPort;
        m_pStation->setEnabled(false);
        m_pStationSpin->setEnabled(false);
        m_pPlcName->setText(ToQString(kLocal));
        ComboRefillFromList(m_pType, InternalRegisterNames(bit));
        // Keeps the retentive register across a change between word and bit kinds. Other names,
        // including a PLC register name left from the previous port, select entry 0.
        const bool retentive = m_Shown.m_strRegName == CString(u"RW") || m_Shown.m_strRegName == CString(u"RW.B");
        ComboSelectIndex(m_pType, retentive ? 1 : 0);
    } else {
        // A station number belongs to its port, so a change of port starts from the new protocol's
        // default. On the same port the stored station is kept, within the limits set below.
        if (m_Shown.m_nPort != before)
            m_Shown.m_nStation = static_cast<uint32_t>(config->m_nStationDefault);
        {
            // Holds off OnFieldChanged, which would otherwise commit a half-updated address while
            // the code sets the field.
            const QScopedValueRollback<bool> busy(m_bBusy, true);
            m_pStation->setEnabled(true);
            m_pStationSpin->setEnabled(true);
            m_pStation->SetDefault(config->m_nStationDefault);
            SetupSpinEdit(m_pStation, m_pStationSpin, config->m_nStationMin, config->m_nStationMax, true);
            // The range is set first and the returned value is stored, so the copy agrees with
            // what the field accepted.
            m_Shown.m_nStation = static_cast<uint32_t>(m_pStation->SetValue(m_Shown.m_nStation));
        }
        m_pPlcName->setText(ToQString(config->m_strName));
        std::vector<CString> types;
        config->GetRegAddrNames(bit, types);
        ComboRefillFromList(m_pType, types);
        // A register name that the new protocol also has stays selected; otherwise its first type
        // is taken.
        SelectExact(m_pType, m_Shown.m_strRegName);
    }
    OnTypeChanged();
}

// Fits the rest of the address to the chosen register type: kind, number ranges, bit and index
// parts, then encoding and count. It changes only m_Shown; the caller commits.
void CAddrPage::OnTypeChanged()
{
    // Without any type to choose, the name and numbers in m_Shown stay as they are and the host is
    // not notified.
    if (m_pType->currentIndex() < 0)
        return;
    m_Shown.m_strRegName = ComboGetSelText(m_pType);
    const bool bit = m_Shown.m_nDataKind == kAddrBit;
    AddrRanges ranges;
    if (m_Shown.IsInternal()) {
        ranges = InternalRanges(m_Shown.m_strRegName, bit);
        // Internal registers have no double word kind, so an address coming from a double word PLC
        // register becomes a word.
        if (m_Shown.m_nDataKind == kAddrDWord)
            m_Shown.m_nDataKind = kAddrWord;
    } else if (const PLCRegType* type = m_Shown.FindPlcRegister()) {
        ranges = PlcRanges(*type);
        // The width of the type decides the kind. This must come before UpdateEncodingAndCount,
        // which reads the kind.
        m_Shown.m_nDataKind = type->m_nWidth;
    }
    m_pRange->setText(ToQString(AddrRangeText(ranges)));
    {
        const QScopedValueRollback<bool> busy(m_bBusy, true);
        // Radix and limits come before SetValue, so that the old number is judged by the rules of
        // the new type.
        m_pAddress->SetMode(ranges.addressRadix);
        m_pAddress->SetMin(ranges.addressMin);
        m_pAddress->SetMax(ranges.addressMax);
        m_pAddress->SetDefault(ranges.addressMin);
        m_Shown.m_nAddress = static_cast<int>(m_pAddress->SetValue(m_Shown.m_nAddress));

        // Whether the address has a bit part follows from the type alone and is not a choice of
        // the user; the index part below works the same way.
        m_Shown.m_bBitInWord = ranges.hasBit ? 1 : 0;
        m_pBit->setEnabled(ranges.hasBit);
        m_pBitSpin->setEnabled(ranges.hasBit);
        if (ranges.hasBit) {
            SetupField(m_pBit, m_pBitSpin, ranges.bitMin, ranges.bitMax, ranges.bitRadix);
            m_Shown.m_nBit = static_cast<int>(m_pBit->SetValue(m_Shown.m_nBit));
        } else {
            // Only the field is emptied. m_nBit keeps its number, which shows again if a type with
            // a bit part is chosen later.
            m_pBit->clear();
        }

        m_Shown.m_bSubIndex = ranges.hasIndex ? 1 : 0;
        m_pIndex->setEnabled(ranges.hasIndex);
        m_pIndexSpin->setEnabled(ranges.hasIndex);
        if (ranges.hasIndex) {
            SetupField(m_pIndex, m_pIndexSpin, ranges.indexMin, ranges.indexMax, ranges.indexRadix);
            m_Shown.m_nSubIndex = static_cast<int>(m_pIndex->SetValue(m_Shown.m_nSubIndex));
        } else {
            m_pIndex->clear();
        }
    }
    UpdateEncodingAndCount();
    // Set on loading too and even if no value changed, so the next Finish sends one notification.
    m_bNotifyHost = true;
}

// Shows the encoding and brings the word count in line with the count rule. It may change
// m_nLength in m_Shown, so callers commit afterwards. Encoding has no meaning for a bit, and the
// count can be chosen only for a word.
void CAddrPage::UpdateEncodingAndCount()
{
    if (ShowsUnloadedPort()) {
        // As stored: whether it is right cannot be told without the port's
        // protocol. Only the host's width or length changes the count.
        for (QWidget* control : std::initializer_list<QWidget*>{m_pEncodingLabel, m_pEncoding, m_pCountLabel, m_pCount})
            control->setEnabled(false);
        ComboSelectIndex(m_pEncoding, m_Shown.m_bBCD ? 1 : 0);
        ShowFixedCount(m_Shown.m_nLength);
        return;
    }
    const int kind = m_Shown.m_nDataKind;
    const bool dword = kind == kAddrDWord;
    m_pEncodingLabel->setEnabled(kind != kAddrBit);
    m_pEncoding->setEnabled(kind != kAddrBit);
    ComboSelectIndex(m_pEncoding, m_Shown.m_bBCD ? 1 : 0);
    m_pCountLabel->setEnabled(kind == kAddrWord);
    m_pCount->setEnabled(kind == kAddrWord);
    switch (m_CountRule) {
    case AddrCountRule::Choice:
        if (dword)
            m_Shown.m_nLength = 2;
        // ShowFixedCount leaves a single entry in this list; the choice of 1 or 2 is rebuilt only
        // then.
        if (m_pCount->count() != 2) {
            m_pCount->clear();
            m_pCount->addItems({QStringLiteral("1"), QStringLiteral("2")});
        }
        // Entry 0 stands for one word, so a length of 2 selects index 1. Any other length selects
        // nothing and stays stored until the user picks a count.
        m_pCount->setCurrentIndex(m_Shown.m_nLength >= 1 && m_Shown.m_nLength <= 2 ? m_Shown.m_nLength - 1 : -1);
        break;
    case AddrCountRule::FromLength:
        // A string length sent by the host decides the count of a word address. A double word
        // address has its count rounded up to even: 3 gives (3 + 1) / 2 * 2 = 4, while 4 stays 4.
        if (m_nStringBytes >= 0 && kind == kAddrWord)
            m_Shown.m_nLength = CountFromLength(m_nStringBytes, false);
        else if (dword)
            m_Shown.m_nLength = (m_Shown.m_nLength + 1) / 2 * 2;
        ShowFixedCount(m_Shown.m_nLength);
        break;
    case AddrCountRule::FromWidth:
        // Until the host has sent a width, the stored count stays.
        if (m_nWidthIndex >= 0)
            m_Shown.m_nLength = CountFromWidth(m_nWidthIndex, dword);
        ShowFixedCount(m_Shown.m_nLength);
        break;
    }
}

// The list is locked with the count as its only entry, because the number is not for the user to
// choose.
void CAddrPage::ShowFixedCount(int count)
{
    m_pCount->setEnabled(false);
    m_pCount->clear();
    m_pCount->addItem(QString::number(count));
    m_pCount->setCurrentIndex(0);
}

// Sets the count at once under any count rule. The index is also kept, so that the FromWidth rule
// can work out the count again when the register type changes. It must arrive after SetAddr, which
// forgets it.
void CAddrPage::SetDataWidth(int widthIndex)
{
    m_nWidthIndex = widthIndex;
    if (!m_pAddr)
        return;
    const PLCRegType* type = m_Shown.IsInternal() ? nullptr : m_Shown.FindPlcRegister();
    // On a port whose protocol did not load the stored kind tells.
    const bool dword = ShowsUnloadedPort() ? m_Shown.m_nDataKind == kAddrDWord : type && type->m_nWidth == kAddrDWord;
    m_Shown.m_nLength = CountFromWidth(widthIndex, dword);
    ShowFixedCount(m_Shown.m_nLength);
    // Commit rather than Finish: the host sent the width itself and gets no WM_ADDR_CHANGED for
    // it.
    Commit();
}

// The counterpart of SetDataWidth for text: the length in bytes is kept for the FromLength rule
// and the count follows at once, again without notifying the host.
void CAddrPage::SetStringLength(int bytes)
{
    m_nStringBytes = bytes;
    if (!m_pAddr)
        return;
    m_Shown.m_nLength = CountFromLength(bytes, m_Shown.m_nDataKind != kAddrWord);
    ShowFixedCount(m_Shown.m_nLength);
    Commit();
}

LRESULT CAddrPage::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ADDR_SET_DATA_WIDTH) {
        SetDataWidth(static_cast<int>(wParam));
        return 0;
    }
    if (message == WM_ADDR_SET_STRING_LENGTH) {
        SetStringLength(static_cast<int>(wParam));
        return 0;
    }
    return CPropPage::WindowProc(message, wParam, lParam);
}

void CAddrPage::OnPortActivated()
{
    if (!m_pAddr || IsLoading())
        return;
    // Moved off its port that did not load, the address cannot go back.
    if (!ShowsUnloadedPort())
        RemoveUnloadedPort();
    // Picking the unloaded port again keeps its entry, and OnPortChanged then shows the stored
    // values once more.
    OnPortChanged();
    Finish();
}

void CAddrPage::OnTypeActivated()
{
    if (!m_pAddr || IsLoading())
        return;
    OnTypeChanged();
    Finish();
}

void CAddrPage::OnEncodingActivated(int index)
{
    if (!m_pAddr || IsLoading())
        return;
    // The index follows the order in which the constructor adds the entries: BIN, then BCD.
    m_Shown.m_bBCD = index == 1 ? 1 : 0;
    Commit();
}

void CAddrPage::OnCountActivated(int index)
{
    if (!m_pAddr || IsLoading() || index < 0)
        return;
    // The index is the count less one; the list can be used only while it holds "1" and "2".
    m_Shown.m_nLength = index + 1;
    Commit();
}

// Commits at every change of the text, without telling the host. The constructor connects exactly
// four edits, so the last branch is the index field.
void CAddrPage::OnFieldChanged(CNumEdit* edit)
{
    if (!TakesEdits())
        return;
    const int64_t value = edit->GetValue();
    if (edit == m_pStation)
        m_Shown.m_nStation = static_cast<uint32_t>(value);
    else if (edit == m_pAddress)
        m_Shown.m_nAddress = static_cast<int>(value);
    else if (edit == m_pBit)
        m_Shown.m_nBit = static_cast<int>(value);
    else
        m_Shown.m_nSubIndex = static_cast<int>(value);
    Commit();
}

// Leaving the address field is the moment the host hears of a typed address, and it is told even
// if the number is the same as before.
void CAddrPage::OnAddressLeft()
{
    // Not while the pane fills itself: the focus may leave the field then.
    if (!m_pAddr || IsLoading())
        return;
    m_Shown.m_nAddress = static_cast<int>(m_pAddress->GetValue());
    m_bNotifyHost = true;
    Finish();
}

// Writes m_Shown to the host's address, by the writer if there is one. Equal addresses return
// early, so the writer is not called for a change that is none.
void CAddrPage::Commit()
{
    if (!m_pAddr || SameAddr(m_Shown, *m_pAddr))
        return;
    // A separate copy, so that a reload of the pane during the writer's call cannot alter what is
    // being written. The edit below refers to this local, so the writer must run it before
    // returning and not keep it.
    const CAddr shown = m_Shown;
    if (!m_Writer) {
        m_pAddr->CopyFrom(shown);
        return;
    }
    if (!m_Writer([&shown](CAddr& addr) { addr.CopyFrom(shown); }))
        m_Shown.CopyFrom(*m_pAddr); // refused: show what the address holds
}

// Commits first, so that a host reading its address on WM_ADDR_CHANGED finds the new values.
void CAddrPage::Finish()
{
    Commit();
    if (!m_bNotifyHost)
        return;
    // Cleared before sending: SendMessage runs the host's handler at once, and a Finish reached
    // from there should send again only if the flag was set anew.
    m_bNotifyHost = false;
    SendMessage(GetHostPage(), WM_ADDR_CHANGED);
}
