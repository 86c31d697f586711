// The data-transfer list and task dialogs driven as a user does: the rows,
// add, delete and modify with their messages, the trigger radios and what
// they store, the bit/word choice, the range checks on OK, Escape's
// question, and one task run by the panel runtime.
#include "AddrFixture.h"
#include "AddrListText.h"
#include "AddrPage.h"
#include "AddrPaneKeys.h"
#include "DataTransferDlg.h"
#include "DataTransferListDlg.h"
#include "Archive.h"
#include "DataTransferRules.h"
#include "EditorContext.h"
#include "EditorState.h"
#include "KQ820Project.h"
#include "NumEditRules.h"
#include "EditorTestSupport.h"
#include "PageTestSupport.h"
#include "ProjectProcedures.h"
#include "QtText.h"
#include "ScopedProgramFolder.h"
#include "StringTable.h"
#include "SubDialogs.h"
#include "WindowHelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWheelEvent>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <fstream>
#include <functional>
#include <memory>

#ifdef KQ_HAVE_QWRUN
#include "PanelMemory.h"
#include "QwrunSession.h"
#include "Runtime.h"
#endif

// The data tables below have CAddr columns, which QTest can hold only for a declared metatype. The
// macro has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(CAddr)

namespace {

// Makes a task whose numbers lie within the ranges OK checks: period 10, times 1, count 2. Trigger
// bit and destination are fixed as well, so two tasks differ only in the trigger mode, the
// condition and the source address given here.
CDataTransferItem Task(int periodical, int condition, int address)
{
    CDataTransferItem task;
    task.m_bPeriodical = periodical;
    task.m_nCondition = condition;
    task.m_nPeriod = 10;
    task.m_nTimes = 1;
    task.m_nCount = 2;
    task.m_TriggerAddr = PanelAddr(u"LW.B", kAddrBit, 1, 2);
    task.m_SourceAddr = PanelAddr(u"LW", kAddrWord, address);
    task.m_DestAddr = PanelAddr(u"RW", kAddrWord, 300);
    return task;
}

// The task as the project file stores it.
QByteArray StoredBytes(CDataTransferItem task)
{
    // The task comes in by value, so items of a const list can be passed and Serialize works on a
    // copy. Every call uses a fresh registry and archive, which keeps the bytes of two calls
    // comparable.
    CClassRegistry registry;
    CArchive archive(registry);
    task.Serialize(archive);
    const CByteArray& bytes = archive.Bytes();
    // This constructor copies the bytes, so the result stays valid after the archive is gone.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A cell without an item gives an empty text, so the result has one entry per column and a missing
// cell shows up as a difference in the comparison instead of a null dereference.
QStringList RowTexts(QTableWidget& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column)
        texts.append(list.item(row, column) ? list.item(row, column)->text() : QString());
    return texts;
}

// A project with screens 1, 2 and 10, published, and its list dialog whose
// task dialogs are driven by `drive` (which ends with OK or Cancel).
class TransferFixture {
public:
    TransferFixture()
    {
        m_Fixture.AddScreensAndMakeCurrent({10, 2});
    }
    // The body runs before m_Fixture is destroyed, so the global pointer is cleared while the
    // project it points to still exists.
    ~TransferFixture() { GetEditorState().g_pCurrentProject = nullptr; }

    PageTestFixture& Fixture() { return m_Fixture; }
    CKQ820Project& Project() { return *m_Fixture.Document().GetProject(); }
    RecordingMessageSink& Messages() { return m_Fixture.Messages(); }

    // Opens the list dialog and at the same time checks that opening alone changes nothing in the
    // document. If it does, the change is logged and null is returned, which is why the tests
    // verify the pointer before using it.
    std::unique_ptr<CDataTransferListDlg> Open()
    {
        std::unique_ptr<CDataTransferListDlg> dialog;
        const QString made = m_Fixture.ChangesMadeBy([&] {
            dialog = std::make_unique<CDataTransferListDlg>(m_Fixture.Document(), nullptr);
            dialog->show();
        });
        if (!made.isEmpty()) {
            qWarning("opening wrote: %s", qPrintable(made));
            return nullptr;
        }
        // Takes the place of a modal loop: when the list opens a task dialog, the runner shows it,
        // lets m_Drive act on it and hands back its result, all before the click on the list's
        // button returns. The lambda holds `this`, so the fixture has to outlive the use of the
        // dialog.
        SetSubDialogRunner([this](QDialog& shown) {
            // The cast is unchecked. It holds because the list dialog opens no other kind of
            // sub-dialog in these tests.
            auto& task = static_cast<CDataTransferDlg&>(shown);
            task.show();
            // Without a drive function the task dialog is left untouched, and its result is still
            // 0, the same as Rejected.
            if (m_Drive)
                m_Drive(task);
            return task.result();
        });
        return dialog;
    }
    // What the user does in the next task dialogs.
    void Drive(std::function<void(CDataTransferDlg&)> drive) { m_Drive = std::move(drive); }

private:
    PageTestFixture m_Fixture;
    // Looked up each time a task dialog is shown, so Drive may be called after Open and again
    // between two clicks. The last function set stays in force for every following task dialog.
    std::function<void(CDataTransferDlg&)> m_Drive;
};

} // namespace

// The tests work at two levels. Some go through the list dialog, with the task dialogs driven by a
// runner while a button click is in progress; others build a task dialog alone, fill it with
// LoadFromItem and read it back with StoreToItem. Each test sets up its own project or works on
// plain values, so none depends on the order they run in.
class DataTransferDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyTestLocale(); }

    void AddressTexts_data()
    {
        QTest::addColumn<CAddr>("addr");
        QTest::addColumn<QString>("text");
        QTest::newRow("panel word") << PanelAddr(u"LW", kAddrWord, 12) << "LW12";
        // The bit after the point is written as one hexadecimal digit: 15 gives F here, 10 gives A
        // in the next row. Words and double words show only the register name and number.
        QTest::newRow("panel bit, hexadecimal bit") << PanelAddr(u"LW.B", kAddrBit, 3, 15) << "LW.B3.F";
        QTest::newRow("retentive bit") << PanelAddr(u"RW.B", kAddrBit, 511, 10) << "RW.B511.A";
        QTest::newRow("double word") << PanelAddr(u"RW", kAddrDWord, 40) << "RW40";
        // The address is made as a bit with bit number 3, yet the expected text is X17: with the
        // port moved to 0 and no protocol to describe X, the bit is not shown.
        CAddr lost = PanelAddr(u"X", kAddrBit, 17, 3);
        lost.m_nPort = 0; // a PLC register no protocol describes
        QTest::newRow("vanished PLC register") << lost << "X17";
    }
    void AddressTexts()
    {
        QFETCH(CAddr, addr);
        QFETCH(QString, text);
        QCOMPARE(ToQString(AddrListText(addr)), text);
    }

    void TriggerRules()
    {
        QCOMPARE(ToQString(TransferTriggerText(Task(1, 0, 5))), QStringLiteral("Periodical Trigger"));
        QCOMPARE(ToQString(TransferTriggerText(Task(0, 3, 5))), QStringLiteral("Register Trigger"));
        // Neither periodical nor with a condition: the task has no trigger, and the text is empty.
        QVERIFY(TransferTriggerText(Task(0, 0, 5)).IsEmpty());
        // The three values are the periodical flag, the condition and the period. Periodical sets
        // the flag, clears the condition and takes the typed 7. Register turns the entry index 2
        // into condition 3, one higher, and keeps the stored 40. None returns all three as they
        // were.
        const TransferTiming stored{0, 2, 40};
        QCOMPARE(ApplyTransferTrigger(stored, TransferTrigger::Periodical, 1, 7), (TransferTiming{1, 0, 7}));
        QCOMPARE(ApplyTransferTrigger(stored, TransferTrigger::Register, 2, 7), (TransferTiming{0, 3, 40}));
        QCOMPARE(ApplyTransferTrigger(stored, TransferTrigger::None, 0, 7), stored);
        CAddr addr = PanelAddr(u"RW", kAddrWord, 9);
        // The data kind and the register name have to change together: RW becomes RW.B with the
        // bit-in-word flag set, and the way back removes the ending again.
        SetAddrDataKind(addr, kAddrBit);
        QCOMPARE(ToQString(addr.m_strRegName), QStringLiteral("RW.B"));
        QCOMPARE(addr.m_bBitInWord, 1);
        SetAddrDataKind(addr, kAddrWord);
        QCOMPARE(ToQString(addr.m_strRegName), QStringLiteral("RW"));
        QCOMPARE(addr.m_nDataKind, int(kAddrWord));
    }

    // The seven columns of each row, in working-copy order.
    void RowsShowTheTasks()
    {
        TransferFixture fixture;
        fixture.Project().m_DataTransfers.AddItem(Task(1, 0, 5));
        CDataTransferItem triggered = Task(0, 2, 6);
        // Screen 10 and times 0 differ from the first task's values, so the last two columns are
        // seen to come from each row's own task.
        triggered.m_nWindowScreen = 10;
        triggered.m_nTimes = 0;
        fixture.Project().m_DataTransfers.AddItem(triggered);
        auto dialog = fixture.Open();
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableWidget& list = *dialog->List();
        QCOMPARE(list.rowCount(), 2);
        QStringList titles;
        for (int column = 0; column < list.columnCount(); ++column)
            titles.append(list.horizontalHeaderItem(column)->text());
        QCOMPARE(titles, (QStringList{"序号", "触发方式", "源地址", "目标地址", "传输个数", "执行次数", "有效窗口"}));
        QCOMPARE(list.columnWidth(1), 120);
        // The first column counts from 0. The rest follows Task(1, 0, 5): source LW5, destination
        // RW300, count 2, times 1, and screen 0, which the helper leaves at its default.
        QCOMPARE(RowTexts(list, 0), (QStringList{"0", "Periodical Trigger", "LW5", "RW300", "2", "1", "0"}));
        QCOMPARE(RowTexts(list, 1), (QStringList{"1", "Register Trigger", "LW6", "RW300", "2", "0", "10"}));
        QVERIFY(!SaveScreenshot(*dialog, QStringLiteral("DataTransferListDlg")).isEmpty());
    }

    // A new task left without a trigger radio keeps mode 0 and condition 0
    // and shows an empty trigger column; OK writes the tasks through the
    // document.
    void NewTaskWithoutTriggerAndOk()
    {
        TransferFixture fixture;
        auto dialog = fixture.Open();
        QVERIFY(dialog);
        // A failed check in here returns only from the lambda. The OK click at its end is then
        // skipped, the dialog reports Rejected, and the size check after the Add click fails too.
        fixture.Drive([](CDataTransferDlg& task) {
            QVERIFY(QTest::qWaitForWindowExposed(&task));
            QVERIFY(!OwnItem<QRadioButton>(task, CDataTransferDlg::IDC_PERIODICAL)->isChecked());
            QVERIFY(!OwnItem<QRadioButton>(task, CDataTransferDlg::IDC_REGISTER_TRIGGER)->isChecked());
            QVERIFY(OwnItem<QRadioButton>(task, CDataTransferDlg::IDC_BIT)->isChecked());
            QVERIFY(task.TriggerPane()->isHidden());
            // With no trigger chosen the condition and the times are disabled, but the period can
            // still be edited.
            QVERIFY(!OwnItem<QComboBox>(task, CDataTransferDlg::IDC_CONDITION)->isEnabled());
            QVERIFY(!OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_TIMES)->isEnabled());
            QVERIFY(OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_PERIOD)->isEnabled());
            QCOMPARE(OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_PERIOD)->text(), QStringLiteral("10"));
            QCOMPARE(OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_TIMES)->text(), QStringLiteral("1"));
            QCOMPARE(OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_COUNT)->text(), QStringLiteral("1"));
            // The valid screens sorted as text.
            QComboBox* screens = OwnItem<QComboBox>(task, CDataTransferDlg::IDC_VALID_SCREEN);
            QStringList items;
            for (int i = 0; i < screens->count(); ++i)
                items.append(screens->itemText(i));
            // Sorted as text, "10" comes before "2" because the first characters are compared
            // first.
            QCOMPARE(items, (QStringList{"0", "1", "10", "2"}));
            QCOMPARE(screens->currentText(), QStringLiteral("0"));
            QCOMPARE(task.SourcePane()->GetAddr()->m_nDataKind, int(kAddrBit));
            QVERIFY(!SaveScreenshot(task, QStringLiteral("DataTransferDlg-new")).isEmpty());
            ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        });
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_ADD);
        QCOMPARE(dialog->WorkingCopy().m_Items.size(), size_t{1});
        // The reference points into the list dialog's working copy. It is still used after OK,
        // which is fine because OK only hides the dialog and the object lives to the end of the
        // test.
        const CDataTransferItem& added = dialog->WorkingCopy().m_Items[0];
        QCOMPARE(added.m_bPeriodical, 0);
        QCOMPARE(added.m_nCondition, 0);
        QCOMPARE(added.m_nPeriod, 10);
        QCOMPARE(added.m_nTimes, uint16_t{1});
        QCOMPARE(added.m_nCount, uint16_t{1});
        // The trigger column is empty because neither mode is set, and both addresses are the
        // default bit, LW.B0.0.
        QCOMPARE(RowTexts(*dialog->List(), 0), (QStringList{"0", "", "LW.B0.0", "LW.B0.0", "1", "1", "0"}));
        // OK in the task dialog reaches the working copy only. The project and its modified flag
        // change when the list itself is confirmed.
        QVERIFY(!fixture.Fixture().Document().IsModified());
        QVERIFY(fixture.Project().m_DataTransfers.m_Items.empty());

        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_OK);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.Project().m_DataTransfers.m_Items.size(), size_t{1});
        QVERIFY(fixture.Project().m_DataTransfers.m_Items[0].IsSameTask(added));
        QVERIFY(fixture.Fixture().Document().IsModified());
        // The whole list is written as a single change, not one per task.
        QCOMPARE(fixture.Fixture().Host().m_Changes.size(), size_t{1});
        QVERIFY(fixture.Messages().Records().empty());
    }

    // Register -> periodical stores condition 0 and the period typed;
    // periodical -> register keeps the stored period whatever is typed.
    void SwitchingTheTriggerKeepsThePeriod()
    {
        TransferFixture fixture;
        // Condition 2 is the second entry of the condition list, ON->OFF, since the stored number
        // is one above the index.
        fixture.Project().m_DataTransfers.AddItem(Task(0, 2, 5));
        auto dialog = fixture.Open();
        QVERIFY(dialog);
        // Modify works on the selected row, so a row has to be chosen before the click.
        dialog->List()->selectRow(0);
        fixture.Drive([](CDataTransferDlg& task) {
            QVERIFY(OwnItem<QRadioButton>(task, CDataTransferDlg::IDC_REGISTER_TRIGGER)->isChecked());
            QVERIFY(!task.TriggerPane()->isHidden());
            QCOMPARE(OwnItem<QComboBox>(task, CDataTransferDlg::IDC_CONDITION)->currentText(), QStringLiteral("ON->OFF"));
            QVERIFY(!SaveScreenshot(task, QStringLiteral("DataTransferDlg-register")).isEmpty());
            ClickOwnItem(task, CDataTransferDlg::IDC_PERIODICAL);
            QVERIFY(task.TriggerPane()->isHidden());
            QVERIFY(!OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_TIMES)->isEnabled());
            RetypeField(*OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_PERIOD), QStringLiteral("55"));
            ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        });
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_MODIFY);
        // The name is read again after the second edit, so it relies on Modify replacing the item
        // in place and on the list not moving its storage.
        const CDataTransferItem& task = dialog->WorkingCopy().m_Items[0];
        QCOMPARE(task.m_bPeriodical, 1);
        // The old condition 2 is dropped, not kept for a later switch back to the register
        // trigger.
        QCOMPARE(task.m_nCondition, 0);
        QCOMPARE(task.m_nPeriod, 55);
        QCOMPARE(dialog->List()->item(0, 1)->text(), QStringLiteral("Periodical Trigger"));

        fixture.Drive([](CDataTransferDlg& task) {
            // Condition 0 has no entry in the list, so nothing is selected. Clicking the register
            // radio then picks the first entry, OFF->ON, which is stored as 1.
            QCOMPARE(OwnItem<QComboBox>(task, CDataTransferDlg::IDC_CONDITION)->currentIndex(), -1);
            ClickOwnItem(task, CDataTransferDlg::IDC_REGISTER_TRIGGER);
            QCOMPARE(OwnItem<QComboBox>(task, CDataTransferDlg::IDC_CONDITION)->currentText(), QStringLiteral("OFF->ON"));
            QVERIFY(OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_TIMES)->isEnabled());
            // 99 is typed but must not arrive: a register task keeps the period it had, so 55 is
            // expected below.
            RetypeField(*OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_PERIOD), QStringLiteral("99"));
            ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        });
        // A double click on the row modifies it as well.
        const QRect cell = dialog->List()->visualItemRect(dialog->List()->item(0, 2));
        // The item's rectangle is in viewport coordinates, so the events are sent to the viewport
        // and not to the table.
        QTest::mouseClick(dialog->List()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dialog->List()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(task.m_bPeriodical, 0);
        QCOMPARE(task.m_nCondition, 1);
        QCOMPARE(task.m_nPeriod, 55);
        QVERIFY(dialog->IsChanged());
    }

    // Choosing the bit width turns source and destination into bit
    // registers of their own area.
    void BitAndWordChangeBothAddresses()
    {
        // Not named again below, but needed: it publishes the project, and the task dialog is
        // built without being given a document.
        TransferFixture fixture;
        CDataTransferDlg task;
        task.LoadFromItem(Task(1, 0, 5));
        task.show();
        QVERIFY(OwnItem<QRadioButton>(task, CDataTransferDlg::IDC_WORD)->isChecked());
        ClickOwnItem(task, CDataTransferDlg::IDC_BIT);
        // Only the ending changes. The source stays in the LW area and the destination in RW, so
        // switching back restores the names the task started with.
        QCOMPARE(ToQString(task.SourcePane()->GetAddr()->m_strRegName), QStringLiteral("LW.B"));
        QCOMPARE(ToQString(task.DestPane()->GetAddr()->m_strRegName), QStringLiteral("RW.B"));
        ClickOwnItem(task, CDataTransferDlg::IDC_WORD);
        QCOMPARE(ToQString(task.SourcePane()->GetAddr()->m_strRegName), QStringLiteral("LW"));
        QCOMPARE(ToQString(task.DestPane()->GetAddr()->m_strRegName), QStringLiteral("RW"));
        ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        CDataTransferItem stored;
        // The dialog is used without a list here, so the result has to be fetched into a separate
        // item after OK.
        task.StoreToItem(stored);
        QCOMPARE(stored.m_SourceAddr.m_nDataKind, int(kAddrWord));
        QCOMPARE(stored.m_DestAddr.m_nDataKind, int(kAddrWord));
    }

    // 位/字 changes the kind only: each address keeps its number and its
    // area, the bit after the point starts at 0; the row shows the values.
    void BitAndWordKeepTheAddressValues_data()
    {
        QTest::addColumn<CAddr>("source");
        QTest::addColumn<CAddr>("dest");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("sourceText");
        QTest::addColumn<QString>("destText");
        // Each row gives two addresses, the kind to switch to and the texts afterwards. A word has
        // no bit of its own, so LW5 becomes LW.B5.0.
        QTest::newRow("LW5, RW300 -> bits")
            << PanelAddr(u"LW", kAddrWord, 5) << PanelAddr(u"RW", kAddrWord, 300) << int(kAddrBit) << "LW.B5.0"
            << "RW.B300.0";
        QTest::newRow("LW255, RW511 -> bits")
            << PanelAddr(u"LW", kAddrWord, 255) << PanelAddr(u"RW", kAddrWord, 511) << int(kAddrBit) << "LW.B255.0"
            << "RW.B511.0";
        // The way back drops the bits: LW.B7.3 becomes LW7 and RW.B300.F becomes RW300.
        QTest::newRow("LW.B7.3, RW.B300.F -> words")
            << PanelAddr(u"LW.B", kAddrBit, 7, 3) << PanelAddr(u"RW.B", kAddrBit, 300, 15) << int(kAddrWord) << "LW7"
            << "RW300";
    }
    void BitAndWordKeepTheAddressValues()
    {
        QFETCH(CAddr, source);
        QFETCH(CAddr, dest);
        QFETCH(int, kind);
        QFETCH(QString, sourceText);
        QFETCH(QString, destText);
        TransferFixture fixture;
        // The addresses made by the helper are replaced at once; only its trigger and its numbers
        // are used.
        CDataTransferItem item = Task(1, 0, 0);
        item.m_SourceAddr = source;
        item.m_DestAddr = dest;
        CDataTransferDlg task;
        task.LoadFromItem(item);
        task.show();
        ClickOwnItem(task, kind == kAddrBit ? CDataTransferDlg::IDC_BIT : CDataTransferDlg::IDC_WORD);
        ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        CDataTransferItem stored;
        task.StoreToItem(stored);
        // Both addresses have to agree in kind and port, and the bit-in-word flag has to match the
        // kind. The bit is 0 in either direction, so the 3 and the F of the last row must not
        // survive in the stored item.
        for (const CAddr* addr : {&stored.m_SourceAddr, &stored.m_DestAddr}) {
            QCOMPARE(addr->m_nDataKind, kind);
            QCOMPARE(addr->m_nPort, int(kInternalPort));
            QCOMPARE(addr->m_bBitInWord, kind == kAddrBit ? 1 : 0);
            QCOMPARE(addr->m_nBit, 0);
        }
        QCOMPARE(stored.m_SourceAddr.m_nAddress, source.m_nAddress);
        QCOMPARE(stored.m_DestAddr.m_nAddress, dest.m_nAddress);
        QCOMPARE(ToQString(AddrListText(stored.m_SourceAddr)), sourceText);
        QCOMPARE(ToQString(AddrListText(stored.m_DestAddr)), destText);
        // The pane shows the kept address.
        QCOMPARE(qobject_cast<QLineEdit*>(GetDlgItem(task.SourcePane(), CAddrPage::IDC_ADDRESS))->text(),
                 QString::number(source.m_nAddress));
    }

    // On a port in use whose protocol did not load no register of the other
    // kind can be picked: 位/字 moves both addresses to panel registers of
    // the new kind, as from a port no longer offered.
    void BitAndWordMoveAddressesOffAPortThatDidNotLoad()
    {
        TransferFixture fixture;
        CPortCom& com = fixture.Project().m_Com[0];
        // These settings together make the case: port 0 is enabled and names a PLC, but its
        // protocol is marked as missing.
        com.m_bEnable = 1;
        com.m_nPlcId = 1;
        GetEditorState().protocolMissing[0] = true;
        CDataTransferItem item = Task(1, 0, 5);
        // Source 5 and destination 40 differ, so the result shows that each address kept its own
        // number.
        item.m_DestAddr.m_nAddress = 40;
        for (CAddr* addr : {&item.m_SourceAddr, &item.m_DestAddr}) {
            addr->m_nPort = 0;
            addr->m_strRegName = u"4X";
        }
        CDataTransferDlg task;
        task.LoadFromItem(item);
        task.show();
        // Before the click the pane still shows the stored port. Opening the dialog does not move
        // the address; choosing the other width does.
        QCOMPARE(qobject_cast<QComboBox*>(GetDlgItem(task.SourcePane(), CAddrPage::IDC_PORT))->currentText(),
                 QStringLiteral("COM0"));
        ClickOwnItem(task, CDataTransferDlg::IDC_BIT);
        ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        CDataTransferItem stored;
        task.StoreToItem(stored);
        for (const CAddr* addr : {&stored.m_SourceAddr, &stored.m_DestAddr}) {
            QCOMPARE(addr->m_nDataKind, int(kAddrBit));
            QCOMPARE(addr->m_nPort, int(kInternalPort));
        }
        // The register name 4X is given up, and both addresses land in LW, the destination too.
        // The numbers 5 and 40 are kept and the bit starts at 0.
        QCOMPARE(ToQString(AddrListText(stored.m_SourceAddr)), QStringLiteral("LW.B5.0"));
        QCOMPARE(ToQString(AddrListText(stored.m_DestAddr)), QStringLiteral("LW.B40.0"));
    }

    // The fields OK checks for each trigger: those the task uses.
    void CheckedFieldsFollowTheTrigger_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<bool>("times");
        QTest::addColumn<bool>("period");
        QTest::newRow("none") << int(TransferTrigger::None) << false << false;
        QTest::newRow("periodical") << int(TransferTrigger::Periodical) << false << true;
        QTest::newRow("register") << int(TransferTrigger::Register) << true << false;
    }
    void CheckedFieldsFollowTheTrigger()
    {
        QFETCH(int, trigger);
        QFETCH(bool, times);
        QFETCH(bool, period);
        // The last of the three flags stands for the count, which is checked whatever the trigger
        // is.
        QCOMPARE(TransferCheckedFields(TransferTrigger(trigger)), (TransferFieldChecks{times, period, true}));
    }

    // OK checks each number the chosen trigger uses against its range,
    // whatever reached the field; a number it does not use is not checked
    // (stored: the value the task keeps, -1 when refused).
    void OkRefusesNumbersOutOfRange_data()
    {
        QTest::addColumn<int>("trigger");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("range");
        QTest::addColumn<int>("stored");
        // The id serves as a marker only: the test clicks a trigger radio unless it finds this
        // value.
        const int none = CDataTransferDlg::IDC_OK; // neither trigger radio
        const int periodical = CDataTransferDlg::IDC_PERIODICAL;
        const int registered = CDataTransferDlg::IDC_REGISTER_TRIGGER;
        const int count = CDataTransferDlg::IDC_COUNT;
        const int times = CDataTransferDlg::IDC_TIMES;
        const int period = CDataTransferDlg::IDC_PERIOD;
        // A row with a range text expects a refusal, and its -1 is never compared. An empty range
        // text marks a row that must be accepted.
        QTest::newRow("count 0") << none << count << "0" << "( 1-128 )" << -1;
        QTest::newRow("count 129") << none << count << "129" << "( 1-128 )" << -1;
        QTest::newRow("count empty") << none << count << "" << "( 1-128 )" << -1;
        QTest::newRow("count 0, periodical") << periodical << count << "0" << "( 1-128 )" << -1;
        QTest::newRow("count 0, register") << registered << count << "0" << "( 1-128 )" << -1;
        // 40000 is above 32767 and is refused for a register task. The same text passes in the
        // last two rows, where the times are not in use.
        QTest::newRow("times 40000, register") << registered << times << "40000" << "( 0-32767 )" << -1;
        QTest::newRow("period 0, periodical") << periodical << period << "0" << "( 1-2147483647 )" << -1;
        QTest::newRow("period empty, periodical") << periodical << period << "" << "( 1-2147483647 )" << -1;
        // Unused: a register trigger or none keeps the stored period; the
        // times of another trigger are taken as they stand.
        QTest::newRow("period 0, register") << registered << period << "0" << "" << 10;
        QTest::newRow("period empty, none") << none << period << "" << "" << 10;
        // 40000 is stored as it stands. It still fits the 16-bit field, which holds up to 65535.
        QTest::newRow("times 40000, periodical") << periodical << times << "40000" << "" << 40000;
        QTest::newRow("times 40000, none") << none << times << "40000" << "" << 40000;
    }
    void OkRefusesNumbersOutOfRange()
    {
        QFETCH(int, trigger);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, range);
        QFETCH(int, stored);
        TransferFixture fixture;
        CDataTransferDlg task;
        task.show();
        if (trigger != CDataTransferDlg::IDC_OK)
            ClickOwnItem(task, trigger);
        // Set directly rather than typed, because typing refuses digits beyond the upper bound and
        // 129 would never reach the field. This way the check on OK is the one being tested.
        OwnItem<QLineEdit>(task, field)->setText(text);
        ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        if (range.isEmpty()) {
            QVERIFY(fixture.Messages().Records().empty());
            QCOMPARE(task.result(), int(QDialog::Accepted));
            CDataTransferItem item;
            task.StoreToItem(item);
            QCOMPARE(field == CDataTransferDlg::IDC_PERIOD ? item.m_nPeriod : int(item.m_nTimes), stored);
            return;
        }
        // A refusal leaves the dialog open, so the user can correct the number, and gives exactly
        // one message.
        QVERIFY(task.isVisible());
        QCOMPARE(fixture.Messages().Records().size(), size_t{1});
        QVERIFY(ToQString(fixture.Messages().Records()[0].text).contains(range));
    }

    // The sample's tasks opened and confirmed unchanged close without a
    // message and stay as stored, the register-triggered one with its
    // period 0, which it does not use; OK in the list writes them back as
    // they were.
    void TheSampleTasksConfirmUnchanged()
    {
        // The order of these objects matters: they are destroyed in reverse, so the document goes
        // before its host and the context goes last.
        CEditorContext context;
        ScopedProgramFolder programFolder(SourceDir().toStdString());
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        RecordingHost host;
        CKQ820Doc doc(&host);
        CString error;
        QVERIFY2(OpenSampleProject(doc, error), error.ToUtf8().c_str());
        // A reference to the project's own list, not a copy, so the comparison after OK reads what
        // the dialog wrote back. It must not be used after ClearProject.
        const std::vector<CDataTransferItem>& tasks = doc.GetProject()->m_DataTransfers.m_Items;
        QCOMPARE(tasks.size(), size_t{2});
        QCOMPARE(tasks[1].m_bPeriodical, 0);
        QCOMPARE(tasks[1].m_nCondition, 1);
        // 0 lies below the allowed minimum of 1. It passes because a register-triggered task does
        // not have its period checked.
        QCOMPARE(tasks[1].m_nPeriod, 0);
        // Taken before any dialog opens. Comparing the serialized bytes covers whatever the
        // project file stores of a task, without naming the fields here.
        std::vector<QByteArray> before;
        for (const CDataTransferItem& item : tasks)
            before.push_back(StoredBytes(item));
        {
            CDataTransferListDlg dialog(doc, nullptr);
            int confirmed = 0;
            // Declared after the dialog, so the runner is removed before the dialog and the
            // counter it refers to are gone.
            const ScopedSubDialogRunner runner([&confirmed](QDialog& shown) {
                auto& task = static_cast<CDataTransferDlg&>(shown);
                task.show();
                ClickOwnItem(task, CDataTransferDlg::IDC_OK);
                confirmed += task.result() == QDialog::Accepted ? 1 : 0;
                return task.result();
            });
            dialog.show();
            for (int row = 0; row < dialog.List()->rowCount(); ++row) {
                dialog.List()->selectRow(row);
                ClickOwnItem(dialog, CDataTransferListDlg::IDC_MODIFY);
                // Checked after each Modify, so a difference points to the row that caused it.
                QCOMPARE(StoredBytes(dialog.WorkingCopy().m_Items[static_cast<size_t>(row)]),
                         before[static_cast<size_t>(row)]);
            }
            // Shows that both task dialogs were really opened and accepted. If one had been
            // refused, its row would be unchanged as well and the comparison above would still
            // pass.
            QCOMPARE(confirmed, 2);
            QVERIFY(messages.Records().empty());
            ClickOwnItem(dialog, CDataTransferListDlg::IDC_OK);
        }
        QCOMPARE(tasks.size(), before.size());
        for (size_t i = 0; i < tasks.size(); ++i)
            QCOMPARE(StoredBytes(tasks[i]), before[i]);
        doc.ClearProject();
        GetEditorState().g_pCurrentProject = nullptr;
    }

    // Escape in any field of an address pane is Cancel, Return and Enter
    // are OK, as from the dialog's own fields: the trigger pane's bit after
    // the point, the source pane's other fields.
    void EnterAndEscapeInAnAddressPaneCloseTheTask_data() { AddPaneKeyRows(); }
    void EnterAndEscapeInAnAddressPaneCloseTheTask()
    {
        // Each row gives the field that has the focus, the key pressed and whether the dialog has
        // to end as OK.
        QFETCH(int, field);
        QFETCH(int, key);
        QFETCH(bool, ok);
        AddrFixture fixture(false, {0});
        // A register-triggered task, so the trigger pane with its bit field is visible. Its
        // numbers are in range, because the rows that end with OK must close without a message.
        CDataTransferItem item = Task(0, 1, 5);
        item.m_SourceAddr = IndexedWordOnCom0();
        CDataTransferDlg task;
        // Declared after the dialog, so its destructor runs while the dialog still exists, also
        // when a failed check leaves the test early.
        const HiddenOnExit hidden(task);
        task.LoadFromItem(item);
        task.show();
        QVERIFY(QTest::qWaitForWindowExposed(&task));
        // The source is a word and has no bit to type in, so the row for the bit field goes to the
        // trigger pane.
        CAddrPage& pane = field == CAddrPage::IDC_BIT ? *task.TriggerPane() : *task.SourcePane();
        PressInPaneField(pane, field, Qt::Key(key));
        QVERIFY(!task.isVisible());
        QCOMPARE(task.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(fixture.Page().Messages().Records().empty());
    }

    // 执行次数 is greyed while the task runs periodically: neither its arrows
    // (clicked, turned with the wheel, pressed with the keys) nor keys in
    // the field change it, and OK stores the count as it was.
    void TheGreyedCountChangesThroughNoneOfItsControls()
    {
        TransferFixture fixture;
        CDataTransferItem item = Task(1, 0, 5);
        // Starting from 0, a step up shows as a different number, while a step down might be
        // hidden by the lower limit.
        item.m_nTimes = 0;
        CDataTransferDlg task;
        const HiddenOnExit hidden(task);
        task.LoadFromItem(item);
        task.show();
        QVERIFY(QTest::qWaitForWindowExposed(&task));
        auto* times = OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_TIMES);
        auto* spin = OwnItem<QAbstractSpinBox>(task, CDataTransferDlg::IDC_TIMES_SPIN);
        QVERIFY(times && spin);
        QVERIFY(!times->isEnabled());
        QVERIFY(!spin->isEnabled());
        // Points inside the upper and the lower arrow, a quarter and three quarters of the way
        // down: with a height of 20 they lie at 5 and 15.
        const QPoint up(spin->width() / 2, spin->height() / 4);
        const QPoint down(spin->width() / 2, spin->height() * 3 / 4);
        // Each round has two clicks up and one down. If the arrows worked, the count would end at
        // 2 after both rounds, so the clicks cannot cancel each other out.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(spin, Qt::LeftButton, {}, up);
            QTest::mouseClick(spin, Qt::LeftButton, {}, down);
            QTest::mouseClick(spin, Qt::LeftButton, {}, up);
        }
        // One notch upwards, 120 being the usual unit of a wheel step, sent straight to the
        // arrows.
        QWheelEvent wheel(QPointF(up), spin->mapToGlobal(QPointF(up)), {}, QPoint(0, 120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(spin, &wheel);
        for (QWidget* target : {static_cast<QWidget*>(spin), static_cast<QWidget*>(times)})
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_5})
                QTest::keyClick(target, key);
        // What an arrow does when it is pressed.
        spin->stepBy(2);
        // stepBy is called directly and not through an event, so being disabled does not stop it
        // by itself. The unchanged 0 shows that the arrows refuse the step on their own.
        QCOMPARE(times->text(), QStringLiteral("0"));
        ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        QCOMPARE(task.result(), int(QDialog::Accepted));
        CDataTransferItem stored;
        task.StoreToItem(stored);
        QCOMPARE(stored.m_nTimes, uint16_t{0});
        // Triggered by a register, the field and its arrows work.
        CDataTransferDlg triggered;
        // A second dialog filled from the same item. It shows that the attempts above failed
        // because of the trigger and not because the arrows do nothing at all.
        const HiddenOnExit hiddenToo(triggered);
        triggered.LoadFromItem(item);
        triggered.show();
        ClickOwnItem(triggered, CDataTransferDlg::IDC_REGISTER_TRIGGER);
        auto* triggeredSpin = OwnItem<QAbstractSpinBox>(triggered, CDataTransferDlg::IDC_TIMES_SPIN);
        QVERIFY(triggeredSpin->isEnabled());
        // The same call that had no effect before now takes the count from 0 to 2.
        triggeredSpin->stepBy(2);
        QCOMPARE(OwnItem<QLineEdit>(triggered, CDataTransferDlg::IDC_TIMES)->text(), QStringLiteral("2"));
    }

    // Typing checks the upper bound at once.
    void TypingAboveTheMaximumIsRefused()
    {
        TransferFixture fixture;
        CDataTransferDlg task;
        task.show();
        QLineEdit* count = OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_COUNT);
        // Typed key by key: 1 and 12 are within 1 to 128, the 9 would make 129 and is refused, so
        // 12 remains.
        RetypeField(*count, QStringLiteral("129"));
        QCOMPARE(count->text(), QStringLiteral("12"));
        QCOMPARE(fixture.Messages().Texts().back(), NumEditRangeMessage(1, 1, 128));
    }

    // Add refuses a task already listed; modify refuses to make a task
    // equal to another, so that OK drops none.
    void DuplicatesAreRefused()
    {
        TransferFixture fixture;
        // Both tasks have a count of 2, while a new task starts with 1. This is what keeps the
        // first Add below from being a duplicate.
        fixture.Project().m_DataTransfers.AddItem(Task(0, 0, 0));
        fixture.Project().m_DataTransfers.AddItem(Task(1, 0, 5));
        auto dialog = fixture.Open();
        QVERIFY(dialog);
        // A new task with the defaults equals neither; a second one equals it.
        fixture.Drive([](CDataTransferDlg& task) { ClickOwnItem(task, CDataTransferDlg::IDC_OK); });
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_ADD);
        QCOMPARE(dialog->WorkingCopy().m_Items.size(), size_t{3});
        QVERIFY(fixture.Messages().Records().empty());
        // The same drive function runs again and confirms the same defaults, so the new task now
        // equals the one just added.
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_ADD);
        QCOMPARE(dialog->WorkingCopy().m_Items.size(), size_t{3});
        // Exactly one message, so the first Add was silent and the second gave one refusal.
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{LoadStringId(61266)});

        // Row 1 edited into a copy of row 0: refused, row 1 stays.
        fixture.Messages().Clear();
        dialog->List()->selectRow(1);
        // A copy, so the drive function does not depend on the working copy while Modify is
        // changing it.
        const CDataTransferItem first = dialog->WorkingCopy().m_Items[0];
        fixture.Drive([&first](CDataTransferDlg& task) {
            // Loading over the open dialog replaces row 1's values with those of row 0, which is
            // quicker than typing each field.
            task.LoadFromItem(first);
            ClickOwnItem(task, CDataTransferDlg::IDC_OK);
        });
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_MODIFY);
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{LoadStringId(61266)});
        // Row 1 still has source address 5. Had the copy been taken over, it would be 0.
        QCOMPARE(dialog->WorkingCopy().m_Items[1].m_SourceAddr.m_nAddress, 5);
    }

    // Delete needs a row and a Yes; Escape asks only after a change.
    void DeleteAndEscape()
    {
        TransferFixture fixture;
        fixture.Project().m_DataTransfers.AddItem(Task(1, 0, 5));
        fixture.Project().m_DataTransfers.AddItem(Task(1, 0, 6));
        {
            auto dialog = fixture.Open();
            QVERIFY(dialog);
            // Nothing has been changed yet, so Escape closes the dialog without a question.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
            QVERIFY(fixture.Messages().Records().empty());
        }
        auto dialog = fixture.Open();
        QVERIFY(dialog);
        dialog->List()->clearSelection();
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_DELETE);
        // Delete without a selected row gives this message and asks nothing. Modify gives the same
        // one.
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{LoadStringId(61262)});
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_MODIFY);
        QCOMPARE(fixture.Messages().Texts().back(), LoadStringId(61262));
        fixture.Messages().Clear();

        dialog->List()->selectRow(0);
        // The answer has to be queued before the click, because the question is put and answered
        // while the click is being handled.
        fixture.Messages().QueueAnswer(MessageAnswer::No);
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_DELETE);
        QCOMPARE(dialog->WorkingCopy().m_Items.size(), size_t{2});
        // A reference into the sink's records, so it is read before the next message is added or
        // the records are cleared.
        const RecordingMessageSink::Record& asked = fixture.Messages().Records().back();
        QCOMPARE(asked.text, LoadStringId(61261));
        QCOMPARE(asked.caption, LoadStringId(61260));
        // No is the default button, so pressing Enter without reading does not delete the row.
        QVERIFY(asked.defaultButton == MessageAnswer::No);
        fixture.Messages().QueueAnswer(MessageAnswer::Yes);
        ClickOwnItem(*dialog, CDataTransferListDlg::IDC_DELETE);
        QCOMPARE(dialog->WorkingCopy().m_Items.size(), size_t{1});
        // The first task is gone and the second has moved up to row 0.
        QCOMPARE(RowTexts(*dialog->List(), 0)[2], QStringLiteral("LW6"));
        fixture.Messages().Clear();

        fixture.Messages().QueueAnswer(MessageAnswer::No);
        // The deletion counts as a change, so Escape now asks, and No keeps the dialog open.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(fixture.Messages().Texts(), std::vector<CString>{LoadStringId(61267)});
        fixture.Messages().QueueAnswer(MessageAnswer::Yes);
        // Closing the window takes the same way as Escape: after a Yes the dialog goes and the
        // deletion is dropped. The project still has both tasks and is not marked as modified.
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(fixture.Project().m_DataTransfers.m_Items.size(), size_t{2});
        QVERIFY(!fixture.Fixture().Document().IsModified());
    }

#ifdef KQ_HAVE_QWRUN
    // A task made in the dialogs over the sample project compiles into the
    // image, and the panel runtime carries it out: panel words LW50-51 are
    // copied into LW60-61.
    void ATaskRunsOnThePanel()
    {
        CEditorContext context;
        ScopedProgramFolder programFolder(SourceDir().toStdString());
        RecordingMessageSink messages;
        ScopedMessageSink scope(messages);
        RecordingHost host;
        CKQ820Doc doc(&host);
        CString error;
        QVERIFY2(OpenSampleProject(doc, error), error.ToUtf8().c_str());
        // The sample already has tasks. The number is kept because the new one is expected in the
        // row after them.
        const size_t tasksBefore = doc.GetProject()->m_DataTransfers.m_Items.size();
        {
            CDataTransferListDlg dialog(doc, nullptr);
            const ScopedSubDialogRunner runner([](QDialog& shown) {
                auto& task = static_cast<CDataTransferDlg&>(shown);
                task.show();
                // A new task starts with the bit width, so the word width is chosen before the
                // addresses are entered.
                ClickOwnItem(task, CDataTransferDlg::IDC_WORD);
                for (CAddrPage* pane : {task.SourcePane(), task.DestPane()}) {
                    auto* port = OwnItem<QComboBox>(*pane, CAddrPage::IDC_PORT);
                    // setCurrentIndex does not emit activated, the signal for a choice made by the
                    // user, so it is emitted by hand.
                    port->setCurrentIndex(port->findText(QStringLiteral("LOCAL")));
                    emit port->activated(port->currentIndex());
                    auto* address = OwnItem<QLineEdit>(*pane, CAddrPage::IDC_ADDRESS);
                    RetypeField(*address, pane == task.SourcePane() ? QStringLiteral("50") : QStringLiteral("60"));
                    LeaveField(*address);
                }
                ClickOwnItem(task, CDataTransferDlg::IDC_PERIODICAL);
                RetypeField(*OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_PERIOD), QStringLiteral("1"));
                // Two words from LW50 on, so the task copies LW50 to LW60 and LW51 to LW61.
                RetypeField(*OwnItem<QLineEdit>(task, CDataTransferDlg::IDC_COUNT), QStringLiteral("2"));
                ClickOwnItem(task, CDataTransferDlg::IDC_OK);
                return task.result();
            });
            dialog.show();
            ClickOwnItem(dialog, CDataTransferListDlg::IDC_ADD);
            QCOMPARE(dialog.List()->rowCount(), int(tasksBefore + 1));
            // Rows count from 0, so the old number of tasks is the index of the new row.
            QCOMPARE(RowTexts(*dialog.List(), int(tasksBefore))[2], QStringLiteral("LW50"));
            QCOMPARE(RowTexts(*dialog.List(), int(tasksBefore))[3], QStringLiteral("LW60"));
            ClickOwnItem(dialog, CDataTransferListDlg::IDC_OK);
        }
        QCOMPARE(doc.GetProject()->m_DataTransfers.m_Items.size(), tasksBefore + 1);
        CByteArray image;
        std::vector<CString> warnings;
        QVERIFY(CompileProject(doc, image, warnings, error));
        QVERIFY(!image.empty());
        const QString path = BuildDir() + QStringLiteral("/DataTransferDlgTest.bin");
        {
            // The inner block closes the file, so the whole image is on disk before the session
            // reads it.
            std::ofstream out(path.toStdString(), std::ios::binary);
            out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        }
        // The editor's project is dropped before the runtime starts. From here on only the file
        // carries the task.
        doc.ClearProject();
        GetEditorState().g_pCurrentProject = nullptr;

        // Declared before the session, so the runtime is destroyed after it.
        CRuntime runtime;
        CQwrunSession session;
        QVERIFY(session.Start(path.toStdString()));
        // Set after the start and before the run, with two different values, so swapped or
        // repeated words would be noticed.
        GetPanelMemory().SetRegister(50, 1234);
        GetPanelMemory().SetRegister(51, 77);
        session.Run(10);
        QCOMPARE(GetPanelMemory().GetRegister(60), uint16_t{1234});
        QCOMPARE(GetPanelMemory().GetRegister(61), uint16_t{77});
        // The word after the target stays 0, which shows that the copy stops after the two words
        // asked for.
        QCOMPARE(GetPanelMemory().GetRegister(62), uint16_t{0});
    }
#endif
};

QTEST_MAIN(DataTransferDlgTest)
#include "DataTransferDlgTest.moc"
