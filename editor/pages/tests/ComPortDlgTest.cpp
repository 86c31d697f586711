// The PC communication port dialog as a user drives it: the choice is kept
// from one opening to the next, Cancel keeps the old one.
#include "ComPortDlg.h"
#include "EditorContext.h"
#include "EditorTestSupport.h"
#include "WindowHelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The cast gives null when the item is of another class. Controls checks for that; the other tests
// and the helpers below dereference the result at once.
QComboBox* Combo(CComPortDlg& dlg)
{
    return qobject_cast<QComboBox*>(GetDlgItem(&dlg, CComPortDlg::IDC_PORT));
}

QPushButton* Button(CComPortDlg& dlg, int id)
{
    return qobject_cast<QPushButton*>(GetDlgItem(&dlg, id));
}

// The dialog writes its choice into the caller's `port` on OK, so that variable has to outlive the
// dialog. It is shown with show() rather than exec(), so the test goes on at once and drives it
// itself.
std::unique_ptr<CComPortDlg> Open(uint8_t& port)
{
    auto dlg = std::make_unique<CComPortDlg>(port, nullptr);
    dlg->show();
    return dlg;
}

// Picks an entry from the list with the keyboard.
void Choose(CComPortDlg& dlg, int index)
{
    QComboBox* combo = Combo(dlg);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Selecting everything first makes the first key replace the old text. An empty `text` sends no
// key at all and so leaves the old text standing; TypedTexts clears the field itself for that
// case.
void TypeText(CComPortDlg& dlg, const QString& text)
{
    QLineEdit* edit = Combo(dlg)->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class ComPortDlgTest : public QObject {
    Q_OBJECT

private slots:
    void Controls()
    {
        // Read before any dialog exists: the dialog below is built without a port of its own and
        // is expected to open at com1.
        QCOMPARE(PcComPortNumber(), uint8_t{1});
        CComPortDlg dlg;
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("通讯串口选择"));
        QComboBox* combo = Combo(dlg);
        QVERIFY(combo);
        QVERIFY(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        QCOMPARE(items, (QStringList{"com1", "com2", "com3", "com4", "com5", "com6", "com7", "com8", "com9"}));
        QCOMPARE(combo->currentText(), QStringLiteral("com1"));
        QCOMPARE(Button(dlg, CComPortDlg::IDC_OK)->text(), QStringLiteral("确定"));
        QCOMPARE(Button(dlg, CComPortDlg::IDC_CANCEL)->text(), QStringLiteral("取消"));
        QCOMPARE(dlg.findChild<QLabel*>()->text(), QStringLiteral("通讯串口:"));
        QVERIFY(!SaveScreenshot(dlg, QStringLiteral("ComPortDlg")).isEmpty());
    }

    // com1 at first; com3 and OK; com3 the next time; Cancel and Esc keep it.
    void KeepsTheChoiceCancelKeepsTheOld()
    {
        uint8_t port = 1;
        {
            auto dlg = Open(port);
            QCOMPARE(Combo(*dlg)->currentText(), QStringLiteral("com1"));
            // From com1, two steps down the list lead to com3, index 2.
            Choose(*dlg, 2);
            QCOMPARE(Combo(*dlg)->currentText(), QStringLiteral("com3"));
            // Picking an entry changes only the dialog; the caller's number stays 1 until OK.
            QCOMPARE(port, uint8_t{1});
            QTest::mouseClick(Button(*dlg, CComPortDlg::IDC_OK), Qt::LeftButton);
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
            QVERIFY(!dlg->isVisible());
        }
        // Compared after the dialog is destroyed, so the number is seen to outlast it.
        QCOMPARE(port, uint8_t{3});
        {
            auto dlg = Open(port);
            QCOMPARE(Combo(*dlg)->currentText(), QStringLiteral("com3"));
            Choose(*dlg, 4);
            QTest::mouseClick(Button(*dlg, CComPortDlg::IDC_CANCEL), Qt::LeftButton);
            QCOMPARE(dlg->result(), int(QDialog::Rejected));
        }
        QCOMPARE(port, uint8_t{3});
        {
            auto dlg = Open(port);
            Choose(*dlg, 8);
            // The key goes to the dialog itself, not to the field that had the focus.
            QTest::keyClick(dlg.get(), Qt::Key_Escape);
            QVERIFY(!dlg->isVisible());
        }
        QCOMPARE(port, uint8_t{3});
        {
            auto dlg = Open(port);
            QCOMPARE(Combo(*dlg)->currentText(), QStringLiteral("com3"));
            QVERIFY(!SaveScreenshot(*dlg, QStringLiteral("ComPortDlg-com3")).isEmpty());
        }
    }

    // Typing into the field picks the entry it names; a text that names none
    // stores 0, and the next opening shows no entry.
    void TypedTexts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shownNext");
        // Each row gives the text typed, the number stored on OK and the text the next dialog
        // shows. "COM9" matches without regard to case and comes back in the list's own spelling,
        // com9.
        QTest::newRow("entry") << "com4" << 4 << "com4";
        QTest::newRow("upper case") << "COM9" << 9 << "com9";
        QTest::newRow("no entry") << "com12" << 0 << "";
        QTest::newRow("empty") << "" << 0 << "";
    }
    void TypedTexts()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shownNext);
        // None of the rows stores 2, so a dialog that failed to write the number would be noticed.
        uint8_t port = 2;
        {
            auto dlg = Open(port);
            TypeText(*dlg, typed);
            if (typed.isEmpty())
                Combo(*dlg)->lineEdit()->clear();
            // Return in the field accepts the dialog even when the text names no entry; such a
            // text is stored as 0, not refused.
            QTest::keyClick(Combo(*dlg)->lineEdit(), Qt::Key_Return);
            QCOMPARE(dlg->result(), int(QDialog::Accepted));
        }
        QCOMPARE(int(port), stored);
        // Typing adds nothing to the list.
        auto dlg = Open(port);
        QCOMPARE(Combo(*dlg)->count(), 9);
        QCOMPARE(Combo(*dlg)->currentText(), shownNext);
    }

    void IndexRules_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::newRow("com1") << 1 << 0;
        QTest::newRow("com5") << 5 << 4;
        QTest::newRow("com9") << 9 << 8;
        // 0 selects no entry, while a number above 9 falls back to the first one: 10 and 255 both
        // open at com1.
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("10") << 10 << 0;
        QTest::newRow("255") << 255 << 0;
    }
    void IndexRules()
    {
        QFETCH(int, number);
        QFETCH(int, index);
        QCOMPARE(ComPortIndexOf(static_cast<uint8_t>(number)), index);
        uint8_t port = static_cast<uint8_t>(number);
        auto dlg = Open(port);
        // The opened dialog has to follow the same rule as the bare function.
        QCOMPARE(Combo(*dlg)->currentIndex(), index);
    }

    void NumberRules_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("number");
        QTest::newRow("first") << 0 << 1;
        QTest::newRow("last") << 8 << 9;
        // The reverse direction: index 8 gives 9, and an index outside 0 to 8 gives 0. Going there
        // and back therefore keeps 0 to 9, but 10 becomes index 0 and then 1.
        QTest::newRow("none") << -1 << 0;
        QTest::newRow("past the end") << 9 << 0;
    }
    void NumberRules()
    {
        QFETCH(int, index);
        QFETCH(int, number);
        QCOMPARE(int(ComPortNumberOf(index)), number);
    }

    // The choice belongs to the editor context: a fresh one (each test's)
    // starts at com1 again.
    void EachEditorContextStartsAtCom1()
    {
        {
            CEditorContext context;
            // The function returns a reference, so assigning to the call changes the stored
            // number. The inner block ends this context before the next one is made.
            PcComPortNumber() = 5;
            QCOMPARE(PcComPortNumber(), uint8_t{5});
        }
        CEditorContext context;
        QCOMPARE(PcComPortNumber(), uint8_t{1});
    }
};

QTEST_MAIN(ComPortDlgTest)
#include "ComPortDlgTest.moc"
