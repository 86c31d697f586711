// CAddrPage: the pane that edits one register address (CAddr): the port (a
// project serial port, or "LOCAL" for the panel's own registers), the
// station, the register type, the address with its optional index and the
// bit after the point, the encoding (BIN/BCD) and the word count.
//
// How a host uses the pane
// ------------------------
// 1. Create it inside the host (usually at the placeholder 1077) and pick how
//    the word count is derived, once:
//        m_pAddr = new CAddrPage(this);
//        m_pAddr->SetCountRule(AddrCountRule::FromWidth);   // or FromLength;
//                                                           // Choice is the default
//    Choice: the user picks 1 or 2 words (a double word always covers 2).
//    FromWidth: the host sends its data width index 0, 1, 2 (1, 2, 4 words)
//    with SetDataWidth (or the message WM_ADDR_SET_DATA_WIDTH).
//    FromLength: the host sends its text length in bytes with
//    SetStringLength (or WM_ADDR_SET_STRING_LENGTH): (bytes + 1) / 2 words.
//    Send the width or length whenever it changes; until the first one
//    arrives the address keeps its count. Attaching another address
//    forgets what was sent for the one before.
// 2. Bit or word: the pane edits the address's own data kind (bit, word,
//    double word). A host that switches the kind asks the pane what the
//    address becomes (PreviewChange with SetAddrDataKind), stores that with
//    the rest of its change in one edit, then loads the pane.
// 3. Attach the address of the object shown each time the host loads it:
//        m_pAddr->SetAddr(&led->m_Addr, [this, led](const AddrEdit& edit) {
//            return EditElement(*led, [&](CLedGE& e) { edit(e.m_Addr); });
//        });
//    The writer is how a change reaches the address: through the document
//    for anything in the project, so the project is marked modified and the
//    views hear one change per edit. A dialog that edits a copy of its own
//    (and commits it on OK) attaches the copy without a writer; the pane then
//    writes the copy directly. ClearAddr detaches.
//    Loading writes nothing when the address is valid. An address that is not
//    (a port no longer offered, a value out of range, a double word on a
//    panel register) is put right in one edit, as the pane shows it. An
//    address on a port in use whose protocol (or the panel model) did not
//    load cannot be checked: it is shown as stored, marked, and left so;
//    when the host changes its kind, it moves as from a port no longer
//    offered, so that it names a register of its new kind.
// 4. Notification: after every change of port or register type and whenever
//    the address field is left the pane sends WM_ADDR_CHANGED (no
//    parameters) to its host page (the nearest CPropPage around it); hosts
//    that don't care ignore it.
// 5. The host may retitle the group box (SetCaption).
//
// Words: the field after the point (1082) is the bit in the word
// (m_bBitInWord, m_nBit), which a protocol calls a register type's
// sub-address; the index field (1173) is the address's sub-index
// (m_bSubIndex, m_nSubIndex), which a protocol calls the type's index.
#pragma once

#include "Addr.h"
#include "AddrPaneRules.h"
#include "PropPage.h"

#include <functional>

class CNumEdit;
class CNumSpin;
class QComboBox;
class QGroupBox;
class QLabel;

// The messages between the pane and its host.
inline constexpr unsigned WM_ADDR_SET_DATA_WIDTH = 1024 + 13;    // to the pane: wParam width index 0..2
inline constexpr unsigned WM_ADDR_SET_STRING_LENGTH = 1024 + 16; // to the pane: wParam bytes
inline constexpr unsigned WM_ADDR_CHANGED = 1024 + 17;           // to the host: port or type changed, address left

// Applies one change to the attached address.
using AddrEdit = std::function<void(CAddr&)>;
// How the host applies a change to its address; false when it was refused.
using AddrWriter = std::function<bool(const AddrEdit&)>;

class CAddrPage : public CPropPage {
    Q_OBJECT

public:
    static constexpr int IDD = 151;
    static constexpr int IDC_GROUP = 1223;
    static constexpr int IDC_PORT = 1084;
    static constexpr int IDC_STATION = 1066;
    static constexpr int IDC_STATION_SPIN = 1068;
    static constexpr int IDC_PLC_NAME = 1085;
    static constexpr int IDC_TYPE = 1070;
    static constexpr int IDC_INDEX = 1173;
    static constexpr int IDC_INDEX_SPIN = 1090;
    static constexpr int IDC_ADDRESS = 1071;
    static constexpr int IDC_BIT = 1082;
    static constexpr int IDC_BIT_SPIN = 1083;
    static constexpr int IDC_RANGE = 1087;
    static constexpr int IDC_ENCODING_LABEL = 1088;
    static constexpr int IDC_ENCODING = 1072;
    static constexpr int IDC_COUNT_LABEL = 1089;
    static constexpr int IDC_COUNT = 1073;

    explicit CAddrPage(QWidget* parent = nullptr);

    void SetCountRule(AddrCountRule rule);
    AddrCountRule GetCountRule() const { return m_CountRule; }

    // Attaches the address and loads it (see the top of this file).
    void SetAddr(CAddr* addr, AddrWriter writer = {});
    void ClearAddr();
    const CAddr* GetAddr() const { return m_pAddr; }

    // Refills every control from the attached address.
    void LoadFromElement() override;
    // The address that `change` (a host's own change, such as its data kind)
    // makes of the attached one, put right by the pane's rules as loading
    // puts it right: the pane shows it and gives it back, writing nothing.
    // The host stores it in its own edit and then loads the pane.
    CAddr PreviewChange(const AddrEdit& change);

    // The host's data width index 0, 1, 2 (FromWidth): the address's word
    // count follows it (written when it changes).
    void SetDataWidth(int widthIndex);
    // The width index later counts follow, the address left as stored (a
    // host showing its element).
    void KeepDataWidth(int widthIndex) { m_nWidthIndex = widthIndex; }
    // The host's text length in bytes (FromLength).
    void SetStringLength(int bytes);

    void SetCaption(const QString& caption);

    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    // No width or length received for the attached address.
    void ForgetWidthAndLength();
    void FillPorts();
    // The address's port is in use but its protocol (or the model) did not
    // load: the pane shows the address as stored, its fields closed, and
    // writes nothing until the user moves it to another port or the host
    // changes its kind.
    bool ShowsUnloadedPort() const;
    void ShowUnloadedPort();
    void RemoveUnloadedPort();
    void OnPortChanged();
    void OnTypeChanged();
    void UpdateEncodingAndCount();
    // The count combo holds only `count`, disabled.
    void ShowFixedCount(int count);

    // User actions.
    void OnPortActivated();
    void OnTypeActivated();
    void OnEncodingActivated(int index);
    void OnCountActivated(int index);
    void OnFieldChanged(CNumEdit* edit);
    void OnAddressLeft();

    // The pane reacts to the user: an address is attached and it is neither
    // loading nor busy.
    bool TakesEdits() const { return m_pAddr && !IsLoading() && !m_bBusy; }
    // Writes the pane's address into the attached one when they differ.
    void Commit();
    // Commits, then tells the host when the port or type changed or the
    // address field was left (after the address holds the change).
    void Finish();

    QGroupBox* m_pGroup = nullptr;
    QComboBox* m_pPort = nullptr;
    CNumEdit* m_pStation = nullptr;
    CNumSpin* m_pStationSpin = nullptr;
    QLabel* m_pPlcName = nullptr;
    QComboBox* m_pType = nullptr;
    CNumEdit* m_pIndex = nullptr;
    CNumSpin* m_pIndexSpin = nullptr;
    CNumEdit* m_pAddress = nullptr;
    CNumEdit* m_pBit = nullptr;
    CNumSpin* m_pBitSpin = nullptr;
    QLabel* m_pRange = nullptr;
    QLabel* m_pEncodingLabel = nullptr;
    QComboBox* m_pEncoding = nullptr;
    QLabel* m_pCountLabel = nullptr;
    QComboBox* m_pCount = nullptr;

    CAddr* m_pAddr = nullptr;
    AddrWriter m_Writer;
    // The address as the pane shows it; written into the attached one.
    CAddr m_Shown;
    // The pane writes ranges and values into its edits: their change
    // notifications write nothing.
    bool m_bBusy = false;
    bool m_bNotifyHost = false;
    AddrCountRule m_CountRule = AddrCountRule::Choice;
    int m_nWidthIndex = -1; // none received yet
    int m_nStringBytes = -1;
};
